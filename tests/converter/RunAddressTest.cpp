/*
 * Tests that converter::IsRunAddress accepts only http and https addresses, with or without a
 * scheme, and local .htm or .html pages given as drive paths, UNC paths or file URLs.
 */
#include <gtest/gtest.h>

#include <utility>

#include "converter/RunAddress.h"

// What a run takes over: http and https (with or without the scheme written),
// and local .htm and .html pages; nothing else.
TEST(RunAddress, OnlyWebAddressesAndLocalPagesReachARun) {
    const std::pair<const char*, bool> cases[] = {
        {"http://shop.example/login", true},
        {"HTTPS://Bank.example/", true},
        {"  https://bank.example/login  ", true},
        {"www.shop.example/login", true},
        {"intranet:8080/login", true},
        {"intranet:8080", true},
        {"C:\\Pages\\login.html", true},
        {"c:\\pages\\LOGIN.HTM", true},
        {"\\\\server\\share\\login.html", true},
        {"file:///C:/Pages/login.html", true},
        {"file:///C:/Pages/login.htm?user=alice#form", true},
        {"ftp://files.example/", false},
        {"FTP://files.example/index.html", false},
        {"mailto:alice@example.com", false},
        {"news:comp.lang.c", false},
        {"javascript:alert(1)", false},
        {"about:blank", false},
        {"C:\\Pages\\login.txt", false},
        {"\\\\server\\share\\setup.exe", false},
        {"file:///C:/Pages/readme.txt", false},
        {"file:///C:/Pages/login.txt#page.html", false},
        {"intranet:", false},
        {"", false},
        {"   ", false},
    };
    // Surrounding spaces are trimmed, and "host:8080" counts as web but "intranet:" does not. A
    // file URL is judged by the extension before its query or fragment, so "login.txt#page.html"
    // is rejected.
    for (auto [address, reaches] : cases) EXPECT_EQ(reaches, converter::IsRunAddress(address)) << address;
}
