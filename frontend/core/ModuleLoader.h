// Module ModuleLoader: dynamic libraries by name, entry points by ordinal.
#pragma once

#include <cstdint>
#include <string>

#include "doscalls/types.h"

// Loads the library through the system's library search; its handle, 0
// when loading failed. The library is never unloaded.
HMODULE LoadModule(const std::string& name);

// The entry point of the module with that ordinal; null when the module has
// no such ordinal or the lookup fails.
PFN GetProcByOrdinal(HMODULE module, ULONG ordinal);

void ModuleLoaderInit();
