// The streams of the image's regular files. libisofs' own streams of local
// files cannot be made without its tree builder, which walks each path
// several times and reads ACLs; these cost nothing beyond the status that
// the tree reader has read already. They behave as the library's do: same
// identity (local file system, device, inode), so files keep their place in
// the image and hard links their one extent; the file is read by its path
// later, and a size that changed meanwhile is told at opening.
#pragma once

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>

#include <libisofs/libisofs.h>

#include <sys/types.h>

#include <string>

namespace mkisofs {

// The path of one source directory, shared by the streams of its files
// (they outlive this object). Not thread-safe.
class SharedDirectory {
 public:
  explicit SharedDirectory(const std::string& path);
  ~SharedDirectory();
  SharedDirectory(const SharedDirectory&) = delete;
  SharedDirectory& operator=(const SharedDirectory&) = delete;

  const std::string& path() const;

  struct Shared;  // reference-counted
  // One more reference, for a stream.
  Shared* share() const;

 private:
  Shared* shared_;
};

// What the tree reader knows of a file already: its status, and the
// descriptor of its directory (open while newFileStream() runs).
struct FileIdentity {
  off_t size;
  dev_t dev;
  ino_t ino;
  int directoryFd;
};

// The stream of the file name in directory: 1 and *stream set (one
// reference, the caller's), or a libisofs error: ISO_FILE_ACCESS_DENIED
// when the file cannot be read.
int newFileStream(const SharedDirectory& directory, const std::string& name,
                  const FileIdentity& identity, IsoStream** stream);

// The file on disk that stream reads, for streams of newFileStream() and of
// libisofs' local files; empty for every other stream (memory, filters).
std::string diskPathOf(IsoStream* stream);

}  // namespace mkisofs
