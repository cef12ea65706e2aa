// The program the user had for a kind of link before the takeover, and opening
// a link with it. While a run's takeover is in force the shell's default opens
// links with this program, so they are started here directly, never through
// the shell.
#pragma once

#include <optional>
#include <string>

#include "toolkit/Registry.h"

namespace browser {

// The command the user's own program opens the kind ("http", "https", ".htm",
// ".html") with, as the class holds it (environment variables expanded): of
// the first class the shell may use for the kind that has one, its default
// verb as the user's layer had it (the takeover's record while one is in
// force, else the user's layer as it is), else the machine's, else "open", and
// that verb's command, the user's layer over the machine's. A verb naming this
// program, or a command that starts it, is never the user's. Nothing when no
// class has a command.
std::optional<std::string> UsersBrowserCommand(const std::string& kind,
                                               toolkit::Registry& registry = toolkit::Registry::System());

// The command line Windows runs for the address: every "%1" and "%L" of the
// command replaced by the address as it stands, the quotes around them kept.
std::string CommandLineFor(const std::string& command, const std::string& address);

// Starts the user's own program for the address's kind with the address.
// False, with nothing started, when the address is of no kind a run takes
// over, no such program is found, or it cannot be started.
bool OpenWithUsersBrowser(const std::string& address, toolkit::Registry& registry = toolkit::Registry::System());

}  // namespace browser
