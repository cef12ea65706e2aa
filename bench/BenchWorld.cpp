/*
 * Shared helpers for the benchmarks that drive cardbridge.exe. MakePasscards writes a folder of
 * passcard files and stores its path in the registry value RootUserDataDir. StartProgram launches
 * the program from the benchmark's own folder and uses PollUntil to wait for its main window.
 * PollUntil measures its deadline with Now, the same millisecond clock the benchmarks use for
 * their figures.
 */
#include "BenchWorld.h"

#include <algorithm>
#include <cstdio>

#include "driver/WindowDriver.h"
#include "toolkit/ModulePath.h"
#include "toolkit/Text.h"

namespace bench {

// GetTempPathA's result ends in a backslash, so folder is created directly under the temporary
// directory. A count of zero or less writes no file but still sets the registry value.
void MakePasscards(const std::string& folder, const std::string& prefix, int count) {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string dir = std::string(temp) + folder;
    ::CreateDirectoryA(dir.c_str(), nullptr);
    // Every file gets the same content.
    const std::string passcard = "URL3:ver1:http://shop.example/login\x01\r\nlogin=bench\r\npassword=bench\r\n";
    for (int i = 1; i <= count; ++i) {
        // CREATE_ALWAYS overwrites passcards of the same name left by an earlier run.
        toolkit::UniqueFile file(::CreateFileA((dir + "\\" + prefix + " " + std::to_string(i) + ".rfp").c_str(),
                                               GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), passcard.data(), static_cast<DWORD>(passcard.size()), &written, nullptr);
    }
    // The data size passed below counts the terminating null, as REG_SZ data needs.
    toolkit::UniqueRegKey roboForm;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Siber Systems\\RoboForm", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      roboForm.put(), nullptr);
    ::RegSetValueExA(roboForm.get(), "RootUserDataDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                     static_cast<DWORD>(dir.size() + 1));
}

std::string BesideMe(const std::string& name) {
    const std::string self = toolkit::ModulePath();
    // Keeps the module path up to its last backslash: C:\b\bench.exe with "x.exe" gives
    // C:\b\x.exe. With no backslash, npos + 1 wraps to 0 and only name is returned.
    return self.substr(0, self.find_last_of('\\') + 1) + name;
}

Program StartProgram() {
    // The path is quoted so a folder with spaces stays one argument. CreateProcessW may write to
    // the buffer, hence the non-const string.
    std::wstring command = toolkit::WideText("\"" + BesideMe("cardbridge.exe") + "\"");
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION info{};
    Program program;
    // On failure the Program has no process, id 0 and a null window, which callers test.
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return program;
    toolkit::UniqueKernelHandle thread(info.hThread);
    program.process.reset(info.hProcess);
    program.id = info.dwProcessId;
    // Looked for every millisecond: the start-up figure is taken with this.
    PollUntil(
        [&] {
            std::vector<HWND> windows = driver::TopLevelWindows("TCardbridgeMainForm", info.dwProcessId);
            // The first window of that class in the new process counts. After driver::kDeadline,
            // PollUntil gives up and window stays null.
            program.window = windows.empty() ? nullptr : windows.front();
            return program.window != nullptr;
        },
        1);
    return program;
}

bool PollUntil(const std::function<bool()>& condition, DWORD interval) {
    const double start = Now();
    // The condition is tested before any sleep, so one that is already true returns at once.
    while (!condition()) {
        if (Now() - start > driver::kDeadline) return false;
        ::Sleep(interval);
    }
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Takes the upper middle of an even count: {1,2,3,4} gives values[2] = 3. An empty vector
    // gives 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

double Now() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    // Ticks times 1000 over ticks per second: 50,000 ticks at 10,000,000 per second is 5 ms.
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

int Fail(const char* bench, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", bench, what.c_str());
    // Returns 1 so main can return Fail(...) as its exit status.
    return 1;
}

}  // namespace bench
