#include "ImageOutput.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace mkisofs {
namespace {

// The temporary file's name for the signal handler, which may only unlink.
std::array<char, 4096> gTemporaryPath{};
volatile std::sig_atomic_t gHaveTemporary = 0;

extern "C" void removeTemporaryAndDie(int signal) {
  if (gHaveTemporary != 0) unlink(gTemporaryPath.data());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void watchTemporary(const std::string& path) {
  if (path.size() >= gTemporaryPath.size()) return;
  std::memcpy(gTemporaryPath.data(), path.c_str(), path.size() + 1);
  gHaveTemporary = 1;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::signal(signal, removeTemporaryAndDie);
  }
  // Past a file size limit write() then fails with EFBIG and we clean up.
  std::signal(SIGXFSZ, SIG_IGN);
}

void forgetTemporary() { gHaveTemporary = 0; }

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

class FileOutput final : public ImageOutput {
 public:
  FileOutput(std::string path, std::string temporary, int fd)
      : path_(std::move(path)), temporary_(std::move(temporary)), fd_(fd) {
    watchTemporary(temporary_);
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
    std::string why;
    if (fsync(fd_) != 0) why = std::strerror(errno);
    if (close(fd_) != 0 && why.empty()) why = std::strerror(errno);
    fd_ = -1;
    if (why.empty() && rename(temporary_.c_str(), path_.c_str()) != 0) {
      why = std::strerror(errno);
    }
    if (!why.empty()) {
      abandon();
      return "cannot complete the image " + path_ + ": " + why;
    }
    forgetTemporary();
    temporary_.clear();
    syncDirectory();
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
  // The rename is durable only once the directory is on disk too.
  void syncDirectory() const {
    const int dir = open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0) return;
    fsync(dir);
    close(dir);
  }

  std::string path_;
  std::string temporary_;
  int fd_;
};

class StandardOutput final : public ImageOutput {
 public:
  std::string write(const std::uint8_t* data, std::size_t size) override {
    const std::string why = writeAll(1, data, size, accepted_);
    return why.empty() ? "" : "cannot write the image to standard output: " + why;
  }
  SendResult send(int fd, std::size_t size) override {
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
  return std::make_unique<StandardOutput>();
}

}  // namespace mkisofs
