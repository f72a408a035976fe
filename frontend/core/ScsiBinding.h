// Module ScsiBinding: the run-time binding of the SCSI device library.
//
// The six entry points are process-wide, null until LoadQuorvel succeeds,
// written only by it (on the window thread, before the message loop) and
// never cleared. Callers own every buffer and variable they pass and must
// not call a null entry point.
#pragma once

#include <cstdint>

using OpenDriverFunction = std::int32_t (*)();
using CloseDriverFunction = std::int32_t (*)();
// host adapter, target id, LUN, caller's name buffer -> SCSI status 0 to 3
using GetDeviceNameFunction = std::int32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t, char*);
// host adapter, caller's buffer -> SCSI status 0 to 2
using GetTreiberNameFunction = std::int32_t (*)(std::uint32_t, char*);
// host adapter, target id, LUN, caller's device type -> SCSI status 0 to 2
using GetDeviceTypFunction = std::int32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t*);
using Ordinal6Function = void (*)();

extern OpenDriverFunction OpenDriverProc;        // ordinal 1
extern CloseDriverFunction CloseDriverProc;      // ordinal 2
extern GetDeviceNameFunction GetDeviceNameProc;  // ordinal 3
extern GetTreiberNameFunction GetTreiberNameProc;  // ordinal 4
extern GetDeviceTypFunction GetDeviceTypProc;    // ordinal 5
extern Ordinal6Function Ordinal6Proc;            // ordinal 6, exported by nobody

// Loads "Quorvel.DLL" (libQuorvel.so) by name and takes its entry points by
// ordinal 1 to 6. False when the library cannot be loaded; the variables
// then stay null. True whatever the lookups gave.
bool LoadQuorvel();

void ScsiBindingInit();
