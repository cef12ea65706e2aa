// The file a loaded module came from, the running executable by default, in
// any language and at any length.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit {

std::string ModulePath(HMODULE module = nullptr);

}  // namespace toolkit
