// The world's user's own web browser: registered machine-wide under classes of
// its own and recorded as the user's choice for addresses and local pages, as
// a browser chosen in Windows' settings is. It notes every address it is asked
// to open and ends, so that a test sees which pages went past Cardbridge.
#include <windows.h>

#include "common/CommandLine.h"
#include "common/UserBrowserNotes.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const auto addresses = world::CommandLineArguments();
    if (addresses.empty()) return 2;
    for (const auto& address : addresses)
        if (!world::NoteOpenedAddress(address)) return 3;
    return 0;
}
