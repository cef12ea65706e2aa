// What the shell itself answers when asked which class opens a protocol or a
// file extension: the supported way to learn it on Windows, where the answer
// may come from places a program cannot read for itself. Wine answers only in
// part (see ShellClasses.h).
#pragma once

#include <string>
#include <vector>

namespace browser {

// The classes the shell names for the protocol ("http") or the extension
// (".htm"): what AssocQueryString gives as its class, then the association
// registration's effective default. Empty where the shell gives neither.
std::vector<std::string> ShellAnswers(const std::string& name, bool isFile);

}  // namespace browser
