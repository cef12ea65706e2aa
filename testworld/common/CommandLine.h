// The arguments a stand-in was started with, whatever language they are in:
// the command line is read in UTF-16.
#pragma once

#include <string>
#include <vector>

namespace world {

// The arguments after the program's own name, in UTF-8.
std::vector<std::string> CommandLineArguments();

}  // namespace world
