#include "app/MainUnit.h"

#include "app/Relay.h"
#include "catalogue/Passcards.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Error.h"

namespace app {

TCardbridgeMainForm::TCardbridgeMainForm() : Form(kMainWindowClass) {
    SetCaption("Cardbridge");
    SetFont("MS Sans Serif", -11, false);
    SetClientSize(578, 532);
    FormCardsListBox.SetAlign(toolkit::Align::Client);
    FormCreate();
}

TCardbridgeMainForm::~TCardbridgeMainForm() {
    if (HandleAllocated()) ::DestroyWindow(Handle());
}

void TCardbridgeMainForm::FormCreate() { LoadPasscards(); }

void TCardbridgeMainForm::LoadPasscards() {
    FPasscardDir = catalogue::GetRoboFormDataDir();
    if (FPasscardDir.empty()) {
        toolkit::MessageDialog("Can not find Roboform passcards directory!\r\nImport procedure will terminated.",
                               toolkit::DialogKind::Error);
        return;
    }
    FPasscardDir = catalogue::NormalizeDirPath(FPasscardDir);
    catalogue::PasscardListing listing = catalogue::ListPasscards(FPasscardDir);
    FormCardsListBox.Clear();
    FormCardsListBox.AddItems(listing.items);
    FPasscardPaths.insert(FPasscardPaths.end(), listing.paths.begin(), listing.paths.end());
    SelectButtonClick();
    // Unreadable passcards are listed without an address; the user hears of them once.
    if (!listing.readErrors.empty())
        toolkit::Application::Instance().HandleException(toolkit::Error(listing.readErrors));
}

void TCardbridgeMainForm::SelectButtonClick() {
    for (int index = 0, count = FormCardsListBox.Count(); index < count; ++index)
        FormCardsListBox.SetChecked(index, true);
}

void TCardbridgeMainForm::WMCopyData(const COPYDATASTRUCT& data) {
    std::string relayed(static_cast<const char*>(data.lpData), data.cbData);
    (void)relayed;  // the converter takes it from here once it exists
}

LRESULT TCardbridgeMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        WMCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 0;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace app
