// How soon Cardbridge's window answers the two presses that change the browser
// registration, beside the registration work alone called in-process in the
// same world:
//   Start: from the confirmation closed (its OK taken, its box gone) to the
//          takeover in force (every kind the world's shell opens reaching
//          cardbridge.exe), beside the takeover; how long Windows took to close
//          the box after the OK is printed too;
//   Stop:  from the press of Stop to Start offered again, beside the restore.
// RoboForm's verb opens nothing, so each run waits for its page until stopped.
// Prints the medians of N runs each and their ratios.
// Usage: response_bench [N]   (default 9), inside the bench prefix.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchWorld.h"
#include "browser/DefaultBrowser.h"
#include "driver/MainWindowDriver.h"
#include "testworld/common/Shell.h"

namespace {

using driver::MainWindowDriver;

// Whether the world's shell sends every kind to the program.
bool TakeoverInForce() {
    for (const char* target : world::kTargetOfEachKind)
        if (world::ShellCommand(target).find("cardbridge.exe") == std::string::npos) return false;
    return true;
}

// Waits for the takeover, looking again each time the user's classes change: a
// poll would add its own interval to the figure.
class TakeoverWatch {
public:
    TakeoverWatch() { ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes", 0, KEY_NOTIFY, classes_.put()); }
    bool WaitForIt() {
        const double start = bench::Now();
        for (;;) {
            // Armed before looking, so that no change between the two goes unseen.
            ::RegNotifyChangeKeyValue(classes_.get(), TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                      changed_.get(), TRUE);
            if (TakeoverInForce()) return true;
            const double left = driver::kDeadline - (bench::Now() - start);
            if (left <= 0 || ::WaitForSingleObject(changed_.get(), static_cast<DWORD>(left)) != WAIT_OBJECT_0)
                return false;
        }
    }

private:
    toolkit::UniqueRegKey classes_;
    toolkit::UniqueKernelHandle changed_{::CreateEventA(nullptr, FALSE, FALSE, nullptr)};
};

int Fail(const std::string& what) {
    return bench::Fail("response_bench", what);
}

// RoboForm's verb opens nothing while the switch is on.
bool OpenNothing(bool on) {
    const DWORD value = on;
    return ::RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\CardbridgeWorld\\RoboForm", "OpenNothing", REG_DWORD, &value,
                             sizeof value) == ERROR_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;

    bench::MakePasscards("cardbridge-response-bench", "Waits", 2);
    if (!OpenNothing(true)) return Fail("cannot set RoboForm's switch");
    bench::Program program = bench::StartProgram();
    if (!program.window) return Fail("no main window");
    MainWindowDriver window(program.window);
    std::vector<double> closings, starts, stops, takeovers, restores;
    for (int run = 0; run < runs; ++run) {
        if (!window.Press(MainWindowDriver::kStartCommand)) return Fail("Start was never offered");
        HWND confirmation = driver::WaitForMessageBox(program.id);
        if (!confirmation) return Fail("no confirmation");
        TakeoverWatch watch;
        const double clicked = bench::Now();
        driver::Click(::GetDlgItem(confirmation, IDOK));
        // The program goes on once Windows has taken the confirmation down.
        if (!bench::PollUntil([&] { return !::IsWindow(confirmation); }, 0)) return Fail("the confirmation stayed");
        double start = bench::Now();
        closings.push_back(start - clicked);
        if (!watch.WaitForIt()) return Fail("the takeover never came into force");
        starts.push_back(bench::Now() - start);
        // The run has handed its passcard to RoboForm and idles, waiting for the page.
        if (!driver::WaitUntil([&] { return window.StopEnabled(); })) return Fail("Stop was never offered");
        start = bench::Now();
        driver::PressToolButton(window.ToolBar(), MainWindowDriver::kStopCommand);
        if (!bench::PollUntil([&] { return window.StartEnabled(); }, 1)) return Fail("Start never came back");
        stops.push_back(bench::Now() - start);

        // The same work called here, in the same world, while the program idles.
        browser::DefaultBrowserTakeover takeover;
        start = bench::Now();
        takeover.Begin();
        takeovers.push_back(bench::Now() - start);
        start = bench::Now();
        takeover.End();
        restores.push_back(bench::Now() - start);
    }
    driver::CloseWindowAndWait(program.window);
    ::WaitForSingleObject(program.process.get(), driver::kDeadline);
    OpenNothing(false);

    const double start = bench::Median(starts), takeover = bench::Median(takeovers);
    const double stop = bench::Median(stops), restore = bench::Median(restores);
    std::printf("Start: the confirmation closed %.1f ms after its OK\n", bench::Median(closings));
    std::printf(
        "Start: confirmation closed to takeover in force %.1f ms; the takeover alone %.1f ms; ratio %.2f (goal 1.5)\n",
        start, takeover, start / takeover);
    std::printf("Stop: press to Start offered again %.1f ms; the restore alone %.1f ms; ratio %.2f (goal 1.5)\n", stop,
                restore, stop / restore);
    return 0;
}
