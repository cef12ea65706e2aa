/*
 * Decides from an address's text alone whether a run receives it. The text is trimmed of spaces
 * and tabs, and its scheme is read from before the first colon. The scheme picks the case: none, a
 * drive letter, http or https, file, or another word that counts only when a port follows it. Case
 * is ignored for ASCII letters only.
 */
#include "converter/RunAddress.h"

#include <algorithm>
#include <string_view>

namespace converter {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
    return Lower(c) >= 'a' && Lower(c) <= 'z';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) { return Lower(a) == b; });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return text.size() >= lowerCase.size() &&
           EqualsIgnoringCase(text.substr(text.size() - lowerCase.size()), lowerCase);
}

bool IsLocalPage(std::string_view path) {
    return EndsWithIgnoringCase(path, ".htm") || EndsWithIgnoringCase(path, ".html");
}

std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot fail here, because the text holds at least the character found at
    // first.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The scheme before the first ':' (a letter, then letters, digits, '+', '-'
// and '.'), or empty text when there is none.
std::string_view Scheme(std::string_view address) {
    size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsLetter(address[0])) return {};
    std::string_view scheme = address.substr(0, colon);
    bool valid = std::all_of(scheme.begin(), scheme.end(),
                             [](char c) { return IsLetter(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; });
    return valid ? scheme : std::string_view();
}

// "intranet:8080/login": a host and its port, not a scheme.
bool IsPort(std::string_view afterColon) {
    size_t end = afterColon.find_first_not_of("0123456789");
    return !afterColon.empty() && IsDigit(afterColon[0]) && (end == std::string_view::npos || afterColon[end] == '/');
}

}  // namespace

bool IsRunAddress(const std::string& address) {
    std::string_view text = Trimmed(address);
    if (text.empty()) return false;
    std::string_view scheme = Scheme(text);
    if (scheme.empty()) return text.starts_with("\\\\") ? IsLocalPage(text) : true;
    std::string_view rest = text.substr(scheme.size() + 1);
    // "C:\Pages\login.html" counts and "C:\setup.exe" does not.
    if (scheme.size() == 1) return IsLocalPage(text);  // a drive letter: C:\Pages\login.html
    if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")) return true;
    if (EqualsIgnoringCase(scheme, "file")) return IsLocalPage(rest.substr(0, rest.find_first_of("?#")));
    return IsPort(rest);
}

}  // namespace converter
