// Identifiers of the resources built into cardbridge.exe.
#pragma once

#define IDI_CARDBRIDGE 1
#define IDB_TOOLBAR 101
#define IDB_WARNING 102
