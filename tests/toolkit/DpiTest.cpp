// The display scale: the one rule that takes the 96-DPI layout to another DPI,
// the drawing a picture comes in, and a window moved to a monitor of another
// scale (WM_DPICHANGED), which lays itself out again and keeps what it shows.
#include "toolkit/Dpi.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/CheckListBox.h"
#include "toolkit/Error.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ProgressBar.h"

namespace {

using toolkit::ScaleLength;

struct LengthCase {
    int length;
    int at96, at120, at144, at192;
};

// Rounded to the nearest pixel, halves away from zero.
const LengthCase kLengths[] = {
    {0, 0, 0, 0, 0},           {1, 1, 1, 2, 2},      {2, 2, 3, 3, 4},         {13, 13, 16, 20, 26},
    {21, 21, 26, 32, 42},      {22, 22, 28, 33, 44}, {83, 83, 104, 125, 166}, {578, 578, 723, 867, 1156},
    {-11, -11, -14, -17, -22},
};

TEST(Dpi, LayoutLengthsAtEachScale) {
    for (const auto& c : kLengths) {
        EXPECT_EQ(c.at96, ScaleLength(c.length, 96)) << c.length;
        EXPECT_EQ(c.at120, ScaleLength(c.length, 120)) << c.length;
        EXPECT_EQ(c.at144, ScaleLength(c.length, 144)) << c.length;
        EXPECT_EQ(c.at192, ScaleLength(c.length, 192)) << c.length;
    }
}

TEST(Dpi, PicturesAreNeverShrunk) {
    const toolkit::ScaledResource pictures{1, 2, 3};
    const std::pair<int, int> cases[] = {{96, 1}, {120, 1}, {143, 1}, {144, 2}, {168, 2}, {191, 2}, {192, 3}, {288, 3}};
    for (auto [dpi, resource] : cases) EXPECT_EQ(resource, pictures.ForDpi(dpi)) << dpi;
}

// A form as the main window is built: a header of fixed height, a filled check
// list, a progress bar part-way and a label, in the 96-DPI layout.
class ScaledForm {
public:
    ScaledForm() {
        form.SetFont("MS Sans Serif", -11, false);
        form.SetClientSize(300, 200);
        header.SetBounds(0, 0, 0, 21);
        header.SetAlign(toolkit::Align::Top);
        list.SetAlign(toolkit::Align::Client);
        progress.SetBounds(10, 5, 200, 17);
        progress.SetRange(0, 7);
        progress.SetPosition(3);
        label.SetBounds(12, 30, 0, 0);
        label.SetText("Please select with check mark");
        form.Handle();
        list.AddItems({"Mail - https://mail.example/", "My Bank - https://bank.example/", "Shop"});
        list.SetChecked(0, true);
        list.SetItemEnabled(1, false);
        ::SendMessageW(list.Handle(), LB_SETCURSEL, 2, 0);
    }

    // What Windows sends on the move: the new DPI and the window's suggested bounds,
    // which hold the scaled client area inside the frame the window has here.
    void MoveToMonitorOf(int dpi) {
        RECT frame{0, 0, ScaleLength(300, dpi), ScaleLength(200, dpi)};
        ::AdjustWindowRectEx(&frame, ::GetWindowLongW(form.Handle(), GWL_STYLE), FALSE,
                             ::GetWindowLongW(form.Handle(), GWL_EXSTYLE));
        ::OffsetRect(&frame, 40 - frame.left, 30 - frame.top);
        ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    }

    // A control the layout places, in its parent's coordinates, with its bounds
    // in the 96-DPI layout.
    struct Placed {
        HWND window;
        HWND parent;
        RECT at96;
    };
    std::vector<Placed> PlacedControls() {
        return {{header.Handle(), form.Handle(), {0, 0, 300, 21}},
                {progress.Handle(), header.Handle(), {10, 5, 210, 22}}};
    }

    toolkit::Form form{"DpiTestForm"};
    toolkit::Control header{&form};
    toolkit::ProgressBar progress{&header};
    toolkit::Label label{&form};
    toolkit::CheckListBox list{&form};
};

int FontHeight(HWND window) {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

RECT WindowRectIn(HWND window, HWND parent) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class DpiChange : public testing::TestWithParam<int> {};

TEST_P(DpiChange, LaysTheWindowOutAgainAndKeepsWhatItShows) {
    const int dpi = GetParam();
    ScaledForm window;
    HWND form = window.form.Handle();
    window.MoveToMonitorOf(dpi);

    EXPECT_EQ(dpi, window.form.Dpi());
    RECT bounds;
    ::GetWindowRect(form, &bounds);
    EXPECT_EQ(40, bounds.left);
    EXPECT_EQ(30, bounds.top);
    RECT client;
    ::GetClientRect(form, &client);
    EXPECT_EQ(ScaleLength(300, dpi), client.right);
    EXPECT_EQ(ScaleLength(200, dpi), client.bottom);

    for (const auto& control : window.PlacedControls()) {
        RECT rect = WindowRectIn(control.window, control.parent);
        EXPECT_EQ(ScaleLength(control.at96.left, dpi), rect.left);
        EXPECT_EQ(ScaleLength(control.at96.top, dpi), rect.top);
        EXPECT_EQ(ScaleLength(control.at96.right - control.at96.left, dpi), rect.right - rect.left);
        EXPECT_EQ(ScaleLength(control.at96.bottom - control.at96.top, dpi), rect.bottom - rect.top);
    }
    // The list fills what the header leaves.
    const RECT listRect = WindowRectIn(window.list.Handle(), form);
    const RECT rest{0, ScaleLength(21, dpi), client.right, client.bottom};
    EXPECT_TRUE(::EqualRect(&rest, &listRect));
    EXPECT_EQ(ScaleLength(-11, dpi), FontHeight(window.label.Handle()));
    EXPECT_EQ(ScaleLength(12, dpi), WindowRectIn(window.label.Handle(), form).left);

    // The list, its items and the bar as they were.
    HWND list = window.list.Handle();
    EXPECT_EQ(ScaleLength(13, dpi), ::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_EQ(3, ::SendMessageW(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(2, ::SendMessageW(list, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(toolkit::CheckListBox::kItemChecked, ::SendMessageW(list, LB_GETITEMDATA, 0, 0));
    EXPECT_EQ(toolkit::CheckListBox::kItemDisabled, ::SendMessageW(list, LB_GETITEMDATA, 1, 0));
    EXPECT_EQ(0, ::SendMessageW(list, LB_GETITEMDATA, 2, 0));
    HWND progress = window.progress.Handle();
    EXPECT_EQ(3, ::SendMessageW(progress, PBM_GETPOS, 0, 0));
    EXPECT_EQ(7, ::SendMessageW(progress, PBM_GETRANGE, FALSE, 0));

    // And back: the 96-DPI layout exactly.
    window.MoveToMonitorOf(96);
    ::GetClientRect(form, &client);
    EXPECT_EQ(300, client.right);
    EXPECT_EQ(200, client.bottom);
    RECT progressRect = WindowRectIn(progress, window.header.Handle());
    const RECT progressAt96{10, 5, 210, 22};
    EXPECT_TRUE(::EqualRect(&progressAt96, &progressRect));
    EXPECT_EQ(13, ::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(-11, FontHeight(window.label.Handle()));
    EXPECT_EQ(3, ::SendMessageW(progress, PBM_GETPOS, 0, 0));
}

// Moved to one monitor, then to another, then home: each move rescales what
// the last one left, yet no place or size strays more than a pixel from the
// 96-DPI layout's at that scale, and home is the layout again within a pixel.
TEST(Dpi, TwoChangesAndBackLeaveNoDriftBeyondAPixel) {
    auto expectNear = [](const RECT& at96, const RECT& actual, int dpi) {
        EXPECT_NEAR(ScaleLength(at96.left, dpi), actual.left, 1) << dpi;
        EXPECT_NEAR(ScaleLength(at96.top, dpi), actual.top, 1) << dpi;
        EXPECT_NEAR(ScaleLength(at96.right - at96.left, dpi), actual.right - actual.left, 1) << dpi;
        EXPECT_NEAR(ScaleLength(at96.bottom - at96.top, dpi), actual.bottom - actual.top, 1) << dpi;
    };
    const std::pair<int, int> trips[] = {{120, 144}, {144, 120}, {120, 192}, {168, 120}, {144, 192}, {192, 168}};
    for (auto [first, second] : trips) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
        ScaledForm window;
        HWND form = window.form.Handle();
        std::vector<ScaledForm::Placed> placed = window.PlacedControls();
        placed.push_back({window.list.Handle(), form, {0, 21, 300, 200}});
        for (int dpi : {first, second, 96}) {
            window.MoveToMonitorOf(dpi);
            for (const auto& control : placed)
                expectNear(control.at96, WindowRectIn(control.window, control.parent), dpi);
            // A label's size is its text's in the font of the scale; its place is the layout's.
            const RECT label = WindowRectIn(window.label.Handle(), form);
            EXPECT_NEAR(ScaleLength(12, dpi), label.left, 1) << dpi;
            EXPECT_NEAR(ScaleLength(30, dpi), label.top, 1) << dpi;
        }
    }
}

// A control whose step of a DPI change raises, as a picture that cannot be
// loaded for the new scale does.
class FailingStep : public toolkit::Control {
public:
    using Control::Control;
    bool fails = true;

protected:
    void DpiChanged() override {
        if (fails) throw toolkit::Error("The picture for this scale could not be loaded.");
    }
};

// A form handed its messages straight, so that the error of a step reaches the test.
class DirectForm : public toolkit::Form {
public:
    using Form::Form;
    using Form::HandleMessage;
};

// A DPI change that a step breaks off leaves no trace: the layout still follows
// the window's size, and Windows' suggestion for that change does not place
// the window at a later one.
TEST(Dpi, AChangeThatRaisesLeavesTheLayoutWorkingAndNoSuggestedBounds) {
    DirectForm form("DpiTestForm");
    form.SetClientSize(300, 200);
    toolkit::Control list(&form);
    list.SetAlign(toolkit::Align::Client);
    FailingStep step(&form);
    step.SetBounds(10, 10, 20, 20);
    form.Handle();
    RECT suggested{40, 30, 40 + 460, 30 + 330};
    EXPECT_THROW(form.HandleMessage(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)),
                 toolkit::Error);
    step.fails = false;

    form.SetClientSize(320, 220);
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    EXPECT_EQ(ScaleLength(320, 144), client.right);
    const RECT listRect = WindowRectIn(list.Handle(), form.Handle());
    EXPECT_TRUE(::EqualRect(&client, &listRect));

    // Not moved by Windows: the form places itself, centred on the screen.
    form.ChangeDpi(120);
    RECT bounds;
    ::GetWindowRect(form.Handle(), &bounds);
    EXPECT_EQ((::GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left)) / 2, bounds.left);
    EXPECT_EQ((::GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top)) / 2, bounds.top);
}

INSTANTIATE_TEST_SUITE_P(Scales, DpiChange, testing::Values(120, 144, 192));

}  // namespace
