// What tests know of the test world's stand-ins: their class identifiers, where
// they leave their traces and the switches that make them misbehave.
#pragma once

#include "testworld/common/WorldSettings.h"

#include <windows.h>

#include <string>

namespace testsupport {

constexpr char kAgentClsid[] = "{560E4A16-2095-4FEB-87DF-3F78B062CCA4}";
constexpr char kQuietHelperClsid[] = "{F214CEA2-FD41-443F-9123-E1194B16783E}";
constexpr char kRoboFormClsid[] = "{E430E8BF-AAEF-49BC-B8CC-75DB017AE7E4}";
constexpr char kHelperObjectsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
using world::kCardsFolder;

// HKEY_CURRENT_USER\Software\CardbridgeWorld\<subkey>: "Agent" has "Running"
// (DWORD) and "FailSave" (a card name or "*"); "RoboForm" has "LastPasscard",
// "OpenNothing" (DWORD, non-zero: its verb opens no page) and "OpenNothingFor"
// (a passcard's file name: its verb opens no page for that passcard alone).
std::string WorldKey(const char* subkey);

// The bytes of a file (its path in UTF-8), or nothing when it cannot be read.
std::string ReadFileText(const std::string& path);

// Writes a file (its path in UTF-8), creating its folder.
void WriteFileText(const std::string& path, const std::string& text);

}  // namespace testsupport
