// A registry for tests: passes every call to the real one, except the keys and
// writes a test makes it refuse (Wine does not enforce access rights), and it can
// stop an operation after a given number of writes, as a killed process would.
// A write is any call that changes or may change the registry: a key opened for
// more than reading, a value set or deleted, a key created or deleted.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "toolkit/Registry.h"

namespace testsupport {

// Thrown where a killed process would have stopped.
struct Killed {};

class FaultyRegistry final : public toolkit::Registry {
public:
    explicit FaultyRegistry(toolkit::Registry& real = toolkit::Registry::System()) : real_(real) {}

    // Keys at root\path and below it open for reading only, as the machine's
    // keys do for a standard user: every write there is refused. The path is
    // spelled as the program spells it.
    void RefuseWritesUnder(HKEY root, const std::string& path = "") {
        readOnlyKeys_.insert({root, Normalized(path)});
    }
    // The key root\path fails as access denied, however its path is spelled.
    void RefuseKey(HKEY root, const std::string& path) { refusedKeys_.insert({root, Normalized(path)}); }
    // Every write of a value with this name fails.
    void RefuseWritesOf(const std::string& valueName) { refusedValues_.insert(Normalized(valueName)); }
    // The write after the first count ones throws Killed.
    void StopAfterWrites(int count) { stopAfter_ = count; }
    // The write numbered number (from 1) fails as access denied, once.
    void RefuseWrite(int number) { refuseWrite_ = number; }
    int Writes() const { return writes_; }
    // Every call that changed or tried to change the registry, one line each:
    // two runs with the same trace took the same path.
    const std::string& Trace() const { return trace_; }

    LSTATUS OpenKey(HKEY parent, const std::string& path, toolkit::KeyAccess access,
                    toolkit::UniqueRegKey& key) override;
    LSTATUS QueryValue(HKEY key, const std::string& name, DWORD* type, BYTE* data, DWORD* size) override;
    LSTATUS SetValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size) override;
    LSTATUS DeleteValue(HKEY key, const std::string& name) override;
    LSTATUS DeleteKey(HKEY parent, const std::string& name) override;
    LSTATUS QueryInfoKey(HKEY key, DWORD* subkeyCount, DWORD* longestSubkeyName, DWORD* valueCount) override;
    LSTATUS EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameLength) override;

private:
    static std::string Normalized(const std::string& path);
    bool Exists(HKEY parent, const std::string& path);
    // The root and the path of parent\path, parent a key this registry opened or a root.
    std::pair<HKEY, std::string> Located(HKEY parent, const std::string& path) const;
    bool ReadOnly(HKEY parent, const std::string& path) const;
    // False when this write, described by what, is refused.
    bool BeforeWrite(const std::string& what);

    toolkit::Registry& real_;
    std::set<std::pair<HKEY, std::string>> readOnlyKeys_;
    std::map<HKEY, std::pair<HKEY, std::string>> openedKeys_;
    std::set<std::pair<HKEY, std::string>> refusedKeys_;
    std::set<std::string> refusedValues_;
    int stopAfter_ = -1;
    int refuseWrite_ = -1;
    int writes_ = 0;
    std::string trace_;
};

}  // namespace testsupport
