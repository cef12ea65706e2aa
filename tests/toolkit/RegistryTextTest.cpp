// The text of a stored value, as every reader of a verb, a class name or a
// saved choice takes it: text up to its first zero, anything else no text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/Registry.h"

namespace {

// UTF-16 bytes of text, without a terminating zero unless the text holds one.
std::string Utf16(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

TEST(RegistryText, TextUpToItsFirstZeroAndNothingElse) {
    const struct {
        const char* name;
        std::optional<toolkit::RegistryData> value;
        std::optional<std::string> text;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"REG_SZ with its zero", toolkit::RegistryData{REG_SZ, Utf16(std::wstring(L"open") + L'\0')}, "open"},
        {"REG_SZ without its zero", toolkit::RegistryData{REG_SZ, Utf16(L"open")}, "open"},
        {"REG_SZ cut at a zero inside", toolkit::RegistryData{REG_SZ, Utf16(std::wstring(L"open\0new", 8))}, "open"},
        {"REG_EXPAND_SZ, not expanded", toolkit::RegistryData{REG_EXPAND_SZ, Utf16(L"open%VERB%")}, "open%VERB%"},
        {"REG_SZ outside the ANSI code page", toolkit::RegistryData{REG_SZ, Utf16(L"\x03A9\x5BC6")},
         "\xCE\xA9\xE5\xAF\x86"},
        {"REG_SZ without data", toolkit::RegistryData{REG_SZ, ""}, ""},
        {"REG_BINARY without data", toolkit::RegistryData{REG_BINARY, ""}, ""},
        {"REG_DWORD", toolkit::RegistryData{REG_DWORD, std::string(4, '\0')}, std::nullopt},
        {"REG_BINARY holding UTF-16", toolkit::RegistryData{REG_BINARY, Utf16(L"open")}, std::nullopt},
        {"REG_MULTI_SZ", toolkit::RegistryData{REG_MULTI_SZ, Utf16(std::wstring(L"open\0\0", 6))}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, toolkit::TextOf(c.value)) << c.name;
}

}  // namespace
