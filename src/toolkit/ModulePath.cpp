#include "toolkit/ModulePath.h"

#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace toolkit {

// The system cuts a path that does not fit and says so only by filling the
// buffer: the buffer grows until the path fits with room to spare.
std::string ModulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw Error(SystemErrorText(::GetLastError()));
        if (length < path.size()) return NarrowText(path.substr(0, length));
        path.resize(path.size() * 2);
    }
}

}  // namespace toolkit
