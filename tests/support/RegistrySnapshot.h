// A readable copy of a registry subtree (keys, value names, types and data), for
// tests that compare a whole registration before and after.
#pragma once

#include <windows.h>

#include <string>

namespace testsupport {

// One line per key and per value below root\path; "(missing)" when the key is absent.
// view: the access flag of a registry view (RegistryViews.h), 0 for this process's own.
std::string RegistryTreeText(HKEY root, const std::string& path, REGSAM view = 0);

}  // namespace testsupport
