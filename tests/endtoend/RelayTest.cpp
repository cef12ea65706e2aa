// A second copy of cardbridge.exe, started as a real process, hands its first
// argument to the window of the running copy and ends.
#include "app/Relay.h"
#include "driver/WindowDriver.h"
#include "support/Process.h"

#include "toolkit/Handles.h"

#include <sddl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testsupport::BinPath;
using testsupport::ChildProcess;

// The mutex held with rights the second copy lacks, as by a copy started as
// administrator: under Wine the user is an administrator, and only SYSTEM may
// open this one.
constexpr wchar_t kSystemOnly[] = L"D:(A;;GA;;;SY)";

// The mutex, with the security descriptor given in SDDL (nullptr: the default one).
toolkit::UniqueKernelHandle CreateInstanceMutex(const wchar_t* securityDescriptor) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (securityDescriptor) {
        EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(securityDescriptor, SDDL_REVISION_1,
                                                                            &descriptor, nullptr));
    }
    std::unique_ptr<void, decltype(&::LocalFree)> owned(descriptor, &::LocalFree);
    attributes.lpSecurityDescriptor = descriptor;
    toolkit::UniqueKernelHandle mutex(::CreateMutexA(descriptor ? &attributes : nullptr, FALSE, "Cardbridge"));
    EXPECT_NE(ERROR_ALREADY_EXISTS, ::GetLastError()) << "an earlier copy still runs";
    return mutex;
}

// Stands in for the running copy: holds the mutex and, when asked, a window of
// the main window's class that records what it is sent.
class RunningCopy {
public:
    explicit RunningCopy(bool withWindow, const wchar_t* securityDescriptor = nullptr)
        : mutex_(CreateInstanceMutex(securityDescriptor)) {
        if (!withWindow) return;
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "TCardbridgeMainForm";
        ::RegisterClassA(&windowClass);
        window_.reset(::CreateWindowA("TCardbridgeMainForm", "Cardbridge", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                      nullptr, windowClass.hInstance, nullptr));
        ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    struct Received {
        std::string bytes;
        ULONG_PTR dwData;
        WPARAM wParam;
    };
    std::vector<Received> received;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COPYDATA) {
            auto* self = reinterpret_cast<RunningCopy*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            self->received.push_back({std::string(static_cast<const char*>(data->lpData), data->cbData),
                                      data->dwData, wParam});
            return 0;
        }
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }

    toolkit::UniqueKernelHandle mutex_;
    toolkit::UniqueWindow window_;
};

BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM context) {
    auto* process = reinterpret_cast<std::pair<DWORD, bool>*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == process->first && ::IsWindowVisible(window)) process->second = true;
    return TRUE;
}

// Runs a second copy with the arguments; it must end by itself with exit code 0
// and show no window meanwhile.
void RunSecondCopy(const std::string& arguments) {
    ChildProcess copy("\"" + BinPath("cardbridge.exe") + "\" " + arguments);
    std::pair<DWORD, bool> shown{copy.Id(), false};
    const bool ended = driver::WaitUntil([&] {
        const bool gone = copy.Wait(50);
        ::EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&shown));
        return gone;
    });
    ASSERT_TRUE(ended) << arguments;
    EXPECT_EQ(0u, copy.ExitCode()) << arguments;
    EXPECT_FALSE(shown.second) << arguments;
}

// Also to a copy started as administrator, from one the shell starts with normal rights.
TEST(Relay, SecondCopyRelaysItsFirstArgumentExactly) {
    for (const wchar_t* securityDescriptor : {static_cast<const wchar_t*>(nullptr), kSystemOnly}) {
        SCOPED_TRACE(securityDescriptor ? "a mutex the second copy may not open" : "the mutex as any copy holds it");
        RunningCopy running(true, securityDescriptor);
        RunSecondCopy("\"http://a.example/x y?q=1\" second");
        ASSERT_EQ(1u, running.received.size());
        EXPECT_EQ("http://a.example/x y?q=1", running.received[0].bytes);
        EXPECT_EQ(0u, running.received[0].dwData);
        EXPECT_EQ(0u, running.received[0].wParam);
    }
}

// The record stays what it always was while the ANSI code page holds the
// argument; otherwise it carries UTF-8 and says so in dwData.
TEST(Relay, AnArgumentTheAnsiCodePageCannotHoldIsRelayedInUtf8) {
    RunningCopy running(true);
    RunSecondCopy("\"http://пример.example/微博 Ωmega\"");
    ASSERT_EQ(1u, running.received.size());
    EXPECT_EQ("http://пример.example/微博 Ωmega", running.received[0].bytes);
    EXPECT_EQ(app::kUtf8Relay, running.received[0].dwData);
    if (::GetACP() != 1252) GTEST_SKIP() << "the ANSI case needs code page 1252, this is " << ::GetACP();
    RunSecondCopy("http://café.example/");
    ASSERT_EQ(2u, running.received.size());
    EXPECT_EQ("http://caf\xe9.example/", running.received[1].bytes);
    EXPECT_EQ(0u, running.received[1].dwData);
}

TEST(Relay, NoArgumentRelaysNothing) {
    RunningCopy running(true);
    for (const char* arguments : {"", "\"\""}) RunSecondCopy(arguments);
    EXPECT_TRUE(running.received.empty());
}

TEST(Relay, WithoutAWindowTheSecondCopyEndsSilently) {
    RunningCopy running(false);
    RunSecondCopy("http://lost.example/");
}

}  // namespace
