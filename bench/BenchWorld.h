// What the benchmarks that drive the real program share: passcards made in a
// folder of the bench prefix and handed to RoboForm's stand-in, and
// cardbridge.exe started beside the benchmark with its main window shown.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Handles.h"

namespace bench {

// Writes count passcards "<prefix> <i>.rfp" (i from 1) into a folder of the
// temporary directory named folder, and makes it RoboForm's data directory.
void MakePasscards(const std::string& folder, const std::string& prefix, int count);

// Full path of a program built beside the benchmark.
std::string BesideMe(const std::string& name);

// cardbridge.exe, started from the benchmark's own folder.
struct Program {
    toolkit::UniqueKernelHandle process;
    DWORD id = 0;
    HWND window = nullptr;  // null when it never showed
};
Program StartProgram();

// Polls every interval milliseconds (0: as often as the other threads let it),
// so that the poll adds little to a figure; false when the deadline passed.
bool PollUntil(const std::function<bool()>& condition, DWORD interval);

// A figure of a benchmark: its runs in milliseconds, and their median.
double Median(std::vector<double> values);

// Milliseconds on a clock fine enough for a single message.
double Now();

int Fail(const char* bench, const std::string& what);

}  // namespace bench
