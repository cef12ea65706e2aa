/*
 * Wraps a real registry and passes every call through, but first checks each write against the
 * rules a test set: refused keys, refused value names, read-only subtrees, one numbered write to
 * refuse, and a write count after which it throws Killed. Keys are matched by root and normalized
 * path. OpenKey records each handle it opens in openedKeys_, so later calls made relative to that
 * handle are placed by their full path. Each counted write, and each write denied as read-only,
 * adds a line to the trace. Reads are neither counted nor traced.
 */
#include "support/FaultyRegistry.h"

#include <algorithm>
#include <cctype>

namespace testsupport {

// Trims backslashes from both ends and lowercases byte by byte, so "\\Software\\Foo\\" and
// "software\\foo" match; inner separators are left as they are.
std::string FaultyRegistry::Normalized(const std::string& path) {
    std::string text = path;
    while (!text.empty() && text.front() == '\\') text.erase(text.begin());
    while (!text.empty() && text.back() == '\\') text.pop_back();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Probes through the real registry, so the check is neither counted as a write nor traced; the
// probe key closes on return.
bool FaultyRegistry::Exists(HKEY parent, const std::string& path) {
    toolkit::UniqueRegKey probe;
    return real_.OpenKey(parent, path, toolkit::KeyAccess::Read, probe) == ERROR_SUCCESS;
}

// A parent found in openedKeys_ is replaced by its root, and its path is put in front: if
// OpenKey(HKCU, "Software\\A") gave handle h, then Located(h, "B") is {HKCU, "software\\a\\b"}.
// Any other parent is taken as a root.
std::pair<HKEY, std::string> FaultyRegistry::Located(HKEY parent, const std::string& path) const {
    auto opened = openedKeys_.find(parent);
    if (opened == openedKeys_.end()) return {parent, Normalized(path)};
    const std::string& above = opened->second.second;
    return {opened->second.first, above.empty() ? Normalized(path) : above + "\\" + Normalized(path)};
}

// Rights are inherited: a key below a read-only one is read-only, however it is reached.
bool FaultyRegistry::ReadOnly(HKEY parent, const std::string& path) const {
    const auto [root, key] = Located(parent, path);
    // An empty entry covers its whole root; otherwise the key must equal the entry or start with
    // it plus a backslash, so "software\\a" covers "software\\a\\b" but not "software\\ab".
    for (const auto& [readOnlyRoot, below] : readOnlyKeys_)
        if (readOnlyRoot == root && (below.empty() || key == below || key.rfind(below + "\\", 0) == 0)) return true;
    return false;
}

bool FaultyRegistry::BeforeWrite(const std::string& what) {
    // Checked before counting: after StopAfterWrites(2), writes 1 and 2 go through, and the third
    // throws with writes_ still 2 and nothing traced. The default -1 never matches, because
    // writes_ starts at 0 and only grows.
    if (writes_ == stopAfter_) throw Killed{};
    // A refused write still counts, and writes_ only grows, so RefuseWrite(3) refuses the third
    // write and no later one.
    const bool refused = ++writes_ == refuseWrite_;
    trace_ += what + (refused ? " refused\n" : "\n");
    return !refused;
}

LSTATUS FaultyRegistry::OpenKey(HKEY parent, const std::string& path, toolkit::KeyAccess access,
                                toolkit::UniqueRegKey& key) {
    // Refused keys fail for every access, reading included, and add neither a count nor a trace
    // line.
    if (refusedKeys_.count(Located(parent, path))) return ERROR_ACCESS_DENIED;
    if (access != toolkit::KeyAccess::Read) {
        if (ReadOnly(parent, path)) {
            trace_ += "denied " + Normalized(path) + "\n";
            return ERROR_ACCESS_DENIED;
        }
        // Existence is probed before the real open so the trace can tell a new key ("create") from
        // an existing key opened for writing ("open").
        const bool creates = access == toolkit::KeyAccess::Create && !Exists(parent, path);
        if (!BeforeWrite((creates ? "create " : "open ") + Normalized(path))) return ERROR_ACCESS_DENIED;
    }
    const LSTATUS status = real_.OpenKey(parent, path, access, key);
    // Records where the new handle points, so the rules can match later calls relative to it by
    // full path.
    if (status == ERROR_SUCCESS) openedKeys_[key.get()] = Located(parent, path);
    return status;
}

LSTATUS FaultyRegistry::QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) {
    return real_.QueryValue(key, name, type, data, size);
}

LSTATUS FaultyRegistry::SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) {
    // A refused value name fails before BeforeWrite runs, so it is neither counted nor traced;
    // names are compared after normalizing, so case does not matter.
    if (refusedValues_.count(Normalized(name)) || !BeforeWrite("set " + Normalized(name))) return ERROR_ACCESS_DENIED;
    return real_.SetValue(key, name, type, data, size);
}

LSTATUS FaultyRegistry::DeleteValue(HKEY key, const std::string& name) {
    if (!BeforeWrite("delete value " + Normalized(name))) return ERROR_ACCESS_DENIED;
    return real_.DeleteValue(key, name);
}

LSTATUS FaultyRegistry::DeleteKey(HKEY parent, const std::string& name) {
    // Deleting a key that does not exist changes nothing, so the real registry answers the call
    // without a count, a trace line or a read-only check.
    if (!Exists(parent, name)) return real_.DeleteKey(parent, name);
    if (ReadOnly(parent, name)) {
        trace_ += "denied " + Normalized(name) + "\n";
        return ERROR_ACCESS_DENIED;
    }
    if (!BeforeWrite("delete key " + Normalized(name))) return ERROR_ACCESS_DENIED;
    return real_.DeleteKey(parent, name);
}

LSTATUS FaultyRegistry::QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName, DWORD* valueCount) {
    return real_.QueryInfoKey(key, subkeyCount, longestSubkeyName, valueCount);
}

LSTATUS FaultyRegistry::EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength) {
    return real_.EnumKey(key, index, name, nameLength);
}

}  // namespace testsupport
