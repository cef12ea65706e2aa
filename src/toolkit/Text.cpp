#include "toolkit/Text.h"

#include <windows.h>

#include <cstring>

namespace toolkit {

namespace {
size_t CharLength(const std::string& text, size_t at) {
    return ::IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
}
}  // namespace

size_t LastCharStart(const std::string& text) {
    size_t last = std::string::npos;
    for (size_t at = 0; at < text.size(); at += CharLength(text, at)) last = at;
    return last;
}

size_t LastDelimiter(const std::string& text, const char* delimiters) {
    size_t found = std::string::npos;
    for (size_t at = 0; at < text.size(); at += CharLength(text, at)) {
        if (CharLength(text, at) == 1 && text[at] != '\0' && std::strchr(delimiters, text[at])) found = at;
    }
    return found;
}

std::string ExtractFileName(const std::string& path) {
    size_t at = LastDelimiter(path, "\\:");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FileNameWithoutExtension(const std::string& path) {
    std::string name = ExtractFileName(path);
    size_t dot = LastDelimiter(name, ".");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string NarrowText(const std::wstring& text) {
    if (text.empty()) return {};
    int length =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(length, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                          nullptr);
    return result;
}

std::wstring WideText(const std::string& text) {
    if (text.empty()) return {};
    int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(length, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

}  // namespace toolkit
