/*
 * Wraps a common-controls image list handle and keeps one callback per watcher key, to run when
 * the list is destroyed. Registering a key again replaces its callback, and removing a key drops
 * it.
 */
#include "toolkit/ImageList.h"

#include "toolkit/Error.h"

namespace toolkit {

ImageList::ImageList(int width, int height) : images_(::ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 0, 4)) {
    if (!images_) throw Error(SystemErrorText(::GetLastError()));
}

ImageList::~ImageList() {
    // A watcher may remove itself while it is told.
    auto watchers = std::move(watchers_);
    for (auto& [watcher, destroyed] : watchers) destroyed();
}

void ImageList::FreeNotification(const void* watcher, std::function<void()> destroyed) {
    // Removing first keeps at most one entry per watcher, so the destructor calls each watcher
    // once.
    RemoveFreeNotification(watcher);
    watchers_.emplace_back(watcher, std::move(destroyed));
}

void ImageList::RemoveFreeNotification(const void* watcher) {
    std::erase_if(watchers_, [watcher](const auto& entry) { return entry.first == watcher; });
}

}  // namespace toolkit
