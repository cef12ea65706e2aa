// A whole conversion run of n passcards through the real program and the test
// world's stand-ins, as a person starts it. Reports, per passcard, the time
// beyond the fixed 3000 ms capture delay: from the capture of one passcard to
// the capture of the next (the times the agent wrote their cards), less 3000 ms.
// Usage: conversion_bench [N]   (default 6), inside the bench prefix.
#include "BenchWorld.h"
#include "driver/MainWindowDriver.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kCards[] = "C:\\CardbridgeWorld\\Cards\\";

std::string CardName(int i) { return "Bench " + std::to_string(i) + ".RoboForm"; }

// When the agent wrote the card, in milliseconds; 0 when there is none.
double CardTime(int i) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA((kCards + CardName(i) + ".txt").c_str(), GetFileExInfoStandard, &data)) return 0;
    ULARGE_INTEGER time{{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
    return double(time.QuadPart) / 10000.0;
}

int Fail(const std::string& what) { return bench::Fail("conversion_bench", what); }

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 6;
    for (int i = 1; i <= count; ++i) ::DeleteFileA((kCards + CardName(i) + ".txt").c_str());
    bench::MakePasscards("cardbridge-conversion-bench", "Bench", count);
    bench::Program program = bench::StartProgram();
    if (!program.window) return Fail("no main window");
    driver::MainWindowDriver window(program.window);
    if (!window.StartConfirmed()) return Fail("Start was never confirmed");
    HWND completed = driver::WaitForMessageBox(program.id, static_cast<DWORD>(count) * 3000 + driver::kDeadline);
    if (!completed) return Fail("the run did not complete");
    std::string text = driver::MessageBoxText(completed);
    driver::AnswerMessageBox(completed, IDOK);
    driver::CloseWindowAndWait(program.window);
    ::WaitForSingleObject(program.process.get(), driver::kDeadline);
    if (text != "Convertion process completed!\r\n" + std::to_string(count) + " of " + std::to_string(count) +
                    " passcards converted.")
        return Fail(text);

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
