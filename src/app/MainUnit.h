// The main window: the passcards in a check list, and the receiver of the relay
// from a second copy.
#pragma once

#include "toolkit/CheckListBox.h"
#include "toolkit/Form.h"

#include <string>
#include <vector>

namespace app {

class TCardbridgeMainForm : public toolkit::Form {
public:
    TCardbridgeMainForm();
    ~TCardbridgeMainForm() override;

    // The passcards of RoboForm's directory into the check list, all checked.
    void LoadPasscards();

    const std::string& PasscardDir() const { return FPasscardDir; }
    const std::vector<std::string>& PasscardPaths() const { return FPasscardPaths; }
    toolkit::CheckListBox& PasscardList() { return FormCardsListBox; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void WMCopyData(const COPYDATASTRUCT& data);
    void SelectButtonClick();

    toolkit::CheckListBox FormCardsListBox{this};
    std::string FPasscardDir;
    std::vector<std::string> FPasscardPaths;
};

}  // namespace app
