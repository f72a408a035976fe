/*
 * Stands in for the kernel in tests, with devices, directory listings and texts held in memory.
 * open hands out a descriptor that maps to a device, and the later calls look it up and give
 * -EBADF once it is closed. Locks live in the open descriptors, so two opens of one device
 * conflict as with flock. Commands are recorded for the test and then answered by the device's own
 * function.
 */
#include "FakeSgKernel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace aspirouter::testing {
namespace {

constexpr std::uint8_t kCheckCondition = 0x02;
constexpr unsigned kDriverSense = 0x08;

// Fills in what the sg driver reports for a failed command: the status, its form shifted right by
// one (0x02 becomes 1) and the sense data.
void CheckCondition(sg_io_hdr& header, std::uint8_t key, std::uint8_t code) {
  header.status = kCheckCondition;
  header.masked_status = kCheckCondition >> 1;
  header.driver_status = kDriverSense;
  header.info = SG_INFO_CHECK;
  // Fixed-format sense data: the key is in byte 2, the additional sense code in byte 12, and byte
  // 7 counts the 10 bytes that follow it, 18 in all.
  const std::uint8_t sense[18] = {0x70, 0, key, 0, 0, 0, 0, 10, 0, 0, 0, 0, code, 0};
  // Copies no more than the caller's sense area holds, and sb_len_wr tells how much that was.
  const unsigned length = std::min<unsigned>(sizeof(sense), header.mx_sb_len);
  std::memcpy(header.sbp, sense, length);
  header.sb_len_wr = static_cast<unsigned char>(length);
}

}  // namespace

sg_scsi_id Address(int host, int channel, int target, int lun, int type) {
  sg_scsi_id id{};
  id.host_no = host;
  id.channel = channel;
  id.scsi_id = target;
  id.lun = lun;
  id.scsi_type = type;
  return id;
}

// Returns 0 for each command, because a command the drive rejects is still a successful ioctl; the
// failure shows only in the header. Opcode 0x2A is accepted without touching the header, so its
// status fields stay as the caller set them.
int DriveAnswer(const sg_scsi_id& id, sg_io_hdr& header) {
  const std::uint8_t opcode = header.cmdp[0];
  if (opcode == 0x12 && header.dxfer_direction == SG_DXFER_FROM_DEV) {
    std::uint8_t data[36] = {static_cast<std::uint8_t>(id.scsi_type), 0x80, 0x05, 0x32, 31};
    std::memcpy(data + 8, "TOLVANE FAKE RECORDER   1.00", 28);
    const unsigned length = std::min<unsigned>(sizeof(data), header.dxfer_len);
    std::memcpy(header.dxferp, data, length);
    // The residue is the part of the request left unfilled: 96 bytes asked for and 36 given leave
    // 60.
    header.resid = static_cast<int>(header.dxfer_len - length);
  } else if (opcode == 0x00) {
    CheckCondition(header, 0x02, 0x3A);  // not ready, no disc
  } else if (opcode != 0x2A) {
    CheckCondition(header, 0x05, 0x20);  // illegal request, invalid command
  }
  return 0;
}

FakeSgDevice& FakeSgKernel::add(std::string name, sg_scsi_id id) {
  FakeSgDevice device;
  device.name = std::move(name);
  device.id = id;
  // The function keeps its own copy of id, so changing the device's id later alters what getScsiId
  // reports but not the type in the INQUIRY data.
  device.answer = [id](sg_io_hdr& header) { return DriveAnswer(id, header); };
  devices_.push_back(std::move(device));
  return devices_.back();
}

int FakeSgKernel::deviceAt(const std::string& path) const {
  for (std::size_t i = 0; i < devices_.size(); ++i)
    if ("/dev/" + devices_[i].name == path) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> FakeSgKernel::listDirectory(const std::string& path) {
  if (path != "/dev") {
    // A directory without a listing reads as empty, as LinuxSgKernel does for one it cannot open.
    const auto found = listings_.find(path);
    return found == listings_.end() ? std::vector<std::string>{} : found->second;
  }
  std::vector<std::string> names = others_;
  // Names come in the order the devices were added, not sorted, so the scan has to do its own
  // ordering.
  for (const FakeSgDevice& device : devices_) names.push_back(device.name);
  return names;
}

std::optional<std::string> FakeSgKernel::readText(const std::string& path) {
  const auto found = texts_.find(path);
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

std::optional<FileGroup> FakeSgKernel::fileGroup(const std::string& path) {
  const int device = deviceAt(path);
  if (device < 0) return std::nullopt;
  return devices_[device].group;
}

int FakeSgKernel::open(const std::string& path) {
  const int device = deviceAt(path);
  if (device < 0) return -ENOENT;
  // openError is a positive errno, negated here to match the other results; 0 means the open
  // succeeds.
  if (devices_[device].openError != 0) return -devices_[device].openError;
  const int descriptor = nextDescriptor_++;
  open_[descriptor] = OpenDevice{static_cast<std::size_t>(device)};
  return descriptor;
}

// Erasing the entry drops its lock too, and closing an unknown descriptor does nothing.
void FakeSgKernel::close(int descriptor) { open_.erase(descriptor); }

int FakeSgKernel::lockExclusive(int descriptor) {
  auto found = open_.find(descriptor);
  if (found == open_.end()) return -EBADF;
  // Only another descriptor's lock on the same device conflicts; locking again through the same
  // descriptor succeeds.
  for (const auto& [other, state] : open_)
    if (other != descriptor && state.device == found->second.device && state.locked)
      return -EWOULDBLOCK;
  found->second.locked = true;
  return 0;
}

int FakeSgKernel::getScsiId(int descriptor, sg_scsi_id* id) {
  const auto found = open_.find(descriptor);
  if (found == open_.end()) return -EBADF;
  *id = devices_[found->second.device].id;
  return 0;
}

int FakeSgKernel::sgIo(int descriptor, sg_io_hdr* header) {
  const auto found = open_.find(descriptor);
  if (found == open_.end()) return -EBADF;
  FakeSgDevice& device = devices_[found->second.device];
  SeenCommand seen;
  seen.cdb.assign(header->cmdp, header->cmdp + header->cmd_len);
  seen.direction = header->dxfer_direction;
  seen.length = header->dxfer_len;
  seen.hasData = header->dxferp != nullptr;
  // Outgoing data is copied now, since the caller's buffer may change after the call. Incoming
  // transfers record only their direction and length.
  if (header->dxfer_direction == SG_DXFER_TO_DEV && header->dxferp) {
    const auto* data = static_cast<const std::uint8_t*>(header->dxferp);
    seen.dataOut.assign(data, data + header->dxfer_len);
  }
  seen.timeout = header->timeout;
  seen.senseLength = header->mx_sb_len;
  // Recorded before the answer runs, so commands that fail are seen as well.
  device.seen.push_back(seen);
  return device.answer(*header);
}

int FakeSgKernel::resetDevice(int descriptor) {
  const auto found = open_.find(descriptor);
  if (found == open_.end()) return -EBADF;
  FakeSgDevice& device = devices_[found->second.device];
  // Counts the attempt even when resetResult makes it fail.
  ++device.resets;
  return device.resetResult;
}

}  // namespace aspirouter::testing
