/*
 * Converts between UTF-8, UTF-16 and the ANSI code page. Each conversion calls MultiByteToWideChar
 * or WideCharToMultiByte twice, first for the length and then to fill a buffer of that size. The
 * other helpers find characters and delimiters in UTF-8 text and paths byte by byte.
 */
#include "toolkit/Text.h"

#include <windows.h>

#include <cstring>

namespace toolkit {

namespace {
bool IsContinuationByte(char c) {
    // A UTF-8 continuation byte has the bits 10 at the top; any other byte starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::wstring ToWide(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    int length = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(length, L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

// lossy, when given (never for UTF-8, which holds every character), tells
// whether a character had no equivalent in the code page.
std::string FromWide(UINT codePage, DWORD flags, const std::wstring& text, BOOL* lossy = nullptr) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int length = ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, lossy);
    std::string result(length, '\0');
    ::WideCharToMultiByte(codePage, flags, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}
}  // namespace

size_t LastCharStart(const std::string& text) {
    if (text.empty()) return std::string::npos;
    size_t at = text.size() - 1;
    while (at > 0 && IsContinuationByte(text[at])) --at;
    return at;
}

size_t LastDelimiter(const std::string& text, const char* delimiters) {
    for (size_t at = text.size(); at-- > 0;)
        if (text[at] != '\0' && std::strchr(delimiters, text[at])) return at;
    return std::string::npos;
}

std::string ExtractFileName(const std::string& path) {
    size_t at = LastDelimiter(path, "\\:");
    // C:\dir\a.txt and C:a.txt both give a.txt.
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string FileNameWithoutExtension(const std::string& path) {
    std::string name = ExtractFileName(path);
    size_t dot = LastDelimiter(name, ".");
    // a.tar.gz gives a.tar, and .profile gives empty text.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::wstring WideText(const std::string& text) {
    return ToWide(CP_UTF8, text);
}

std::string NarrowText(const std::wstring& text) {
    return FromWide(CP_UTF8, 0, text);
}

std::string AnsiToUtf8(const std::string& bytes) {
    return NarrowText(ToWide(CP_ACP, bytes));
}

std::optional<std::string> Utf8ToAnsi(const std::string& text) {
    std::wstring wide = WideText(text);
    BOOL lossy = FALSE;
    // No best fit: a character the code page lacks must not pass for a look-alike.
    std::string result = FromWide(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, &lossy);
    // An empty result for non-empty text means the conversion itself failed.
    if (lossy || (result.empty() && !wide.empty())) return std::nullopt;
    return result;
}

}  // namespace toolkit
