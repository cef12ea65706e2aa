// A readable copy of a registry subtree (keys, value names, types and data), for
// tests that compare a whole registration before and after.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// One line per key and per value below root\path; "(missing)" when the key is absent.
// view: the access flag of a registry view (RegistryViews.h), 0 for this process's own.
std::string RegistryTreeText(HKEY root, const std::string& path, REGSAM view = 0);

// What differs between two such texts, one line each: "- " and the line with
// its key where only before has it, "+ " where only after has it; empty when
// they are the same. A comparison of whole texts would have the test framework
// align tens of thousands of lines, more than a 32-bit process can hold.
std::string RegistryChanges(const std::string& before, const std::string& after);

}  // namespace testsupport
