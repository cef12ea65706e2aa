// The second copy the shell starts for each page, beside the floor of a relay
// (relay_floor.exe: OLE, the window lookup, one WM_COPYDATA), both relaying to
// the same running copy in the same world, in turn, from process start to
// process end; and the first copy's start-up, from process start to its main
// window shown.
// Usage: relay_bench [PAIRS] [STARTS]   (default 21 and 9), inside the bench prefix.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "driver/WindowDriver.h"

namespace {

constexpr char kAddress[] = "\"http://shop.example/login?relay=bench\"";

int Fail(const std::string& what) {
    return bench::Fail("relay_bench", what);
}

// Milliseconds from the start of the command line to the end of its process; 0
// when it could not be started or did not end.
double TimeProcess(const std::string& commandLine) {
    std::string command = commandLine;
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION info{};
    const double start = bench::Now();
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return 0;
    toolkit::UniqueKernelHandle thread(info.hThread), process(info.hProcess);
    if (::WaitForSingleObject(process.get(), driver::kDeadline) != WAIT_OBJECT_0) return 0;
    return bench::Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 21;
    const int starts = argc > 2 ? std::atoi(argv[2]) : 9;
    bench::MakePasscards("cardbridge-relay-bench", "Relay", 2);

    std::vector<double> startUps;
    for (int run = 0; run < starts; ++run) {
        const double start = bench::Now();
        bench::Program program = bench::StartProgram();
        if (!program.window) return Fail("no main window");
        startUps.push_back(bench::Now() - start);
        driver::CloseWindowAndWait(program.window);
        ::WaitForSingleObject(program.process.get(), driver::kDeadline);
    }

    bench::Program program = bench::StartProgram();
    if (!program.window) return Fail("no main window");
    const std::string copyCommand = "\"" + bench::BesideMe("cardbridge.exe") + "\" " + kAddress;
    const std::string floorCommand = "\"" + bench::BesideMe("relay_floor.exe") + "\" " + kAddress;
    std::vector<double> copies, floors;
    // One of each first, not counted: both find the libraries they load in the cache.
    for (int run = -1; run < pairs; ++run) {
        const double copyTime = TimeProcess(copyCommand), floorTime = TimeProcess(floorCommand);
        if (copyTime == 0 || floorTime == 0) return Fail("a relay did not run to its end");
        if (run < 0) continue;
        copies.push_back(copyTime);
        floors.push_back(floorTime);
    }
    driver::CloseWindowAndWait(program.window);
    ::WaitForSingleObject(program.process.get(), driver::kDeadline);

    const double copy = bench::Median(copies), floor = bench::Median(floors);
    std::printf("First copy: process start to main window %.1f ms (median of %d)\n", bench::Median(startUps), starts);
    std::printf("Relay: second copy %.1f ms; the floor %.1f ms; ratio %.2f (goal 1.05; medians of %d pairs)\n", copy,
                floor, copy / floor, pairs);
    return 0;
}
