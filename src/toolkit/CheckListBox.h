// A list of items with check marks, each of which can also be greyed (disabled):
// an owner-drawn system list box, so that item texts are read with LB_GETTEXT.
// Each item's state is its item data (LB_GETITEMDATA): kItemChecked and
// kItemDisabled, so that tests and assistive tools can read it too.
#pragma once

#include "toolkit/CheckListAccessible.h"
#include "toolkit/Control.h"

#include <vector>

namespace toolkit {

class CheckListBox : public Control {
public:
    static constexpr LPARAM kItemChecked = 1;
    static constexpr LPARAM kItemDisabled = 2;

    explicit CheckListBox(Control* parent);

    int Count();
    int Add(const std::string& text);
    // Appends many items with one redraw at the end.
    void AddItems(const std::vector<std::string>& texts);
    void Clear();
    std::string ItemText(int index);
    bool Checked(int index);
    void SetChecked(int index, bool checked);
    // Sets every item's check mark (greyed items included) to mark(its current
    // one), with one redraw at the end.
    void SetCheckMarks(bool (*mark)(bool checked));
    bool ItemEnabled(int index);
    void SetItemEnabled(int index, bool enabled);
    // Turns an available item's check mark over, as Space does.
    void Toggle(int index);

protected:
    void GetCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The item's text as the list box holds it, in UTF-16.
    std::wstring WideItemText(int index);
    LPARAM State(int index);
    void SetState(int index, LPARAM state);
    void DrawItem(const DRAWITEMSTRUCT& item);

    CheckListAccessibleHolder accessible_;
};

}  // namespace toolkit
