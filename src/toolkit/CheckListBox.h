// A list of items with check marks, each of which can also be greyed (disabled).
// The list keeps its items (text, check mark, greyed state) itself, so that a
// rebuilt window gets them back and any text length draws. Its window is an
// owner-drawn system list box holding the same texts and, as each item's data
// (LB_GETITEMDATA), kItemChecked and kItemDisabled, so that tests and assistive
// tools read the items from outside with LB_GETTEXT and LB_GETITEMDATA.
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

    int Count() const { return static_cast<int>(items_.size()); }
    int Add(const std::string& text);
    // Appends many items with one redraw at the end.
    void AddItems(const std::vector<std::string>& texts);
    void Clear();
    std::string ItemText(int index) const { return items_.at(index).text; }
    bool Checked(int index) const { return items_.at(index).checked; }
    void SetChecked(int index, bool checked);
    // Sets every item's check mark (greyed items included) to mark(its current
    // one), with one redraw at the end.
    void SetCheckMarks(bool (*mark)(bool checked));
    bool ItemEnabled(int index) const { return items_.at(index).enabled; }
    void SetItemEnabled(int index, bool enabled);
    // Turns an available item's check mark over, as Space does.
    void Toggle(int index);

protected:
    void GetCreateParams(CreateParams& params) override;
    void CreateWnd() override;
    void DpiChanged() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        std::string text;
        bool checked = false;
        bool enabled = true;
    };

    // The state as the window keeps it, in its item data.
    static LPARAM ItemData(const Item& item);
    // Hands the items from first on to the window, when it exists.
    void ShowItems(size_t first);
    // Hands one item's state to the window, when it exists, and redraws the item.
    void ShowState(int index);
    void DrawItem(const DRAWITEMSTRUCT& item);

    std::vector<Item> items_;
    CheckListAccessibleHolder accessible_;
};

}  // namespace toolkit
