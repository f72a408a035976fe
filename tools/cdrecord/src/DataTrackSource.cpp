// Data tracks: a file or standard input. An image file is as long as it was
// when it was opened; standard input is as long as the ISO 9660 volume that
// it carries says, so that an image builder that fails half-way is noticed
// before anything is fixated.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "Interrupt.h"
#include "RecorderError.h"
#include "TrackSource.h"
#include "WaveTrackSource.h"

namespace cdrecord {
namespace {

constexpr std::uint64_t kIsoSector = 2048;
// The primary volume descriptor is sector 16, counted from 0, so 17 * 2048 = 34816 bytes must be
// read before the volume's size is known.
constexpr std::size_t kVolumeDescriptorEnd = 17 * kIsoSector;

constexpr const char* kWriteAgain = "; write it again once nothing changes it.";

// Rounds down while SectorsHolding rounds up, so a partly received sector does not count as
// received: 4097 bytes are 2 whole sectors but need 3.
std::string WholeSectors(std::uint64_t bytes) { return std::to_string(bytes / kIsoSector); }
std::string SectorsHolding(std::uint64_t bytes) { return std::to_string((bytes + kIsoSector - 1) / kIsoSector); }

class FileTrackSource : public TrackSource {
 public:
  explicit FileTrackSource(const std::string& path) : path_(path) {
    if (fromStdin()) {
      fd_ = STDIN_FILENO;
    } else {
      fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) ThrowSystemError("Cannot open the track file \"" + path + "\"");
      owned_ = true;
    }
    struct stat info {};
    // Opening a directory for reading succeeds on POSIX systems, so it is refused here rather than
    // at the first read.
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode))
      throw RecorderError("The track \"" + path + "\" is a directory, not a file.");
    // Only a regular file gets a size. A pipe leaves size_ empty, and checkLength then has nothing
    // to compare with.
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
      // Standard input can be a redirected file that is already partly read, so the size is what
      // remains: 10000 bytes at offset 4000 leave 6000.
      off_t position = ::lseek(fd_, 0, SEEK_CUR);
      if (position >= 0 && position <= info.st_size) size_ = static_cast<std::uint64_t>(info.st_size - position);
    }
    // Empty standard input passes here; IsoVolumeSource reports it with a message of its own.
    if (!fromStdin() && size_ == 0u) throw JobStopped(noData());
  }
  ~FileTrackSource() override {
    // Standard input was not opened here and stays open.
    if (owned_) ::close(fd_);
  }
  FileTrackSource(const FileTrackSource&) = delete;
  FileTrackSource& operator=(const FileTrackSource&) = delete;

  // Fills the whole buffer unless the input ends. A pipe may deliver small pieces, and
  // IsoVolumeSource::read takes a short count as the end of the input.
  std::size_t read(std::span<std::byte> buffer) override {
    std::size_t filled = 0;
    bool ended = false;
    while (filled < buffer.size() && !ended) {
      StopIfInterrupted();
      ssize_t got = ::read(fd_, buffer.data() + filled, buffer.size() - filled);
      // A signal ended the call before any data came; the loop goes back to StopIfInterrupted
      // before it reads again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ThrowSystemError("Cannot read the track from " + name());
      ended = got == 0;
      filled += static_cast<std::size_t>(got);
    }
    // Asked once more so that an interrupt during the last read is acted on before checkLength can
    // report a short file.
    if (ended) StopIfInterrupted();
    consumed_ += filled;
    checkLength(ended);
    return filled;
  }
  std::optional<std::uint64_t> size() const override { return size_; }

  bool fromStdin() const { return path_ == "-"; }
  std::string name() const { return fromStdin() ? "standard input" : "\"" + path_ + "\""; }
  std::string noData() const {
    return "The track " + name() + " holds no data: build the image again or choose another one.";
  }

 private:
  // The size at open is the track: a file that changes while it is read
  // would be written short or cut.
  void checkLength(bool ended) const {
    if (ended && consumed_ == 0 && !fromStdin()) throw JobStopped(noData());
    if (!size_) return;
    // This needs no end of input: with a size of 6000, the read that brings consumed_ above 6000
    // stops the job.
    if (consumed_ > *size_)
      throw JobStopped("The image file " + name() + " grew while it was written (it held " + SectorsHolding(*size_) +
                       " sectors when the job began)" + kWriteAgain);
    // With a size of 6000 and an end after 4000 bytes, the message says 1 of 3 sectors.
    if (ended && consumed_ < *size_)
      throw JobStopped("The image file " + name() + " shrank while it was written (" + WholeSectors(consumed_) +
                       " of " + SectorsHolding(*size_) + " sectors)" + kWriteAgain);
  }

  std::string path_;
  int fd_ = -1;
  bool owned_ = false;
  std::optional<std::uint64_t> size_;
  std::uint64_t consumed_ = 0;
};

std::uint32_t LittleEndian32(const std::byte* bytes) {
  std::uint32_t value = 0;
  // Starts with the highest byte, bytes[3]: the bytes 00 08 00 00 give 0x800, which is 2048.
  for (int i = 3; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint32_t>(bytes[i]);
  return value;
}

// The bytes of the volume that the primary volume descriptor at sector 16
// announces, or nothing when head holds none.
std::optional<std::uint64_t> VolumeBytes(const std::vector<std::byte>& head) {
  if (head.size() < kVolumeDescriptorEnd) return std::nullopt;
  const std::byte* pvd = head.data() + 16 * kIsoSector;
  if (pvd[0] != std::byte{1} || std::memcmp(pvd + 1, "CD001", 5) != 0) return std::nullopt;
  // ISO 9660 stores these numbers in both byte orders, little-endian first. The block count is at
  // offset 80, the 16-bit block size at 128.
  std::uint32_t blocks = LittleEndian32(pvd + 80);
  std::uint32_t blockSize = std::to_integer<std::uint32_t>(pvd[128]) | (std::to_integer<std::uint32_t>(pvd[129]) << 8);
  // Widened before multiplying: 2,500,000 blocks of 2048 bytes are 5,120,000,000 bytes, more than
  // 32 bits hold.
  std::uint64_t bytes = std::uint64_t{blocks} * blockSize;
  // A volume ends after its descriptors; a smaller size is no volume.
  if (bytes <= kVolumeDescriptorEnd) return std::nullopt;
  return bytes;
}

// Reads the volume descriptors first, then serves the bytes it read and the
// rest of the input. The input must reach the volume's end; cut: nothing
// after it is served.
class IsoVolumeSource : public TrackSource {
 public:
  // Already reads from the input while it is built, so a track without a volume is refused before
  // any byte is handed on.
  IsoVolumeSource(std::unique_ptr<FileTrackSource> inner, bool cut)
      : inner_(std::move(inner)), cut_(cut), head_(kVolumeDescriptorEnd) {
    // head_ shrinks to what arrived, and noVolume later uses its size to tell an image that broke
    // off early from input that is no ISO 9660 image.
    head_.resize(inner_->read(head_));
    if (head_.empty()) throw JobStopped(inner_->fromStdin() ? kNothingSent : inner_->noData());
    std::optional<std::uint64_t> volume = VolumeBytes(head_);
    if (!volume) throw JobStopped(noVolume());
    volume_ = *volume;
    if (cut_ && head_.size() > volume_) head_.resize(static_cast<std::size_t>(volume_));
  }

  std::size_t read(std::span<std::byte> buffer) override {
    std::size_t want = buffer.size();
    // The request shrinks to the rest of the volume. served_ therefore cannot pass volume_, the
    // subtraction cannot wrap, and reads after the end return 0.
    if (cut_) want = static_cast<std::size_t>(std::min<std::uint64_t>(want, volume_ - served_));
    std::size_t filled = 0;
    if (served_ < head_.size()) {
      // One call can take from both places: with 34816 bytes in head_, a first read of 65536
      // copies those and gets the other 30720 from inner_.
      filled = std::min(want, head_.size() - static_cast<std::size_t>(served_));
      std::memcpy(buffer.data(), head_.data() + served_, filled);
    }
    if (filled < want) filled += inner_->read(buffer.subspan(filled, want - filled));
    served_ += filled;
    // Compared with want, not with the buffer's size, so a request trimmed at the volume's end is
    // no error. Without cut_, input may also end at any point after the volume.
    if (filled < want && served_ < volume_) throw JobStopped(incomplete());
    return filled;
  }
  // Uncut, the inner size still fits: it was taken before the head was read, so it includes those
  // bytes. For a pipe it is empty.
  std::optional<std::uint64_t> size() const override {
    if (cut_) return volume_;
    return inner_->size();
  }

 private:
  static constexpr const char* kNothingSent =
      "The image builder sent nothing: the track from standard input holds no data; check the source directory "
      "and start the job again.";

  std::string noVolume() const {
    if (!inner_->fromStdin())
      return "The track " + inner_->name() + " holds no ISO 9660 volume, so -isosize cannot tell its size.";
    if (head_.size() < kVolumeDescriptorEnd)
      return "The image builder sent an incomplete image (" + WholeSectors(head_.size()) +
             " sectors, too few for an ISO 9660 image); start the job again.";
    return "Standard input holds no ISO 9660 image, so the recorder cannot tell whether it arrived whole; write the "
           "data from an image file instead.";
  }

  std::string incomplete() const {
    std::string counts = WholeSectors(served_) + " of " + SectorsHolding(volume_) + " sectors";
    if (inner_->fromStdin())
      return "The image builder sent an incomplete image (" + counts + "): it stopped before the end; start the job "
             "again.";
    return "The image file " + inner_->name() + " is incomplete (" + counts +
           " of its ISO 9660 volume): build or copy it again.";
  }

  std::unique_ptr<FileTrackSource> inner_;
  bool cut_;
  std::vector<std::byte> head_;
  std::uint64_t volume_ = 0;
  // Counts from the start of the track, so while it is below head_.size() it is also the index
  // into head_.
  std::uint64_t served_ = 0;
};

}  // namespace

std::unique_ptr<TrackSource> OpenTrack(const TrackRequest& request, bool swab) {
  if (request.mode == TrackMode::Audio) return OpenWaveTrack(request.path, swab);
  auto file = std::make_unique<FileTrackSource>(request.path);
  // Standard input takes this way even without isoSize, which then only decides whether bytes
  // after the volume are dropped.
  if (file->fromStdin() || request.isoSize) return std::make_unique<IsoVolumeSource>(std::move(file), request.isoSize);
  return file;
}

}  // namespace cdrecord
