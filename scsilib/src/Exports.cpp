// The flat functions of the library over theDriver, and their ordinals.
#include <cstring>

#include "doscalls/modules.h"
#include "scsilib/AspiDriver.h"
#include "scsilib/Exports.h"

#define QUORVEL_EXPORT __attribute__((visibility("default")))

// The status of the last query export.
std::int32_t lastStatus = 0;

namespace {

constexpr ULONG kTransferBufferBytes = 65536;

std::uint8_t LowByte(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Copies an error text with its zero byte.
void WriteText(char* target, const char* text) { std::memcpy(target, text, std::strlen(text) + 1); }

const char* DeviceNameError(std::int32_t status) {
  switch (status) {
    case kScsiCallFailed: return "DEVIOCTL-Error";
    case kScsiNotCompleted: return "Semaphore-Error";
    default: return "SRB-Error";
  }
}

}  // namespace

extern "C" {

QUORVEL_EXPORT std::int32_t OpenDriverExport() __asm__("_OPENDRIVER");
QUORVEL_EXPORT std::int32_t CloseDriverExport() __asm__("_CLOSEDRIVER");
QUORVEL_EXPORT std::int32_t GetDeviceNameExport(std::uint32_t adapter, std::uint32_t target,
                                                std::uint32_t lun, char* name)
    __asm__("_GETDEVICENAME");
QUORVEL_EXPORT std::int32_t GetAdapterNameExport(std::uint32_t adapter, char* name)
    __asm__("_GETTREIBERNAME");
QUORVEL_EXPORT std::int32_t GetDeviceTypeExport(std::uint32_t adapter, std::uint32_t target,
                                                std::uint32_t lun, std::uint32_t* type)
    __asm__("_GETDEVICETYP");

std::int32_t OpenDriverExport() { return theDriver.startup(kTransferBufferBytes) ? 0 : -1; }

std::int32_t CloseDriverExport() { return theDriver.shutdown(); }

std::int32_t GetDeviceNameExport(std::uint32_t adapter, std::uint32_t target, std::uint32_t lun,
                                 char* name) {
  lastStatus = theDriver.inquiry(LowByte(target), LowByte(lun), LowByte(adapter));
  if (lastStatus == kScsiSuccess) {
    std::memcpy(name, theDriver.buffer + 8, 28);
    name[28] = '\0';
  } else {
    WriteText(name, DeviceNameError(lastStatus));
  }
  return lastStatus;
}

std::int32_t GetAdapterNameExport(std::uint32_t adapter, char* name) {
  lastStatus = theDriver.hostAdapterInquiry(LowByte(adapter));
  if (lastStatus == kScsiSuccess) {
    std::memcpy(name, theDriver.srb + aspirouter::srb::kAdapterIdentifier, 16);
    name[16] = '\0';
  } else {
    WriteText(name, lastStatus == kScsiCallFailed ? "#F1" : "#F2");
  }
  return lastStatus;
}

std::int32_t GetDeviceTypeExport(std::uint32_t adapter, std::uint32_t target, std::uint32_t lun,
                                 std::uint32_t* type) {
  lastStatus = theDriver.getDeviceType(LowByte(target), LowByte(lun), LowByte(adapter));
  *type = lastStatus == kScsiSuccess ? theDriver.srb[aspirouter::srb::kDeviceType] : 0;
  return lastStatus;
}

QUORVEL_EXPORT extern const DosOrdinalEntry DosModuleOrdinals[];
const DosOrdinalEntry DosModuleOrdinals[] = {
    {1, reinterpret_cast<PFN>(&OpenDriverExport)},
    {2, reinterpret_cast<PFN>(&CloseDriverExport)},
    {3, reinterpret_cast<PFN>(&GetDeviceNameExport)},
    {4, reinterpret_cast<PFN>(&GetAdapterNameExport)},
    {5, reinterpret_cast<PFN>(&GetDeviceTypeExport)},
    {0, nullptr},
};

}  // extern "C"
