// The browser registration the default-browser tests start from and compare:
// the machine's classes and clients, the user's own layer of classes, and the
// user's recorded choices, as Windows keeps them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/Shell.h"
#include "support/RegistrySnapshot.h"
#include "support/ScratchRegistry.h"
#include "toolkit/Handles.h"

namespace browsertests {

inline constexpr char kBase[] = "Software\\Redaviruv";
inline constexpr char kApp[] = "Cardbridge";
inline constexpr char kBackup[] = "Software\\Redaviruv\\Cardbridge\\DefaultSettings";
inline constexpr char kClients[] = "software\\clients\\startmenuinternet";
inline constexpr char kClasses[] = "Software\\Classes\\";
inline constexpr const char* kClassicClasses[] = {"htmlfile", "htmfile", "http", "https"};
// The user's own browser, installed machine-wide under classes of its own.
inline constexpr char kChosenUrlClass[] = "TestBrowserURL";
inline constexpr char kChosenHtmlClass[] = "TestBrowserHTML";
// The browser the user had before, installed beside it.
inline constexpr char kOlderUrlClass[] = "OlderBrowserURL";
inline constexpr char kOlderHtmlClass[] = "OlderBrowserHTML";
inline constexpr char kUrlChoices[] = "Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\";
inline constexpr char kFileChoices[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// A string value as the registry holds it: REG_SZ with its terminating zero, in UTF-16.
inline std::pair<DWORD, std::string> Sz(const std::string& text) {
    std::string bytes;
    for (char c : text + '\0') bytes += {c, '\0'};
    return {REG_SZ, bytes};
}

// A value's type and bytes, string data in UTF-16; REG_NONE when it is missing.
inline std::pair<DWORD, std::string> Stored(HKEY root, const std::string& key, const std::string& name) {
    return testsupport::RegistryValue(root, key, name, 0, true);
}

inline std::string ShellKey(const std::string& documentClass) {
    return kClasses + documentClass + "\\shell";
}

// A class with a default verb and its command, in the layer under root.
inline void WriteClass(HKEY root, const std::string& name, const std::string& verb, const std::string& program) {
    testsupport::SetRegistryString(root, ShellKey(name), "", verb);
    testsupport::SetRegistryString(root, ShellKey(name) + "\\" + verb + "\\command", "",
                                   "\"C:\\Program Files\\" + program + "\" \"%1\"");
}

// The machine's classes as a browser installs them, the extensions naming
// "htmlfile", and the same Start-menu client for the machine and the user.
inline void WriteMachineRegistration(const std::string& client = "IEXPLORE.EXE") {
    using testsupport::SetRegistryString;
    // Every user has a layer of classes of their own, if empty.
    toolkit::UniqueRegKey userClasses;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, userClasses.put(),
                      nullptr);
    const char* verbs[] = {"opennew", "opennew", "open", "open"};
    for (int index = 0; index < 4; ++index)
        WriteClass(HKEY_LOCAL_MACHINE, kClassicClasses[index], verbs[index], "Old Browser\\browser.exe");
    SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kClasses) + ".htm", "", "htmlfile");
    SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kClasses) + ".html", "", "htmlfile");
    SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", client);
    SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\" + client + "\\shell\\open\\command", "",
                      "browser.exe");
    SetRegistryString(HKEY_CURRENT_USER, kClients, "", client);
}

// Records a choice for both protocols and both extensions under the key
// choice (below each kind's key): the URL class for the protocols, the HTML
// class for the extensions.
inline void RecordChoices(const std::string& choice, const std::string& urlClass, const std::string& htmlClass) {
    for (const char* protocol : {"http", "https"})
        testsupport::SetRegistryString(HKEY_CURRENT_USER, kUrlChoices + std::string(protocol) + "\\" + choice,
                                       "ProgId", urlClass);
    for (const char* extension : {".htm", ".html"})
        testsupport::SetRegistryString(HKEY_CURRENT_USER, kFileChoices + std::string(extension) + "\\" + choice,
                                       "ProgId", htmlClass);
}

// A browser installed machine-wide under its two classes.
inline void InstallBrowser(const std::string& urlClass, const std::string& htmlClass, const std::string& program) {
    WriteClass(HKEY_LOCAL_MACHINE, urlClass, "open", program);
    WriteClass(HKEY_LOCAL_MACHINE, htmlClass, "open", program);
}

// The user's own browser installed, and recorded as their choice for both
// protocols and both extensions as Windows 10 records a default browser chosen
// in Settings.
inline void WriteUserChoices() {
    InstallBrowser(kChosenUrlClass, kChosenHtmlClass, "Test Browser\\test.exe");
    RecordChoices("UserChoice", kChosenUrlClass, kChosenHtmlClass);
}

// The same chosen in the Settings of Windows 11 25H2: recorded as the latest
// choice, while the older choice still names the browser the user had before.
inline void WriteLatestUserChoices() {
    InstallBrowser(kChosenUrlClass, kChosenHtmlClass, "Test Browser\\test.exe");
    InstallBrowser(kOlderUrlClass, kOlderHtmlClass, "Older Browser\\older.exe");
    RecordChoices("UserChoiceLatest\\ProgId", kChosenUrlClass, kChosenHtmlClass);
    RecordChoices("UserChoice", kOlderUrlClass, kOlderHtmlClass);
}

// What a run may change for this user: the user's classes, the recorded
// choices and the per-user Start-menu client.
inline std::string UserLayer() {
    return testsupport::RegistryTreeText(HKEY_CURRENT_USER, "Software\\Classes") +
           testsupport::RegistryTreeText(HKEY_CURRENT_USER, "Software\\Microsoft") +
           testsupport::RegistryTreeText(HKEY_CURRENT_USER, "software\\clients");
}

// What a run must never change: everything of the machine's.
inline std::string MachineKeys() {
    return testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, "");
}

// The default verb and its command as the world's shell reads a class.
inline std::pair<std::string, std::string> EffectiveVerb(const std::string& name) {
    return {world::ShellVerb(name), world::VerbCommand(name)};
}

}  // namespace browsertests
