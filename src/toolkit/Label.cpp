/*
 * Shows text in a system static control. The style comes from the word-wrap and ellipsis flags,
 * SetText sizes the control to the text measured in its font, and the reflected colour message
 * paints it in the colours chosen with SetColors. The brush for the background is made on first
 * need and dropped when the colours change.
 */
#include "toolkit/Label.h"

#include "toolkit/Text.h"

namespace toolkit {

Label::Label(Control* parent)
    : Control(parent), textColor_(::GetSysColor(COLOR_BTNTEXT)), backgroundColor_(::GetSysColor(COLOR_BTNFACE)) {}

void Label::GetCreateParams(CreateParams& params) {
    Control::GetCreateParams(params);
    params.className = "STATIC";
    params.systemClass = true;
    // SS_NOPREFIX shows an ampersand as itself rather than as a mnemonic underline.
    params.style |= SS_NOPREFIX | (wordWrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP) | (endEllipsis_ ? SS_ENDELLIPSIS : 0);
}

void Label::SetText(const std::string& text) {
    SetCaption(text);
    AutoSize();
    // Assistive tools hear of the new text: Wine's default window procedure does not tell them.
    if (HandleAllocated()) ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_WINDOW, CHILDID_SELF);
}

void Label::AutoSize() {
    if (wordWrap_) return;
    HDC dc = ::GetDC(nullptr);
    // The screen's DC measures the text in the control's font, so no window is needed; the old
    // font is put back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, Font());
    SIZE size{};
    std::wstring text = WideText(Caption());
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    SetPixelBounds(Left(), Top(), endEllipsis_ ? Width() : size.cx, size.cy);
}

void Label::SetColors(COLORREF text, COLORREF background) {
    textColor_ = text;
    backgroundColor_ = background;
    // The brush still has the old background colour; the next colour message makes a new one.
    backgroundBrush_.reset();
    if (HandleAllocated()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT Label::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == CN_BASE + WM_CTLCOLORSTATIC) {
        if (!backgroundBrush_) backgroundBrush_.reset(::CreateSolidBrush(backgroundColor_));
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, textColor_);
        ::SetBkColor(dc, backgroundColor_);
        // The returned brush paints the background; it is kept in backgroundBrush_, so it outlives
        // this call.
        return reinterpret_cast<LRESULT>(backgroundBrush_.get());
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace toolkit
