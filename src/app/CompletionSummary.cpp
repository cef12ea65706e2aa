/*
 * Builds the message shown when a run ends: a count line, then up to ten passcards that were not
 * converted, each with its reason, and a count of the rest.
 */
#include "app/CompletionSummary.h"

#include <algorithm>

namespace app {

namespace {
// A message box taller than the screen hides its own button.
constexpr std::size_t kNamedAtMost = 10;
}  // namespace

std::string CompletionSummary(std::size_t total, const std::vector<NotConverted>& notConverted) {
    // total must be at least notConverted.size(), since the subtraction is unsigned.
    std::string text = "Convertion process completed!\r\n" + std::to_string(total - notConverted.size()) + " of " +
                       std::to_string(total) + (total == 1 ? " passcard" : " passcards") + " converted.";
    if (notConverted.empty()) return text;
    text += "\r\nNot converted:";
    std::size_t named = std::min(notConverted.size(), kNamedAtMost);
    for (std::size_t at = 0; at < named; ++at) text += "\r\n" + notConverted[at].title + ": " + notConverted[at].reason;
    // With 13 not converted, ten are named and "and 3 more" follows.
    if (notConverted.size() > named) text += "\r\nand " + std::to_string(notConverted.size() - named) + " more";
    return text;
}

}  // namespace app
