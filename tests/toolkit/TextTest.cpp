#include "toolkit/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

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

TEST(Text, AnsiCodePageOnlyWhereItHoldsTheText) {
    EXPECT_EQ(std::optional<std::string>("https://a.example/x y"), toolkit::Utf8ToAnsi("https://a.example/x y"));
    EXPECT_EQ(std::optional<std::string>(""), toolkit::Utf8ToAnsi(""));
    EXPECT_EQ("https://a.example/", toolkit::AnsiToUtf8("https://a.example/"));
    for (const char* foreign : {"Сбербанк", "微博", "Ωmega", "a\xF0\x9F\x94\x91"})
        EXPECT_EQ(std::nullopt, toolkit::Utf8ToAnsi(foreign)) << foreign;
    if (::GetACP() != 1252) GTEST_SKIP() << "the Western cases need code page 1252, this is " << ::GetACP();
    EXPECT_EQ(std::optional<std::string>("Caf\xe9 \x80"), toolkit::Utf8ToAnsi("Café €"));
    EXPECT_EQ("Café €", toolkit::AnsiToUtf8("Caf\xe9 \x80"));
    // A look-alike is not the character: no best fit.
    EXPECT_EQ(std::nullopt, toolkit::Utf8ToAnsi("Āa"));
}
