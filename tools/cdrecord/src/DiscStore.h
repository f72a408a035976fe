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
// "status" is the commit point: a job writes every new file under a
// temporary name (".<name>.tmp<pid>") and only then renames them into place,
// "status" last, so a job that fails, is refused or is interrupted leaves
// the disc as it was. A directory without "status" holds a blank 80-minute
// CD-RW in a closed tray.
//
// One job at a time: the store holds a lock on the directory from its
// creation to its end. Not thread-safe.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DiscState.h"
#include "RecorderLock.h"

namespace cdrecord {

class DiscStore {
 public:
  // Takes the directory for this job, creating it when it is missing, and
  // removes the temporary files that a job killed outright left behind.
  // recorder names the recorder in messages. Throws RecorderError, saying
  // that the recorder is busy while another job holds the directory.
  DiscStore(std::string directory, const std::string& recorder);
  // Removes the temporary files of a job that did not commit, and the
  // directory when this job created it and left it empty.
  ~DiscStore();
  DiscStore(const DiscStore&) = delete;
  DiscStore& operator=(const DiscStore&) = delete;

  // Throws RecorderError when "status" cannot be read or is damaged.
  DiscState load() const;

  // Creates the temporary file that receives a new track's sectors and
  // returns its descriptor; the store closes it. Throws RecorderError.
  int stage(const DiscTrack& track);

  // Makes next the disc that the directory holds; previous is the state that
  // load() gave. Throws RecorderError, and then the disc is as it was, when
  // a file cannot be written; the renames at the end are not interrupted.
  void commit(const DiscState& next, const DiscState& previous);

  const std::string& directory() const { return directory_; }

 private:
  struct StagedFile {
    std::string temporary;
    std::string final;
    int fd = -1;
  };
  struct Move {
    std::string from;
    std::string to;  // empty: from is removed
  };
  std::string path(const std::string& name) const;
  std::string temporaryPath(const std::string& name);
  void removeLeftovers() const;
  void closeStaged();
  std::string trackData(const DiscTrack& track) const;
  std::vector<Move> prepareDerivedFiles(const DiscState& next);

  std::string directory_;
  bool created_ = false;  // the directory did not exist before this job
  std::unique_ptr<RecorderLock> lock_;
  std::vector<StagedFile> staged_;
  std::vector<std::string> temporaries_;  // every temporary file not yet renamed
};

}  // namespace cdrecord
