/*
 * Turns a registry subtree into text, one line per key and per value, and compares two such texts
 * as multisets of lines. RegistryTreeText walks the tree depth first. For each key it writes a
 * bracketed key line, then that key's values indented by two spaces, then its subkeys. Entries
 * relies on that layout to tie each value line to its key. Missing then counts the lines of one
 * text against the other, so a changed value shows as one removed line and one added line.
 */
#include "support/RegistrySnapshot.h"

#include "toolkit/Handles.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace testsupport {

namespace {

std::string DataText(DWORD type, const std::string& data) {
    std::string text = "type " + std::to_string(type) + ":";
    for (unsigned char c : data) {
        // Printable ASCII is kept, but the backslash is escaped as well, so a literal "\\x41" in
        // the data cannot be read as an escaped byte; a REG_SZ "A" read through the A entry point
        // gives "type 1:A\\x00".
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text.push_back(static_cast<char>(c));
        } else {
            // Room for "\\xFF" and its terminator.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

void AppendTree(HKEY key, const std::string& path, REGSAM view, std::string& text) {
    text += "[" + path + "]\n";
    // Counts and the longest name and data lengths are read once to size the buffers, and each
    // buffer gets one more byte for the terminating zero; if the query fails, the counts stay 0
    // and the key lists only its heading.
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestValue = 0, longestData = 0;
    ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestValue,
                       &longestData, nullptr, nullptr);
    for (DWORD index = 0; index < values; ++index) {
        std::string name(longestValue + 1, '\0');
        std::string data(longestData + 1, '\0');
        DWORD nameLength = longestValue + 1, type = 0, size = longestData + 1;
        // An entry that cannot be read is skipped instead of ending the walk.
        if (::RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                            &size) != ERROR_SUCCESS)
            continue;
        text += "  \"" + name.substr(0, nameLength) + "\" = " + DataText(type, data.substr(0, size)) + "\n";
    }
    for (DWORD index = 0; index < subkeys; ++index) {
        std::string name(longestSubkey + 1, '\0');
        DWORD length = longestSubkey + 1;
        if (::RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        name.resize(length);
        toolkit::UniqueRegKey child;
        // Subkeys are opened in the same view, so the whole walk stays in one registry view; a
        // subkey that cannot be opened is left out along with its subtree.
        if (::RegOpenKeyExA(key, name.c_str(), 0, KEY_READ | view, child.put()) == ERROR_SUCCESS)
            AppendTree(child.get(), path + "\\" + name, view, text);
    }
}

// Each line of the text, made to mean the same wherever it stands: a key with
// the heading above it (a registry view's), a value with its key.
std::vector<std::string> Entries(const std::string& text) {
    std::vector<std::string> entries;
    std::istringstream lines(text);
    std::string heading;
    std::string key;
    for (std::string line; std::getline(lines, line);) {
        // A value line, known by its two-space indent, is joined to the last key line; a key line,
        // either bracketed or ending in "(missing)", is joined to the last heading; any other line
        // becomes the heading, with a space after it. For "64-bit\n[A]\n  \"x\" = type 4:..." the
        // entries are "64-bit [A]" and "64-bit [A]  \"x\" = type 4:...".
        if (line.rfind("  ", 0) == 0) {
            entries.push_back(key + line);
        } else if (line.rfind("[", 0) == 0 || line.ends_with("(missing)")) {
            key = heading + line;
            entries.push_back(key);
        } else {
            heading = line + " ";
        }
    }
    return entries;
}

// The entries of from that to lacks, each as often as from has it more, in from's order.
std::string Missing(const std::vector<std::string>& from, const std::vector<std::string>& to, const char* mark) {
    // Counts how often each entry occurs in to, and each matching entry of from uses up one count:
    // comparing {a, a, b} against {a} marks the second a and b.
    std::map<std::string, int> unmatched;
    for (const std::string& entry : to) ++unmatched[entry];
    std::string text;
    for (const std::string& entry : from) {
        auto found = unmatched.find(entry);
        if (found != unmatched.end() && found->second > 0)
            --found->second;
        else
            text += mark + entry + "\n";
    }
    return text;
}

}  // namespace

std::string RegistryChanges(const std::string& before, const std::string& after) {
    const std::vector<std::string> was = Entries(before);
    const std::vector<std::string> is = Entries(after);
    // Removals come first, then additions, each in the order of its own text.
    return Missing(was, is, "- ") + Missing(is, was, "+ ");
}

std::string RegistryTreeText(HKEY root, const std::string& path, REGSAM view) {
    toolkit::UniqueRegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, key.put()) != ERROR_SUCCESS)
        return path + " (missing)\n";
    std::string text;
    AppendTree(key.get(), path, view, text);
    return text;
}

}  // namespace testsupport
