#include "app/Relay.h"

#include <gtest/gtest.h>

namespace {

std::string TextOf(ULONG_PTR dwData, const std::string& bytes) {
    COPYDATASTRUCT record{dwData, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
    return app::RelayedText(record);
}

TEST(RelayRecord, ReadsEveryByteInTheEncodingTheSenderNamed) {
    const std::string withZero("http://a.example/\0tail", 22);
    EXPECT_EQ(withZero, TextOf(0, withZero));
    EXPECT_EQ(withZero, TextOf(app::kUtf8Relay, withZero));
    EXPECT_EQ("", TextOf(0, ""));
    EXPECT_EQ("http://пример.example/微博", TextOf(app::kUtf8Relay, "http://пример.example/微博"));
    if (::GetACP() != 1252) GTEST_SKIP() << "the ANSI case needs code page 1252, this is " << ::GetACP();
    // An older copy, or this one with an argument the code page holds, sends ANSI bytes.
    EXPECT_EQ("http://café.example/", TextOf(0, "http://caf\xe9.example/"));
}

}  // namespace
