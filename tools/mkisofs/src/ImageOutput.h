// Where the image's bytes go: a file that appears only when complete, or
// standard output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace mkisofs {

// What send() handed on.
struct SendResult {
  std::size_t sent = 0;
  bool unsupported = false;  // nothing sent: write() the bytes instead
  std::string error;         // else why sending failed
};

// write() and finish() return an empty text on success, else one line that
// says what failed and why. Not thread-safe; one image per object.
class ImageOutput {
 public:
  virtual ~ImageOutput() = default;
  virtual std::string write(const std::uint8_t* data, std::size_t size) = 0;
  // Hands on up to size bytes from the current offset of the open file fd
  // without copying them through our memory; fewer only at the file's end.
  // This base class cannot.
  virtual SendResult send(int fd, std::size_t size);
  // Makes the complete image visible under its name.
  virtual std::string finish() = 0;
  // Leaves nothing behind of an incomplete image.
  virtual void abandon() = 0;
  // Bytes that write() and send() have handed on so far.
  std::int64_t accepted() const { return accepted_; }
  // "FILE" or "standard output", for the closing line.
  virtual std::string name() const = 0;

 protected:
  std::int64_t accepted_ = 0;
};

// Writes into an unnamed file in path's directory that finish() names path
// (where the file system has none: a temporary file beside path, renamed).
// Nothing stays behind after abandon(), destruction before finish(), the
// interruptions of Interruption.h, nor, with an unnamed file, SIGKILL. An
// existing path is replaced whole. Null and error set on failure.
std::unique_ptr<ImageOutput> openFileOutput(const std::string& path,
                                            std::string& error);

// Writes to file descriptor 1.
std::unique_ptr<ImageOutput> openStandardOutput();

}  // namespace mkisofs
