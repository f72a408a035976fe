/*
 * Lists /dev, keeps the sg nodes, sorts them by number, then opens, locks and identifies one after
 * the other. A device that fails a step is skipped, while a lock held elsewhere ends the whole
 * scan. Descriptors stay open in the result because closing one gives up its lock. System access
 * goes through SgKernel, whose int calls report failure as a negated errno.
 */
#include "SgDeviceScan.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace aspirouter {
namespace {

constexpr const char* kDeviceDirectory = "/dev";
constexpr int kLargestAddress = 255;

// The n of a name "sg<n>", or nothing for any other name.
std::optional<unsigned long> GenericNumber(const std::string& name) {
  // At most ten digits may follow "sg", so a 64-bit unsigned long holds the number and std::stoul
  // does not throw.
  if (name.size() < 3 || name.compare(0, 2, "sg") != 0 || name.size() > 12) return std::nullopt;
  if (!std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoul(name.substr(2));
}

std::vector<std::string> GenericDevicePaths(SgKernel& kernel) {
  std::vector<std::pair<unsigned long, std::string>> numbered;
  for (const std::string& name : kernel.listDirectory(kDeviceDirectory))
    if (const auto number = GenericNumber(name)) numbered.emplace_back(*number, name);
  // Pairs compare by number first, so sg2 comes before sg10; sorting the names alone would reverse
  // them.
  std::sort(numbered.begin(), numbered.end());
  std::vector<std::string> paths;
  for (const auto& entry : numbered) paths.push_back(std::string(kDeviceDirectory) + "/" + entry.second);
  return paths;
}

// The kernel's fields are ints but SgDevice keeps one byte for each, so without this test
// OpenDevice's casts would turn 256 into 0.
bool Addressable(const sg_scsi_id& id) {
  const auto fits = [](int value) { return value >= 0 && value <= kLargestAddress; };
  return id.channel == 0 && fits(id.host_no) && fits(id.scsi_id) && fits(id.lun);
}

void TellNoPermission(SgKernel& kernel, const std::string& path) {
  const FileGroup group = kernel.fileGroup(path).value_or(FileGroup{"?", false});
  std::fprintf(stderr, "%s\n", PermissionLine(path, group).c_str());
}

// The device at path, open and locked, or nothing when it is left off the
// bus; *busy when another open holds its lock.
std::optional<SgDevice> OpenDevice(SgKernel& kernel, const std::string& path, bool* busy) {
  const int descriptor = kernel.open(path);
  if (descriptor == -EACCES || descriptor == -EPERM) TellNoPermission(kernel, path);
  if (descriptor < 0) return std::nullopt;
  const int locked = kernel.lockExclusive(descriptor);
  sg_scsi_id id{};
  // The address is asked for only once the lock is held. Any failure here closes the descriptor,
  // but only a lock refused with EWOULDBLOCK sets busy; the others just leave this device out.
  if (locked != 0 || kernel.getScsiId(descriptor, &id) != 0 || !Addressable(id)) {
    *busy = locked == -EWOULDBLOCK;
    kernel.close(descriptor);
    return std::nullopt;
  }
  return SgDevice{path, descriptor, static_cast<std::uint8_t>(id.host_no),
                  static_cast<std::uint8_t>(id.scsi_id), static_cast<std::uint8_t>(id.lun),
                  static_cast<std::uint8_t>(id.scsi_type)};
}

}  // namespace

std::string PermissionLine(const std::string& path, const FileGroup& group) {
  const std::string start = "aspirou$: " + path + " cannot be opened: permission denied; ";
  // Tested before the group's name, because joining a group that lacks read and write access would
  // not help.
  if (!group.mayReadWrite)
    return start + "its group " + group.name +
           " may not open it either: ask the administrator to give that group read and write access.";
  // Group disk opens every disk raw, as good as root: never advise joining it.
  if (group.name == "disk")
    return start + "members of group disk may open it; that group gives raw access to every disk, so do not "
                   "join it for a disc writer.";
  return start + "members of group " + group.name + " may open it: add yourself to group " +
         group.name + " (as root: usermod -a -G " + group.name + " <user>) and log in again.";
}

SgScan ScanSgDevices(SgKernel& kernel) {
  SgScan scan;
  for (const std::string& path : GenericDevicePaths(kernel)) {
    std::optional<SgDevice> device = OpenDevice(kernel, path, &scan.busy);
    if (scan.busy) break;
    if (device) scan.devices.push_back(*device);
  }
  // Closing the descriptors also drops the locks taken so far, so a busy scan holds nothing.
  if (scan.busy) {
    for (const SgDevice& device : scan.devices) kernel.close(device.descriptor);
    scan.devices.clear();
  }
  return scan;
}

}  // namespace aspirouter
