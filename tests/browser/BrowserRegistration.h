// The browser registration the default-browser tests start from and compare.
#pragma once

#include "support/RegistrySnapshot.h"
#include "support/ScratchRegistry.h"

#include <string>
#include <utility>

namespace browsertests {

inline constexpr char kBase[] = "Software\\Redaviruv";
inline constexpr char kApp[] = "Cardbridge";
inline constexpr char kBackup[] = "Software\\Redaviruv\\Cardbridge\\DefaultSettings";
inline constexpr char kClients[] = "software\\clients\\startmenuinternet";
inline constexpr const char* kClasses[] = {"htmlfile", "htmfile", "http", "https"};

// A string value as the registry holds it: REG_SZ with its terminating zero.
inline std::pair<DWORD, std::string> Sz(const std::string& text) {
    return {REG_SZ, text + '\0'};
}

inline std::string ShellKey(const std::string& documentClass) {
    return documentClass + "\\shell";
}

// A registration as a browser installs it: a default verb with its command per
// class, and the same Start-menu client for the machine and the user.
inline void WriteTypicalRegistration(const std::string& client = "IEXPLORE.EXE") {
    using testsupport::SetRegistryString;
    const char* verbs[] = {"opennew", "opennew", "open", "open"};
    for (int index = 0; index < 4; ++index) {
        SetRegistryString(HKEY_CLASSES_ROOT, ShellKey(kClasses[index]), "", verbs[index]);
        SetRegistryString(HKEY_CLASSES_ROOT, ShellKey(kClasses[index]) + "\\" + verbs[index] + "\\command", "",
                          "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" \"%1\"");
    }
    SetRegistryString(HKEY_LOCAL_MACHINE, kClients, "", client);
    SetRegistryString(HKEY_LOCAL_MACHINE, std::string(kClients) + "\\" + client + "\\shell\\open\\command", "",
                      "iexplore.exe");
    SetRegistryString(HKEY_CURRENT_USER, kClients, "", client);
}

// The backup an earlier, completed run of the program leaves for that registration.
inline void WriteBackupOfTypicalRegistration(const std::string& client = "IEXPLORE.EXE") {
    using testsupport::SetRegistryString;
    const char* verbs[] = {"opennew", "opennew", "open", "open"};
    for (int index = 0; index < 4; ++index)
        SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, kClasses[index], verbs[index]);
    SetRegistryString(HKEY_LOCAL_MACHINE, kBackup, "MenuInternet", client);
}

// The whole registration: the four classes, both clients keys and, if asked, the backup.
inline std::string Registration(bool withBackup) {
    std::string text;
    for (const char* documentClass : kClasses) text += testsupport::RegistryTreeText(HKEY_CLASSES_ROOT, documentClass);
    text += testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, kClients);
    text += testsupport::RegistryTreeText(HKEY_CURRENT_USER, kClients);
    if (withBackup) text += testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, kBase);
    return text;
}

}  // namespace browsertests
