/*
 * Resolves a dev= address to a disc directory or a libburn drive address. A "stdio:" address
 * passes straight through; any other is parsed into three numbers and looked up on the virtual bus
 * if a bus file is given, else among the real optical drives. Each way of finding nothing ends in
 * a RecorderError that repeats the address.
 */
#include "RecorderLookup.h"

#include <aspirouter/OpticalDrive.h>
#include <aspirouter/VirtualBus.h>

#include <array>
#include <charconv>

#include "RecorderError.h"

namespace cdrecord {
namespace {

constexpr std::string_view kPseudoDrivePrefix = "stdio:";

// Each part must fit 8 bits, so 256 is refused, as are signs and blanks. The first two parts must
// be followed by a comma and the third by the end: "0,4" fails at its second part, "0,4,0,1" at
// its third.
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

// Drops the blanks that pad SCSI names to a fixed width; text of blanks alone becomes empty.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

RecorderLocation FindRecorder(const std::string& address, const char* busFile,
                              aspirouter::SgKernel& kernel) {
  // Must come before ParseAddress(), which would refuse this form. The prefix stays in the
  // returned address.
  if (address.starts_with(kPseudoDrivePrefix)) return {RecorderLocation::Kind::Burn, address};
  auto [adapter, target, lun] = ParseAddress(address);
  // A variable that is set but empty counts as unset.
  if (busFile == nullptr || *busFile == '\0') {
    if (auto drive = aspirouter::FindOpticalDrive(kernel, adapter, target, lun))
      return {RecorderLocation::Kind::Burn, *drive};
    throw RecorderError("No recorder found at dev=" + address + ": no CD or DVD drive is at host " +
                        std::to_string(adapter) + ", target " + std::to_string(target) + ", LUN " +
                        std::to_string(lun) + " of the SCSI generic bus; pick a recorder that the device scan lists.");
  }
  // Declared outside the try block because the lookup below still needs it; only errors from
  // loading are translated.
  aspirouter::VirtualBus bus;
  try {
    bus = aspirouter::LoadVirtualBus(busFile);
  } catch (const aspirouter::BusFileError& error) {
    throw RecorderError(std::string("Cannot read the virtual SCSI bus: ") + error.what());
  }
  const aspirouter::VirtualDevice* device = bus.findDevice(adapter, target, lun);
  if (device == nullptr)
    throw RecorderError("No device at dev=" + address + " on the virtual SCSI bus \"" + busFile + "\".");
  // A disc directory is what makes a virtual device a recorder; another device at the address is
  // reported by its name.
  if (device->discDirectory.empty())
    throw RecorderError("The device at dev=" + address + " (" + Trimmed(device->vendor) + " " +
                        Trimmed(device->product) + ") is not a recorder.");
  return {RecorderLocation::Kind::Virtual, device->discDirectory};
}

}  // namespace cdrecord
