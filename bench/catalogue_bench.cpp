// Start-up listing of many passcards, against the floor of the same file work
// done by a minimal loop (enumerate, open, read the first line, close) over as
// many ordinary passcards.
// Usage: catalogue_bench [COUNT...]   (default 1000 5000 10000); prints medians of 9 interleaved runs,
// and two last rows for the largest count with one in ten passcards a large file without a line break.
#include "catalogue/Passcards.h"
#include "toolkit/CheckListBox.h"
#include "toolkit/Form.h"
#include "toolkit/Handles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum class Fixture {
    Ordinary,
    // Every tenth a 1 MB file without a line break, alternately a stray binary
    // and a passcard damaged after its address.
    Large,
    // Every tenth an 8 MB passcard damaged within its address: the marker, and
    // no 0x01 and no line end after it.
    Damaged,
};

std::string MakeFixture(int count, Fixture kind) {
    const char* suffix[] = {"", "-large", "-damaged"};
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    std::string dir =
        std::string(temp) + "cardbridge-bench-" + std::to_string(count) + suffix[static_cast<int>(kind)] + "\\";
    if (::GetFileAttributesA((dir + "done").c_str()) != INVALID_FILE_ATTRIBUTES) return dir;
    ::CreateDirectoryA(dir.c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
        std::string address = "https://site" + std::to_string(i) + ".example.com/login";
        std::string body = "URL3:ver1:" + address + "\x01rest\r\nuser=someone\r\npassword=secret\r\n";
        LONG size = 0;
        if (kind == Fixture::Large && i % 10 == 0) {
            body = i % 20 == 0 ? std::string("MZ\x90\0\3", 5) : "URL3:ver1:" + address + "\x01";
            size = 1 << 20;
        } else if (kind == Fixture::Damaged && i % 10 == 0) {
            body = "URL3:ver1:" + address + "?" + std::string(16 << 10, 'q');
            size = 8 << 20;
        }
        toolkit::UniqueFile file(::CreateFileA((dir + "Passcard " + std::to_string(i) + ".rfp").c_str(),
                                               GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
        if (size > 0) {
            // The rest are zeros, which the file system keeps sparse.
            ::SetFilePointer(file.get(), size, nullptr, FILE_BEGIN);
            ::SetEndOfFile(file.get());
        }
    }
    toolkit::UniqueFile done(::CreateFileA((dir + "done").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    return dir;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// The floor: the file system work alone.
size_t Floor(const std::string& dir) {
    size_t bytes = 0;
    WIN32_FIND_DATAA entry;
    toolkit::UniqueFind find(::FindFirstFileA((dir + "*.rfp").c_str(), &entry));
    if (!find) return 0;
    do {
        toolkit::UniqueFile file(::CreateFileA((dir + entry.cFileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
        char line[512];
        DWORD got = 0;
        ::ReadFile(file.get(), line, sizeof line, &got, nullptr);
        bytes += std::find(line, line + got, '\n') - line;
    } while (::FindNextFileA(find.get(), &entry));
    return bytes;
}

// What the main window does at start-up: list, fill the check list, check all.
size_t Listing(const std::string& dir) {
    toolkit::Form form("TCatalogueBenchForm");
    form.SetClientSize(578, 532);
    toolkit::CheckListBox list(&form);
    list.SetAlign(toolkit::Align::Client);
    // The window exists before the listing, as the main window's does.
    list.Handle();
    catalogue::PasscardListing listing = catalogue::ListPasscards(dir);
    list.AddItems(listing.items);
    list.SetCheckMarks([](bool) { return true; });
    return static_cast<size_t>(list.Count());
}

template <typename Work>
double Time(Work work) {
    LARGE_INTEGER from, to;
    ::QueryPerformanceCounter(&from);
    work();
    ::QueryPerformanceCounter(&to);
    return Seconds(from, to);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One row of the table: medians of 9 interleaved runs of the floor over as many
// ordinary passcards and of the listing of the fixture.
void Measure(int count, Fixture kind) {
    std::string ordinary = MakeFixture(count, Fixture::Ordinary);
    std::string dir = MakeFixture(count, kind);
    // Warm the file cache for both.
    Floor(ordinary);
    Floor(dir);
    // Interleaved, so that both see the same state of the machine.
    std::vector<double> floors, listings;
    for (int run = 0; run < 9; ++run) {
        floors.push_back(Time([&] { Floor(ordinary); }));
        listings.push_back(Time([&] { Listing(dir); }));
    }
    double floor = Median(floors);
    double listing = Median(listings);
    const char* mark[] = {"", " *", " **"};
    std::printf("%10d%-3s %12.1f %12.1f %8.2f\n", count, mark[static_cast<int>(kind)], floor * 1000, listing * 1000,
                listing / floor);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 5000, 10000};
    std::printf("%13s %12s %12s %8s\n", "passcards", "floor ms", "listing ms", "ratio");
    for (int count : counts) Measure(count, Fixture::Ordinary);
    Measure(counts.back(), Fixture::Large);
    Measure(counts.back(), Fixture::Damaged);
    std::printf("*  one in ten a 1 MB file without a line break\n");
    std::printf("** one in ten an 8 MB passcard with the marker and no line end\n");
    return 0;
}
