// Splitting of the program's command line into arguments.
#pragma once

#include <string>
#include <vector>

namespace app {

// The arguments after the program name. Blanks (bytes 1 to 32) separate
// arguments; a double quote opens a section, ended by the next double quote or
// the end of the line, in which blanks belong to the argument; the quotes are
// removed; a pair of quotes with nothing between them at the start of an
// argument is skipped. The line is UTF-8, whose multi-byte characters hold
// neither blanks nor quotes, so none is ever split.
std::vector<std::string> CommandLineArguments(const char* commandLine);

}  // namespace app
