/*
 * Splits a command line into the arguments after the program name, reading one argument at a time
 * from a shared cursor.
 */
#include "app/CommandLine.h"

namespace app {

namespace {

// The null terminator is not a blank, so the loops stop at it.
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Reads one argument starting at `at`; empty when the line has no more.
std::string NextArgument(const char*& at) {
    // A "" pair before an argument is skipped like blanks: `"" "" a` yields a.
    for (;;) {
        while (IsBlank(*at)) ++at;
        if (at[0] == '"' && at[1] == '"')
            at += 2;
        else
            break;
    }
    std::string argument;
    while (*at != '\0' && !IsBlank(*at)) {
        if (*at == '"') {
            ++at;
            while (*at != '\0' && *at != '"') argument.push_back(*at++);
            if (*at != '\0') ++at;
        } else {
            argument.push_back(*at++);
        }
    }
    return argument;
}

}  // namespace

std::vector<std::string> CommandLineArguments(const char* commandLine) {
    std::vector<std::string> arguments;
    const char* at = commandLine ? commandLine : "";
    NextArgument(at);  // the program name
    // An empty result ends the list: the end of the line, or a lone quote with nothing after it.
    for (std::string argument = NextArgument(at); !argument.empty(); argument = NextArgument(at))
        arguments.push_back(std::move(argument));
    return arguments;
}

}  // namespace app
