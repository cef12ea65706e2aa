// The main window: the passcards in a check list, the tool bar that starts and
// stops a conversion run of the converter frame lying beneath its panels, the
// run's progress, the warnings column, and the receiver of the relay from a
// second copy.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CompletionSummary.h"
#include "app/WarningPanel.h"
#include "controls/Decorat.h"
#include "converter/CardbridgeUnit.h"
#include "toolkit/Action.h"
#include "toolkit/Button.h"
#include "toolkit/CheckListBox.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TaskbarProgress.h"
#include "toolkit/Timer.h"
#include "toolkit/ToolBar.h"

namespace app {

class TCardbridgeMainForm : public toolkit::Form {
public:
    TCardbridgeMainForm();
    ~TCardbridgeMainForm() override;

    // The passcards of RoboForm's directory and its subfolders into the check
    // list, all checked; when there are none, the reason in the list's place.
    void LoadPasscards();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    using TDecorativePanel = controls::TDecorativePanel;

    void BuildLayout();
    void FormCreate();
    void StartActionUpdate();
    void StartActionExecute();
    void StopActionUpdate();
    void StopActionExecute();
    void ExitActionExecute();
    void SelectButtonClick();
    void DeselectButtonClick();
    void InvertButtonClick();
    void CheckTimerTimer();
    void WaitingTimerTimer();
    void HandlePasscardWaiting(converter::TCardbridge& sender, std::int32_t index);
    void HandlePasscardDone(converter::TCardbridge& sender, std::int32_t index, converter::PasscardOutcome outcome);
    void HandleConversionDone(converter::TCardbridge& sender);
    void WMCopyData(const COPYDATASTRUCT& data);
    void StopRunBeforeLeaving();
    void SetListEnabled(bool enabled);
    // The count and the bar: done of the run's passcards.
    void ShowProgress(std::int32_t done);
    void ClearWaiting();
    // The passcards the next run would take: checked and not yet converted.
    converter::SelectionList CheckedPasscards();
    // How long the run still needs, once a passcard of it was converted.
    void ShowTimeLeft(std::int32_t done, bool success);
    // What a run shows only while it goes: the time left, the taskbar's progress.
    void EndRunProgress();

    toolkit::Action StartAction{"Start convertion", 0};
    toolkit::Action StopAction{"Stop convertion", 1};
    toolkit::Action ExitAction{"Exit", 2};
    toolkit::ActionList ActionList{{&StartAction, &StopAction, &ExitAction}};
    toolkit::Timer CheckTimer;
    // Once per passcard: how long its page may take before the window suggests where it went.
    toolkit::Timer WaitingTimer;

    toolkit::ToolBar ToolBar{this};
    TDecorativePanel DecorativePanel1{this};
    TDecorativePanel ConvertPanel{&DecorativePanel1};
    TDecorativePanel DecorativePanel18{&ConvertPanel};
    toolkit::Label Label2{&DecorativePanel18};
    toolkit::ProgressBar CountProgressBar{&ConvertPanel};
    toolkit::Label CountLabel{&ConvertPanel};
    // Under the bar while a passcard waits for its page: which one, then where the page may be.
    toolkit::Label WaitingLabel{&ConvertPanel};
    toolkit::Label WaitingHintLabel{&ConvertPanel};
    // From the first converted passcard of a run on: "About ... left".
    toolkit::Label TimeLeftLabel{&ConvertPanel};
    TDecorativePanel ListPanel{&DecorativePanel1};
    TDecorativePanel DecorativePanel4{&ListPanel};
    toolkit::Label TntLabel1{&DecorativePanel4};
    TDecorativePanel WarningsPanel{&ListPanel};
    TDecorativePanel DecorativePanel8{&WarningsPanel};
    toolkit::Label WarningsLabel{&DecorativePanel8};
    // The warnings start at one place, so the alignment stacks them in this
    // order; only the first of them ever comes and goes, and it returns to the top.
    WarningPanel FormFillerRunningWarningPanel{
        &WarningsPanel, "Redaviruv", "To succesfully complete formcards import you should have start Redaviruv"};
    WarningPanel FormFillerInstalledWarningPanel{
        &WarningsPanel, "Redaviruv", "To succesfully complete formcards import you should have installed Redaviruv"};
    WarningPanel RoboFormWarningPanel{&WarningsPanel, "AI RoboForm",
                                      "To succesfully complete formcards import you should have installed AI Roboform"};
    // Below the others: shown from the start or never, as a process's account never changes.
    WarningPanel AccountWarningPanel{&WarningsPanel, "Another account",
                                     "Cardbridge runs as another account. Start it as this desktop's user."};
    TDecorativePanel DecorativePanel3{&ListPanel};
    TDecorativePanel DecorativePanel2{&DecorativePanel3};
    toolkit::Label Label1{&DecorativePanel2};
    TDecorativePanel DecorativePanel5{&DecorativePanel3};
    TDecorativePanel DecorativePanel6{&DecorativePanel5};
    toolkit::CheckListBox FormCardsListBox{&DecorativePanel6};
    // In the list's place when there is nothing to list: why.
    toolkit::Label EmptyListLabel{&DecorativePanel6};
    TDecorativePanel DecorativePanel7{&DecorativePanel5};
    toolkit::Button SelectButton{&DecorativePanel7};
    toolkit::Button DeselectButton{&DecorativePanel7};
    toolkit::Button InvertButton{&DecorativePanel7};
    // Made after the panels are set up, as it may need its window (and so the
    // form's) at once; lies beneath them.
    std::unique_ptr<converter::TCardbridge> Cardbridge;

    std::string FPasscardDir;
    std::vector<std::string> FPasscardPaths;
    converter::SelectionList FSelection;
    // The passcards of the run not converted so far, in the order reported.
    std::vector<NotConverted> FNotConverted;
    // While Start's confirmation is open.
    bool ConfirmingStart = false;
    // The pace of this run: when it started, and whether a passcard of it was converted yet.
    std::chrono::steady_clock::time_point RunStarted;
    bool RunConvertedOne = false;
    // The run's progress on the taskbar button, for as long as the run goes.
    std::unique_ptr<toolkit::TaskbarProgress> TaskbarButton;
};

}  // namespace app
