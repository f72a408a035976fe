// The calls into the Linux kernel that the SCSI-generic bus makes: device
// listing, sysfs reads, opening and locking /dev/sg* devices and their
// ioctls. One seam, so that tests can stand a fake drive in for the kernel.
//
// Results follow one convention: 0 (or a descriptor >= 0) on success, the
// negated errno on failure. Calls may come from any thread; the system
// kernel keeps no state of its own.
#pragma once

#include <scsi/sg.h>

#include <optional>
#include <string>
#include <vector>

namespace aspirouter {

// Who may open a device file, from its owner group and mode.
struct FileGroup {
  std::string name;            // the group's name, or its number when it has none
  bool mayReadWrite = false;   // the group has read and write permission
};

class SgKernel {
 public:
  virtual ~SgKernel() = default;

  // The names in a directory (without "." and ".."); empty when it cannot
  // be read.
  virtual std::vector<std::string> listDirectory(const std::string& path) = 0;
  // The whole text of a (sysfs) file, or nothing when it cannot be read.
  virtual std::optional<std::string> readText(const std::string& path) = 0;
  virtual std::optional<FileGroup> fileGroup(const std::string& path) = 0;

  // Opens a device for reading and writing, without blocking on it.
  virtual int open(const std::string& path) = 0;
  virtual void close(int descriptor) = 0;
  // An exclusive lock on the open device, held until it is closed;
  // -EWOULDBLOCK when another open of it holds one.
  virtual int lockExclusive(int descriptor) = 0;
  virtual int getScsiId(int descriptor, sg_scsi_id* id) = 0;
  // Runs one command; the kernel fills the header's status fields.
  virtual int sgIo(int descriptor, sg_io_hdr* header) = 0;
  // The kernel's reset of the one device.
  virtual int resetDevice(int descriptor) = 0;
};

// The running system's kernel; lives as long as the process.
SgKernel& SystemSgKernel();

}  // namespace aspirouter
