// The shell of Windows since Vista, up to Windows 11 25H2, as far as opening
// an address or a local page goes. Wine's shell ignores the user's recorded
// choices and shows only the machine's classes, so the test world opens pages
// through this instead.
#pragma once

#include <string>

#include "toolkit/Handles.h"

namespace world {

// The class the shell opens an address ("http:...", "https:...") or a local
// file (by its extension, ".htm", ".html") through: the user's recorded
// choice (the latest one, "...\UserChoiceLatest\ProgId", over the older
// "...\UserChoice"), else the class the extension names, else the protocol's
// own class.
// Empty when a file has no extension or the extension names no class.
std::string ShellClass(const std::string& target);

// The verb the shell runs to open through a class: the class's default verb,
// read with the user's classes over the machine's, else "open".
std::string ShellVerb(const std::string& className);

// That verb's command line as the class holds it; empty when there is none.
std::string VerbCommand(const std::string& className);

// The command line the shell runs to open the target: its class's verb
// command, "%1" replaced by the target. Empty when there is none.
std::string ShellCommand(const std::string& target);

// One target of each kind a run takes over: an http and an https address, and
// a local .htm and .html page.
inline constexpr const char* kTargetOfEachKind[] = {"http://shop.example/login", "https://shop.example/login",
                                                    "C:\\CardbridgeWorld\\pages\\shop-login.htm",
                                                    "C:\\CardbridgeWorld\\pages\\shop-login.html"};

// Runs that command line; the process, or no handle when nothing was started.
toolkit::UniqueKernelHandle ShellOpen(const std::string& target);

}  // namespace world
