// The test world's page table: what a page address shows (see StandInBrowser.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

struct Page {
    std::vector<std::wstring> frames;
    std::vector<std::pair<std::wstring, std::wstring>> fields;
    std::wstring newWindow;
};

// The page at address; an empty page for "about:" and unknown addresses.
Page LoadPage(const std::wstring& address);

}  // namespace standin
