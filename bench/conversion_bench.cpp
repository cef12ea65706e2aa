// A whole conversion run of n passcards through the real program and the test
// world's stand-ins, as a person starts it. Reports, per passcard, the time
// beyond the fixed 3000 ms capture delay: from the capture of one passcard to
// the capture of the next (the times the agent wrote their cards), less 3000 ms.
// Usage: conversion_bench [N]   (default 6), inside the bench prefix.
#include "driver/WindowDriver.h"
#include "toolkit/Handles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kCards[] = "C:\\CardbridgeWorld\\Cards\\";
constexpr int kStartCommand = 100;

std::string Folder() {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    std::string dir = std::string(temp) + "cardbridge-conversion-bench";
    ::CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

void WriteFile(const std::string& path, const std::string& text) {
    toolkit::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string CardName(int i) { return "Bench " + std::to_string(i) + ".RoboForm"; }

// When the agent wrote the card, in milliseconds; 0 when there is none.
double CardTime(int i) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA((kCards + CardName(i) + ".txt").c_str(), GetFileExInfoStandard, &data)) return 0;
    ULARGE_INTEGER time{{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
    return double(time.QuadPart) / 10000.0;
}

int Fail(const char* what) {
    std::fprintf(stderr, "conversion_bench: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 6;
    std::string dir = Folder();
    for (int i = 1; i <= count; ++i) {
        WriteFile(dir + "\\Bench " + std::to_string(i) + ".rfp",
                  "URL3:ver1:http://shop.example/login\x01\r\nlogin=bench\r\npassword=bench\r\n");
        ::DeleteFileA((kCards + CardName(i) + ".txt").c_str());
    }
    toolkit::UniqueRegKey roboForm;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Siber Systems\\RoboForm", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      roboForm.put(), nullptr);
    ::RegSetValueExA(roboForm.get(), "RootUserDataDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                     static_cast<DWORD>(dir.size() + 1));

    char self[MAX_PATH];
    std::string program(self, ::GetModuleFileNameA(nullptr, self, MAX_PATH));
    program = "\"" + program.substr(0, program.find_last_of('\\') + 1) + "cardbridge.exe\"";
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, program.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return Fail("cannot start cardbridge.exe");
    toolkit::UniqueKernelHandle process(info.hProcess), thread(info.hThread);

    HWND window = driver::WaitForWindow("TCardbridgeMainForm", 30000, info.dwProcessId);
    if (!window) return Fail("no main window");
    auto toolBars = driver::FindChildren(window, "ToolbarWindow32");
    if (toolBars.empty()) return Fail("no tool bar");
    for (int tries = 0; !driver::ToolButtonEnabled(toolBars[0], kStartCommand); ++tries) {
        if (tries > 500) return Fail("Start never became available");
        ::Sleep(20);
    }
    driver::PressToolButton(toolBars[0], kStartCommand);
    HWND confirmation = driver::WaitForMessageBox(info.dwProcessId, 10000);
    if (!confirmation || !driver::AnswerMessageBox(confirmation, IDOK)) return Fail("no confirmation");
    HWND completed = driver::WaitForMessageBox(info.dwProcessId, static_cast<DWORD>(count) * 3000 + 60000);
    if (!completed) return Fail("the run did not complete");
    std::string text = driver::MessageBoxText(completed);
    driver::AnswerMessageBox(completed, IDOK);
    driver::CloseWindowAndWait(window, 10000);
    ::WaitForSingleObject(process.get(), 10000);
    if (text != "Convertion process completed!") return Fail(text.c_str());

    std::vector<double> times;
    for (int i = 1; i <= count; ++i) times.push_back(CardTime(i));
    if (std::count(times.begin(), times.end(), 0.0) > 0) return Fail("a card is missing");
    std::sort(times.begin(), times.end());
    std::vector<double> beyond;
    for (size_t i = 1; i < times.size(); ++i) beyond.push_back(times[i] - times[i - 1] - 3000.0);
    std::sort(beyond.begin(), beyond.end());
    double sum = 0;
    for (double b : beyond) sum += b;
    std::printf("%d passcards: time beyond the 3000 ms delay per passcard: median %.0f ms, mean %.0f ms, max %.0f ms\n",
                count, beyond[beyond.size() / 2], sum / double(beyond.size()), beyond.back());
    return 0;
}
