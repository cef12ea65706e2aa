// Program entry: one interactive copy at a time; a second copy hands its first
// argument to the running one and ends. A first copy started with an address
// was started by a takeover an interrupted run left behind: it puts the
// registration back and hands the address to the user's own browser. The exit
// code is 0 on every path.
#include <windows.h>

#include "app/CommandLine.h"
#include "app/MainUnit.h"
#include "app/Relay.h"
#include "browser/BrowserModule.h"
#include "browser/DefaultBrowser.h"
#include "browser/EarlierTakeover.h"
#include "browser/UsersBrowser.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Handles.h"
#include "toolkit/Text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    browser::BrowserModule browserModule;

    toolkit::UniqueKernelHandle instanceMutex(::CreateMutexA(nullptr, FALSE, app::kInstanceMutexName));
    const DWORD created = ::GetLastError();
    const std::vector<std::string> arguments =
        app::CommandLineArguments(toolkit::NarrowText(::GetCommandLineW()).c_str());
    // A copy started as administrator holds a mutex that a copy with normal
    // rights (the one the shell starts for a page) may not open: another copy runs.
    if (created == ERROR_ALREADY_EXISTS || (!instanceMutex && created == ERROR_ACCESS_DENIED)) {
        app::RelayToRunningCopy(arguments);
        return 0;
    }
    if (!instanceMutex) return 0;

    auto& application = toolkit::Application::Instance();
    try {
        // An earlier run that never restored the browser registration is undone before anything else.
        std::vector<std::string> left =
            browser::RepairLeftoverTakeover(browser::kProductBaseKey, browser::kApplicationName);
        // Never through the shell's default: a takeover that is still in place would start this copy again.
        // What could not be put back is told at a start of the user's own, not at every link.
        if (!arguments.empty() && browser::OpenWithUsersBrowser(arguments.front())) return 0;
        application.Initialize();
        if (!left.empty()) toolkit::MessageDialog(browser::EarlierTakeoverMessage(left), toolkit::DialogKind::Warning);
        application.SetTitle("Cardbridge");
        app::TCardbridgeMainForm mainForm;
        application.Run(mainForm);
    } catch (const std::exception& error) {
        application.HandleException(error);
    }
    return 0;
}
