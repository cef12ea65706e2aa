// A list of items with check marks, each of which can also be greyed (disabled).
// The list keeps its items (text, check mark, greyed state) itself, so that a
// rebuilt window gets them back and any text length draws. Its window is an
// owner-drawn system list box holding the same texts and, as each item's data
// (LB_GETITEMDATA), kItemChecked and kItemDisabled, so that tests and assistive
// tools read the items from outside with LB_GETTEXT and LB_GETITEMDATA.
#pragma once

#include <vector>

#include "toolkit/CheckListAccessible.h"
#include "toolkit/CheckListItems.h"
#include "toolkit/Control.h"

namespace toolkit {

class CheckListBox : public Control, public CheckListItems {
public:
    static constexpr LPARAM kItemChecked = 1;
    static constexpr LPARAM kItemDisabled = 2;

    explicit CheckListBox(Control* parent);

    int Count() const override { return static_cast<int>(items_.size()); }
    // Adding fails, with the items the window refused left out, when the window
    // cannot take more.
    int Add(const std::string& text);
    // Appends many items with one redraw at the end.
    void AddItems(const std::vector<std::string>& texts);
    void Clear();
    std::string ItemText(int index) const override { return items_.at(index).text; }
    bool Checked(int index) const override { return items_.at(index).checked; }
    void SetChecked(int index, bool checked);
    // Sets every item's check mark (greyed items included) to mark(its current
    // one), with one redraw at the end.
    void SetCheckMarks(bool (*mark)(bool checked));
    bool ItemEnabled(int index) const override { return items_.at(index).enabled; }
    void SetItemEnabled(int index, bool enabled);
    void Toggle(int index) override;
    std::string ListName() const override { return Caption(); }
    HWND ListWindow() override { return Handle(); }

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
    // Hands the items from first on to the window; false when the window
    // refused some, which are then dropped, so that both hold the same items.
    bool ShowItems(size_t first);
    // Shows items added from first on and tells assistive tools.
    void ShowNewItems(size_t first);
    // Hands one item's state to the window, when it exists, and redraws the item.
    void ShowState(int index);
    void DrawItem(const DRAWITEMSTRUCT& item);

    std::vector<Item> items_;
    CheckListAccessibleHolder accessible_;
};

}  // namespace toolkit
