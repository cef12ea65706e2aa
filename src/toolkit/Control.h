// The windowed control every window of the program is built from: its place in
// a parent, its alignment, its native window (created on demand, rebuilt when
// asked) and the dispatch of its messages to a member handler.
#pragma once

#include "toolkit/Handles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

class DockManager;
struct DragDockObject;

// Limits of a control's size; 0 leaves that side of the range open.
struct SizeConstraints {
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// Notifications that a parent hands back to the child control they are about
// ("reflected" messages), numbered this far above the original message.
constexpr UINT CN_BASE = 0xBC00;

class Control {
public:
    explicit Control(Control* parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }

    // The native window, created with its parents when first asked for.
    HWND Handle();
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    // Destroys the native window and creates it again from the control's state.
    void RecreateWnd();

    // The layout gives lengths (bounds, constraints, font heights) in pixels at
    // 96 DPI; a control holds them in pixels at its own DPI, taken from its parent,
    // and Left(), Width() and the rest answer in those.
    int Dpi() const { return dpi_; }
    // A length of the 96-DPI layout in this control's pixels.
    int Scaled(int length) const;
    // Lays this control and everything in it out for another DPI: their bounds,
    // fonts and pictures, then their alignment.
    void ChangeDpi(int dpi);

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }
    RECT BoundsRect() const { return bounds_; }
    // In the 96-DPI layout. A new size is offered to OnCanResize, then kept within the constraints.
    void SetBounds(int left, int top, int width, int height);
    // The same in this control's own pixels.
    void SetPixelBounds(int left, int top, int width, int height);

    // In the 96-DPI layout; enforced on every change of size, by SetBounds or straight on the window.
    const SizeConstraints& Constraints() const { return constraints_; }
    void SetConstraints(const SizeConstraints& constraints);

    // May change the offered size, or refuse it by clearing resize.
    std::function<void(Control& sender, int& newWidth, int& newHeight, bool& resize)> OnCanResize;
    // May change, for this one change of size, the limits it is kept within.
    std::function<void(Control& sender, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)>
        OnConstrainedResize;
    // After the size has changed.
    std::function<void(Control& sender)> OnResize;

    Align GetAlign() const { return align_; }
    void SetAlign(Align align);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // The font: the control's own when set, else its parent's.
    HFONT Font() const;
    // height as CreateFont takes it, in the 96-DPI layout.
    void SetFont(const char* face, int height, bool bold);

    // Client rectangle in the control's own coordinates.
    RECT ClientRect();
    // Lays out the aligned children inside AlignRect().
    void AlignControls();

    // Docking: whether controls docked here are arranged by a dock manager, and that manager.
    bool UseDockManager() const { return useDockManager_; }
    void SetUseDockManager(bool use) { useDockManager_ = use; }
    DockManager* GetDockManager() const { return dockManager_.get(); }
    void SetDockManager(std::unique_ptr<DockManager> manager);
    // Sets drag.dockRect while drag.control is dragged over this control for docking:
    // the dragged control's own size centred on the drag position.
    virtual void PositionDockRect(DragDockObject& drag);

    // The control object of one of our windows, or null for any other window.
    static Control* FromHandle(HWND hwnd);

protected:
    struct CreateParams {
        std::string className;
        bool systemClass = false;  // a control class of the system, subclassed after creation
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        DWORD exStyle = 0;
        UINT classStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        HBRUSH background = nullptr;
        HICON icon = nullptr;
    };
    virtual void GetCreateParams(CreateParams& params);
    // Runs after the window exists and before its children are created.
    virtual void CreateWnd() {}
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    // The rectangle in which the children are aligned: the client rectangle.
    virtual RECT AlignRect();
    // Called when the control's own bounds changed.
    virtual void Resized() {}
    // Asks the parent to lay out its aligned children again.
    virtual void RequestAlign();
    // The control has its new DPI, bounds and font; its children do not yet.
    virtual void DpiChanged() {}

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateHandle();
    void ApplyBounds();
    bool CheckNewSize(int& width, int& height);
    // Rescales bounds and font from the old DPI, with alignment held off until AlignTree.
    void ScaleTree(int dpi);
    void AlignTree();
    void ConstrainWindowPos(WINDOWPOS& position);
    void BoundsChangedByWindow(const WINDOWPOS& position);
    // Gives the font to the window and to the children's windows that inherit it.
    void HandOverFont();
    Control* ChildOf(HWND hwnd) const;

    Control* parent_;
    std::vector<Control*> children_;
    HWND hwnd_ = nullptr;
    WNDPROC previousProc_ = nullptr;
    int dpi_;
    RECT bounds_{0, 0, 0, 0};
    SizeConstraints constraints_;
    Align align_ = Align::None;
    bool visible_ = true;
    bool enabled_ = true;
    bool aligning_ = false;
    bool useDockManager_ = false;
    std::unique_ptr<DockManager> dockManager_;
    std::string caption_;
    UniqueGdiObject font_;
    std::string fontFace_;
    int fontHeight_ = 0;
    bool fontBold_ = false;
};

// The client rectangle of a window in the coordinates of the whole window.
RECT ClientRectInWindow(HWND hwnd);

}  // namespace toolkit
