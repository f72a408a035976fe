// The device scan of the settings dialog: the targets 0 to 7 at LUN 0 of
// one host adapter that answer the SCSI library's device-name request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The three library entry points the scan calls (32-bit arguments, 32-bit
// results; a caller-owned name buffer of 256 bytes).
struct DeviceScanEntryPoints {
  std::int32_t (*openDriver)() = nullptr;
  std::int32_t (*closeDriver)() = nullptr;
  std::int32_t (*getDeviceName)(std::uint32_t adapter, std::uint32_t target, std::uint32_t lun,
                                char* name) = nullptr;
};

// Runs the scan on the host adapter that adapterText names (decimal with
// blanks around it, a leading "+" or "-", "$" for hexadecimal). On success
// the device list is replaced by one entry per answering target, target +
// ": " + the device text, and deviceText becomes the first entry when two
// or more answered. When the library cannot be opened, showMessage gets
// "Scan Error!" and nothing changes; so too when an entry point is null,
// and then nothing is called. Each call of the open is followed by the close;
// a text that is no number (the empty text included) raises
// spcc::ConversionError after the close, with the list unchanged.
void ScanDevices(const DeviceScanEntryPoints& library, const std::string& adapterText,
                 std::vector<std::string>& devices, std::string& deviceText,
                 const std::function<void(const std::string&)>& showMessage);
