// RoboForm's handler of the "GoFill" verb on a passcard file: it notes the
// passcard as the one to fill next and opens its address the way the shell
// of today's Windows does, in the class of the user's choice. A switch makes
// it open nothing, as when the page goes to a program nobody watches; a
// setting makes it open nothing for one passcard (its file name) alone.
#include <windows.h>

#include <string>

#include "common/CommandLine.h"
#include "common/Passcard.h"
#include "common/Shell.h"
#include "common/WorldSettings.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const auto arguments = world::CommandLineArguments();
    if (arguments.empty()) return 2;
    const std::string& path = arguments.front();
    world::Passcard passcard = world::ReadPasscard(path);
    if (passcard.address.empty()) return 3;
    if (!world::WriteSetting("RoboForm", "LastPasscard", path)) return 4;
    if (world::ReadSwitch("RoboForm", "OpenNothing", 0) != 0) return 0;
    if (world::ReadSetting("RoboForm", "OpenNothingFor") == path.substr(path.find_last_of('\\') + 1)) return 0;
    return world::ShellOpen(passcard.address) ? 0 : 5;
}
