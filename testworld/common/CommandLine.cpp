/*
 * Splits the process's UTF-16 command line the way Windows builds argv and returns each argument
 * after the program's name as UTF-8 text.
 */
#include "common/CommandLine.h"

// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <memory>

#include "toolkit/Text.h"

namespace world {

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                              &::LocalFree);
    std::vector<std::string> texts;
    // If the split fails, arguments is null, so the loop never runs and the list is empty.
    for (int index = 1; arguments && index < count; ++index)
        texts.push_back(toolkit::NarrowText(arguments.get()[index]));
    return texts;
}

}  // namespace world
