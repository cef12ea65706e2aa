// TCardbridge: the converter frame. It walks the passcards of a run: for each it
// has RoboForm open the passcard's page (the shell verb, then a relayed fill of
// its own browser's document), waits for the page and a fixed delay, has the
// Redaviruv agent save the page as a form card and reports the result. A
// passcard that cannot be handed to RoboForm, or whose address would open in
// another program, is reported at once; one whose page does not arrive in time
// is reported when the time runs out, and the run goes on.
#pragma once

#include "browser/DefaultBrowser.h"
#include "browser/EmbeddedWB.h"
#include "converter/BHOControllerUnit.h"
#include "converter/FFAgentIntfUnit.h"
#include "converter/PasscardOutcome.h"
#include "toolkit/Control.h"
#include "toolkit/Handles.h"
#include "toolkit/Registry.h"
#include "toolkit/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace converter {

// One passcard of a run: its file path, and the client's own number for it
// (the main window's list position), which the converter never reads.
struct SelectionEntry {
    std::string path;
    std::int32_t position;
    // The folders between RoboForm's data folder and the passcard ("Work\"),
    // empty for one of the data folder itself; they are part of its card's name.
    std::string folder;
};
using SelectionList = std::vector<SelectionEntry>;

// How long a passcard's page may take to arrive before the run goes on without it.
inline constexpr UINT kPageTimeout = 2 * 60 * 1000;

class TCardbridge : public toolkit::Control {
public:
    using PasscardWaitingEvent = std::function<void(TCardbridge& sender, std::int32_t index)>;
    using PasscardDoneEvent = std::function<void(TCardbridge& sender, std::int32_t index, PasscardOutcome outcome)>;
    using ConversionDoneEvent = std::function<void(TCardbridge& sender)>;

    // registry: where the helper objects are looked up and the browser registration is taken over.
    // pageTimeout: how long, in milliseconds, each passcard's page may take.
    explicit TCardbridge(toolkit::Control* owner, toolkit::Registry& registry = toolkit::Registry::System(),
                         UINT pageTimeout = kPageTimeout);
    ~TCardbridge() override;

    // Begins a run over paths, which the client keeps alive and unchanged until
    // the run ends. False, with nothing changed, when the agent is not running.
    // A takeover of the default browser that fails raises its error after it
    // was put back; the run has then not begun.
    bool StartConversion(const SelectionList& paths);
    // Ends a run at once; no completion is reported.
    void StopConversion();
    // Called when a second copy relays an address. One of a passcard of the run
    // is RoboForm's page: RoboForm fills the browser's current document. Any
    // other the user's own browser opens, where one is found (see
    // browser::OpenWithUsersBrowser); it plays no part in the run.
    void FillRelayedPage(const std::string& text);

    bool IsRoboFormInstalled() const;
    bool IsAgentInstalled() const;
    bool IsAgentRunning() const;
    bool Converting() const { return FConverting; }
    // While a passcard waits for its page: when (GetTickCount64) the run goes on without it.
    ULONGLONG PageDeadline() const { return FPageDeadline; }

    // Called as the passcard at index is sent to RoboForm: the run now waits for its page.
    void SetOnPasscardWaiting(PasscardWaitingEvent handler) { OnPasscardWaiting = std::move(handler); }
    void SetOnPasscardDone(PasscardDoneEvent handler) { OnPasscardDone = std::move(handler); }
    void SetOnConversionDone(ConversionDoneEvent handler) { OnConversionDone = std::move(handler); }

    // The first line's address of a passcard file (see catalogue::ReadPasscardUrl).
    static std::string ReadPasscardUrl(const std::string& path);

    browser::TEmbeddedWB& Browser() { return EmbeddedWB1; }

private:
    // The address of each passcard at paths, in their order; nothing for one that cannot be read.
    static std::vector<std::optional<std::string>> PasscardAddresses(const SelectionList& paths);
    void BeginConversion();
    void AdvanceToNextPasscard();
    void ShowAboutPage();
    void EmbeddedWB1DocumentComplete(browser::TWebBrowser& sender, IDispatch* pDisp, VARIANT& URL);
    void EmbeddedWB1NewWindow2(browser::TWebBrowser& sender, IDispatch*& ppDisp, VARIANT_BOOL& Cancel);
    void Timer1Timer();
    void PageTimerTimer();

    // Declared first so that it is released last, after the browser.
    toolkit::UniqueVariant RoboFormObject;

    browser::TEmbeddedWB EmbeddedWB1{this};
    toolkit::Timer Timer1;
    // Armed from a passcard's verb until its page arrives.
    toolkit::Timer PageTimer;
    ULONGLONG FPageDeadline = 0;

    std::unique_ptr<TBHOController> HelperObjects;
    Microsoft::WRL::ComPtr<IFormFillerAgent> Agent;
    ConversionDoneEvent OnConversionDone;
    toolkit::Registry& Registry;
    browser::DefaultBrowserTakeover DefaultBrowser{Registry};
    bool FConverting = false;
    const SelectionList* PasscardPaths = nullptr;
    // Read once as the run starts: each passcard's address, in the run's order.
    std::vector<std::optional<std::string>> RunAddresses;
    std::int32_t CurrentIndex = -1;
    PasscardWaitingEvent OnPasscardWaiting;
    PasscardDoneEvent OnPasscardDone;
};

}  // namespace converter
