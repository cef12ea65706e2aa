// A picture owned by its holder: empty, a bitmap or an icon, drawn at its own size.
// Every change of its graphic raises OnChange.
#pragma once

#include "toolkit/Handles.h"
#include "toolkit/Persistent.h"

#include <functional>

namespace toolkit {

class Picture : public Persistent {
public:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    std::function<void()> OnChange;

    // Take ownership of the graphic; the previous one is freed.
    void SetBitmap(UniqueGdiObject bitmap);
    void SetIcon(UniqueIcon icon);
    // Copies another picture's graphic (a copy of its own, not a reference).
    void Assign(const Persistent& source) override;
    const char* ClassName() const override { return "TPicture"; }

    bool Empty() const { return !bitmap_ && !icon_; }
    bool IsIcon() const { return static_cast<bool>(icon_); }
    int Width() const { return size_.cx; }
    int Height() const { return size_.cy; }
    // The colours of a bitmap with a colour table; null for any other graphic.
    HPALETTE Palette() const { return static_cast<HPALETTE>(palette_.get()); }
    // Draws the graphic with its top-left corner at (x, y); an icon keeps its transparent parts.
    void Draw(HDC dc, int x, int y) const;

private:
    void Changed();

    UniqueGdiObject bitmap_;
    UniqueIcon icon_;
    UniqueGdiObject palette_;
    SIZE size_{0, 0};
};

}  // namespace toolkit
