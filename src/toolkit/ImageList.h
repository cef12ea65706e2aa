// An image list owned by one holder, which others may refer to: each of them is
// told when the list is destroyed, so that no reference outlives it.
#pragma once

#include "toolkit/Handles.h"

#include <commctrl.h>

#include <functional>
#include <utility>
#include <vector>

namespace toolkit {

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { ::ImageList_Destroy(h); }
};
using UniqueImageList = UniqueHandle<ImageListTraits>;

class ImageList {
public:
    // An empty list of width by height images with a mask.
    ImageList(int width, int height);
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    HIMAGELIST Handle() const { return images_.get(); }

    // Calls destroyed when this list is destroyed, until the watcher removes itself.
    void FreeNotification(const void* watcher, std::function<void()> destroyed);
    void RemoveFreeNotification(const void* watcher);

private:
    UniqueImageList images_;
    std::vector<std::pair<const void*, std::function<void()>>> watchers_;
};

}  // namespace toolkit
