/*
 * Binds the device library at run time, filling process-wide function pointers that callers then
 * use directly.
 */
#include "ScsiBinding.h"

#include "ModuleLoader.h"

OpenDriverFunction OpenDriverProc = nullptr;
CloseDriverFunction CloseDriverProc = nullptr;
GetDeviceNameFunction GetDeviceNameProc = nullptr;
GetTreiberNameFunction GetTreiberNameProc = nullptr;
GetDeviceTypFunction GetDeviceTypProc = nullptr;
Ordinal6Function Ordinal6Proc = nullptr;

namespace {

// Handles below 32 are no loaded module.
constexpr std::int32_t kFirstModuleHandle = 32;

// The cast checks nothing: ordinal and function type must be paired correctly by hand.
template <class Function>
Function EntryPoint(HMODULE module, ULONG ordinal) {
  return reinterpret_cast<Function>(GetProcByOrdinal(module, ordinal));
}

}  // namespace

bool LoadQuorvel() {
  const HMODULE module = LoadModule("Quorvel.DLL");
  // The 0 that LoadModule gives on failure falls under this limit too, and the signed cast also
  // refuses values with bit 31 set.
  if (static_cast<std::int32_t>(module) < kFirstModuleHandle) return false;
  OpenDriverProc = EntryPoint<OpenDriverFunction>(module, 1);
  CloseDriverProc = EntryPoint<CloseDriverFunction>(module, 2);
  GetDeviceNameProc = EntryPoint<GetDeviceNameFunction>(module, 3);
  GetTreiberNameProc = EntryPoint<GetTreiberNameFunction>(module, 4);
  GetDeviceTypProc = EntryPoint<GetDeviceTypFunction>(module, 5);
  Ordinal6Proc = EntryPoint<Ordinal6Function>(module, 6);
  return true;
}

void ScsiBindingInit() {}
