/*
 * Tests how TDecorativePanel handles keyboard, docking and mouse input on a panel parented to a
 * shown form. Arrow keys are expected to raise OnKeyDown and OnKeyUp without reaching the panel's
 * HandleMessage, while other keys go through it. Dock rectangles are worked out through an
 * attached dock manager, which records each request, or from the dragged control's size when no
 * manager is in use. The mouse tests drive the panel with synchronous messages and check mouse
 * capture after each step, along with the events and clicks reported.
 */
#include "controls/Decorat.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using controls::TDecorativePanel;
using toolkit::Align;
using namespace controls;

namespace {

// Counts the ordinary key messages that reach it.
class KeyCountingPanel : public TDecorativePanel {
public:
    using TDecorativePanel::TDecorativePanel;
    // Counts only the WM_KEYDOWN and WM_KEYUP messages that reach this override, so a key handled
    // earlier in the panel leaves it unchanged.
    int keyMessages = 0;

protected:
    // Always forwards to the base after counting, so the panel's own handling, and the events it
    // raises, still run for every message.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_KEYUP) ++keyMessages;
        return TDecorativePanel::HandleMessage(message, wParam, lParam);
    }
};

class PanelInputTest : public ::testing::Test {
protected:
    // Creating the form's window here lets each panel built on the form get a window parented to
    // it.
    PanelInputTest() : form_("PanelInputTestForm") {
        form_.SetClientSize(300, 200);
        form_.Handle();
    }
    toolkit::Form form_;
};

TEST_F(PanelInputTest, ArrowKeysRaiseKeyEventsAndStopThere) {
    KeyCountingPanel panel(&form_);
    std::vector<std::pair<char, WORD>> events;
    panel.OnKeyDown = [&](TDecorativePanel&, WORD key) { events.emplace_back('d', key); };
    panel.OnKeyUp = [&](TDecorativePanel&, WORD key) { events.emplace_back('u', key); };
    HWND hwnd = panel.Handle();
    // The messages are posted, not sent, so they wait in the queue; ProcessMessages below delivers
    // them in posting order, which gives the down and up pair for each key in turn.
    for (WORD key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
        ::PostMessageA(hwnd, WM_KEYDOWN, key, 0);
        ::PostMessageA(hwnd, WM_KEYUP, key, 0);
    }
    toolkit::Application::Instance().ProcessMessages();
    const std::vector<std::pair<char, WORD>> arrows = {{'d', VK_LEFT},  {'u', VK_LEFT},  {'d', VK_UP},
                                                       {'u', VK_UP},    {'d', VK_RIGHT}, {'u', VK_RIGHT},
                                                       {'d', VK_DOWN},  {'u', VK_DOWN}};
    EXPECT_EQ(arrows, events);
    // Zero shows that the arrow events were raised without any arrow message passing through
    // HandleMessage.
    EXPECT_EQ(0, panel.keyMessages);

    // Any other key goes the ordinary way, and raises the event there, once.
    events.clear();
    ::PostMessageA(hwnd, WM_KEYDOWN, 'A', 0);
    ::PostMessageA(hwnd, WM_KEYDOWN, VK_HOME, 0);
    toolkit::Application::Instance().ProcessMessages();
    const std::vector<std::pair<char, WORD>> others = {{'d', 'A'}, {'d', VK_HOME}};
    EXPECT_EQ(others, events);
    // Two: the 'A' and VK_HOME key-downs both went through HandleMessage, and each raised its
    // event once.
    EXPECT_EQ(2, panel.keyMessages);
}

// Records every request and shrinks the rectangle by one pixel on each side, so a test can tell
// whether the panel took back the rectangle the manager handed out.
class RecordingDockManager : public toolkit::DockManager {
public:
    struct Call {
        toolkit::Control* control;
        toolkit::Control* dropOn;
        Align align;
        RECT rect;
    };
    // Refers to the test's vector, which must outlive the manager once the panel owns it.
    std::vector<Call>& calls;
    explicit RecordingDockManager(std::vector<Call>& record) : calls(record) {}
    void PositionDockRect(toolkit::Control* control, toolkit::Control* dropOn, Align align, RECT& rect) override {
        calls.push_back({control, dropOn, align, rect});
        ::InflateRect(&rect, -1, -1);
    }
};

TEST_F(PanelInputTest, DockRectangleThroughTheDockManager) {
    TDecorativePanel panel(&form_);
    panel.SetBounds(10, 10, 100, 100);
    toolkit::Control dragged(&form_);
    dragged.SetBounds(0, 0, 40, 20);
    std::vector<RecordingDockManager::Call> calls;
    panel.SetDockManager(std::make_unique<RecordingDockManager>(calls));
    RECT window;
    ::GetWindowRect(panel.Handle(), &window);
    // Client (0,0) in screen coordinates; adding a case's clientPoint gives the screen drag
    // position.
    POINT origin{0, 0};
    ::ClientToScreen(panel.Handle(), &origin);

    struct Case {
        TEdgeBorders dockEdges;
        Align dropAlign;
        POINT clientPoint;
        // Expected cases: with no dock edges the drop alignment passes through unchanged; with all
        // edges a Right drop stays Right even at x=5; with only the left edge a Right drop at x=80
        // is asked as Left; with top and bottom edges and no drop alignment, y=70 of a 100-high
        // panel gives Bottom.
        Align asked;
    } table[] = {
        {0, Align::None, {50, 50}, Align::None},
        {kAllEdgeBorders, Align::Right, {5, 50}, Align::Right},
        {ebLeft, Align::Right, {80, 50}, Align::Left},
        {ebTop | ebBottom, Align::None, {50, 70}, Align::Bottom},
        {0, Align::Client, {50, 50}, Align::Client},
        {0, Align::Custom, {50, 50}, Align::Custom},
    };
    for (const Case& entry : table) {
        calls.clear();
        panel.SetDockEdges(entry.dockEdges);
        toolkit::DragDockObject drag;
        drag.control = &dragged;
        drag.target = &panel;
        drag.dropAlign = entry.dropAlign;
        drag.dragPos = POINT{origin.x + entry.clientPoint.x, origin.y + entry.clientPoint.y};
        panel.PositionDockRect(drag);
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(entry.asked, calls[0].align) << entry.dockEdges << " " << static_cast<int>(entry.dropAlign);
        EXPECT_EQ(&dragged, calls[0].control);
        // The manager receives the panel's whole window rectangle in screen coordinates.
        EXPECT_TRUE(::EqualRect(&window, &calls[0].rect));
        // One past the window's left edge shows the panel kept the rectangle the manager shrank.
        EXPECT_EQ(window.left + 1, drag.dockRect.left);
    }

    // Without a dock manager in use: the dragged control's size around the drag position.
    calls.clear();
    panel.SetUseDockManager(false);
    toolkit::DragDockObject drag;
    drag.control = &dragged;
    drag.target = &panel;
    drag.dragPos = POINT{200, 300};
    panel.PositionDockRect(drag);
    EXPECT_TRUE(calls.empty());
    // The dragged control is 40 by 20, centred on the drag position: 200 - 20 = 180, 300 - 10 =
    // 290, 200 + 20 = 220, 300 + 10 = 310.
    const RECT around{180, 290, 220, 310};
    EXPECT_TRUE(::EqualRect(&around, &drag.dockRect));
    // Without a target and with the rectangle cleared the result is the same, so this path depends
    // only on the dragged control and the drag position.
    drag.target = nullptr;
    drag.dockRect = RECT{};
    panel.PositionDockRect(drag);
    EXPECT_TRUE(::EqualRect(&around, &drag.dockRect));
}

// The mouse as a panel reports it: held while any button is down on it, a
// click only for a left press and release over it, a double click with its
// own events.
TEST_F(PanelInputTest, MouseCapturedWhileAButtonIsHeldAndClicksReported) {
    TDecorativePanel panel(&form_);
    panel.SetBounds(10, 10, 100, 60);
    std::vector<std::string> events;
    auto button = [](toolkit::MouseButton pressed) {
        return pressed == toolkit::MouseButton::Left ? "L" : pressed == toolkit::MouseButton::Right ? "R" : "M";
    };
    auto record = [&](const char* what) {
        // Captures what by value so each handler keeps its own label after record returns.
        return [&, what](toolkit::Control& sender, toolkit::MouseButton pressed, UINT keys, int x, int y) {
            EXPECT_EQ(&panel, &sender);
            // The kDoubleClick bit in keys marks the press of a double click, which turns "downL"
            // into "downL2".
            events.push_back(std::string(what) + button(pressed) + ((keys & toolkit::kDoubleClick) ? "2 " : " ") +
                             std::to_string(x) + "," + std::to_string(y));
        };
    };
    panel.OnMouseDown = record("down");
    panel.OnMouseUp = record("up");
    panel.OnMouseMove = [&](toolkit::Control&, UINT, int x, int y) {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    panel.OnClick = [&](toolkit::Control& sender) {
        EXPECT_EQ(&panel, &sender);
        events.push_back("click");
    };
    panel.OnDblClick = [&](toolkit::Control&) { events.push_back("dblclick"); };
    HWND hwnd = panel.Handle();
    RECT client = panel.ClientRect();
    // Five pixels past the client area's right edge, outside the panel.
    int outside = client.right + 5;
    // SendMessageA returns after the panel has handled the message, so capture can be checked
    // right after each step.
    auto send = [&](UINT message, WPARAM keys, int x, int y) { ::SendMessageA(hwnd, message, keys, MAKELPARAM(x, y)); };

    struct Step {
        UINT message;
        // The buttons still held once this message is handled, as the system would report them.
        WPARAM keys;  // held after the message
        int x, y;
        bool captured;  // afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"a click, moved outside and back while held",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 5, 6, true},
          {WM_MOUSEMOVE, MK_LBUTTON, outside, -3, true},
          {WM_LBUTTONUP, 0, 7, 8, false}},
         {"downL 5,6", "move " + std::to_string(outside) + ",-3", "click", "upL 7,8"}},
        {"released outside: no click",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 5, 6, true}, {WM_LBUTTONUP, 0, outside, 8, false}},
         {"downL 5,6", "upL " + std::to_string(outside) + ",8"}},
        {"a double click",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 5, 6, true},
          {WM_LBUTTONUP, 0, 5, 6, false},
          {WM_LBUTTONDBLCLK, MK_LBUTTON, 5, 6, true},
          {WM_LBUTTONUP, 0, 5, 6, false}},
         {"downL 5,6", "click", "upL 5,6", "dblclick", "downL2 5,6", "upL 5,6"}},
        {"held until the last button is up; the right button never clicks",
         {{WM_RBUTTONDOWN, MK_RBUTTON, 1, 1, true},
          {WM_LBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, 2, 2, true},
          {WM_LBUTTONUP, MK_RBUTTON, 3, 3, true},
          {WM_RBUTTONUP, 0, 4, 4, false},
          {WM_MBUTTONDOWN, MK_MBUTTON, 5, 5, true},
          {WM_MBUTTONUP, 0, 6, 6, false}},
         {"downR 1,1", "downL 2,2", "click", "upL 3,3", "upR 4,4", "downM 5,5", "upM 6,6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        for (const Step& step : c.steps) {
            send(step.message, step.keys, step.x, step.y);
            // Capture is expected while any button is held and released with the last one up.
            EXPECT_EQ(step.captured ? hwnd : nullptr, ::GetCapture()) << step.message;
        }
        EXPECT_EQ(c.expected, events);
    }

    // A press whose capture someone else takes is no click.
    events.clear();
    // Another window takes the capture and then releases it while the left button is still down,
    // so the later release over the panel reports no click.
    send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 6);
    ::SetCapture(form_.Handle());
    ::ReleaseCapture();
    send(WM_LBUTTONUP, 0, 5, 6);
    EXPECT_EQ((std::vector<std::string>{"downL 5,6", "upL 5,6"}), events);
}

}  // namespace
