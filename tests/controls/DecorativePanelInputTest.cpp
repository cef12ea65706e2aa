#include "controls/Decorat.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <vector>

using controls::TDecorativePanel;
using toolkit::Align;
using namespace controls;

namespace {

// Counts the ordinary key messages that reach it.
class KeyCountingPanel : public TDecorativePanel {
public:
    using TDecorativePanel::TDecorativePanel;
    int keyMessages = 0;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_KEYUP) ++keyMessages;
        return TDecorativePanel::HandleMessage(message, wParam, lParam);
    }
};

class PanelInputTest : public ::testing::Test {
protected:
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
    for (WORD key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
        ::PostMessageA(hwnd, WM_KEYDOWN, key, 0);
        ::PostMessageA(hwnd, WM_KEYUP, key, 0);
    }
    toolkit::Application::Instance().ProcessMessages();
    const std::vector<std::pair<char, WORD>> arrows = {{'d', VK_LEFT},  {'u', VK_LEFT},  {'d', VK_UP},
                                                       {'u', VK_UP},    {'d', VK_RIGHT}, {'u', VK_RIGHT},
                                                       {'d', VK_DOWN},  {'u', VK_DOWN}};
    EXPECT_EQ(arrows, events);
    EXPECT_EQ(0, panel.keyMessages);

    // Any other key goes the ordinary way, and raises the event there, once.
    events.clear();
    ::PostMessageA(hwnd, WM_KEYDOWN, 'A', 0);
    ::PostMessageA(hwnd, WM_KEYDOWN, VK_HOME, 0);
    toolkit::Application::Instance().ProcessMessages();
    const std::vector<std::pair<char, WORD>> others = {{'d', 'A'}, {'d', VK_HOME}};
    EXPECT_EQ(others, events);
    EXPECT_EQ(2, panel.keyMessages);
}

class RecordingDockManager : public toolkit::DockManager {
public:
    struct Call {
        toolkit::Control* control;
        toolkit::Control* dropOn;
        Align align;
        RECT rect;
    };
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
    POINT origin{0, 0};
    ::ClientToScreen(panel.Handle(), &origin);

    struct Case {
        TEdgeBorders dockEdges;
        Align dropAlign;
        POINT clientPoint;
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
        EXPECT_TRUE(::EqualRect(&window, &calls[0].rect));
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
    const RECT around{180, 290, 220, 310};
    EXPECT_TRUE(::EqualRect(&around, &drag.dockRect));
    drag.target = nullptr;
    drag.dockRect = RECT{};
    panel.PositionDockRect(drag);
    EXPECT_TRUE(::EqualRect(&around, &drag.dockRect));
}

}  // namespace
