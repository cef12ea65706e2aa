/*
 * Builds the text the user sees for errors. It substitutes an argument into a fixed message
 * pattern, asks Windows for the text of an error code, and turns a failed HRESULT into an Error
 * carrying that text.
 */
#include "toolkit/Error.h"

#include "toolkit/Text.h"

#include <cstdio>

namespace toolkit {

std::string FormatMessageText(const std::string& pattern, const std::string& argument) {
    std::string text = pattern;
    // Only the first "%s" is replaced; a pattern without one comes back unchanged.
    if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

std::string SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    // The system allocated the buffer, so it is freed after the copy; the trailing line break of
    // system texts is then trimmed.
    if (length != 0 && buffer != nullptr) {
        text = NarrowText(std::wstring(buffer, length));
        ::LocalFree(buffer);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    }
    // A code with no system text still gets a message: 1234 gives "Error 0x000004D2".
    if (text.empty()) {
        char fallback[40];
        std::snprintf(fallback, sizeof fallback, "Error 0x%08lX", static_cast<unsigned long>(code));
        text = fallback;
    }
    return text;
}

void OleCheck(HRESULT hr) {
    // The HRESULT's bits are passed on unchanged as the code that FormatMessageW looks up.
    if (FAILED(hr)) throw Error(SystemErrorText(static_cast<DWORD>(hr)));
}

}  // namespace toolkit
