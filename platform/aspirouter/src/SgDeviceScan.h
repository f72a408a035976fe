// Finds the devices of the SCSI-generic bus: every /dev/sg<n> that can be
// opened and locked, with the address the kernel reports for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aspirouter/SgKernel.h"

namespace aspirouter {

struct SgDevice {
  std::string path;
  int descriptor = -1;  // open and locked
  std::uint8_t host = 0;
  std::uint8_t target = 0;
  std::uint8_t lun = 0;
  std::uint8_t type = 0;  // the kernel's peripheral device type
};

struct SgScan {
  std::vector<SgDevice> devices;  // owned by the caller, who closes them
  bool busy = false;              // another open holds a device; devices is empty
};

// Opens every /dev/sg<n> in ascending order. Left off the bus: devices that
// cannot be opened or locked (one line on standard error for each that lacks
// permission), whose address the kernel does not give, on a channel other
// than 0, or with a number above 255. When one is locked by another open,
// everything opened so far is closed again and the scan is busy.
SgScan ScanSgDevices(SgKernel& kernel);

// The line that tells the user why a device is off the bus and how to
// reach it.
std::string PermissionLine(const std::string& path, const FileGroup& group);

}  // namespace aspirouter
