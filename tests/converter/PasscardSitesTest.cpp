// Which relayed addresses are a passcard's of the run: the same site, in any
// case, with or without a scheme; a local page only when it is a passcard's own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "converter/PasscardSites.h"

namespace {

TEST(PasscardSites, AnAddressIsAPasscardsWhenItHasTheHostOfOne) {
    // The run's list also holds an empty address and a missing one. The rows below show that
    // neither makes an empty or unparsable relayed address match.
    const std::vector<std::optional<std::string>> passcards{"https://bank.example.com/login",
                                                            "Shop.Example.net/account",
                                                            "C:\\Pages\\Local Login.html",
                                                            "file:///C:/Pages/Old%20Login.htm",
                                                            "ftp://files.example/",
                                                            "",
                                                            std::nullopt};
    // The host is compared without regard to case, and scheme, user and port are ignored. A
    // subdomain, a parent domain or a host inside the path does not match. Local pages match only
    // the same file, whether written as a path or as a file URL with %20. The ftp passcard matches
    // nothing.
    const struct {
        const char* relayed;
        bool passcards;
    } rows[] = {
        {"https://bank.example.com/login", true},
        {"http://BANK.example.COM/other?x=1", true},
        {"bank.example.com", true},
        {"https://shop.example.net/", true},
        {"https://user@shop.example.net:8443/", true},
        {"c:\\pages\\local login.HTML", true},
        {"https://www.bank.example.com/login", false},
        {"https://example.com/login", false},
        {"http://news.example/bank.example.com", false},
        {"C:\\Pages\\Other.html", false},
        {"FILE:///c:/pages/old%20login.htm", true},
        {"file:///C:/Pages/Other.htm", false},
        {"ftp://files.example/", false},
        {"files.example", false},
        {"", false},
        {"not an address", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.passcards, converter::IsPasscardAddress(row.relayed, passcards)) << row.relayed;
}

// With an empty passcard list, even a well-formed web address is rejected.
TEST(PasscardSites, NoAddressIsAPasscardsInARunOfNone) {
    EXPECT_FALSE(converter::IsPasscardAddress("https://bank.example.com/", {}));
}

}  // namespace
