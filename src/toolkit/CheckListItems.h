// What the check list's accessible object needs of the list: the items with
// their states, the window showing them, and the one change a user can make.
// The list implements it, so that the accessible object depends on this view
// and not on the list.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit {

class CheckListItems {
public:
    virtual int Count() const = 0;
    virtual std::string ItemText(int index) const = 0;
    virtual bool Checked(int index) const = 0;
    virtual bool ItemEnabled(int index) const = 0;
    // Turns an available item's check mark over, as Space does.
    virtual void Toggle(int index) = 0;
    // The list's name for assistive tools, and its window.
    virtual std::string ListName() const = 0;
    virtual HWND ListWindow() = 0;

protected:
    ~CheckListItems() = default;
};

}  // namespace toolkit
