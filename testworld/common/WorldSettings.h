// The switches and traces of the test world: values under
// HKEY_CURRENT_USER\Software\CardbridgeWorld that tests and people set to make
// the stand-ins misbehave, and that the stand-ins leave for them to read.
#pragma once

#include <windows.h>

#include <string>

namespace world {

// The settings key under HKEY_CURRENT_USER; each stand-in has a subkey of its own ("Agent", "RoboForm").
constexpr char kSettingsKey[] = "Software\\CardbridgeWorld\\";

DWORD ReadSwitch(const char* subkey, const char* name, DWORD fallback);
std::string ReadSetting(const char* subkey, const char* name);
bool WriteSetting(const char* subkey, const char* name, const std::string& value);

// Where the agent stores the form cards it saves, one "<name>.txt" per card.
constexpr char kCardsFolder[] = "C:\\CardbridgeWorld\\Cards";

// The browser property by which RoboForm hands the agent the fields it filled.
constexpr wchar_t kFieldsProperty[] = L"CardbridgeWorld.Fields";

}  // namespace world
