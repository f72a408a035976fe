/*
 * Keeps a virtual disc as files in one directory and replaces them as a group. The constructor
 * creates, locks and tidies the directory; a job then calls load(), calls stage() for a new track,
 * writes to the descriptor it gets, and ends with commit(). Each new file starts under a temporary
 * name noted in temporaries_, which the destructor unlinks if commit() did not get as far as its
 * renames. commit() flushes the track files, derives the cue sheet and data image from them, and
 * renames from one list that ends with the status file.
 */
#include "DiscStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "DiscText.h"
#include "FileWrite.h"
#include "Interrupt.h"
#include "RecorderError.h"

namespace cdrecord {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStatusFile = "status";
constexpr const char* kCueFile = "disc.cue";
constexpr const char* kDataImage = "data.iso";

// The whole name must match: a dot, some text, ".tmp" and digits. ".status.tmp812" is temporary,
// "status" and "disc.cue" are not.
bool IsTemporaryName(const std::string& name) {
  static const std::regex pattern(R"(\..+\.tmp[0-9]+)");
  return std::regex_match(name, pattern);
}

class OutputFile {
 public:
  explicit OutputFile(const std::string& file) : file_(file) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) ThrowSystemError("Cannot write \"" + file + "\"");
  }
  // Closes the descriptor when an exception skipped close(); errors go unreported here because a
  // destructor must not throw.
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(const char* data, std::size_t size) { WriteAll(fd_, data, size, "Cannot write \"" + file_ + "\""); }
  // Flushes to the disk before closing, so that the data is written out before a caller renames
  // the file. fd_ is cleared before the throw, or the destructor would close the descriptor a
  // second time.
  void close() {
    bool ok = ::fsync(fd_) == 0;
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    if (!ok) ThrowSystemError("Cannot write \"" + file_ + "\"");
  }

 private:
  std::string file_;
  int fd_ = -1;
};

void WriteWhole(const std::string& file, const std::string& text) {
  OutputFile out(file);
  out.write(text.data(), text.size());
  out.close();
}

void AppendFile(const std::string& part, OutputFile& out) {
  std::ifstream in(part, std::ios::binary);
  if (!in) throw RecorderError("Cannot read \"" + part + "\".");
  std::vector<char> buffer(1 << 20);
  while (in) {
    StopIfInterrupted();
    // The last read comes up short and sets eof, so gcount() gives the bytes to write: a file of
    // 1.5 MiB is written as 1 MiB, then 0.5 MiB.
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.write(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  // The loop ends on a read error as well as at the end of the file; eof tells the two apart.
  if (!in.eof()) throw RecorderError("Cannot read \"" + part + "\".");
}

void Join(const std::vector<std::string>& parts, const std::string& target) {
  OutputFile out(target);
  for (const std::string& part : parts) AppendFile(part, out);
  out.close();
}

// A file already at the target is replaced in one step, so a reader finds either the old file or
// the new one.
void Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw RecorderError("Cannot rename \"" + from + "\" to \"" + to + "\": " + error.message() + ".");
}

}  // namespace

DiscStore::DiscStore(std::string directory, const std::string& recorder) : directory_(std::move(directory)) {
  std::error_code error;
  // The result is true only when this call made the directory, which later allows the destructor
  // to remove it. The error is not examined: a directory that is missing makes the lock's open
  // fail with the reason.
  created_ = fs::create_directories(directory_, error);
  lock_ = std::make_unique<RecorderLock>(directory_, O_RDONLY | O_DIRECTORY, recorder);
  // Must follow the lock: without it, the temporary files found could belong to a job still
  // running.
  removeLeftovers();
}

DiscStore::~DiscStore() {
  closeStaged();
  // The files go first because rmdir refuses a directory that is not empty. The lock is still held
  // here, since members are destroyed after this body.
  for (const std::string& file : temporaries_) ::unlink(file.c_str());
  // A job that stored nothing leaves no directory either; rmdir keeps one
  // that holds files.
  if (created_) ::rmdir(directory_.c_str());
}

// Only a job that held the lock can have made them, and it has ended.
void DiscStore::removeLeftovers() const {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory_, error)) {
    if (IsTemporaryName(entry.path().filename().string()) && entry.is_regular_file(error))
      fs::remove(entry.path(), error);
  }
}

std::string DiscStore::path(const std::string& name) const { return (fs::path(directory_) / name).string(); }

// Notes the name before the file exists, so a half-made file is cleaned up too. In process 812,
// "status" becomes ".status.tmp812".
std::string DiscStore::temporaryPath(const std::string& name) {
  std::string file = path("." + name + ".tmp" + std::to_string(::getpid()));
  temporaries_.push_back(file);
  return file;
}

DiscState DiscStore::load() const {
  std::string file = path(kStatusFile);
  if (!fs::exists(file)) return DiscState{};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A stream that failed to open is already in the failed state, so this one check covers both
  // opening and reading.
  if (!in) throw RecorderError("Cannot read the disc's status file \"" + file + "\".");
  try {
    return ParseDiscState(text.str());
  } catch (const RecorderError& error) {
    throw RecorderError("The disc's status file \"" + file + "\" is damaged (" + error.what() +
                        "): mend or remove it.");
  }
}

// The caller writes to the descriptor but must not close it: commit() or the destructor does. An
// entry joins staged_ only once its file is open.
int DiscStore::stage(const DiscTrack& track) {
  StagedFile file{temporaryPath(TrackFileName(track)), path(TrackFileName(track)), -1};
  file.fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file.fd < 0) ThrowSystemError("Cannot create a track file in the disc directory \"" + directory_ + "\"");
  staged_.push_back(file);
  return file.fd;
}

// Skips descriptors that commit() has already closed and marked -1.
void DiscStore::closeStaged() {
  for (StagedFile& file : staged_) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
  }
}

// Where a track's sectors are before the commit: its staged file when this
// job wrote it.
std::string DiscStore::trackData(const DiscTrack& track) const {
  std::string final = path(TrackFileName(track));
  for (const StagedFile& file : staged_)
    if (file.final == final) return file.temporary;
  return final;
}

// Call it only when the staged files are complete, because the image is linked to or copied from
// them. It changes no final file: it returns the moves for commit() to make, and a move with an
// empty target removes a file that the next state no longer has.
std::vector<DiscStore::Move> DiscStore::prepareDerivedFiles(const DiscState& next) {
  std::vector<Move> moves;
  std::string cue = FormatCueSheet(next);
  if (cue.empty()) {
    moves.push_back({path(kCueFile), ""});
  } else {
    std::string sheet = temporaryPath(kCueFile);
    WriteWhole(sheet, cue);
    moves.push_back({sheet, path(kCueFile)});
  }
  // Only the last session counts: if it holds one audio and two data tracks, the image is those
  // two data tracks joined, whatever earlier sessions held.
  std::vector<std::string> dataTracks;
  if (!next.sessions.empty())
    for (const DiscTrack& track : next.sessions.back().tracks)
      if (track.mode != TrackMode::Audio) dataTracks.push_back(trackData(track));
  if (dataTracks.empty()) {
    moves.push_back({path(kDataImage), ""});
    return moves;
  }
  std::string image = temporaryPath(kDataImage);
  std::error_code error;
  // A hard link cannot be made over an existing name, so that name is cleared first.
  fs::remove(image, error);
  // Track files are never changed in place, so one track can share its data.
  if (dataTracks.size() == 1) fs::create_hard_link(dataTracks.front(), image, error);
  // A single track is copied when the link fails, as on a file system without hard links.
  if (dataTracks.size() > 1 || error) Join(dataTracks, image);
  moves.push_back({image, path(kDataImage)});
  return moves;
}

void DiscStore::commit(const DiscState& next, const DiscState& previous) {
  // Track data is flushed before any rename. Each descriptor is marked closed even on failure, so
  // that the destructor does not close it again.
  for (StagedFile& file : staged_) {
    bool ok = ::fsync(file.fd) == 0;
    if (::close(file.fd) != 0) ok = false;
    file.fd = -1;
    if (!ok) ThrowSystemError("Cannot write the track file \"" + file.final + "\"");
  }
  std::vector<Move> moves;
  for (const StagedFile& file : staged_) moves.push_back({file.temporary, file.final});
  // A job that only moved the tray leaves the track files and their sheets.
  if (!staged_.empty() || next.sessions != previous.sessions) {
    std::vector<Move> derived = prepareDerivedFiles(next);
    moves.insert(moves.end(), derived.begin(), derived.end());
  }
  std::string status = temporaryPath(kStatusFile);
  WriteWhole(status, FormatDiscState(next));
  // Last in the list, and the list is carried out in order: until this rename, load() still reads
  // the previous state.
  moves.push_back({status, path(kStatusFile)});
  {
    // A signal that arrives now waits until the block ends. The slow writing is already done, so
    // the wait is short.
    InterruptsHeld held;
    std::error_code error;
    for (const Move& move : moves) {
      if (move.to.empty())
        fs::remove(move.from, error);
      else
        Rename(move.from, move.to);
    }
  }
  staged_.clear();
  // The temporary names are gone after the renames, so the destructor has nothing left to unlink.
  temporaries_.clear();

  // Old track files go only after the new status has stopped naming them. Names are compared, not
  // numbers, so a file that the new state reuses stays. A failed removal does not fail the commit.
  std::set<std::string> kept;
  std::error_code error;
  for (const DiscTrack& track : next.allTracks()) kept.insert(TrackFileName(track));
  for (const DiscTrack& track : previous.allTracks())
    if (!kept.contains(TrackFileName(track))) fs::remove(path(TrackFileName(track)), error);
}

}  // namespace cdrecord
