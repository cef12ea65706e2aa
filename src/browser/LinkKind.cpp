#include "browser/LinkKind.h"

#include <algorithm>

namespace browser {

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ".html" of "C:\pages\a.HTML"; empty when the file's name has no dot.
std::string ExtensionOf(const std::string& path) {
    const size_t name = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (name != std::string::npos && dot < name)) return {};
    return Lowercase(path.substr(dot));
}

// The address's scheme in lower case ("http" of "HTTP://..."); empty when it has
// none. A scheme is a letter and then letters, digits, "+", "-" or ".", two
// characters at least, so that the drive of "C:\..." is none.
std::string SchemeOf(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon < 2 || !IsLetter(address[0])) return {};
    const std::string scheme = Lowercase(address.substr(0, colon));
    auto schemeCharacter = [](char c) {
        return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    };
    return std::all_of(scheme.begin(), scheme.end(), schemeCharacter) ? scheme : std::string();
}

// Whether the address names a file by its path: "C:\...", "C:/..." or "\\server\...".
bool IsLocalPath(const std::string& address) {
    const bool drive =
        address.size() >= 3 && IsLetter(address[0]) && address[1] == ':' && (address[2] == '\\' || address[2] == '/');
    return drive || address.rfind("\\\\", 0) == 0;
}

}  // namespace

bool IsLocalAddress(const std::string& address) {
    return IsLocalPath(address) || SchemeOf(address) == "file";
}

std::string HostOf(const std::string& address) {
    // Blanks and control characters are never part of an address as the shell hands one on.
    if (address.empty() || IsLocalPath(address) ||
        std::any_of(address.begin(), address.end(), [](char c) { return c >= 0 && c <= ' '; }))
        return {};
    std::string scheme = SchemeOf(address);
    // What precedes the colon of "shop.example:8080/login" is its host, not a scheme.
    if (scheme.find('.') != std::string::npos) scheme.clear();
    size_t start = 0;
    if (!scheme.empty()) {
        if (scheme != "http" && scheme != "https") return {};
        start = scheme.size() + 1;
        while (start < address.size() && (address[start] == '/' || address[start] == '\\')) ++start;
    }
    std::string authority = address.substr(start, address.find_first_of("/\\?#", start) - start);
    authority.erase(0, authority.rfind('@') + 1);
    // An IPv6 literal keeps its colons within its brackets; otherwise a colon starts the port.
    const size_t port = authority.find(':', authority.rfind(']') == std::string::npos ? 0 : authority.rfind(']'));
    std::string host = authority.substr(0, port);
    // Without a scheme only a name with a dot reads as a site ("localhost" is no link).
    if (scheme.empty() && host.find('.') == std::string::npos) return {};
    return host;
}

std::optional<std::string> LinkKindOf(const std::string& address) {
    if (IsLocalAddress(address)) {
        // "file:///C:/Pages/a.html?x#y" is the page C:/Pages/a.html.
        const std::string extension =
            ExtensionOf(IsLocalPath(address) ? address : address.substr(0, address.find_first_of("?#")));
        if (extension == ".htm" || extension == ".html") return extension;
        return std::nullopt;
    }
    if (HostOf(address).empty()) return std::nullopt;
    const std::string scheme = SchemeOf(address);
    return scheme == "https" ? scheme : "http";
}

}  // namespace browser
