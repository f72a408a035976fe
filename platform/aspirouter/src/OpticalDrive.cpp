/*
 * Finds the drive by listing the block devices that sysfs shows under the SCSI address.
 */
#include "aspirouter/OpticalDrive.h"

#include <algorithm>

namespace aspirouter {
namespace {

// Needs at least one digit after the prefix: "sr0" passes, "sr" and "sr0a" do not.
bool IsOpticalDriveName(const std::string& name) {
  return name.size() > 2 && name.compare(0, 2, "sr") == 0 &&
         std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> FindOpticalDrive(SgKernel& kernel, std::uint8_t host,
                                            std::uint8_t target, std::uint8_t lun) {
  const std::string device = "/sys/bus/scsi/devices/" + std::to_string(host) + ":0:" +
                             std::to_string(target) + ":" + std::to_string(lun) + "/block";
  // An unreadable directory lists as empty, so a missing device ends in nullopt.
  for (const std::string& name : kernel.listDirectory(device))
    if (IsOpticalDriveName(name)) return "/dev/" + name;
  return std::nullopt;
}

}  // namespace aspirouter
