// The check list as assistive tools see it, in this process through
// AccessibleObjectFromWindow (WM_GETOBJECT and ObjectFromLresult): its items as
// check boxes with their states, what can be done with them, and the win events
// its changes raise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/Accessibility.h"
#include "toolkit/CheckListBox.h"
#include "toolkit/Error.h"
#include "toolkit/Form.h"

using testsupport::AccessibleItem;
using testsupport::ChildVariant;
using testsupport::WinEvent;

namespace {

// Each item is reported with the check-button role, whether it is checked, greyed or neither.
constexpr long kCheckBox = ROLE_SYSTEM_CHECKBUTTON;
// The states every item carries in all cases checked here; the expectations add checked, selected,
// focused and unavailable on top of these.
constexpr long kAlways = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;

// A check list of Alpha (checked), Beta and Gamma (checked, greyed) on a shown
// form. The form is shared: a shown window takes Wine seconds to go.
class CheckListAccessibleTest : public ::testing::Test {
protected:
    // The form is shown so that SetFocus on a list can succeed and item rectangles map to real
    // screen points.
    static void SetUpTestSuite() {
        form_ = std::make_unique<toolkit::Form>("CheckListAccessibleTestForm");
        form_->SetClientSize(300, 200);
        form_->SetVisible(true);
    }
    static void TearDownTestSuite() { form_.reset(); }

    // Each test gets its own list on the shared form. Item 2 (Gamma) is both checked and greyed.
    // The list takes the keyboard before its accessible object is fetched, so it starts out
    // focused.
    CheckListAccessibleTest() : list_(std::make_unique<toolkit::CheckListBox>(form_.get())) {
        list_->SetBounds(0, 0, 300, 200);
        list_->SetCaption("Passcards");
        list_->AddItems({"Alpha", "Beta", "Gamma"});
        list_->SetChecked(0, true);
        list_->SetChecked(2, true);
        list_->SetItemEnabled(2, false);
        ::SetFocus(list_->Handle());
        object_ = testsupport::AccessibleOf(list_->Handle());
    }

    // Child ids are one-based: 1 is Alpha, and CHILDID_SELF (0) is the list itself.
    long State(long child) { return testsupport::ReadAccessible(*object_.Get(), child).state; }

    static inline std::unique_ptr<toolkit::Form> form_;
    std::unique_ptr<toolkit::CheckListBox> list_;
    Microsoft::WRL::ComPtr<IAccessible> object_;
};

TEST_F(CheckListAccessibleTest, TheListAndItsItemsAsCheckBoxesWithTheirMarksAndGreying) {
    ASSERT_TRUE(object_);
    AccessibleItem self = testsupport::ReadAccessible(*object_.Get(), CHILDID_SELF);
    EXPECT_EQ("Passcards", self.name);
    EXPECT_EQ(ROLE_SYSTEM_LIST, self.role);
    // No item has been made current yet, so the list reports only that it is focusable and
    // focused.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED, self.state);

    ::SendMessageA(list_->Handle(), LB_SETCURSEL, 1, 0);
    // After LB_SETCURSEL 1, the second item (child 2) is selected and, because the list holds the
    // keyboard, focused. Alpha and Gamma keep their marks, and Gamma's greying shows as
    // unavailable.
    const AccessibleItem expected[] = {
        {"Alpha", kCheckBox, kAlways | STATE_SYSTEM_CHECKED},
        {"Beta", kCheckBox, kAlways | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED},
        {"Gamma", kCheckBox, kAlways | STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE},
    };
    auto items = testsupport::ReadAccessibleChildren(*object_.Get());
    ASSERT_EQ(3u, items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(expected[i].name, items[i].name);
        EXPECT_EQ(expected[i].role, items[i].role);
        EXPECT_EQ(expected[i].state, items[i].state);
    }
    // Focus and selection are both child 2, the one-based id of the zero-based current item 1.
    VARIANT focus, selection;
    EXPECT_EQ(S_OK, object_->get_accFocus(&focus));
    EXPECT_EQ(VT_I4, focus.vt);
    EXPECT_EQ(2, focus.lVal);
    EXPECT_EQ(S_OK, object_->get_accSelection(&selection));
    EXPECT_EQ(2, selection.lVal);
    IDispatch* child = nullptr;
    // Items are simple elements, not objects of their own, so get_accChild answers S_FALSE and
    // gives no pointer.
    EXPECT_EQ(S_FALSE, object_->get_accChild(ChildVariant(2), &child));
    EXPECT_EQ(nullptr, child);

    // Another control takes the keyboard: nothing of the list is focused; a disabled
    // list has every item unavailable, as it draws them.
    toolkit::CheckListBox other(form_.get());
    ::SetFocus(other.Handle());
    // With the keyboard elsewhere, the list loses FOCUSED, and item 2 stays SELECTED without
    // FOCUSED; get_accFocus then has nothing to report.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE, State(CHILDID_SELF));
    EXPECT_EQ(kAlways | STATE_SYSTEM_SELECTED, State(2));
    EXPECT_EQ(S_FALSE, object_->get_accFocus(&focus));
    EXPECT_EQ(VT_EMPTY, focus.vt);
    list_->SetEnabled(false);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE, State(CHILDID_SELF));
    // Child 1 is Alpha: it keeps its check mark and is now unavailable because the whole list is
    // disabled.
    EXPECT_EQ(kAlways | STATE_SYSTEM_CHECKED | STATE_SYSTEM_UNAVAILABLE, State(1));
    list_->SetVisible(false);
    // Only the invisible bit is tested here; the other bits of a hidden list are not pinned down.
    EXPECT_TRUE(State(CHILDID_SELF) & STATE_SYSTEM_INVISIBLE);
}

TEST_F(CheckListAccessibleTest, NavigationHitTestingAndLocationsFollowTheItems) {
    // One accNavigate call: the starting child, the direction, and the expected HRESULT, variant
    // type and resulting child id.
    struct Step {
        long start;
        long direction;
        HRESULT result;
        VARTYPE type;
        long end;
    };
    // Children run from 1 to 3. NEXT and DOWN move forward, PREVIOUS and UP move back, and both
    // stop at the ends with S_FALSE. LEFT has no target in a vertical list. Asking for a first
    // child from an item, or starting past id 3, is an invalid argument.
    const Step steps[] = {
        {CHILDID_SELF, NAVDIR_FIRSTCHILD, S_OK, VT_I4, 1},
        {CHILDID_SELF, NAVDIR_LASTCHILD, S_OK, VT_I4, 3},
        {1, NAVDIR_NEXT, S_OK, VT_I4, 2},
        {2, NAVDIR_DOWN, S_OK, VT_I4, 3},
        {3, NAVDIR_NEXT, S_FALSE, VT_EMPTY, 0},
        {3, NAVDIR_PREVIOUS, S_OK, VT_I4, 2},
        {2, NAVDIR_UP, S_OK, VT_I4, 1},
        {1, NAVDIR_PREVIOUS, S_FALSE, VT_EMPTY, 0},
        {2, NAVDIR_LEFT, S_FALSE, VT_EMPTY, 0},
        {2, NAVDIR_FIRSTCHILD, E_INVALIDARG, VT_EMPTY, 0},
        {4, NAVDIR_NEXT, E_INVALIDARG, VT_EMPTY, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.start << " towards " << step.direction);
        VARIANT end;
        // end.lVal is compared only when VT_I4 comes back, since it holds nothing meaningful
        // otherwise.
        EXPECT_EQ(step.result, object_->accNavigate(step.direction, ChildVariant(step.start), &end));
        EXPECT_EQ(step.type, end.vt);
        if (end.vt == VT_I4) {
            EXPECT_EQ(step.end, end.lVal);
        }
    }

    // The list box's own rectangle for zero-based item 1, taken to screen coordinates, must equal
    // what accLocation gives for child 2.
    HWND window = list_->Handle();
    RECT item;
    ::SendMessageA(window, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&item), 2);
    long left, top, width, height;
    ASSERT_EQ(S_OK, object_->accLocation(&left, &top, &width, &height, ChildVariant(2)));
    EXPECT_EQ(item.left, left);
    EXPECT_EQ(item.top, top);
    EXPECT_EQ(item.right - item.left, width);
    EXPECT_EQ(item.bottom - item.top, height);
    // A zero height would put the hit points below outside the item.
    EXPECT_GT(height, 0);

    struct Hit {
        POINT point;  // on the screen
        HRESULT result;
        VARTYPE type;
        long child;
    };
    RECT list;
    ::GetWindowRect(window, &list);
    // The points are: the centre of child 2; just under child 2, inside child 3; the empty area
    // below the last item, which belongs to the list itself; and outside the window to the right.
    const Hit hits[] = {
        {{left + width / 2, top + height / 2}, S_OK, VT_I4, 2},
        {{left + 2, top + height + 1}, S_OK, VT_I4, 3},
        {{left + 2, list.bottom - 4}, S_OK, VT_I4, CHILDID_SELF},  // below the last item
        {{list.right + 10, top}, S_FALSE, VT_EMPTY, 0},
    };
    for (const Hit& hit : hits) {
        SCOPED_TRACE(::testing::Message() << hit.point.x << "," << hit.point.y);
        VARIANT child;
        EXPECT_EQ(hit.result, object_->accHitTest(hit.point.x, hit.point.y, &child));
        EXPECT_EQ(hit.type, child.vt);
        if (child.vt == VT_I4) {
            EXPECT_EQ(hit.child, child.lVal);
        }
    }
}

TEST_F(CheckListAccessibleTest, TheDefaultActionTurnsAnAvailableItemOverAsSpaceDoes) {
    toolkit::UniqueBstr action;
    // Alpha starts checked, so the action offered unchecks it; the second query sees the new
    // state.
    ASSERT_EQ(S_OK, object_->get_accDefaultAction(ChildVariant(1), action.put()));
    EXPECT_STREQ(L"Uncheck", action.get());
    EXPECT_EQ(S_OK, object_->accDoDefaultAction(ChildVariant(1)));
    EXPECT_FALSE(list_->Checked(0));
    ASSERT_EQ(S_OK, object_->get_accDefaultAction(ChildVariant(1), action.put()));
    EXPECT_STREQ(L"Check", action.get());
    // Child 2 is Beta, which is unchecked, so its default action checks zero-based item 1.
    EXPECT_EQ(S_OK, object_->accDoDefaultAction(ChildVariant(2)));
    EXPECT_TRUE(list_->Checked(1));

    // A greyed item, and any item of a disabled list, stay as they are.
    EXPECT_EQ(E_FAIL, object_->accDoDefaultAction(ChildVariant(3)));
    EXPECT_TRUE(list_->Checked(2));
    list_->SetEnabled(false);
    EXPECT_EQ(E_FAIL, object_->accDoDefaultAction(ChildVariant(1)));
    EXPECT_FALSE(list_->Checked(0));
    // The list itself has no default action, which gives a different code from a refused item.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, object_->accDoDefaultAction(ChildVariant(CHILDID_SELF)));
}

TEST_F(CheckListAccessibleTest, ChildrenItDoesNotHaveAreRefusedAndAGoneListFailsEveryCall) {
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    toolkit::UniqueBstr name;
    // Negative ids, ids past the three items and non-integer variants are rejected by both a
    // getter and an action.
    for (const VARIANT& child : {ChildVariant(-1), ChildVariant(4), text}) {
        EXPECT_EQ(E_INVALIDARG, object_->get_accName(child, name.put()));
        EXPECT_EQ(E_INVALIDARG, object_->accDoDefaultAction(child));
    }
    // Items carry no value, so get_accValue reports a missing member rather than an invalid child.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, object_->get_accValue(ChildVariant(1), name.put()));

    // The list goes while a tool still holds its object: calls fail, nothing breaks.
    list_.reset();
    long count = 0;
    // Every call on the old object reports disconnection: the child count, a name and an action.
    EXPECT_EQ(RPC_E_DISCONNECTED, object_->get_accChildCount(&count));
    EXPECT_EQ(RPC_E_DISCONNECTED, object_->get_accName(ChildVariant(1), name.put()));
    EXPECT_EQ(RPC_E_DISCONNECTED, object_->accDoDefaultAction(ChildVariant(1)));
    // A new list answers for itself.
    toolkit::CheckListBox again(form_.get());
    again.AddItems({"One"});
    // This object is fetched for the new window, so it is not the disconnected one.
    auto fresh = testsupport::AccessibleOf(again.Handle());
    ASSERT_TRUE(fresh);
    EXPECT_EQ("One", testsupport::ReadAccessible(*fresh.Get(), 1).name);
}

// Out-of-context events of this process, received while the test pumps messages.
class CheckListEventsTest : public CheckListAccessibleTest {
protected:
    // Pumps for 50 with a predicate that is always false, then clears, so that events raised while
    // the fixture built the list are not counted.
    CheckListEventsTest() : recorder_(::GetCurrentProcessId(), EVENT_OBJECT_REORDER, EVENT_OBJECT_STATECHANGE) {
        recorder_.PumpUntil([] { return false; }, 50);
        recorder_.Clear();
    }

    // The events about the list once the queue is handled.
    std::vector<WinEvent> ListEvents() {
        // The same pumping, for longer, so that out-of-context events queued by a change have
        // arrived before they are filtered.
        recorder_.PumpUntil([] { return false; }, 100);
        std::vector<WinEvent> events;
        for (const WinEvent& event : recorder_.Events())
            if (event.window == list_->Handle() && event.object == OBJID_CLIENT) events.push_back(event);
        // Cleared so that the next call sees only later events.
        recorder_.Clear();
        return events;
    }

    testsupport::WinEventRecorder recorder_;
};

// The list's window, made to refuse items once it holds limit of them, as a
// list box does when it runs out of room.
class RefusingWindow {
public:
    // Subclasses the window by swapping its procedure. The old procedure is kept to forward
    // messages and is put back by the destructor.
    RefusingWindow(HWND window, LRESULT limit) : window_(window) {
        limit_ = limit;
        previous_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefusingWindow::Proc)));
    }
    // A copy would put the old procedure back a second time.
    RefusingWindow(const RefusingWindow&) = delete;
    RefusingWindow& operator=(const RefusingWindow&) = delete;
    ~RefusingWindow() { ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_)); }

private:
    // LB_GETCOUNT goes straight to the previous procedure. For example, with a limit of 4 and
    // Alpha, Beta, Gamma and Delta held, the next LB_ADDSTRING returns LB_ERRSPACE without
    // reaching the list box.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == LB_ADDSTRING && ::CallWindowProcW(previous_, hwnd, LB_GETCOUNT, 0, 0) >= limit_)
            return LB_ERRSPACE;
        return ::CallWindowProcW(previous_, hwnd, message, wParam, lParam);
    }
    // These are static because Proc is a plain window procedure with no instance pointer, so only
    // one RefusingWindow can be in effect at a time.
    static inline WNDPROC previous_ = nullptr;
    static inline LRESULT limit_ = 0;
    HWND window_;
};

// A window that refuses items part-way fails the adding, and leaves the list
// and its window holding the same items, and assistive tools told.
TEST_F(CheckListEventsTest, AWindowThatRefusesItemsLeavesTheListInStep) {
    HWND window = list_->Handle();
    // Drains the events raised while building the list, so the loop compares only its own.
    ListEvents();
    struct Case {
        const char* what;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"many",
         [&] {
             list_->AddItems({"Delta", "Epsilon", "Zeta"});
         }},
        {"one", [&] { list_->Add("Eta"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        {
            // With a limit of four and three items held, the first added item is accepted and the
            // next refused. The scope ends the subclassing before the checks.
            RefusingWindow refusing(window, 4);
            EXPECT_THROW(each.add(), toolkit::Error);
        }
        // Both cases leave four items. "many" keeps Delta, the first of its three. "one" adds
        // nothing, since four are already held. Delta stays at index 3 either way.
        EXPECT_EQ(4, list_->Count());
        EXPECT_EQ(4, ::SendMessageW(window, LB_GETCOUNT, 0, 0));
        EXPECT_EQ("Delta", list_->ItemText(3));
        std::vector<DWORD> raised;
        for (const WinEvent& event : ListEvents())
            if (event.event == EVENT_OBJECT_REORDER) raised.push_back(event.event);
        // A failed adding still raises exactly one reorder.
        EXPECT_EQ(std::vector<DWORD>{EVENT_OBJECT_REORDER}, raised);
    }
    // With the window procedure restored, adding works again and lands at index 4.
    list_->Add("Theta");
    EXPECT_EQ("Theta", list_->ItemText(4));
    EXPECT_EQ(5, ::SendMessageW(window, LB_GETCOUNT, 0, 0));
}

TEST_F(CheckListEventsTest, EachChangeRaisesItsEventAndBulkChangesOneReorder) {
    HWND window = list_->Handle();
    RECT third;
    ::SendMessageA(window, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    // Clicks 4 pixels inside the top-left corner of the third item, where its check box is drawn.
    auto clickThirdBox = [&] {
        LPARAM point = MAKELPARAM(third.left + 4, third.top + 4);
        ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageA(window, WM_LBUTTONUP, 0, point);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        // The kind and child id pairs expected, in order, after each change; an empty list means
        // no event.
        std::vector<std::pair<DWORD, LONG>> events;  // kind and child
    };
    // Cases run in order on one list, each starting from the state the last one left. For example,
    // "same check mark again" expects nothing because Beta is already checked, and only the second
    // click on Gamma turns it over, after it was made available.
    const Case cases[] = {
        {"check mark", [&] { list_->SetChecked(1, true); }, {{EVENT_OBJECT_STATECHANGE, 2}}},
        {"same check mark again", [&] { list_->SetChecked(1, true); }, {}},
        {"greyed", [&] { list_->SetItemEnabled(0, false); }, {{EVENT_OBJECT_STATECHANGE, 1}}},
        {"Space on the second",
         [&] {
             ::SendMessageA(window, LB_SETCURSEL, 1, 0);
             ::SendMessageA(window, WM_CHAR, ' ', 0);
         },
         {{EVENT_OBJECT_STATECHANGE, 2}}},
        // A click announces the item it lands on.
        {"click on a greyed check box", clickThirdBox, {{EVENT_OBJECT_FOCUS, 3}}},
        {"made available", [&] { list_->SetItemEnabled(2, true); }, {{EVENT_OBJECT_STATECHANGE, 3}}},
        {"click on an available check box", clickThirdBox, {{EVENT_OBJECT_STATECHANGE, 3}, {EVENT_OBJECT_FOCUS, 3}}},
        {"default action", [&] { object_->accDoDefaultAction(ChildVariant(2)); }, {{EVENT_OBJECT_STATECHANGE, 2}}},
        {"arrow up", [&] { ::SendMessageA(window, WM_KEYDOWN, VK_UP, 0); }, {{EVENT_OBJECT_FOCUS, 2}}},
        {"the keyboard comes back",
         [&] {
             ::SetFocus(form_->Handle());
             ::SetFocus(window);
         },
         {{EVENT_OBJECT_FOCUS, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 2}}},
        {"invert",
         [&] { list_->SetCheckMarks([](bool checked) { return !checked; }); },
         {{EVENT_OBJECT_REORDER, CHILDID_SELF}}},
        {"more items",
         [&] {
             list_->AddItems({"Delta", "Epsilon"});
         },
         {{EVENT_OBJECT_REORDER, CHILDID_SELF}}},
        {"one more item", [&] { list_->Add("Zeta"); }, {{EVENT_OBJECT_REORDER, CHILDID_SELF}}},
        {"cleared", [&] { list_->Clear(); }, {{EVENT_OBJECT_REORDER, CHILDID_SELF}}},
    };
    // Drains set-up events so that the first case sees only its own.
    ListEvents();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.change();
        std::vector<std::pair<DWORD, LONG>> raised;
        for (const WinEvent& event : ListEvents())
            if (event.event == EVENT_OBJECT_STATECHANGE || event.event == EVENT_OBJECT_FOCUS ||
                event.event == EVENT_OBJECT_REORDER)
                raised.emplace_back(event.event, event.child);
        // Order matters: a click on an available box reports the state change before the focus.
        EXPECT_EQ(each.events, raised);
    }
}

}  // namespace
