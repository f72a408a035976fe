// A kernel with SCSI generic devices that answer as drives would, for the
// tests of the SCSI-generic bus.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aspirouter/SgKernel.h"

namespace aspirouter::testing {

// What one SG_IO call handed to the kernel.
struct SeenCommand {
  std::vector<std::uint8_t> cdb;
  int direction = 0;
  unsigned length = 0;
  bool hasData = false;
  std::vector<std::uint8_t> dataOut;
  unsigned timeout = 0;
  unsigned senseLength = 0;
};

struct FakeSgDevice {
  std::string name;        // in /dev, e.g. "sg0"
  sg_scsi_id id{};
  int openError = 0;       // errno that open fails with
  FileGroup group{"cdrom", true};
  int resetResult = 0;
  // Answers one SG_IO: fills the header's outputs, returns 0 or -errno.
  std::function<int(sg_io_hdr&)> answer;

  std::vector<SeenCommand> seen;
  int resets = 0;
};

class FakeSgKernel : public SgKernel {
 public:
  // Adds a device that answers as a drive; the reference stays valid, so
  // the test can change it before the bus is opened.
  FakeSgDevice& add(std::string name, sg_scsi_id id);
  // A sysfs or other text file.
  void setText(const std::string& path, std::string text) { texts_[path] = std::move(text); }
  // More names in /dev that are not SCSI generic devices.
  void addOtherDeviceName(std::string name) { others_.push_back(std::move(name)); }
  void setListing(const std::string& directory, std::vector<std::string> names) {
    listings_[directory] = std::move(names);
  }
  int openCount() const { return static_cast<int>(open_.size()); }

  std::vector<std::string> listDirectory(const std::string& path) override;
  std::optional<std::string> readText(const std::string& path) override;
  std::optional<FileGroup> fileGroup(const std::string& path) override;
  int open(const std::string& path) override;
  void close(int descriptor) override;
  int lockExclusive(int descriptor) override;
  int getScsiId(int descriptor, sg_scsi_id* id) override;
  int sgIo(int descriptor, sg_io_hdr* header) override;
  int resetDevice(int descriptor) override;

 private:
  struct OpenDevice {
    std::size_t device;
    bool locked = false;
  };
  // The index of the device at path in devices_, or -1.
  int deviceAt(const std::string& path) const;

  std::deque<FakeSgDevice> devices_;  // stable: add hands out references
  std::vector<std::string> others_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::vector<std::string>> listings_;
  std::map<int, OpenDevice> open_;
  int nextDescriptor_ = 100;
};

sg_scsi_id Address(int host, int channel, int target, int lun, int type);

// A drive's answers: INQUIRY gives the device text with the id's type, TEST
// UNIT READY reports that no disc is loaded (CHECK CONDITION with sense),
// WRITE(10) takes its data, and any other command is refused as illegal.
int DriveAnswer(const sg_scsi_id& id, sg_io_hdr& header);

}  // namespace aspirouter::testing
