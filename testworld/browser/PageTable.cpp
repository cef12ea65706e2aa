/*
 * Turns a page address into what the page shows. FileOf looks the address up in the table file,
 * line by line. LoadPage reads the named page file and picks out frames, form fields and a
 * new-window request with regular expressions.
 */
#include "PageTable.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace standin {

namespace {
const std::string kFolder = "C:\\CardbridgeWorld\\pages\\";

std::wstring Wide(const std::string& text) {
    // Each byte becomes one wide character, so only ASCII text comes through as it was.
    return std::wstring(text.begin(), text.end());
}

std::string FileOf(const std::wstring& address) {
    std::ifstream table(kFolder + "pages.txt");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string entry, file;
        // Lines with fewer than two words are skipped. The comparison is exact and case-sensitive,
        // and the first matching line wins.
        if (fields >> entry >> file && Wide(entry) == address) return file;
    }
    return {};
}
}  // namespace

Page LoadPage(const std::wstring& address) {
    Page page;
    // rfind from position 0 only tests whether the address starts with "about:".
    if (address.rfind(L"about:", 0) == 0) return page;
    std::string file = FileOf(address);
    if (file.empty()) return page;
    std::ifstream input(kFolder + file);
    std::stringstream content;
    content << input.rdbuf();
    std::string html = content.str();
    static const std::regex frame(R"re(<i?frame\s+src="([^"]*)")re", std::regex::icase);
    static const std::regex input_(R"re(<input\s+name="([^"]*)"(?:\s+value="([^"]*)")?)re", std::regex::icase);
    static const std::regex window(R"re(<meta\s+name="new-window"\s+content="([^"]*)")re", std::regex::icase);
    for (std::sregex_iterator it(html.begin(), html.end(), frame), end; it != end; ++it)
        page.frames.push_back(Wide((*it)[1]));
    for (std::sregex_iterator it(html.begin(), html.end(), input_), end; it != end; ++it)
        page.fields.emplace_back(Wide((*it)[1]), Wide((*it)[2]));
    std::smatch match;
    // Only the first new-window meta tag counts.
    if (std::regex_search(html, match, window)) page.newWindow = Wide(match[1]);
    return page;
}

}  // namespace standin
