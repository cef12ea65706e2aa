#include "catalogue/Passcards.h"

#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/Registry.h"
#include "toolkit/Text.h"

#include <cctype>

namespace catalogue {

namespace {
constexpr char kRoboFormKey[] = "Software\\Siber Systems\\RoboForm";
constexpr char kMarker[] = "URL3:ver1:";
constexpr size_t kMarkerLength = sizeof kMarker - 1;

// The bytes before the first LF, CR or 0x1A of an open file.
std::string ReadFirstLine(HANDLE file, const std::string& path) {
    std::string line;
    char buffer[512];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            throw toolkit::Error("Cannot read passcard \"" + path + "\": " + toolkit::SystemErrorText(::GetLastError()));
        if (got == 0) return line;
        for (DWORD at = 0; at < got; ++at) {
            char c = buffer[at];
            if (c == '\n' || c == '\r' || c == '\x1A') return line;
            line.push_back(c);
        }
    }
}
}  // namespace

std::string GetRoboFormDataDir() {
    toolkit::RegistryCursor registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(kRoboFormKey, true)) return {};
    // A value that is not text names no directory: it reads as not found.
    try {
        return registry.ReadString("RootUserDataDir");
    } catch (const toolkit::Error&) {
        return {};
    }
}

std::string NormalizeDirPath(const std::string& dir) {
    if (dir.empty()) return dir;
    size_t last = toolkit::LastCharStart(dir);
    if (last == dir.size() - 1 && (dir[last] == ':' || dir[last] == '\\')) return dir;
    if (dir.size() == 1 && std::toupper(static_cast<unsigned char>(dir[0])) >= 'A' &&
        std::toupper(static_cast<unsigned char>(dir[0])) <= 'Z')
        return dir + ":\\";
    return dir + "\\";
}

std::string PasscardTitle(const std::string& path) { return toolkit::FileNameWithoutExtension(path); }

std::string ReadPasscardUrl(const std::string& path) {
    std::wstring widePath = toolkit::WideText(path);
    toolkit::UniqueFile file(::CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        // Asking only after a failed open keeps the listing at one open per passcard.
        DWORD error = ::GetLastError();
        DWORD attributes = ::GetFileAttributesW(widePath.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
        throw toolkit::Error("Cannot open passcard \"" + path + "\": " + toolkit::SystemErrorText(error));
    }
    std::string line = ReadFirstLine(file.get(), path);
    if (line.compare(0, kMarkerLength, kMarker) != 0 || line.size() < kMarkerLength) return {};
    line.erase(0, kMarkerLength);
    if (auto end = line.find('\x01'); end != std::string::npos) line.resize(end);
    // The file holds the address in the ANSI code page.
    return toolkit::AnsiToUtf8(line);
}

PasscardListing ListPasscards(const std::string& dir) {
    PasscardListing listing;
    WIN32_FIND_DATAW entry;
    toolkit::UniqueFind find(::FindFirstFileW(toolkit::WideText(dir + "*.rfp").c_str(), &entry));
    if (!find) return listing;
    do {
        std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        std::string path = dir + toolkit::NarrowText(name);
        std::string url;
        try {
            url = ReadPasscardUrl(path);
        } catch (const toolkit::Error& error) {
            listing.readErrors += error.what();
            listing.readErrors += "\r\n";
        }
        listing.items.push_back(PasscardTitle(path) + " - " + url);
        listing.paths.push_back(std::move(path));
    } while (::FindNextFileW(find.get(), &entry));
    return listing;
}

}  // namespace catalogue
