/*
 * Control is the base of the windowed controls: it holds bounds, caption, font, visibility and a
 * list of children, and makes its window on demand when Handle() is first called, parent first and
 * children after. Messages reach WindowProc, which finds the Control through GWLP_USERDATA and
 * runs HandleMessage inside Dispatch; notifications about a child are sent on to that child as
 * CN_BASE + message. Sizes set by SetBounds and sizes given straight to the window both pass
 * CheckNewSize. AlignControls lays out children by their Align, and a DPI change rescales the
 * whole tree before realigning it.
 */
#include "toolkit/Control.h"

#include "toolkit/Application.h"
#include "toolkit/DockManager.h"
#include "toolkit/Dpi.h"
#include "toolkit/Error.h"
#include "toolkit/ScopedValue.h"
#include "toolkit/Text.h"
#include "toolkit/WindowClass.h"

#include <algorithm>
#include <stdexcept>

namespace toolkit {

// A child starts at its parent's DPI, a top-level control at kLayoutDpi; each control enters its
// parent's children_ here and leaves it in the destructor.
Control::Control(Control* parent) : parent_(parent), dpi_(parent ? parent->dpi_ : kLayoutDpi) {
    if (parent_) parent_->children_.push_back(this);
}

Control::~Control() {
    if (hwnd_) ::DestroyWindow(hwnd_);
    if (parent_) std::erase(parent_->children_, this);
}

// Any call can therefore create this window and, through CreateHandle, its parents' windows.
HWND Control::Handle() {
    if (!hwnd_) CreateHandle();
    return hwnd_;
}

void Control::GetCreateParams(CreateParams& params) {
    params.className = "TWinControl";
    params.background = ::GetSysColorBrush(COLOR_BTNFACE);
}

void Control::CreateHandle() {
    // Making the parent's window makes all its children's windows, this one included, which the
    // next line checks.
    HWND parentWindow = parent_ ? parent_->Handle() : nullptr;
    if (hwnd_) return;  // creating the parent has created its children, this one included
    // A top-level window is laid out for the display before it shows.
    if (!parent_) ChangeDpi(SystemDpi());
    CreateParams params;
    GetCreateParams(params);
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // Our own classes get WindowProc as class procedure; system classes keep their own and are
    // subclassed after creation.
    if (!params.systemClass) {
        WNDCLASSEXA windowClass{};
        windowClass.style = params.classStyle;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = params.background;
        windowClass.hIcon = params.icon;
        windowClass.lpszClassName = params.className.c_str();
        EnsureWindowClass(windowClass);
    }
    // The window is created with the visibility and enabled state set before it existed.
    DWORD style = params.style | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
    HWND hwnd = ::CreateWindowExW(params.exStyle, WideText(params.className).c_str(), WideText(caption_).c_str(), style,
                                  bounds_.left, bounds_.top, Width(), Height(), parentWindow, nullptr, instance, this);
    if (!hwnd) throw Error(SystemErrorText(::GetLastError()));
    if (params.systemClass) {
        hwnd_ = hwnd;
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Subclassed through W, the system control stays a Unicode window: its texts
        // pass through this procedure without a trip through the ANSI code page.
        previousProc_ =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc)));
    }
    ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    // Derived controls finish their window here, after its font is set; CheckListBox, for example,
    // sets its row height and hands over its items.
    CreateWnd();
    for (Control* child : children_) child->Handle();
    // Alignment runs once all children have windows, since AlignControls does nothing without one.
    AlignControls();
    // Per-monitor aware, a window may have come up on a monitor of another scale.
    if (!parent_) ChangeDpi(WindowDpi(hwnd_));
}

void Control::RecreateWnd() {
    if (!hwnd_) return;
    ::DestroyWindow(hwnd_);
    // Destroying the window runs WM_NCDESTROY for it and its children, which clears their hwnd_,
    // so CreateHandle rebuilds the whole subtree.
    CreateHandle();
}

LRESULT CALLBACK Control::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Control* self = nullptr;
    if (message == WM_NCCREATE) {
        // WM_NCCREATE is where our own classes first see the pointer passed to CreateWindowExW.
        self = static_cast<Control*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Control*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    // Messages with no attached Control, such as those before WM_NCCREATE, get default handling.
    if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    LRESULT result = self->Dispatch(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        if (self->previousProc_)
            ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->previousProc_));
        self->previousProc_ = nullptr;
        self->hwnd_ = nullptr;
    }
    return result;
}

LRESULT Control::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // An error never leaves a window procedure: the application shows it and goes on.
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        Application::Instance().HandleException(error);
        return 0;
    }
}

Control* Control::ChildOf(HWND hwnd) const {
    // Only direct children are searched.
    for (Control* child : children_)
        if (child->hwnd_ == hwnd) return child;
    return nullptr;
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND about = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // These messages come to the parent with the child's window in lParam (or in NMHDR or
        // DRAWITEMSTRUCT), and are passed to that child's Control.
        about = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        about = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        about = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_SIZE:
        // Children are realigned before the Resized hook and OnResize run.
        AlignControls();
        Resized();
        if (OnResize) OnResize(*this);
        break;
    case WM_WINDOWPOSCHANGING:
        ConstrainWindowPos(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        BoundsChangedByWindow(*reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    default:
        break;
    }
    if (about) {
        // A window that is not one of our children gets the default handling below.
        if (Control* child = ChildOf(about)) return child->Dispatch(CN_BASE + message, wParam, lParam);
    }
    return DefaultHandler(message, wParam, lParam);
}

LRESULT Control::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    // Example: an unhandled CN_BASE + WM_COMMAND returns 0, while an unhandled CN_BASE +
    // WM_CTLCOLORLISTBOX gets the default colour from DefWindowProcA.
    if (message >= CN_BASE && message < CN_BASE + 0x400) {
        // A reflected notification nobody handled: colours get the system's default,
        // everything else (keys included) goes on its ordinary way.
        UINT original = message - CN_BASE;
        if (original >= WM_CTLCOLORMSGBOX && original <= WM_CTLCOLORSTATIC)
            return ::DefWindowProcA(hwnd_, original, wParam, lParam);
        return 0;
    }
    // A subclassed system control hands on to its original procedure, called through W to match
    // the subclassing.
    if (previousProc_) return ::CallWindowProcW(previousProc_, hwnd_, message, wParam, lParam);
    return ::DefWindowProcA(hwnd_, message, wParam, lParam);
}

namespace {

// A maximum of 0 or less means no upper limit, and the minimum wins over the maximum: 500 with
// 100..300 gives 300, with a maximum of 0 gives 500, with 400..300 gives 400.
int Constrained(int length, int minimum, int maximum) {
    if (maximum > 0) length = std::min(length, maximum);
    return std::max(length, minimum);
}

}  // namespace

int Control::Scaled(int length) const { return ScaleLength(length, dpi_); }

void Control::SetBounds(int left, int top, int width, int height) {
    // Left, top, width and height are layout lengths, scaled to pixels at this control's DPI.
    SetPixelBounds(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

void Control::SetPixelBounds(int left, int top, int width, int height) {
    // Negative sizes become 0; CheckNewSize is asked only when the size changes, and a refusal
    // keeps the old size while the new position still applies.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if ((width != Width() || height != Height()) && !CheckNewSize(width, height)) {
        width = Width();
        height = Height();
    }
    RECT bounds{left, top, left + width, top + height};
    // Unchanged bounds skip SetWindowPos and realignment.
    if (::EqualRect(&bounds, &bounds_)) return;
    bounds_ = bounds;
    ApplyBounds();
    // An aligned control asks its parent to realign, which may set other bounds.
    if (align_ != Align::None) RequestAlign();
}

void Control::SetConstraints(const SizeConstraints& constraints) {
    constraints_ = constraints;
    // The present size is pushed back through the constraints, and SetPixelBounds asks
    // CheckNewSize again when it changes.
    SetPixelBounds(Left(), Top(), Constrained(Width(), Scaled(constraints.minWidth), Scaled(constraints.maxWidth)),
                   Constrained(Height(), Scaled(constraints.minHeight), Scaled(constraints.maxHeight)));
}

// False when OnCanResize refuses the size; otherwise width and height become
// the size to take.
bool Control::CheckNewSize(int& width, int& height) {
    bool resize = true;
    // OnCanResize may refuse or change the proposed size; the limits are then scaled,
    // OnConstrainedResize may change them, and the size is clamped last.
    if (OnCanResize) OnCanResize(*this, width, height, resize);
    if (!resize) return false;
    SizeConstraints limits{Scaled(constraints_.minWidth), Scaled(constraints_.minHeight),
                           Scaled(constraints_.maxWidth), Scaled(constraints_.maxHeight)};
    if (OnConstrainedResize)
        OnConstrainedResize(*this, limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
    width = Constrained(width, limits.minWidth, limits.maxWidth);
    height = Constrained(height, limits.minHeight, limits.maxHeight);
    return true;
}

// A size given straight to the window (not through SetBounds) is checked here.
void Control::ConstrainWindowPos(WINDOWPOS& position) {
    // Moves alone and unchanged sizes are not checked.
    if ((position.flags & SWP_NOSIZE) || (position.cx == Width() && position.cy == Height())) return;
    int width = position.cx;
    int height = position.cy;
    if (!CheckNewSize(width, height)) {
        // A refused size keeps the window's present size while the move goes through.
        position.flags |= SWP_NOSIZE;
        return;
    }
    position.cx = width;
    position.cy = height;
}

void Control::ApplyBounds() {
    // Without a window, bounds_ waits for CreateHandle, which creates the window there.
    if (hwnd_)
        ::SetWindowPos(hwnd_, nullptr, bounds_.left, bounds_.top, Width(), Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

// A window moved or sized by the system or the user (a sizing frame) keeps its
// bounds here, so that alignment and a rebuilt window start from where it is.
void Control::BoundsChangedByWindow(const WINDOWPOS& position) {
    // A minimized window's position is not kept, so bounds_ holds the restored place.
    if (::IsIconic(hwnd_)) return;
    RECT bounds = bounds_;
    if (!(position.flags & SWP_NOMOVE)) ::OffsetRect(&bounds, position.x - bounds.left, position.y - bounds.top);
    if (!(position.flags & SWP_NOSIZE)) {
        bounds.right = bounds.left + position.cx;
        bounds.bottom = bounds.top + position.cy;
    }
    if (::EqualRect(&bounds, &bounds_)) return;
    bounds_ = bounds;
    if (align_ != Align::None) RequestAlign();
}

void Control::RequestAlign() {
    // A top-level control has no parent to realign it.
    if (parent_) parent_->AlignControls();
}

void Control::SetAlign(Align align) {
    if (align_ == align) return;
    align_ = align;
    RequestAlign();
}

void Control::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // SW_SHOWNA shows the window without activating it.
    if (hwnd_) ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    if (align_ != Align::None) RequestAlign();
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (hwnd_) ::EnableWindow(hwnd_, enabled);
}

void Control::SetCaption(const std::string& caption) {
    caption_ = caption;
    // Without a window the caption waits for CreateHandle.
    if (hwnd_) ::SetWindowTextW(hwnd_, WideText(caption_).c_str());
}

HFONT Control::Font() const {
    // A control without its own font uses its parent's, and the root falls back to the stock GUI
    // font.
    if (font_) return static_cast<HFONT>(font_.get());
    if (parent_) return parent_->Font();
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

void Control::SetFont(const char* face, int height, bool bold) {
    fontFace_ = face;
    fontHeight_ = height;
    fontBold_ = bold;
    // The old font is freed only when no window holds it any more.
    UniqueGdiObject old = std::move(font_);
    // The height is scaled at the present DPI, which is why ScaleTree calls SetFont again.
    font_.reset(::CreateFontW(Scaled(height), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                              WideText(face).c_str()));
    HandOverFont();
}

void Control::HandOverFont() {
    if (hwnd_) ::SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
    // Children with their own font keep it, and so do their descendants; the others take the new
    // inherited font down the tree.
    for (Control* child : children_)
        if (!child->font_) child->HandOverFont();
}

RECT Control::ClientRect() {
    RECT rect{0, 0, Width(), Height()};
    if (hwnd_) ::GetClientRect(hwnd_, &rect);
    return rect;
}

RECT Control::AlignRect() { return ClientRect(); }

void Control::AlignControls() {
    // The guard stops reentry: placing a child calls RequestAlign on this control, which returns
    // here at once.
    if (aligning_ || !hwnd_) return;
    ScopedValue<bool> holdStill(aligning_, true);
    RECT rect = AlignRect();
    auto place = [&](Align align) {
        std::vector<Control*> aligned;
        // Hidden children take no space; each call of place handles one kind of alignment.
        for (Control* child : children_)
            if (child->visible_ && child->align_ == align) aligned.push_back(child);
        // Top and left ones stack from their side inwards in the order of their
        // positions, bottom and right ones likewise from theirs.
        std::stable_sort(aligned.begin(), aligned.end(), [align](const Control* a, const Control* b) {
            switch (align) {
            case Align::Top: return a->bounds_.top < b->bounds_.top;
            case Align::Bottom: return a->bounds_.bottom > b->bounds_.bottom;
            case Align::Left: return a->bounds_.left < b->bounds_.left;
            case Align::Right: return a->bounds_.right > b->bounds_.right;
            default: return false;
            }
        });
        for (Control* child : aligned) {
            // rect shrinks as each child takes a strip. Example: in a 400 x 300 client area, a top
            // child 30 high gets 0..30 and rect.top becomes 30, a bottom child 20 high gets
            // 280..300 and rect.bottom becomes 280, and a client child gets 400 x 250 from (0,
            // 30).
            int width = rect.right - rect.left;
            int height = rect.bottom - rect.top;
            switch (align) {
            case Align::Top:
                child->SetPixelBounds(rect.left, rect.top, width, child->Height());
                rect.top += child->Height();
                break;
            case Align::Bottom:
                child->SetPixelBounds(rect.left, rect.bottom - child->Height(), width, child->Height());
                rect.bottom -= child->Height();
                break;
            case Align::Left:
                child->SetPixelBounds(rect.left, rect.top, child->Width(), height);
                rect.left += child->Width();
                break;
            case Align::Right:
                child->SetPixelBounds(rect.right - child->Width(), rect.top, child->Width(), height);
                rect.right -= child->Width();
                break;
            default:
                // Every client-aligned child fills the same remaining rectangle.
                child->SetPixelBounds(rect.left, rect.top, width, height);
                break;
            }
        }
    };
    for (Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) place(align);
}

void Control::ChangeDpi(int dpi) {
    if (dpi == dpi_) return;
    ScaleTree(dpi);
    AlignTree();
}

void Control::ScaleTree(int dpi) {
    // Every pixel length goes from the old DPI to the new by the same rule, so
    // going up and back down again gives the lengths back exactly.
    const int old = dpi_;
    auto rescale = [&](LONG length) { return RescaleLength(length, dpi, old); };
    // Holding aligning_ makes the WM_SIZE that ApplyBounds may cause skip layout; AlignTree lays
    // everything out afterwards.
    ScopedValue<bool> holdStill(aligning_, true);
    dpi_ = dpi;
    // A top-level window keeps its place on the screen; its own DpiChanged places it.
    RECT bounds = bounds_;
    if (parent_) {
        bounds.left = rescale(bounds_.left);
        bounds.top = rescale(bounds_.top);
    }
    bounds.right = bounds.left + rescale(Width());
    bounds.bottom = bounds.top + rescale(Height());
    bounds_ = bounds;
    ApplyBounds();
    // Only a font of its own is rebuilt; inherited fonts follow from their owner.
    if (font_) SetFont(fontFace_.c_str(), fontHeight_, fontBold_);
    DpiChanged();
    // Children are scaled after their parent, each at the same new DPI.
    for (Control* child : children_) child->ScaleTree(dpi);
}

void Control::AlignTree() {
    // A parent places its children before they lay out their own.
    AlignControls();
    for (Control* child : children_) child->AlignTree();
}

void Control::SetDockManager(std::unique_ptr<DockManager> manager) { dockManager_ = std::move(manager); }

void Control::PositionDockRect(DragDockObject& drag) {
    // Example: a 100 x 40 control dragged at (300, 200) gets the rectangle (250, 180, 350, 220);
    // with no control the rectangle is empty at the drag point.
    int width = drag.control ? drag.control->Width() : 0;
    int height = drag.control ? drag.control->Height() : 0;
    int left = drag.dragPos.x - width / 2;
    int top = drag.dragPos.y - height / 2;
    drag.dockRect = RECT{left, top, left + width, top + height};
}

Control* Control::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    // Windows of other processes never map to a Control.
    if (process != ::GetCurrentProcessId()) return nullptr;
    // A window of ours that someone subclassed still has our class procedure.
    // Asked in the window's own character set, the procedure comes back as set
    // (the other one answers with a conversion thunk): system controls are
    // subclassed through W, our own classes are ANSI.
    const bool unicode = ::IsWindowUnicode(hwnd);
    auto ours = reinterpret_cast<LONG_PTR>(WindowProc);
    LONG_PTR windowProc = unicode ? ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) : ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    ULONG_PTR classProc = unicode ? ::GetClassLongPtrW(hwnd, GCLP_WNDPROC) : ::GetClassLongPtrA(hwnd, GCLP_WNDPROC);
    if (windowProc != ours && static_cast<LONG_PTR>(classProc) != ours) return nullptr;
    // GWLP_USERDATA holds the Control pointer set at creation, and 0 after WM_NCDESTROY, which
    // gives nullptr.
    return reinterpret_cast<Control*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

RECT ClientRectInWindow(HWND hwnd) {
    RECT window, client;
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    // Example: with the window at (100, 100) on screen and its client origin at (108, 131), the
    // client rectangle starts at (8, 31).
    return client;
}

}  // namespace toolkit
