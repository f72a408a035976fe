// The files of a virtual recorder's disc, in its disc directory:
//
//   status        the disc's state (medium, capacity, tray, state, sessions
//                 and tracks; format in DiscState.h)
//   trackNN.data  the user data of data track NN, whole sectors of its mode
//   trackNN.cdda  the CD-DA sectors (2352 bytes) of audio track NN
//   disc.cue      a cue sheet of every track, naming the track files
//   data.iso      the data tracks of the last session joined: the data that
//                 a reader finds on the disc, readable with isoinfo -i
//
// "status" is the commit point: a job stages its new track files under
// temporary names and replaces "status" last, so a job that fails or is
// refused leaves the disc as it was. A directory without "status" holds a
// blank 80-minute CD-RW in a closed tray. One job at a time; not thread-safe.
#pragma once

#include <string>
#include <vector>

#include "DiscState.h"

namespace cdrecord {

class DiscStore {
 public:
  explicit DiscStore(std::string directory);
  // Removes staged files that were never committed.
  ~DiscStore();
  DiscStore(const DiscStore&) = delete;
  DiscStore& operator=(const DiscStore&) = delete;

  // Throws RecorderError when "status" cannot be read or is damaged.
  DiscState load() const;

  // Creates the temporary file that receives a new track's sectors and
  // returns its descriptor; the store closes it. Throws RecorderError.
  int stage(const DiscTrack& track);

  // Makes next the disc that the directory holds; previous is the state that
  // load() gave. Throws RecorderError when a file cannot be written.
  void commit(const DiscState& next, const DiscState& previous);

  const std::string& directory() const { return directory_; }

 private:
  struct StagedFile {
    std::string temporary;
    std::string final;
    int fd = -1;
  };
  std::string path(const std::string& name) const;
  std::string temporaryPath(const std::string& name) const;
  void writeDerivedFiles(const DiscState& next);
  void closeStaged();

  std::string directory_;
  std::vector<StagedFile> staged_;
};

}  // namespace cdrecord
