#include "ImageAssembler.h"

#include "FileSource.h"
#include "ImageStream.h"
#include "LibraryMessages.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace mkisofs {
namespace {

constexpr std::size_t kCopyChunk = 256 * 1024;
constexpr std::size_t kZeroChunk = 64 * 1024;

// Gathers small writes (small files, their padding) into large ones.
class BufferedWriter {
 public:
  explicit BufferedWriter(ImageOutput& out) : out_(out) { buffer_.reserve(kCopyChunk); }
  std::string write(const std::uint8_t* data, std::size_t size) {
    if (buffer_.size() + size > kCopyChunk) {
      std::string error = flush();
      if (!error.empty()) return error;
    }
    if (size >= kCopyChunk) return out_.write(data, size);
    buffer_.insert(buffer_.end(), data, data + size);
    return "";
  }
  std::string zeros(std::int64_t count) {
    static const std::vector<std::uint8_t> zero(kZeroChunk, 0);
    while (count > 0) {
      const auto piece = static_cast<std::size_t>(
          std::min<std::int64_t>(count, static_cast<std::int64_t>(zero.size())));
      std::string error = write(zero.data(), piece);
      if (!error.empty()) return error;
      count -= static_cast<std::int64_t>(piece);
    }
    return "";
  }
  std::string flush() {
    std::string error = out_.write(buffer_.data(), buffer_.size());
    buffer_.clear();
    return error;
  }
  SendResult send(int fd, std::size_t size) {
    SendResult result;
    result.error = flush();
    return result.error.empty() ? out_.send(fd, size) : result;
  }

 private:
  ImageOutput& out_;
  std::vector<std::uint8_t> buffer_;
};

std::string sourceName(const Placement& file) {
  const std::string path = diskPathOf(file.stream);
  return path.empty() ? "a translation table" : path;
}

std::string changedSize(const Placement& file) {
  return "the size of " + sourceName(file) + " changed while the image was built";
}

// Reads up to size bytes into buffer: the count, 0 at the end, < 0 with
// error set on failure.
using ByteReader = std::function<long(std::uint8_t* buffer, std::size_t size,
                                      std::string& error)>;

// Copies what is left of the file after done bytes; each read asks for one
// byte more than is left, so growth shows at once.
std::string copyRest(const Placement& file, const ByteReader& read, std::size_t done,
                     BufferedWriter& out, std::vector<std::uint8_t>& buffer) {
  while (true) {
    const std::size_t left = file.size - done;
    std::string error;
    const long got = read(buffer.data(), std::min(buffer.size(), left + 1), error);
    if (got < 0) return "cannot read " + sourceName(file) + " (" + error + ")";
    if (static_cast<std::size_t>(got) > left || (got == 0 && left > 0)) {
      return changedSize(file);
    }
    if (got == 0) return "";
    error = out.write(buffer.data(), static_cast<std::size_t>(got));
    if (!error.empty()) return error;
    done += static_cast<std::size_t>(got);
  }
}

std::string readThroughStream(const Placement& file, BufferedWriter& out,
                              std::vector<std::uint8_t>& buffer) {
  const int opened = iso_stream_open(file.stream);
  if (opened < 0) {
    return "cannot read " + sourceName(file) + " (" + iso_error_to_msg(opened) + ")";
  }
  const ByteReader read = [&file](std::uint8_t* to, std::size_t size, std::string& error) {
    const int got = iso_stream_read(file.stream, to, size);
    if (got < 0) error = iso_error_to_msg(got);
    return long{got};
  };
  std::string error = copyRest(file, read, 0, out, buffer);
  iso_stream_close(file.stream);
  return error;
}

// Reads a file on disk directly, which spares the library's checks on
// every open; a large file's bytes are handed on inside the kernel where
// the output can take them so, which spares the copy through our memory.
std::string readFromDisk(const Placement& file, const std::string& path,
                         BufferedWriter& out, std::vector<std::uint8_t>& buffer) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + path + " (" + std::strerror(errno) + ")";
  // What sendfile() leaves (all when refused, some when the file shrank) is
  // read on from the file's offset.
  SendResult sent;
  if (file.size >= kCopyChunk) sent = out.send(fd, file.size);
  std::string error = sent.error;
  const ByteReader read = [fd](std::uint8_t* to, std::size_t size, std::string& why) {
    ssize_t got = 0;
    do {
      got = ::read(fd, to, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) why = std::strerror(errno);
    return static_cast<long>(got);
  };
  if (error.empty()) error = copyRest(file, read, sent.sent, out, buffer);
  close(fd);
  return error;
}

// Copies one file; its size must still be the one the layout was made for.
std::string copyFile(const Placement& file, BufferedWriter& out,
                     std::vector<std::uint8_t>& buffer) {
  const std::string path = diskPathOf(file.stream);
  return path.empty() ? readThroughStream(file, out, buffer)
                      : readFromDisk(file, path, out, buffer);
}

}  // namespace

std::string writeLayout(const Layout& layout, ImageOutput& out, std::FILE* log,
                        std::int64_t& written) {
  Progress progress(log, layout.total);
  BufferedWriter writer(out);
  std::vector<std::uint8_t> buffer(kCopyChunk);
  std::string error = writer.write(layout.metadata.data(), layout.metadata.size());
  written = static_cast<std::int64_t>(layout.metadata.size());
  for (const Placement& file : layout.files) {
    if (!error.empty()) return error;
    const std::int64_t start = std::int64_t{file.block} * kBlockSize;
    error = writer.zeros(start - written);
    if (error.empty()) error = copyFile(file, writer, buffer);
    written = start + file.size;
    progress.advanced(written);
  }
  if (error.empty()) error = writer.zeros(layout.total - written);
  if (error.empty()) error = writer.flush();
  written = layout.total;
  progress.advanced(written);
  return error;
}

}  // namespace mkisofs
