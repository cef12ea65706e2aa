#include "catalogue/Passcards.h"

#include "toolkit/Error.h"
#include "toolkit/Handles.h"
#include "toolkit/Registry.h"
#include "toolkit/Text.h"

#include <cctype>
#include <exception>
#include <vector>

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

// A passcard's name as the file system knows it: "*.rfp", without regard to case.
bool IsPasscardName(const std::wstring& name) {
    constexpr int kExtension = 4;
    return name.size() >= kExtension && ::CompareStringOrdinal(name.c_str() + name.size() - kExtension, kExtension,
                                                               L".rfp", kExtension, TRUE) == CSTR_EQUAL;
}

// Whether the entry is a folder of its own: a link to another (a junction, a
// symbolic link) may lead back to where the listing already is.
bool IsSubfolder(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void AddPasscard(const std::string& dir, const std::string& folder, const std::wstring& name,
                 PasscardListing& listing) {
    std::string path = dir + folder + toolkit::NarrowText(name);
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
    listing.items.push_back(folder + PasscardTitle(path) + " - " + url);
    listing.paths.push_back(std::move(path));
}

// Lists the passcards of dir + folder, then those of its subfolders; one pass
// over each folder finds both. The error that kept the folder from being read
// at all, else ERROR_SUCCESS.
DWORD ListFolder(const std::string& dir, const std::string& folder, PasscardListing& listing) {
    WIN32_FIND_DATAW entry;
    toolkit::UniqueFind find(::FindFirstFileW(toolkit::WideText(dir + folder + "*").c_str(), &entry));
    if (!find) return ::GetLastError();
    std::vector<std::wstring> subfolders;
    do {
        std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        // A folder named like a passcard is listed as one, as it always was.
        if (IsPasscardName(name)) AddPasscard(dir, folder, name, listing);
        if (IsSubfolder(entry)) subfolders.push_back(std::move(name));
    } while (::FindNextFileW(find.get(), &entry));
    find.reset();
    for (const std::wstring& name : subfolders) {
        std::string subfolder = folder + toolkit::NarrowText(name) + "\\";
        if (DWORD error = ListFolder(dir, subfolder, listing))
            listing.readErrors +=
                "Cannot read folder \"" + dir + subfolder + "\": " + toolkit::SystemErrorText(error) + "\r\n";
    }
    return ERROR_SUCCESS;
}

// dir as the user knows it: without the separator that ends it, unless it is a drive's root.
std::string Shown(const std::string& dir) {
    if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') return dir.substr(0, dir.size() - 1);
    return dir;
}

// Why the passcard directory shows no passcards, when searching it failed with error.
std::string EmptyReason(const std::string& dir, DWORD error) {
    // Asked without the separator, which a file's name cannot end in.
    DWORD attributes = ::GetFileAttributesW(toolkit::WideText(Shown(dir)).c_str());
    std::string folder = "The passcards folder " + Shown(dir);
    if (attributes == INVALID_FILE_ATTRIBUTES) return folder + " does not exist";
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return folder + " is a file, not a folder";
    // A drive's root has no "." entry: empty, it yields nothing at all.
    if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) return "No passcards in " + Shown(dir);
    return folder + " cannot be read: " + toolkit::SystemErrorText(error);
}

}  // namespace

std::string GetRoboFormDataDir() {
    toolkit::RegistryCursor registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(kRoboFormKey, toolkit::KeyAccess::Create)) return {};
    // A value that is not text names no directory: it reads as not found.
    try {
        return registry.ReadExpandedString("RootUserDataDir");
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

std::string PasscardFolder(const std::string& dir, const std::string& path) {
    size_t fileName = path.find_last_of('\\') + 1;
    if (fileName <= dir.size() || path.compare(0, dir.size(), dir) != 0) return {};
    return path.substr(dir.size(), fileName - dir.size());
}

PasscardListing ListPasscards(const std::string& dir) {
    PasscardListing listing;
    DWORD error = ListFolder(dir, "", listing);
    if (listing.items.empty()) listing.emptyReason = EmptyReason(dir, error);
    return listing;
}

}  // namespace catalogue
