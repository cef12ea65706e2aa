#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <optional>

#include "toolkit/Text.h"

TEST(Text, FileNameAndDelimiters) {
    EXPECT_EQ("My Bank.rfp", toolkit::ExtractFileName("C:\\Data\\My Bank.rfp"));
    EXPECT_EQ("x.rfp", toolkit::ExtractFileName("D:x.rfp"));
    EXPECT_EQ("plain", toolkit::ExtractFileName("plain"));
    EXPECT_EQ(3u, toolkit::LastDelimiter("a.b.c", "."));
    EXPECT_EQ(std::string::npos, toolkit::LastDelimiter("abc", "."));
    EXPECT_EQ(std::string::npos, toolkit::LastCharStart(""));
    EXPECT_EQ(2u, toolkit::LastCharStart("ab\\"));
}

TEST(Text, NamesInAnyLanguageAreWholeCharacters) {
    EXPECT_EQ("Сбербанк.rfp", toolkit::ExtractFileName("C:\\Пароли\\Сбербанк.rfp"));
    EXPECT_EQ("微博", toolkit::FileNameWithoutExtension("D:\\数据\\微博.rfp"));
    EXPECT_EQ("Ωmega.v2", toolkit::FileNameWithoutExtension("C:\\Ω.d\\Ωmega.v2.rfp"));
    // The last character of "aΩ" is the two bytes of Ω, of "a微" the three of 微.
    EXPECT_EQ(1u, toolkit::LastCharStart("aΩ"));
    EXPECT_EQ(1u, toolkit::LastCharStart("a微"));
    EXPECT_EQ(1u, toolkit::LastCharStart("a\xF0\x9F\x94\x91"));  // a key emoji, outside the 16-bit plane
}

TEST(Text, Utf8AndUtf16CarryEveryCharacter) {
    const std::wstring wide = L"Alpha \x0421\x0431\x0435\x0440 \x5FAE\x535A \x03A9mega \xD83D\xDD11";
    const std::string utf8 = "Alpha Сбер 微博 Ωmega \xF0\x9F\x94\x91";
    EXPECT_EQ(wide, toolkit::WideText(utf8));
    EXPECT_EQ(utf8, toolkit::NarrowText(wide));
    EXPECT_EQ(L"", toolkit::WideText(""));
    EXPECT_EQ("", toolkit::NarrowText(L""));
}

// What a code page holds, with its bytes there, and a text it lacks.
struct CodePageCase {
    UINT codePage;
    const char* held;
    const char* bytes;
    const char* lacked;
};
const CodePageCase kCodePages[] = {
    {1252, "Café €", "Caf\xE9 \x80", "Сбербанк"},
    // A look-alike is not the character: no best fit.
    {1252, "Café", "Caf\xE9", "Āa"},
    {1251, "Сбер", "\xD1\xE1\xE5\xF0", "Café"},
    {932, "カナ", "\x83\x4A\x83\x69", "ก"},
    {936, "微博", "\xCE\xA2\xB2\xA9", "ก"},
};

// Holds on any code page: ASCII is in every one, a character outside the
// 16-bit plane in none that is not UTF-8; the rest where the code page is known.
TEST(Text, AnsiCodePageOnlyWhereItHoldsTheText) {
    EXPECT_EQ(std::optional<std::string>("https://a.example/x y"), toolkit::Utf8ToAnsi("https://a.example/x y"));
    EXPECT_EQ(std::optional<std::string>(""), toolkit::Utf8ToAnsi(""));
    EXPECT_EQ("https://a.example/", toolkit::AnsiToUtf8("https://a.example/"));
    const UINT codePage = ::GetACP();
    if (codePage != CP_UTF8) {
        EXPECT_EQ(std::nullopt, toolkit::Utf8ToAnsi("a\xF0\x9F\x94\x91"));  // a key
    }
    int known = 0;
    for (const CodePageCase& c : kCodePages) {
        if (c.codePage != codePage) continue;
        ++known;
        EXPECT_EQ(std::optional<std::string>(c.bytes), toolkit::Utf8ToAnsi(c.held)) << c.held;
        EXPECT_EQ(c.held, toolkit::AnsiToUtf8(c.bytes)) << c.held;
        EXPECT_EQ(std::nullopt, toolkit::Utf8ToAnsi(c.lacked)) << c.lacked;
    }
    if (known == 0) std::cout << "[ NOTE     ] code page " << codePage << " has no cases of its own\n";
}
