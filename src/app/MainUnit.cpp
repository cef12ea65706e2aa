#include "app/MainUnit.h"

#include "app/DesktopAccount.h"
#include "app/Relay.h"
#include "app/Resources.h"
#include "app/TimeLeft.h"
#include "app/WaitingHint.h"
#include "catalogue/Passcards.h"
#include "toolkit/Application.h"
#include "toolkit/Colors.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Error.h"
#include "toolkit/ProcessUser.h"
#include "toolkit/ScopedValue.h"

namespace app {

namespace {

constexpr char kConfirmation[] =
    "Redaviruv will convert and import RoboForm data.\r\n"
    "To complete the operation successfully you have to set Internet connection.\r\n"
    "During importing you must niether open html-files nor navigate to web-links.\r\n"
    "This operation may take some time depending on your computer speed and the number of the form cards "
    "imported.\r\n"
    "Continue?";
constexpr toolkit::TColor kHeaderColor = 7900310;
constexpr UINT kCheckInterval = 5000;
constexpr UINT kWaitingHintDelay = 30000;

// A panel of the given height aligned to one side of its parent (or filling it), without edges.
void Place(controls::TDecorativePanel& panel, toolkit::Align align, int height = 0) {
    panel.SetEdgeBorders(0);
    if (height > 0) panel.SetBounds(0, 0, 0, height);
    panel.SetAlign(align);
}

// The coloured title bars above the progress and above the list.
void DressHeader(controls::TDecorativePanel& panel, toolkit::Label& label, const char* text) {
    panel.SetColor(kHeaderColor);
    panel.SetEdgeBorders(controls::ebTop | controls::ebBottom);
    panel.SetBounds(0, 0, 0, 21);
    panel.SetAlign(toolkit::Align::Top);
    label.SetFont("Tahoma", -11, true);
    label.SetColors(RGB(255, 255, 255), toolkit::ColorToRGB(kHeaderColor));
    label.SetBounds(5, 2, 0, 0);
    label.SetText(text);
}

}  // namespace

TCardbridgeMainForm::TCardbridgeMainForm()
    : Form(kMainWindowClass, ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_CARDBRIDGE))) {
    SetCaption("Cardbridge");
    SetFont("MS Sans Serif", -11, false);
    SetClientSize(578, 532);
    BuildLayout();

    Cardbridge = std::make_unique<converter::TCardbridge>(this);
    Cardbridge->SetBounds(168, 200, 222, 131);
    // The converter's browser only has to exist, never to be seen.
    ::SetWindowPos(Cardbridge->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The keyboard goes round the list, its buttons, then the tool bar.
    ::SetWindowPos(ToolBar.Handle(), DecorativePanel1.Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Started as administrator, the window still hears the copies the shell
    // starts for a page with normal rights: Windows drops their messages unless
    // let through. Only the relay is, and its text is never trusted. The call
    // fails on no Windows the program runs on; were it to, only such relays
    // would be lost, and the waiting hint covers a page that never comes.
    ::ChangeWindowMessageFilterEx(Handle(), WM_COPYDATA, MSGFLT_ALLOW, nullptr);

    StartAction.OnUpdate = [this] { StartActionUpdate(); };
    StartAction.OnExecute = [this] { StartActionExecute(); };
    StopAction.OnUpdate = [this] { StopActionUpdate(); };
    StopAction.OnExecute = [this] { StopActionExecute(); };
    ExitAction.OnExecute = [this] { ExitActionExecute(); };
    SelectButton.OnClick = [this] { SelectButtonClick(); };
    DeselectButton.OnClick = [this] { DeselectButtonClick(); };
    InvertButton.OnClick = [this] { InvertButtonClick(); };
    CheckTimer.SetInterval(kCheckInterval);
    CheckTimer.OnTimer = [this] { CheckTimerTimer(); };
    WaitingTimer.SetEnabled(false);
    WaitingTimer.SetInterval(kWaitingHintDelay);
    WaitingTimer.OnTimer = [this] { WaitingTimerTimer(); };
    FormCreate();
}

TCardbridgeMainForm::~TCardbridgeMainForm() {
    if (HandleAllocated()) ::DestroyWindow(Handle());
}

void TCardbridgeMainForm::BuildLayout() {
    ToolBar.SetBounds(0, 0, 578, 22);
    ToolBar.SetAlign(toolkit::Align::Top);
    ToolBar.LoadImages({IDB_TOOLBAR, IDB_TOOLBAR_150, IDB_TOOLBAR_200});
    ToolBar.SetButtonWidth(102);
    ToolBar.AddButton(StartAction);
    ToolBar.AddButton(StopAction);
    ToolBar.AddSeparator(8);
    ToolBar.AddButton(ExitAction);
    ToolBar.AddSeparator(8);

    Place(DecorativePanel1, toolkit::Align::Client);
    Place(ConvertPanel, toolkit::Align::Top, 94);
    ConvertPanel.SetVisible(false);
    DressHeader(DecorativePanel18, Label2, "Convert progress");
    CountProgressBar.SetBounds(24, 30, 521, 17);
    CountLabel.SetBounds(520, 48, 0, 0);
    CountLabel.SetText("0 / 0");
    // Clear of the count label; a long passcard name ends in "...".
    WaitingLabel.SetEndEllipsis(true);
    WaitingLabel.SetBounds(24, 48, 490, 0);
    // A line each, so that neither hides the other at any scale.
    TimeLeftLabel.SetBounds(24, 62, 0, 0);
    WaitingHintLabel.SetBounds(24, 76, 0, 0);

    Place(ListPanel, toolkit::Align::Client);
    DressHeader(DecorativePanel4, TntLabel1, "Available form cards to import");

    WarningsPanel.SetEdgeBorders(controls::ebLeft);
    WarningsPanel.SetBorderWidth(2);
    WarningsPanel.SetBounds(0, 0, 154, 0);
    WarningsPanel.SetAlign(toolkit::Align::Right);
    WarningsPanel.SetVisible(false);
    Place(DecorativePanel8, toolkit::Align::Top, 21);
    WarningsLabel.SetFont("MS Sans Serif", -11, true);
    WarningsLabel.SetBounds(7, 0, 0, 0);
    WarningsLabel.SetText("Warnings:");
    WarningsLabel.SetVisible(false);

    Place(DecorativePanel3, toolkit::Align::Client);
    Place(DecorativePanel2, toolkit::Align::Top, 19);
    Label1.SetBounds(7, 4, 0, 0);
    Label1.SetText("Please select with check mark formcards you want to convert:");
    Place(DecorativePanel5, toolkit::Align::Client);
    DecorativePanel5.SetBorderWidth(2);
    DecorativePanel6.SetAlign(toolkit::Align::Client);
    FormCardsListBox.SetAlign(toolkit::Align::Client);
    // Not shown: the list's name for assistive tools.
    FormCardsListBox.SetCaption(Label1.Caption());
    EmptyListLabel.SetWordWrap(true);
    EmptyListLabel.SetColors(::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
    EmptyListLabel.SetAlign(toolkit::Align::Client);
    EmptyListLabel.SetVisible(false);
    Place(DecorativePanel7, toolkit::Align::Bottom, 28);
    const std::pair<toolkit::Button*, const char*> buttons[] = {{&SelectButton, "Select all formcards"},
                                                                {&DeselectButton, "Deselect all formcards"},
                                                                {&InvertButton, "Invert selection"}};
    int left = 6;
    for (auto [button, caption] : buttons) {
        button->SetBounds(left, 2, 115, 22);
        button->SetCaption(caption);
        left += 120;
    }
}

void TCardbridgeMainForm::FormCreate() {
    Cardbridge->SetOnPasscardWaiting(
        [this](converter::TCardbridge& sender, std::int32_t index) { HandlePasscardWaiting(sender, index); });
    Cardbridge->SetOnPasscardDone(
        [this](converter::TCardbridge& sender, std::int32_t index, converter::PasscardOutcome outcome) {
            HandlePasscardDone(sender, index, outcome);
        });
    Cardbridge->SetOnConversionDone([this](converter::TCardbridge& sender) { HandleConversionDone(sender); });
    LoadPasscards();
    // Run as another account, a run would convert that account's passcards and
    // take over that account's browser: the warning holds Start back.
    AccountWarningPanel.SetVisible(IsAnotherAccount(toolkit::ProcessUser(::GetCurrentProcess()), DesktopUser()));
    CheckTimerTimer();
}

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
    if (listing.items.empty()) {
        EmptyListLabel.SetText(listing.emptyReason);
        FormCardsListBox.SetVisible(false);
        EmptyListLabel.SetVisible(true);
    }
    // Unreadable passcards are listed without an address; the user hears of them once.
    if (!listing.readErrors.empty())
        toolkit::Application::Instance().HandleException(toolkit::Error(listing.readErrors));
}

void TCardbridgeMainForm::StartActionUpdate() {
    StartAction.SetEnabled(!Cardbridge->Converting() && !FPasscardDir.empty() && !WarningsLabel.Visible());
}

void TCardbridgeMainForm::StopActionUpdate() {
    StopAction.SetEnabled(Cardbridge->Converting());
}

void TCardbridgeMainForm::StartActionExecute() {
    // One press, one run: the action is updated only when the program idles, and
    // the confirmation's own loop lets a second press through.
    if (ConfirmingStart || Cardbridge->Converting()) return;
    converter::SelectionList selection;
    {
        toolkit::ScopedValue<bool> confirming(ConfirmingStart, true);
        selection = CheckedPasscards();
        if (selection.empty()) {
            toolkit::MessageDialog("Select the passcards to convert", toolkit::DialogKind::Information);
            return;
        }
        if (toolkit::MessageDialog(kConfirmation, toolkit::DialogKind::Confirmation) != toolkit::DialogResult::Ok)
            return;
    }
    // Only a confirmed start changes the selection the converter runs on.
    FSelection = std::move(selection);
    RunStarted = std::chrono::steady_clock::now();
    RunConvertedOne = false;
    FNotConverted.clear();
    if (!Cardbridge->StartConversion(FSelection)) {
        toolkit::MessageDialog("Can not start convertion process!", toolkit::DialogKind::Error);
        return;
    }
    // A run that ended inside the start (no passcard's verb could start) has
    // already shown its completion. The count is the converter's to tell:
    // passcards can be reported inside the start.
    if (!Cardbridge->Converting()) return;
    ConvertPanel.SetVisible(true);
    SetListEnabled(false);
    // Made once the run goes, so that nothing comes between the confirmation and the start.
    TaskbarButton = std::make_unique<toolkit::TaskbarProgress>(Handle());
    TaskbarButton->Show(CountProgressBar.Position(), static_cast<int>(FSelection.size()));
}

converter::SelectionList TCardbridgeMainForm::CheckedPasscards() {
    converter::SelectionList selection;
    for (int index = 0, count = FormCardsListBox.Count(); index < count; ++index)
        if (FormCardsListBox.Checked(index) && FormCardsListBox.ItemEnabled(index))
            selection.push_back(
                {FPasscardPaths.at(index), index, catalogue::PasscardFolder(FPasscardDir, FPasscardPaths.at(index))});
    return selection;
}

void TCardbridgeMainForm::StopActionExecute() {
    // Cleared first: a restore that raises has still ended the run.
    ClearWaiting();
    EndRunProgress();
    // The user can leave out the passcard that held the run before starting again.
    SetListEnabled(true);
    Cardbridge->StopConversion();
}

void TCardbridgeMainForm::HandlePasscardWaiting(converter::TCardbridge&, std::int32_t index) {
    ShowProgress(index);
    WaitingLabel.SetText("Waiting for the page of " + FormCardsListBox.ItemText(FSelection.at(index).position));
    WaitingHintLabel.SetText("");
    WaitingTimer.SetEnabled(false);
    WaitingTimer.SetEnabled(true);
}

void TCardbridgeMainForm::WaitingTimerTimer() {
    WaitingTimer.SetEnabled(false);
    // RoboForm may have handed the page to a browser other than this program;
    // the run waits for it until its time-out.
    WaitingHintLabel.SetText(WaitingHint(Cardbridge->PageDeadline()));
}

void TCardbridgeMainForm::ClearWaiting() {
    WaitingTimer.SetEnabled(false);
    WaitingLabel.SetText("");
    WaitingHintLabel.SetText("");
}

void TCardbridgeMainForm::HandlePasscardDone(converter::TCardbridge&, std::int32_t index,
                                             converter::PasscardOutcome outcome) {
    ClearWaiting();
    ShowProgress(index + 1);
    const converter::SelectionEntry& passcard = FSelection.at(index);
    bool converted = outcome == converter::PasscardOutcome::Converted;
    ShowTimeLeft(index + 1, converted);
    FormCardsListBox.SetItemEnabled(passcard.position, !converted);
    if (!converted)
        FNotConverted.push_back(
            {passcard.folder + catalogue::PasscardTitle(passcard.path), converter::NotConvertedReason(outcome)});
}

void TCardbridgeMainForm::ShowTimeLeft(std::int32_t done, bool success) {
    RunConvertedOne = RunConvertedOne || success;
    if (!RunConvertedOne) return;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - RunStarted);
    TimeLeftLabel.SetText(TimeLeftText(elapsed, done, static_cast<int>(FSelection.size())));
}

void TCardbridgeMainForm::EndRunProgress() {
    TimeLeftLabel.SetText("");
    TaskbarButton.reset();
}

void TCardbridgeMainForm::ShowProgress(std::int32_t done) {
    int total = static_cast<int>(FSelection.size());
    CountProgressBar.SetRange(0, total);
    CountProgressBar.SetPosition(done);
    CountLabel.SetText(std::to_string(done) + " / " + std::to_string(total));
    if (TaskbarButton) TaskbarButton->Show(done, total);
}

void TCardbridgeMainForm::HandleConversionDone(converter::TCardbridge&) {
    EndRunProgress();
    // Actions follow the run only when the program idles, which the message does
    // not let it do: Stop would be offered for a run that is over.
    StopActionUpdate();
    toolkit::MessageDialog(CompletionSummary(FSelection.size(), FNotConverted), toolkit::DialogKind::Information);
    ConvertPanel.SetVisible(false);
    SetListEnabled(true);
}

void TCardbridgeMainForm::SetListEnabled(bool enabled) {
    for (toolkit::Control* control :
         std::initializer_list<toolkit::Control*>{&FormCardsListBox, &SelectButton, &DeselectButton, &InvertButton})
        control->SetEnabled(enabled);
}

void TCardbridgeMainForm::SelectButtonClick() {
    FormCardsListBox.SetCheckMarks([](bool) { return true; });
}

void TCardbridgeMainForm::DeselectButtonClick() {
    FormCardsListBox.SetCheckMarks([](bool) { return false; });
}

void TCardbridgeMainForm::InvertButtonClick() {
    FormCardsListBox.SetCheckMarks([](bool checked) { return !checked; });
}

void TCardbridgeMainForm::ExitActionExecute() {
    Close();
}

void TCardbridgeMainForm::CheckTimerTimer() {
    CheckTimer.SetEnabled(false);
    RoboFormWarningPanel.SetVisible(!Cardbridge->IsRoboFormInstalled());
    FormFillerInstalledWarningPanel.SetVisible(!Cardbridge->IsAgentInstalled());
    // The agent's presence never changes, and without it there is nothing to ask whether it runs.
    if (!FormFillerInstalledWarningPanel.Visible())
        FormFillerRunningWarningPanel.SetVisible(!Cardbridge->IsAgentRunning());
    WarningsLabel.SetVisible(FormFillerRunningWarningPanel.Visible() || FormFillerInstalledWarningPanel.Visible() ||
                             RoboFormWarningPanel.Visible() || AccountWarningPanel.Visible());
    WarningsPanel.SetVisible(WarningsLabel.Visible());
    CheckTimer.SetEnabled(true);
}

void TCardbridgeMainForm::StopRunBeforeLeaving() {
    // A run left going would keep the default-browser registration taken over.
    // A restore that raises is shown, and the window still goes: the next start
    // repairs what it left.
    try {
        Cardbridge->StopConversion();
    } catch (const std::exception& error) {
        toolkit::Application::Instance().HandleException(error);
    }
}

void TCardbridgeMainForm::WMCopyData(const COPYDATASTRUCT& data) {
    Cardbridge->FillRelayedPage(RelayedText(data));
}

LRESULT TCardbridgeMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COPYDATA: {
            // A record can be missing, or give a length without data (possible in-process
            // and from 16-bit or hand-made senders): such a message does nothing.
            const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (record && (record->cbData == 0 || record->lpData)) WMCopyData(*record);
            return 0;
        }
        case WM_CLOSE:
            StopRunBeforeLeaving();
            break;
        case WM_QUERYENDSESSION:
            // A run never holds the session up: ending it puts the registration back.
            return TRUE;
        case WM_ENDSESSION:
            // The process may end as soon as this returns.
            if (wParam) StopRunBeforeLeaving();
            return 0;
        default:
            break;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace app
