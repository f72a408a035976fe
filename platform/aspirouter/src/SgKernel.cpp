/*
 * Carries out the SgKernel calls with Linux system calls, through one shared object that has no
 * state of its own. Calls that return int give a negated errno on failure, which the device scan
 * and StatusForFailedCall tell apart. The reading calls give an empty list or nothing instead,
 * without the reason.
 */
#include "aspirouter/SgKernel.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace aspirouter {
namespace {

// Callers pass the system call itself as the argument, so errno is read before anything else can
// change it.
int Result(int value) { return value < 0 ? -errno : value; }

class LinuxSgKernel : public SgKernel {
 public:
  std::vector<std::string> listDirectory(const std::string& path) override {
    std::vector<std::string> names;
    DIR* directory = ::opendir(path.c_str());
    if (!directory) return names;
    while (const dirent* entry = ::readdir(directory)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(directory);
    return names;
  }

  std::optional<std::string> readText(const std::string& path) override {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
  }

  std::optional<FileGroup> fileGroup(const std::string& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    FileGroup group;
    struct group entry {};
    struct group* found = nullptr;
    // Holds the strings found points to, so it must live until the name is copied. If there is no
    // entry or the buffer is too small, found stays null and the group number serves as the name.
    std::vector<char> names(4096);
    ::getgrgid_r(status.st_gid, &entry, names.data(), names.size(), &found);
    group.name = found ? found->gr_name : std::to_string(status.st_gid);
    group.mayReadWrite = (status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    return group;
  }

  int open(const std::string& path) override {
    // O_CLOEXEC keeps the descriptor, and the flock that goes with it, from passing to a program
    // started later.
    return Result(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  }

  void close(int descriptor) override { ::close(descriptor); }

  int lockExclusive(int descriptor) override {
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK, which the scan reports as
    // busy, instead of waiting.
    return Result(::flock(descriptor, LOCK_EX | LOCK_NB));
  }

  int getScsiId(int descriptor, sg_scsi_id* id) override {
    return Result(::ioctl(descriptor, SG_GET_SCSI_ID, id));
  }

  int sgIo(int descriptor, sg_io_hdr* header) override {
    return Result(::ioctl(descriptor, SG_IO, header));
  }

  int resetDevice(int descriptor) override {
    int kind = SG_SCSI_RESET_DEVICE;
    return Result(::ioctl(descriptor, SG_SCSI_RESET, &kind));
  }
};

}  // namespace

SgKernel& SystemSgKernel() {
  static LinuxSgKernel kernel;
  return kernel;
}

}  // namespace aspirouter
