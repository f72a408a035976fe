#include "ImageOutput.h"

#include "Interruption.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace mkisofs {
namespace {

std::string writeAll(int fd, const std::uint8_t* data, std::size_t size,
                     std::int64_t& accepted) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    accepted += done;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return "";
}

// sendfile() leaves the source's offset alone when it sends nothing, so an
// output that refuses the call can still be written the usual way.
SendResult sendAll(int out, int in, std::size_t size, std::int64_t& accepted) {
  constexpr std::size_t kMostPerCall = std::size_t{1} << 30;
  SendResult result;
  while (size > 0) {
    const ssize_t done = sendfile(out, in, nullptr, std::min(size, kMostPerCall));
    if (done < 0) {
      if (errno == EINTR) continue;
      result.unsupported = result.sent == 0 &&
                           (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP);
      if (!result.unsupported) result.error = std::strerror(errno);
      break;
    }
    if (done == 0) break;
    accepted += done;
    result.sent += static_cast<std::size_t>(done);
    size -= static_cast<std::size_t>(done);
  }
  return result;
}

SendResult withContext(SendResult result, const std::string& context) {
  if (!result.error.empty()) result.error = context + result.error;
  return result;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Links the unnamed file fd under name; 0 or the errno of the failure.
int linkAs(int fd, const std::string& name) {
  // AT_EMPTY_PATH needs a capability; the /proc link serves everyone else.
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                     : errno;
}

// A link cannot replace a file: an existing image is replaced by a rename
// from a name of our own, so that it is there whole, old or new.
int linkOver(int fd, const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    const std::string temporary =
        path + ".part-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int linked = linkAs(fd, temporary);
    if (linked == EEXIST) continue;
    if (linked != 0) return linked;
    rememberTemporary(temporary);
    const int renamed = rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (renamed != 0) unlink(temporary.c_str());
    forgetTemporary();
    return renamed;
  }
}

// The image is built in an unnamed file that gets its name once complete,
// or, where the file system has no unnamed files, under a temporary name
// that is renamed. No fsync: the recorder reads the image from the page
// cache right away, and waiting for the disk made the job twice as slow as
// the other image builders, which do not wait either.
class FileOutput final : public ImageOutput {
 public:
  // temporary: empty for an unnamed file.
  FileOutput(std::string path, std::string temporary, int fd)
      : path_(std::move(path)), temporary_(std::move(temporary)), fd_(fd) {
    if (!temporary_.empty()) rememberTemporary(temporary_);
  }
  ~FileOutput() override { abandon(); }

  std::string write(const std::uint8_t* data, std::size_t size) override {
    const std::string why = writeAll(fd_, data, size, accepted_);
    return why.empty() ? "" : "cannot write the image " + path_ + ": " + why;
  }

  SendResult send(int fd, std::size_t size) override {
    return withContext(sendAll(fd_, fd, size, accepted_),
                       "cannot write the image " + path_ + ": ");
  }

  std::string finish() override {
    int error = 0;
    if (temporary_.empty()) {
      error = linkAs(fd_, path_);
      if (error == EEXIST) error = linkOver(fd_, path_);
    }
    if (close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error == 0 && !temporary_.empty() && rename(temporary_.c_str(), path_.c_str()) != 0) {
      error = errno;
    }
    if (error != 0) {
      abandon();
      return "cannot complete the image " + path_ + ": " + std::strerror(error);
    }
    forgetTemporary();
    temporary_.clear();
    return "";
  }

  void abandon() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    forgetTemporary();
  }

  std::string name() const override { return path_; }

 private:
  std::string path_;
  std::string temporary_;
  int fd_;
};

class StandardOutput final : public ImageOutput {
 public:
  // Before the call: one that an interruption cuts short may have handed
  // on part of its bytes already.
  std::string write(const std::uint8_t* data, std::size_t size) override {
    noteImageStarted();
    const std::string why = writeAll(1, data, size, accepted_);
    return why.empty() ? "" : "cannot write the image to standard output: " + why;
  }
  SendResult send(int fd, std::size_t size) override {
    noteImageStarted();
    return withContext(sendAll(1, fd, size, accepted_),
                       "cannot write the image to standard output: ");
  }
  std::string finish() override { return ""; }
  void abandon() override {}
  std::string name() const override { return "standard output"; }
};

}  // namespace

SendResult ImageOutput::send(int /*fd*/, std::size_t /*size*/) {
  SendResult result;
  result.unsupported = true;
  return result;
}

std::unique_ptr<ImageOutput> openFileOutput(const std::string& path,
                                            std::string& error) {
  const int unnamed = open(directoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (unnamed >= 0) return std::make_unique<FileOutput>(path, "", unnamed);
  std::string pattern = path + ".part-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = "cannot create the image " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // mkstemp makes the file private; the image gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return std::make_unique<FileOutput>(path, name.data(), fd);
}

std::unique_ptr<ImageOutput> openStandardOutput() {
  // Into a pipe the image goes in pieces of what the pipe holds: a larger
  // one than the 64 KiB of Linux spares most switches between the two
  // programs. Where it cannot be had (not a pipe, or the user's pipes hold
  // their share already) the pipe stays as it is.
  constexpr int kPipeBytes = 1 << 20;
  fcntl(1, F_SETPIPE_SZ, kPipeBytes);
  return std::make_unique<StandardOutput>();
}

}  // namespace mkisofs
