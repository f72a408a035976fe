// Dynamic libraries and their entry points by ordinal.
//
// A module name "Name.DLL" (or "Name") is the shared library libName.so,
// loaded through the system's library search. Linux libraries have no
// ordinals: a library that offers ordinals exports, with C linkage, a table
// named by kOrdinalTableSymbol: DosOrdinalEntry records ended by one whose
// ordinal is 0. Module handles of successful loads are 32 or more.
#pragma once

#include <string_view>

#include "doscalls/types.h"

struct DosOrdinalEntry {
  ULONG ordinal;
  PFN entry;
};

namespace dos {
inline constexpr const char* kOrdinalTableSymbol = "DosModuleOrdinals";
}  // namespace dos

// Loads a module. On failure writes the name that failed (cut to
// failNameLength - 1) into failName when given, and returns
// kErrorModNotFound; a name that holds a NUL byte is kErrorInvalidName.
APIRET DosLoadModule(char* failName, ULONG failNameLength, std::string_view moduleName,
                     HMODULE* module);
// Finds an entry point: by name when procName is a non-empty text, else by
// ordinal. Results: 0; kErrorInvalidHandle; kErrorInvalidOrdinal (no table,
// or no such ordinal); kErrorProcNotFound (no such name).
APIRET DosQueryProcAddr(HMODULE module, ULONG ordinal, const char* procName, PFN* entry);
APIRET DosFreeModule(HMODULE module);
