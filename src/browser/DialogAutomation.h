// What the host does to a standard dialog that takes the activation from its
// owner: the caption replacement and the page-setup automation.
#pragma once

#include <windows.h>

#include <string>

#include "browser/EmbeddedWBOptions.h"

namespace browser {

// The class name of a window is "#32770" (read into 80 characters).
bool IsStandardDialog(HWND window);

// caption without its first "Microsoft " and with its first "Internet Explorer"
// replaced by title.
std::string ReplacedCaption(std::string caption, const std::string& title);

// Gives the dialog the application's small icon and the replaced caption.
void ReplaceDialogCaption(HWND dialog, const std::string& title);

// A margin as the page-setup dialog wants it: converted by 25.4 between
// millimetres and inches when the stored unit is not the user's.
double DialogMargin(double margin, bool storedInInches, bool localeUsesInches);

// Fills the page-setup dialog from options and presses its OK button; hidden
// moves it off the screen first.
void AutomatePageSetup(HWND dialog, const TPrintOptions& options, bool localeUsesInches, bool hidden);

}  // namespace browser
