// What the window says when a run is over: that it completed, how many of its
// passcards were converted and, for those that were not, which and why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct NotConverted {
    std::string title;   // as the list shows it, folders first ("Work\Intranet")
    std::string reason;  // "its page never arrived"
};

// "Convertion process completed!", then "<converted> of <total> passcards
// converted." and, when some were not, one line for each of the first ten
// ("<title>: <reason>") and "and <N> more" for the rest.
std::string CompletionSummary(std::size_t total, const std::vector<NotConverted>& notConverted);

}  // namespace app
