// What the shell itself answers when asked which class opens a protocol or a
// file extension: the supported way to learn it on Windows, where the answer
// may come from places a program cannot read for itself. Wine answers only in
// part (see ShellClasses.h).
#pragma once

#include <string>
#include <vector>

namespace browser {

// The class AssocQueryString gives for the protocol ("http") or the extension
// (".htm"); empty where the shell cannot answer (before Windows 10, Wine).
std::string AssocClassAnswer(const std::string& name, bool isFile);

// The association registration's effective default; empty where there is none.
// Wine's reads the older recorded choice only.
std::string RegistrationClassAnswer(const std::string& name, bool isFile);

// Both answers, in that order, leaving out the empty ones.
std::vector<std::string> ShellAnswers(const std::string& name, bool isFile);

}  // namespace browser
