// Data tracks: a file or standard input, optionally cut to the ISO 9660
// volume that it holds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "RecorderError.h"
#include "TrackSource.h"
#include "WaveTrackSource.h"

namespace cdrecord {
namespace {

constexpr std::size_t kIsoSector = 2048;
constexpr std::size_t kVolumeDescriptorEnd = 17 * kIsoSector;

class FileTrackSource : public TrackSource {
 public:
  explicit FileTrackSource(const std::string& path) : name_(path == "-" ? "standard input" : path) {
    if (path == "-") {
      fd_ = STDIN_FILENO;
    } else {
      fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) ThrowSystemError("Cannot open the track file \"" + path + "\"");
      owned_ = true;
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode))
      throw RecorderError("The track \"" + path + "\" is a directory, not a file.");
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
      off_t position = ::lseek(fd_, 0, SEEK_CUR);
      if (position >= 0 && position <= info.st_size) size_ = static_cast<std::uint64_t>(info.st_size - position);
    }
  }
  ~FileTrackSource() override {
    if (owned_) ::close(fd_);
  }
  FileTrackSource(const FileTrackSource&) = delete;
  FileTrackSource& operator=(const FileTrackSource&) = delete;

  std::size_t read(std::span<std::byte> buffer) override {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
      ssize_t got = ::read(fd_, buffer.data() + filled, buffer.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ThrowSystemError("Cannot read the track from " + name_);
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    return filled;
  }
  std::optional<std::uint64_t> size() const override { return size_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  int fd_ = -1;
  bool owned_ = false;
  std::optional<std::uint64_t> size_;
};

std::uint32_t LittleEndian32(const std::byte* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint32_t>(bytes[i]);
  return value;
}

// Reads the primary volume descriptor first, then serves the bytes it read
// and the rest of the volume, and nothing after the volume's end.
class IsoSizeTrackSource : public TrackSource {
 public:
  explicit IsoSizeTrackSource(std::unique_ptr<FileTrackSource> inner)
      : inner_(std::move(inner)), head_(kVolumeDescriptorEnd) {
    head_.resize(inner_->read(head_));
    const std::byte* pvd = head_.data() + 16 * kIsoSector;
    if (head_.size() < kVolumeDescriptorEnd || pvd[0] != std::byte{1} || std::memcmp(pvd + 1, "CD001", 5) != 0)
      throw RecorderError("The track " + inner_->name() +
                          " holds no ISO 9660 volume, so -isosize cannot tell its size.");
    std::uint32_t blocks = LittleEndian32(pvd + 80);
    std::uint32_t blockSize = std::to_integer<std::uint32_t>(pvd[128]) |
                              (std::to_integer<std::uint32_t>(pvd[129]) << 8);
    size_ = std::uint64_t{blocks} * blockSize;
  }

  std::size_t read(std::span<std::byte> buffer) override {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size_ - served_));
    std::size_t filled = 0;
    if (served_ < head_.size()) {
      filled = std::min(want, head_.size() - static_cast<std::size_t>(served_));
      std::memcpy(buffer.data(), head_.data() + served_, filled);
    }
    if (filled < want) filled += inner_->read(buffer.subspan(filled, want - filled));
    served_ += filled;
    if (filled < want)
      throw RecorderError("The track " + inner_->name() + " ends before the end of its ISO 9660 volume.");
    return filled;
  }
  std::optional<std::uint64_t> size() const override { return size_; }

 private:
  std::unique_ptr<FileTrackSource> inner_;
  std::vector<std::byte> head_;
  std::uint64_t size_ = 0;
  std::uint64_t served_ = 0;
};

}  // namespace

std::unique_ptr<TrackSource> OpenTrack(const TrackRequest& request, bool swab) {
  if (request.mode == TrackMode::Audio) return OpenWaveTrack(request.path, swab);
  auto file = std::make_unique<FileTrackSource>(request.path);
  if (request.isoSize) return std::make_unique<IsoSizeTrackSource>(std::move(file));
  return file;
}

}  // namespace cdrecord
