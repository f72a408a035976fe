/*
 * Asks the SCSI library for the name of each target on one adapter and hands the answers to the
 * caller's list. ScanDevices checks the entry points, opens the driver, converts the adapter text,
 * collects the names and closes the driver on each way out after the open.
 */
#include "DeviceScan.h"

#include "spcc/Conversions.h"
#include "spcc/Exception.h"

namespace {

constexpr std::uint32_t kFirstTarget = 0;
constexpr std::uint32_t kLastTarget = 7;

// Only the low 16 bits of a result are looked at.
bool Succeeded(std::int32_t result) { return (result & 0xFFFF) == 0; }

std::vector<std::string> AnsweringDevices(const DeviceScanEntryPoints& library, std::uint32_t adapter) {
  std::vector<std::string> devices;
  char name[256] = {};
  for (std::uint32_t target = kFirstTarget; target <= kLastTarget; ++target) {
    // A silent target adds no entry, so positions are not target numbers: answers from 2 and 5
    // give entries 0 and 1, starting "2: " and "5: ".
    if (Succeeded(library.getDeviceName(adapter, target, 0, name)))
      devices.push_back(std::to_string(target) + ": " + name);
  }
  return devices;
}

bool Bound(const DeviceScanEntryPoints& library) {
  return library.openDriver != nullptr && library.closeDriver != nullptr && library.getDeviceName != nullptr;
}

}  // namespace

void ScanDevices(const DeviceScanEntryPoints& library, const std::string& adapterText,
                 std::vector<std::string>& devices, std::string& deviceText,
                 const std::function<void(const std::string&)>& showMessage) {
  // A library without these ordinals cannot be asked at all.
  if (!Bound(library)) {
    showMessage("Scan Error!");
    return;
  }
  if (!Succeeded(library.openDriver())) {
    showMessage("Scan Error!");
    library.closeDriver();
    return;
  }
  std::int32_t adapter = 0;
  try {
    adapter = spcc::StrToInt(adapterText);
  } catch (const spcc::ConversionError&) {
    // Conversion happens with the driver open, so it is closed before the error goes on to the
    // caller.
    library.closeDriver();
    throw;
  }
  devices = AnsweringDevices(library, static_cast<std::uint32_t>(adapter));
  // With no answer or just one, deviceText keeps what the caller had in it.
  if (devices.size() >= 2) deviceText = devices.front();
  library.closeDriver();
}
