// What telling assistive tools of the check list's bulk changes costs at many
// items: Invert (one redraw, one reorder event) against raising one state-change
// event per item instead, each without a listener and with a screen reader's
// out-of-context hook listening from another process.
// Usage: checklist_bench [COUNT]   (default 10000); prints medians of 9 runs.
#include "toolkit/CheckListBox.h"
#include "toolkit/Form.h"
#include "toolkit/Handles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Written only on the listener's thread, because out-of-context hook callbacks run on the thread
// that set the hook, while it handles messages.
LONG received = 0;

void CALLBACK Count(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    ++received;
}

// Both processes build the same names from the benchmark's process id, e.g.
// "CheckListBenchReady1234", so the listener finds the events the benchmark created.
std::string EventName(const char* what, DWORD processId) {
    return std::string("CheckListBench") + what + std::to_string(processId);
}

// The listener: hooks the benchmark's events until it is done, then says how many came.
int Listen(DWORD processId) {
    toolkit::UniqueKernelHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName("Ready", processId).c_str()));
    toolkit::UniqueKernelHandle done(::OpenEventA(SYNCHRONIZE, FALSE, EventName("Done", processId).c_str()));
    // OpenEventA fails when no benchmark with that id created the events, and the listener then
    // exits with 1.
    if (!ready || !done) return 1;
    // The range EVENT_OBJECT_REORDER to EVENT_OBJECT_STATECHANGE covers both events measured, from
    // every thread (0) of the benchmark's process.
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_STATECHANGE, nullptr, Count, processId, 0,
                                           WINEVENT_OUTOFCONTEXT);
    ::SetEvent(ready.get());
    HANDLE wait = done.get();
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
        // Queued messages are drained before each wait, and hook callbacks run during that
        // dispatch. The loop ends once done is signalled.
        if (::MsgWaitForMultipleObjects(1, &wait, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) break;
    }
    ::UnhookWinEvent(hook);
    // The count covers every event from the hook's setting until done, which the benchmark sets
    // only after the second measurement.
    std::printf("the listener received %ld events\n", received);
    return 0;
}

double Milliseconds(const std::function<void()>& work) {
    LARGE_INTEGER frequency, from, to;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&from);
    work();
    ::QueryPerformanceCounter(&to);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Runs work nine times and takes the fifth-smallest time, so a few slow runs do not move the
// figure.
double Median(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) times.push_back(Milliseconds(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Measure(toolkit::CheckListBox& list, const char* listener) {
    HWND window = list.Handle();
    int count = list.Count();
    // Each run flips every check mark, so after nine runs the list is left inverted.
    double invert = Median([&] { list.SetCheckMarks([](bool checked) { return !checked; }); });
    double perItem = Median([&] {
        // Child id 0 stands for the list itself, so item index 0 is child 1.
        for (int index = 0; index < count; ++index)
            ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, index + 1);
    });
    std::printf("%-22s %14.1f %20.1f\n", listener, invert, perItem);
}

}  // namespace

int main(int argc, char** argv) {
    // The same executable becomes the listener when started as "listen <pid>", which main does
    // below.
    if (argc > 2 && std::strcmp(argv[1], "listen") == 0) return Listen(std::strtoul(argv[2], nullptr, 10));
    int count = argc > 1 ? std::atoi(argv[1]) : 10000;

    toolkit::Form form("TCheckListBenchForm");
    form.SetClientSize(578, 532);
    toolkit::CheckListBox list(&form);
    list.SetAlign(toolkit::Align::Client);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("Passcard " + std::to_string(i) + " - https://site.example/login");
    list.AddItems(texts);
    form.SetVisible(true);

    std::printf("%d items, ms (median of 9)\n%-22s %14s %20s\n", count, "", "Invert", "per-item events");
    // Measured before any listener exists, so the two rows differ only by the hook.
    Measure(list, "no listener");

    DWORD id = ::GetCurrentProcessId();
    // Both events are manual-reset and start unsignalled. They must exist before the listener
    // starts, since it only opens them.
    toolkit::UniqueKernelHandle ready(::CreateEventA(nullptr, TRUE, FALSE, EventName("Ready", id).c_str()));
    toolkit::UniqueKernelHandle done(::CreateEventA(nullptr, TRUE, FALSE, EventName("Done", id).c_str()));
    char self[MAX_PATH];
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = "\"" + std::string(self) + "\" listen " + std::to_string(id);
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        std::fprintf(stderr, "checklist_bench: cannot start the listener\n");
        return 1;
    }
    toolkit::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
    // Waits at most 10 s for the listener to set its hook.
    if (::WaitForSingleObject(ready.get(), 10000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "checklist_bench: the listener did not start\n");
        return 1;
    }
    // A thread learns of new hooks as it handles its messages (so does Wine's).
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    Measure(list, "listener in a process");
    // Flushed before signalling, so this row prints before the listener's count.
    std::fflush(stdout);
    ::SetEvent(done.get());
    ::WaitForSingleObject(process.get(), 60000);
    // Reached after waiting up to 60 s for the listener to print its count and exit.
    return 0;
}
