#include "catalogue/Passcards.h"

#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/Registry.h"
#include "toolkit/Text.h"

#include <cctype>
#include <exception>

namespace catalogue {

namespace {
constexpr char kRoboFormKey[] = "Software\\Siber Systems\\RoboForm";
constexpr char kMarker[] = "URL3:ver1:";
constexpr size_t kMarkerLength = sizeof kMarker - 1;
// Browsers of RoboForm's time took addresses of about 2,000 characters, and HTTP
// asks for 8,000 octets at least: a longer "address" is a damaged passcard.
constexpr size_t kAddressBound = 8192;
constexpr char kCutMark[] = "\u2026";

// The address on the first line of an open passcard: after the marker, up to a
// 0x01 byte or the line's end (LF, CR or 0x1A). Reading stops as soon as the
// bytes cannot be a marker, at the address's end and at kAddressBound, so a large
// file without line breaks (a damaged passcard, a stray binary) costs what a
// passcard costs. A cut address says so by a last byte past the bound.
std::string ReadAddress(HANDLE file, const std::string& path) {
    std::string address;
    size_t marked = 0;  // bytes of the marker seen so far
    // A line that ends within the marker has no address.
    auto lineEnd = [&] { return marked == kMarkerLength ? address : std::string(); };
    char buffer[512];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            throw toolkit::Error("Cannot read passcard \"" + path + "\": " + toolkit::SystemErrorText(::GetLastError()));
        if (got == 0) return lineEnd();
        for (DWORD at = 0; at < got; ++at) {
            char c = buffer[at];
            if (c == '\n' || c == '\r' || c == '\x1A') return lineEnd();
            if (marked < kMarkerLength) {
                if (c != kMarker[marked]) return {};
                ++marked;
            } else if (c == '\x01') {
                return address;
            } else {
                address.push_back(c);
                if (address.size() > kAddressBound) return address;
            }
        }
    }
}
}  // namespace

std::string GetRoboFormDataDir() {
    toolkit::RegistryCursor registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(kRoboFormKey, toolkit::KeyAccess::Create)) return {};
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
    // The file holds the address in the ANSI code page.
    std::string address = ReadAddress(file.get(), path);
    if (address.size() <= kAddressBound) return toolkit::AnsiToUtf8(address);
    address.resize(kAddressBound);
    return toolkit::AnsiToUtf8(address) + kCutMark;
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
        } catch (const std::exception& error) {
            // Whatever one passcard raises (memory included) costs only its address.
            listing.readErrors += "Cannot read passcard \"" + path + "\": " + error.what() + "\r\n";
        }
        listing.items.push_back(PasscardTitle(path) + " - " + url);
        listing.paths.push_back(std::move(path));
    } while (::FindNextFileW(find.get(), &entry));
    return listing;
}

}  // namespace catalogue
