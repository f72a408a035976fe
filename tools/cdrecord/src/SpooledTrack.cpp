/*
 * Copies a whole track into an unnamed temporary file so that its length is known before it is
 * used. SpoolTrack() drains the given source through append() and returns the filled file as a new
 * source, which read() then serves from the start. Disk space for the entire track is needed
 * meanwhile.
 */
#include "SpooledTrack.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "FileWrite.h"
#include "RecorderError.h"

namespace cdrecord {
namespace {

constexpr std::size_t kChunk = 1 << 20;

// An empty TMPDIR counts as unset.
std::string SpoolDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

// O_TMPFILE where the file system has it, else a name removed at once.
int UnnamedFile(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = directory + "/cdrecord-spool-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  // mkostemp has put the real name into the string. The open descriptor keeps the file alive, and
  // its space is freed on closing, even if the process is killed.
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

// Owns the unnamed file; append() while spooling, read() afterwards.
class SpooledTrackSource : public TrackSource {
 public:
  SpooledTrackSource(int fd, std::string directory) : fd_(fd), directory_(std::move(directory)) {}
  ~SpooledTrackSource() override { ::close(fd_); }
  SpooledTrackSource(const SpooledTrackSource&) = delete;
  SpooledTrackSource& operator=(const SpooledTrackSource&) = delete;

  // Writes at the descriptor's own position, while read() uses pread with offset_, so no rewind is
  // needed between the two. size_ grows only after the write has succeeded.
  void append(const std::byte* data, std::size_t size) {
    WriteAll(fd_, data, size,
             "Cannot keep the track in a temporary file in \"" + directory_ +
                 "\", which needs room for all of it (TMPDIR can name another directory)");
    size_ += size;
  }

  // Fills the buffer unless the file ends, so a short count means the end and 0 means nothing is
  // left.
  std::size_t read(std::span<std::byte> buffer) override {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
      ssize_t got = ::pread(fd_, buffer.data() + filled, buffer.size() - filled, static_cast<off_t>(offset_));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) ThrowSystemError("Cannot read the track back from its temporary file in \"" + directory_ + "\"");
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
      offset_ += static_cast<std::uint64_t>(got);
    }
    return filled;
  }
  std::optional<std::uint64_t> size() const override { return size_; }

 private:
  int fd_;
  std::string directory_;
  std::uint64_t size_ = 0;
  std::uint64_t offset_ = 0;
};

}  // namespace

std::unique_ptr<TrackSource> SpoolTrack(std::unique_ptr<TrackSource> source, int number, Console& console) {
  const std::string directory = SpoolDirectory();
  int fd = UnnamedFile(directory);
  if (fd < 0) ThrowSystemError("Cannot create a temporary file for the track in \"" + directory + "\"");
  auto spooled = std::make_unique<SpooledTrackSource>(fd, directory);
  std::vector<std::byte> buffer(kChunk);
  // A short read is taken as the end, which requires the source to fill the buffer until then. A
  // track of 2.5 MiB takes reads of 1, 1 and 0.5 MiB, with no fourth read of a source that has
  // already ended.
  for (std::size_t got; (got = source->read(buffer)) > 0;) {
    spooled->append(buffer.data(), got);
    console.progress(ReceivedText(number, *spooled->size()));
    if (got < buffer.size()) break;
  }
  return spooled;
}

}  // namespace cdrecord
