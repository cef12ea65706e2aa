#include "toolkit/Text.h"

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
