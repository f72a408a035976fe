#include "RecorderLookup.h"

#include <aspirouter/VirtualBus.h>

#include <array>
#include <charconv>

#include "RecorderError.h"

namespace cdrecord {
namespace {

constexpr std::string_view kPseudoDrivePrefix = "stdio:";

std::array<std::uint8_t, 3> ParseAddress(const std::string& address) {
  std::array<std::uint8_t, 3> parts{};
  const char* at = address.data();
  const char* end = address.data() + address.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto [next, error] = std::from_chars(at, end, parts[i]);
    bool separatorOk = i + 1 < parts.size() ? (next != end && *next == ',') : next == end;
    if (error != std::errc() || next == at || !separatorOk)
      throw RecorderError("Bad recorder address dev=" + address +
                          ": give it as dev=adapter,target,lun, for example dev=0,4,0.");
    at = next + 1;
  }
  return parts;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

RecorderLocation FindRecorder(const std::string& address, const char* busFile) {
  if (address.starts_with(kPseudoDrivePrefix)) return {RecorderLocation::Kind::Burn, address};
  auto [adapter, target, lun] = ParseAddress(address);
  if (busFile == nullptr || *busFile == '\0')
    throw RecorderError("No recorder found at dev=" + address + ": no virtual SCSI bus is set (" +
                        aspirouter::kBusFileVariable + ") and real drives are not reached by address yet.");
  aspirouter::VirtualBus bus;
  try {
    bus = aspirouter::LoadVirtualBus(busFile);
  } catch (const aspirouter::BusFileError& error) {
    throw RecorderError(std::string("Cannot read the virtual SCSI bus: ") + error.what());
  }
  const aspirouter::VirtualDevice* device = bus.findDevice(adapter, target, lun);
  if (device == nullptr)
    throw RecorderError("No device at dev=" + address + " on the virtual SCSI bus \"" + busFile + "\".");
  if (device->discDirectory.empty())
    throw RecorderError("The device at dev=" + address + " (" + Trimmed(device->vendor) + " " +
                        Trimmed(device->product) + ") is not a recorder.");
  return {RecorderLocation::Kind::Virtual, device->discDirectory};
}

}  // namespace cdrecord
