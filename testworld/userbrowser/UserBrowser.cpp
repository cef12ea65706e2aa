// The world's user's own web browser: registered machine-wide under classes of
// its own and recorded as the user's choice for addresses and local pages, as
// a browser chosen in Windows' settings is. It notes every address it is asked
// to open and ends, so that a test sees which pages went past Cardbridge.
// Started with "--older" it is the browser the user had before, registered
// under classes of that one's and noting its addresses as that one's.
#include <windows.h>

#include "common/CommandLine.h"
#include "common/UserBrowserNotes.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    auto addresses = world::CommandLineArguments();
    const bool older = !addresses.empty() && addresses.front() == "--older";
    if (older) addresses.erase(addresses.begin());
    if (addresses.empty()) return 2;
    for (const auto& address : addresses)
        if (!world::NoteOpenedAddress((older ? world::kOlderBrowserNote : "") + address)) return 3;
    return 0;
}
