/*
 * Checks the arguments CommandLineArguments takes from a whole command line, with the program's
 * name dropped.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* commandLine;
    std::vector<std::string> arguments;
};

TEST(CommandLine, SplitsLikeTheShellHandsItOver) {
    // Empty quotes give no argument, quotes join what touches them, an unterminated quote runs to
    // the end, control bytes split, and other bytes stay as they are; the literal is cut after
    // \x1f so the e is not read as a hex digit.
    const Case cases[] = {
        {"prog.exe", {}},
        {"\"C:\\Program Files\\cardbridge.exe\" \"http://a.example/x y\"", {"http://a.example/x y"}},
        {"prog http://one http://two", {"http://one", "http://two"}},
        {"prog \"\"", {}},
        {"prog \"\" second", {"second"}},
        {"prog \"\"\"\" x", {"x"}},
        {"prog \"\"abc", {"abc"}},
        {"prog a\"b c\"d", {"ab cd"}},
        {"prog \"  \"", {"  "}},
        {"prog \"unterminated section", {"unterminated section"}},
        {"prog\t\x01 tabbed\x1f" "end", {"tabbed", "end"}},
        {"prog caf\xe9 \xff\xfe", {"caf\xe9", "\xff\xfe"}},
        {"prog Сбербанк \"微博 Ωmega\" x", {"Сбербанк", "微博 Ωmega", "x"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.arguments, app::CommandLineArguments(c.commandLine)) << c.commandLine;
}

}  // namespace
