#include "converter/CardbridgeUnit.h"

#include "browser/LinkKind.h"
#include "browser/UsersBrowser.h"
#include "catalogue/Passcards.h"
#include "catalogue/RoboForm.h"
#include "converter/FormCardName.h"
#include "converter/PasscardSites.h"
#include "toolkit/Error.h"
#include "toolkit/Text.h"

#include <cwchar>
#include <optional>

using Microsoft::WRL::ComPtr;

namespace converter {

namespace {
// The page shown whenever no run is active: the program's name in small grey type.
constexpr wchar_t kAboutPage[] = L"about:<HTML><font size=\"-1\" color=\"#999999\">Cardbridge</font></HTML>";
constexpr UINT kCaptureDelay = 3000;

// Why the passcard at path, whose address was read at the run's start (nothing
// when it could not be), cannot go to RoboForm's verb, or nothing when it can.
std::optional<PasscardOutcome> Unsendable(const std::string& path, const std::optional<std::string>& address) {
    DWORD attributes = ::GetFileAttributesW(toolkit::WideText(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return PasscardOutcome::NotOpened;
    // A passcard that could not be read cannot be read by RoboForm either; the report says so.
    if (!address) return PasscardOutcome::NotOpened;
    // Its page would open in a program the run never hears from.
    if (!browser::LinkKindOf(*address)) return PasscardOutcome::NotAWebPage;
    return std::nullopt;
}

bool IsAboutPage(const VARIANT& url) {
    return url.vt == VT_BSTR && url.bstrVal && ::_wcsnicmp(url.bstrVal, L"about:", 6) == 0;
}
}  // namespace

TCardbridge::TCardbridge(toolkit::Control* owner, toolkit::Registry& registry, UINT pageTimeout)
    : Control(owner), Registry(registry) {
    SetConstraints({.minWidth = 200, .minHeight = 130});
    SetBounds(0, 0, 200, 130);
    EmbeddedWB1.SetAlign(toolkit::Align::Client);
    EmbeddedWB1.OnNewWindow2 = [this](browser::TWebBrowser& sender, IDispatch*& ppDisp, VARIANT_BOOL& Cancel) {
        EmbeddedWB1NewWindow2(sender, ppDisp, Cancel);
    };
    EmbeddedWB1.OnDocumentComplete = [this](browser::TWebBrowser& sender, IDispatch* pDisp, VARIANT& URL) {
        EmbeddedWB1DocumentComplete(sender, pDisp, URL);
    };
    EmbeddedWB1.SetDownloadOptions({browser::TDownloadControlOption::DLCTL_DLIMAGES});
    EmbeddedWB1.SetUserInterfaceOptions({});
    browser::TPrintOptions& print = EmbeddedWB1.PrintOptions();
    print.Margins = {19.05, 19.05, 19.05, 19.05};
    print.Header = "&w&bPage &p of &P";
    print.HTMLHeader = {"<HTML></HTML>"};
    print.Footer = "&u&b&d";
    print.Orientation = browser::TPrintOrientationOption::poPortrait;
    EmbeddedWB1.ReplaceCaption = false;
    EmbeddedWB1.EnableDDE = false;
    // The interface thread keeps every floating-point exception masked: unmasked,
    // a division by zero here is a structured exception that no handler turns
    // into an error box, and inside the browser engine it ends the program.
    EmbeddedWB1.SetfpExceptions(false);
    EmbeddedWB1.Loaded();
    Timer1.SetEnabled(false);
    Timer1.SetInterval(kCaptureDelay);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    PageTimer.SetEnabled(false);
    PageTimer.SetInterval(pageTimeout);
    PageTimer.OnTimer = [this] { PageTimerTimer(); };

    HelperObjects = std::make_unique<TBHOController>(Registry);
    // Every helper object is sited before the agent is looked for in the browser.
    HelperObjects->LoadHelperObjects(EmbeddedWB1.DefaultInterface().Get());
    Agent = GetFormFillerAgent(EmbeddedWB1.DefaultInterface().Get());
    if (Agent) Agent->ConfigureAgent(0);
    RoboFormObject = catalogue::CreateRoboFormObject();
    ShowAboutPage();
}

TCardbridge::~TCardbridge() {
    Agent.Reset();
    HelperObjects->ReleaseHelperObjects();
    HelperObjects.reset();
}

bool TCardbridge::StartConversion(const SelectionList& paths) {
    PasscardPaths = &paths;
    CurrentIndex = -1;
    if (!IsAgentRunning()) return false;
    RunAddresses = PasscardAddresses(paths);
    BeginConversion();
    return true;
}

void TCardbridge::BeginConversion() {
    // A takeover that raises has been put back: the run never began.
    DefaultBrowser.Begin();
    FConverting = true;
    AdvanceToNextPasscard();
}

void TCardbridge::AdvanceToNextPasscard() {
    // A loop rather than a call per passcard, so that a long list whose verbs all
    // fail goes through on one stack frame; a handler that stops the run ends it.
    while (FConverting) {
        ++CurrentIndex;
        if (CurrentIndex >= static_cast<std::int32_t>(PasscardPaths->size())) {
            StopConversion();
            if (OnConversionDone) OnConversionDone(*this);
            return;
        }
        // Told before the verb, which may take its time to start RoboForm.
        if (OnPasscardWaiting) OnPasscardWaiting(*this, CurrentIndex);
        // The handler, or the messages the shell handles while it starts the verb,
        // may have stopped the run: nothing is sent or reported after a Stop.
        if (!FConverting) return;
        const std::string& path = (*PasscardPaths)[CurrentIndex].path;
        std::optional<PasscardOutcome> failure = Unsendable(path, RunAddresses[CurrentIndex]);
        if (!failure) {
            // Armed before the verb: the page may arrive while the shell starts it.
            FPageDeadline = ::GetTickCount64() + PageTimer.Interval();
            PageTimer.SetEnabled(true);
            if (catalogue::ShellGoFill(path) || !FConverting) return;
            // No page can come of a verb the shell could not start.
            PageTimer.SetEnabled(false);
            failure = PasscardOutcome::NotOpened;
        }
        if (OnPasscardDone) OnPasscardDone(*this, CurrentIndex, *failure);
    }
}

void TCardbridge::FillRelayedPage(const std::string& text) {
    if (!FConverting) return;
    // A link the user opened meanwhile goes to the browser they had; where there is none, it is taken as today.
    if (!IsPasscardAddress(text, RunAddresses) && browser::OpenWithUsersBrowser(text, Registry)) return;
    ComPtr<IDispatch> document = EmbeddedWB1.Document();
    catalogue::RoboFormGoFill(*RoboFormObject.get(), document.Get());
}

void TCardbridge::EmbeddedWB1DocumentComplete(browser::TWebBrowser&, IDispatch* pDisp, VARIANT& URL) {
    if (!FConverting) return;
    ComPtr<IWebBrowser2> own = EmbeddedWB1.DefaultInterface();
    ComPtr<IWebBrowser2> completed;
    if (pDisp) toolkit::OleCheck(pDisp->QueryInterface(IID_PPV_ARGS(&completed)));
    // Frames of the page complete with browser objects of their own. The about
    // page, shown after a page that never arrived, is no passcard's page.
    if (completed.Get() != own.Get() || IsAboutPage(URL)) return;
    PageTimer.SetEnabled(false);
    Timer1.SetEnabled(true);
}

void TCardbridge::Timer1Timer() {
    Timer1.SetEnabled(false);
    // Only a run's own passcard is ever captured.
    if (!Agent || !FConverting || CurrentIndex < 0 || CurrentIndex >= static_cast<std::int32_t>(PasscardPaths->size()))
        return;
    const SelectionEntry& passcard = (*PasscardPaths)[CurrentIndex];
    toolkit::UniqueBstr name(toolkit::WideText(FormCardName(passcard.path, passcard.folder)));
    bool saved = Agent->SaveFormCard(name.address()) != VARIANT_FALSE;
    if (OnPasscardDone)
        OnPasscardDone(*this, CurrentIndex, saved ? PasscardOutcome::Converted : PasscardOutcome::CardNotSaved);
    AdvanceToNextPasscard();
}

void TCardbridge::PageTimerTimer() {
    PageTimer.SetEnabled(false);
    if (!FConverting) return;
    // A page still on its way must not arrive as the next passcard's page.
    EmbeddedWB1.Stop();
    ShowAboutPage();
    if (OnPasscardDone) OnPasscardDone(*this, CurrentIndex, PasscardOutcome::PageNeverArrived);
    AdvanceToNextPasscard();
}

void TCardbridge::StopConversion() {
    if (!FConverting) return;
    FConverting = false;
    // A capture already armed is dropped: nothing is saved or reported after a stop.
    Timer1.SetEnabled(false);
    PageTimer.SetEnabled(false);
    DefaultBrowser.End();
    ShowAboutPage();
}

void TCardbridge::ShowAboutPage() { EmbeddedWB1.Navigate(kAboutPage); }

void TCardbridge::EmbeddedWB1NewWindow2(browser::TWebBrowser&, IDispatch*&, VARIANT_BOOL& Cancel) {
    Cancel = VARIANT_TRUE;
}

bool TCardbridge::IsRoboFormInstalled() const { return RoboFormObject->vt != VT_NULL; }

bool TCardbridge::IsAgentInstalled() const { return Agent != nullptr; }

bool TCardbridge::IsAgentRunning() const { return Agent && Agent->IsRunning() != VARIANT_FALSE; }

std::string TCardbridge::ReadPasscardUrl(const std::string& path) { return catalogue::ReadPasscardUrl(path); }

std::vector<std::optional<std::string>> TCardbridge::PasscardAddresses(const SelectionList& paths) {
    std::vector<std::optional<std::string>> addresses;
    for (const SelectionEntry& passcard : paths) {
        try {
            addresses.emplace_back(ReadPasscardUrl(passcard.path));
        } catch (const toolkit::Error&) {
            // A passcard that cannot be read names no site: RoboForm cannot open its page either.
            addresses.emplace_back();
        }
    }
    return addresses;
}

}  // namespace converter
