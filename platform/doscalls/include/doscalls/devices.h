// Named devices and their I/O control requests.
//
// A device layer (the router stand-in) registers a factory under a device
// name; DosOpen of that name asks the factory for an open device, and
// DosDevIOCtl on the returned handle goes to that device.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "doscalls/types.h"

namespace dos {

// One open instance of a device. The device decides what sharing means.
class Device {
 public:
  virtual ~Device() = default;
  // Called by DosClose; a non-zero result is returned to the caller.
  virtual APIRET close() = 0;
  // One I/O control request. The length arguments are in/out as for
  // DosDevIOCtl.
  virtual APIRET ioctl(ULONG category, ULONG function, void* parameters, ULONG parametersMax,
                       ULONG* parametersLength, void* data, ULONG dataMax, ULONG* dataLength) = 0;
};

// Creates an open device for a DosOpen with the given mode; returns the
// open device or sets *result to the error (kErrorSharingViolation when the
// device is held elsewhere, kErrorFileNotFound when it is not installed).
using DeviceFactory = std::function<std::unique_ptr<Device>(ULONG openMode, APIRET* result)>;

// Registers (or replaces) a device; names are compared without regard to
// letter case. Safe to call from static initialisers.
void RegisterDevice(const std::string& name, DeviceFactory factory);
void UnregisterDevice(const std::string& name);

}  // namespace dos

// An I/O control request on an open device. Fails with kErrorInvalidHandle
// for a handle that is not an open device.
APIRET DosDevIOCtl(HFILE handle, ULONG category, ULONG function, void* parameters,
                   ULONG parametersMax, ULONG* parametersLength, void* data, ULONG dataMax,
                   ULONG* dataLength);
