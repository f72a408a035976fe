/*
 * Works out a whole job on an in-memory copy of the disc and hands the result to the store in one
 * go. VirtualJob loads the stored state into before_ and copies it to disc_; the steps of run()
 * then change disc_, while track bytes go straight to staged files. commit() comes last and
 * compares the two states, so an exception from any earlier step leaves before it is reached.
 * Sources are opened through the caller's TrackOpener and pulled sector-wise by writeTrack().
 */
#include "VirtualRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "DiscStore.h"
#include "DiscText.h"
#include "FileWrite.h"
#include "Interrupt.h"
#include "RecorderError.h"
#include "TrackSource.h"

namespace cdrecord {
namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;
constexpr int kMaxTracks = 99;

class VirtualJob {
 public:
  // Members are initialised in the order they are declared, so store_ must stay above before_,
  // which loads from it, and before_ above disc_, which copies it. The job, console and opener are
  // held by reference and must outlive this object.
  VirtualJob(const Job& job, const std::string& directory, Console& console, const TrackOpener& openTrack)
      : job_(job),
        store_(directory, "dev=" + job.address),
        console_(console),
        openTrack_(openTrack),
        before_(store_.load()),
        disc_(before_) {}

  void run() {
    if (job_.reset) console_.line("Resetting the drive.");
    if (job_.load || job_.needsDisc()) disc_.trayOpen = false;
    if (job_.needsDisc() && disc_.medium == Medium::None)
      throw RecorderError("No disc in the drive: insert a disc and close the tray.");
    // Printed ahead of blanking and writing, so the table shows the disc as the job found it.
    if (job_.toc) printTableOfContents();
    if (job_.blank) blank(*job_.blank);
    if (!job_.tracks.empty()) writeTracks();
    // With tracks, writeTracks() has already decided about fixation; a second fixate() here would
    // throw because the disc is closed by then.
    if (job_.fix && job_.tracks.empty()) fixate();
    if (job_.eject) disc_.trayOpen = true;
    // Catches an interrupt that came after the last track read, while the job can still be dropped
    // without a trace in the stored state.
    StopIfInterrupted();
    commit();
    // The disc is closed only once the store holds it.
    if (fixated_) console_.line(job_.dummy ? "Fixating done (dummy mode: nothing stored)." : "Fixating done.");
  }

 private:
  void printTableOfContents() {
    std::string text = FormatTableOfContents(disc_);
    // Sends what stands before each newline, without the newline: "a\nb\n" gives the lines "a" and
    // "b". Text after a last newline would not be printed.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      console_.line(text.substr(start, end - start));
  }

  // Fast and All both empty the session list. Session and Unclose do nothing to a disc without
  // sessions.
  void blank(BlankMode mode) {
    if (disc_.medium != Medium::CdRw)
      throw RecorderError("The disc is a CD-R, which cannot be blanked: only a CD-RW can.");
    console_.line(job_.dummy ? "Blanking in dummy mode: the disc is not changed." : "Blanking the disc.");
    if (mode == BlankMode::Fast || mode == BlankMode::All) {
      disc_.sessions.clear();
    } else if (mode == BlankMode::Session && !disc_.sessions.empty()) {
      disc_.sessions.pop_back();
    } else if (mode == BlankMode::Unclose && !disc_.sessions.empty()) {
      // An open last session makes writeTracks() add to it instead of starting a new one.
      disc_.sessions.back().open = true;
    }
    // Follows from what is left: of two sessions, Session keeps one and the disc is Appendable; of
    // one, it keeps none and the disc is Blank. Either way a Closed disc can be written again
    // later in the same job.
    disc_.status = disc_.sessions.empty() ? DiscStatus::Blank : DiscStatus::Appendable;
    console_.line("Blanking done.");
  }

  void writeTracks() {
    if (disc_.status == DiscStatus::Closed)
      throw RecorderError("The disc is closed (fixated): nothing more can be written on it. "
                          "Insert another disc, or blank it if it is a CD-RW.");
    std::vector<std::unique_ptr<TrackSource>> sources;
    std::uint64_t knownSectors = 0;
    for (const TrackRequest& request : job_.tracks) {
      sources.push_back(openTrack_(request, job_.swab));
      // A source of unknown length adds nothing to this sum; writeTrack() checks its room as the
      // bytes arrive.
      if (auto size = sources.back()->size()) knownSectors += SectorsOf(*size, request.mode);
    }
    checkRoom(knownSectors);
    if (job_.dummy) console_.line("Writing in dummy mode: nothing is stored on the disc.");
    if (job_.verbose && job_.speed) console_.line("Writing at speed " + std::to_string(*job_.speed) + "x.");
    // A new session is numbered one above those present, so the third follows two closed ones.
    if (disc_.sessions.empty() || !disc_.sessions.back().open)
      disc_.sessions.push_back({static_cast<int>(disc_.sessions.size()) + 1, true, {}});
    disc_.status = DiscStatus::Appendable;
    for (std::size_t i = 0; i < sources.size(); ++i) writeTrack(job_.tracks[i], *sources[i]);
    // An explicit fix wins over noFix.
    if (!job_.noFix || job_.fix) fixate();
  }

  // Rounds up, as a part-filled sector takes a whole one: with 2048-byte sectors, 2049 bytes need
  // 2, and 0 bytes need 0.
  static std::uint64_t SectorsOf(std::uint64_t bytes, TrackMode mode) {
    auto size = static_cast<std::uint64_t>(SectorSize(mode));
    return (bytes + size - 1) / size;
  }

  void checkRoom(std::uint64_t sectors) const {
    // Unsigned, so it relies on the used sectors never exceeding the capacity.
    std::uint64_t free = disc_.capacity - disc_.usedSectors();
    if (sectors > free)
      throw RecorderError("More data than fits on the disc: " + std::to_string(sectors) + " sectors to write, " +
                          std::to_string(free) + " free.");
  }

  // The track joins its session only at the end; until then nextTrackNumber() and usedSectors() do
  // not count it, which keeps its start and the free room fixed during the loop.
  void writeTrack(const TrackRequest& request, TrackSource& source) {
    DiscTrack track{disc_.nextTrackNumber(), request.mode, disc_.usedSectors(), 0};
    if (track.number > kMaxTracks)
      throw RecorderError("A disc holds at most 99 tracks: track " + std::to_string(track.number) + " cannot be written.");
    // A dummy job stages no file, but still reads the source to its end and makes the same room
    // checks.
    int fd = job_.dummy ? -1 : store_.stage(track);
    const std::size_t sectorSize = static_cast<std::size_t>(SectorSize(request.mode));
    // A whole number of sectors, so a full read needs no padding and the padding of a short one
    // always fits.
    std::vector<std::byte> buffer(sectorSize * 64);
    std::optional<std::uint64_t> total = source.size();
    std::uint64_t written = 0;
    std::uint64_t free = disc_.capacity - disc_.usedSectors();
    if (job_.verbose)
      console_.line("Starting to write track " + std::to_string(track.number) + " (" + ModeName(request.mode) +
                    ") at sector " + std::to_string(track.start) + ".");
    for (std::size_t got; (got = source.read(buffer)) > 0;) {
      // An audio read of 12000 bytes is padded to 6 sectors of 2352, or 14112 bytes; the gap is
      // zeroed because the buffer still holds earlier data.
      std::size_t padded = (got + sectorSize - 1) / sectorSize * sectorSize;
      std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.begin() + static_cast<std::ptrdiff_t>(padded), std::byte{0});
      track.sectors += static_cast<std::uint32_t>(padded / sectorSize);
      // Tested before the write, so sectors beyond the free room never reach the staged file.
      if (track.sectors > free)
        throw RecorderError("More data than fits on the disc: track " + TwoDigits(track.number) +
                            " has passed the " + std::to_string(free) + " free sectors.");
      if (fd >= 0)
        WriteAll(fd, buffer.data(), padded,
                 "Cannot write the track into the disc directory \"" + store_.directory() + "\"");
      // Reports the first read and then each one that crosses a megabyte: going from 917504 to
      // 1048576 bytes moves the quotient from 0 to 1.
      if ((written + got) / kMegabyte != written / kMegabyte || written == 0)
        console_.progress(ProgressText(track.number, written + got, total.value_or(0), total.has_value()));
      written += got;
      // A short read marks the end of the track. One that ends exactly on a full buffer is ended
      // by the next read, which returns 0.
      if (got < buffer.size()) break;
    }
    console_.line(ProgressText(track.number, written, total.value_or(written), true));
    console_.line("Track " + TwoDigits(track.number) + ": " + std::to_string(track.sectors) + " sectors, " +
                  std::to_string(written) + " bytes.");
    disc_.sessions.back().tracks.push_back(track);
  }

  static std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

  void fixate() {
    if (disc_.status == DiscStatus::Blank) throw RecorderError("The disc is blank: there is nothing to fixate.");
    if (disc_.status == DiscStatus::Closed) throw RecorderError("The disc is already fixated.");
    console_.line("Fixating...");
    if (!disc_.sessions.empty()) disc_.sessions.back().open = false;
    disc_.status = DiscStatus::Closed;
    // Only noted here; run() announces it after commit() has returned.
    fixated_ = true;
  }

  // A dummy job goes back to the loaded state and keeps just the tray's position. If nothing
  // differs, as after printing the contents with the tray already closed, the store is not called.
  void commit() {
    DiscState next = disc_;
    if (job_.dummy) {
      next = before_;
      next.trayOpen = disc_.trayOpen;
    }
    if (next != before_) store_.commit(next, before_);
  }

  const Job& job_;
  DiscStore store_;
  Console& console_;
  const TrackOpener& openTrack_;
  DiscState before_;
  DiscState disc_;
  bool fixated_ = false;
};

}  // namespace

int RunVirtualJob(const Job& job, const std::string& discDirectory, Console& console,
                  const TrackOpener& openTrack) {
  try {
    // The job object is a temporary, so unwinding destroys it and its store before a handler runs.
    // A RecorderError passes through unchanged.
    VirtualJob(job, discDirectory, console, openTrack).run();
  } catch (const JobStopped& stopped) {
    // The job's temporary files are gone by now.
    throw RecorderError(std::string(stopped.what()) + " Nothing was written; the disc is as it was.");
  }
  return 0;
}

}  // namespace cdrecord
