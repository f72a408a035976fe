/*
 * Wraps the two system calls behind loading a library and finding an entry point, and turns every
 * error code into 0 or null.
 */
#include "ModuleLoader.h"

#include "doscalls/modules.h"

HMODULE LoadModule(const std::string& name) {
  char failedName[256] = {};
  HMODULE module = 0;
  if (DosLoadModule(failedName, sizeof failedName, name, &module) != dos::kNoError) return 0;
  return module;
}

PFN GetProcByOrdinal(HMODULE module, ULONG ordinal) {
  PFN entry = nullptr;
  if (DosQueryProcAddr(module, ordinal, "", &entry) != dos::kNoError) return nullptr;
  return entry;
}

void ModuleLoaderInit() {}
