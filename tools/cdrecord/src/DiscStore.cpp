#include "DiscStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "DiscText.h"
#include "RecorderError.h"

namespace cdrecord {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStatusFile = "status";
constexpr const char* kCueFile = "disc.cue";
constexpr const char* kDataImage = "data.iso";

void WriteWhole(const std::string& file, const std::string& text) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowSystemError("Cannot write \"" + file + "\"");
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) ThrowSystemError("Cannot write \"" + file + "\"");
}

void Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw RecorderError("Cannot rename \"" + from + "\" to \"" + to + "\": " + error.message() + ".");
}

void Join(const std::vector<std::string>& parts, const std::string& target) {
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  for (const std::string& part : parts) {
    std::ifstream in(part, std::ios::binary);
    out << in.rdbuf();
  }
  out.flush();
  if (!out) throw RecorderError("Cannot write \"" + target + "\".");
}

}  // namespace

DiscStore::DiscStore(std::string directory) : directory_(std::move(directory)) {}

DiscStore::~DiscStore() {
  closeStaged();
  for (const StagedFile& file : staged_) ::unlink(file.temporary.c_str());
}

std::string DiscStore::path(const std::string& name) const { return (fs::path(directory_) / name).string(); }

std::string DiscStore::temporaryPath(const std::string& name) const {
  return path("." + name + ".tmp" + std::to_string(::getpid()));
}

DiscState DiscStore::load() const {
  std::string file = path(kStatusFile);
  if (!fs::exists(file)) return DiscState{};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw RecorderError("Cannot read the disc's status file \"" + file + "\".");
  try {
    return ParseDiscState(text.str());
  } catch (const RecorderError& error) {
    throw RecorderError("The disc's status file \"" + file + "\" is damaged (" + error.what() +
                        "): mend or remove it.");
  }
}

int DiscStore::stage(const DiscTrack& track) {
  std::error_code error;
  fs::create_directories(directory_, error);
  StagedFile file{temporaryPath(TrackFileName(track)), path(TrackFileName(track)), -1};
  file.fd = ::open(file.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file.fd < 0) ThrowSystemError("Cannot create a track file in the disc directory \"" + directory_ + "\"");
  staged_.push_back(file);
  return file.fd;
}

void DiscStore::closeStaged() {
  for (StagedFile& file : staged_) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
  }
}

void DiscStore::writeDerivedFiles(const DiscState& next) {
  std::string cue = FormatCueSheet(next);
  if (cue.empty()) {
    fs::remove(path(kCueFile));
  } else {
    WriteWhole(temporaryPath(kCueFile), cue);
    Rename(temporaryPath(kCueFile), path(kCueFile));
  }
  std::vector<std::string> dataTracks;
  if (!next.sessions.empty())
    for (const DiscTrack& track : next.sessions.back().tracks)
      if (track.mode != TrackMode::Audio) dataTracks.push_back(path(TrackFileName(track)));
  std::string image = temporaryPath(kDataImage);
  fs::remove(image);
  if (dataTracks.empty()) {
    fs::remove(path(kDataImage));
    return;
  }
  std::error_code error;
  // Track files are never changed in place, so one track can share its data.
  if (dataTracks.size() == 1) fs::create_hard_link(dataTracks.front(), image, error);
  if (dataTracks.size() > 1 || error) Join(dataTracks, image);
  Rename(image, path(kDataImage));
}

void DiscStore::commit(const DiscState& next, const DiscState& previous) {
  std::error_code error;
  fs::create_directories(directory_, error);
  for (StagedFile& file : staged_) {
    if (::fsync(file.fd) != 0 || ::close(file.fd) != 0) {
      file.fd = -1;
      ThrowSystemError("Cannot write the track file \"" + file.final + "\"");
    }
    file.fd = -1;
  }
  for (const StagedFile& file : staged_) Rename(file.temporary, file.final);
  // A job that only moved the tray leaves the track files and their sheets.
  if (!staged_.empty() || next.sessions != previous.sessions) writeDerivedFiles(next);
  staged_.clear();
  WriteWhole(temporaryPath(kStatusFile), FormatDiscState(next));
  Rename(temporaryPath(kStatusFile), path(kStatusFile));

  std::set<std::string> kept;
  for (const DiscTrack& track : next.allTracks()) kept.insert(TrackFileName(track));
  for (const DiscTrack& track : previous.allTracks())
    if (!kept.contains(TrackFileName(track))) fs::remove(path(TrackFileName(track)), error);
}

}  // namespace cdrecord
