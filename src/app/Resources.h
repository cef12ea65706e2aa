// Identifiers of the resources built into cardbridge.exe.
#pragma once

#define IDI_CARDBRIDGE 1
// Pictures come drawn at 100, 150 and 200 %.
#define IDB_TOOLBAR 101
#define IDB_WARNING 102
#define IDB_TOOLBAR_150 103
#define IDB_WARNING_150 104
#define IDB_TOOLBAR_200 105
#define IDB_WARNING_200 106
