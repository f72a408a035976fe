/*
 * Carries out one recording job through libburn: it can list the tracks, blank, write and fixate,
 * in that order. RunBurnJob turns down unsupported requests first, then builds a BurnJob, whose
 * members lock a pseudo-drive's file, start the library and grab the drive, and undo this in
 * reverse when the job ends. libburn works in the background, so each long operation is started,
 * polled until the drive is idle and then judged. Failures travel as exceptions; read errors from
 * track data are kept in a shared SourceFailure until the write has stopped.
 */
#include "BurnRecorder.h"

#include <fcntl.h>
#include <libburn/libburn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <optional>
#include <vector>

#include "BurnSource.h"
#include "DiscText.h"
#include "Interrupt.h"
#include "RecorderError.h"
#include "RecorderLock.h"
#include "SpooledTrack.h"
#include "TrackSource.h"

namespace cdrecord {
namespace {

using namespace burn;

// Single speed is 75 sectors of 2352 bytes a second, in units of 1000 bytes.
constexpr double kCdSpeedKilobytes = 176.4;
constexpr std::string_view kPseudoDrivePrefix = "stdio:";
constexpr std::uint64_t kDataBlock = 2048;

// Runs before anything is locked or opened, so a refused job has not touched the drive or created
// a file.
void RefuseWhatIsNotOffered(const Job& job) {
  if (job.reset) throw RecorderError("Resetting the drive is not offered through libburn.");
  if (job.blank == BlankMode::Session || job.blank == BlankMode::Unclose)
    throw RecorderError("blank=session and blank=unclose are not offered through libburn: use blank=fast or blank=all.");
  for (const TrackRequest& track : job.tracks)
    if (track.mode != TrackMode::Data && track.mode != TrackMode::Audio)
      throw RecorderError("Mode 2 and XA tracks are not offered through libburn: write the track with -data.");
}

// The library for one job: messages are queued, not printed, so that they
// reach standard output through the console.
class BurnLibrary {
 public:
  // Messages from SORRY upwards are queued and none are printed by libburn itself. If
  // initialisation fails, the destructor does not run, so burn_finish() is not called on a library
  // that never started.
  explicit BurnLibrary(Console& console) : console_(console) {
    if (burn_initialize() != 1) throw RecorderError("Cannot start libburn.");
    burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"), const_cast<char*>(""));
  }
  // The queue has to be emptied first, since it is gone after burn_finish().
  ~BurnLibrary() {
    tellMessages();
    burn_finish();
  }
  BurnLibrary(const BurnLibrary&) = delete;
  BurnLibrary& operator=(const BurnLibrary&) = delete;

  // Takes messages off the queue until none is left, so calling it again prints nothing twice. It
  // is called before an error is thrown, to put libburn's reason ahead of ours.
  void tellMessages() {
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0;
    int osErrno = 0;
    while (burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osErrno, severity) == 1)
      console_.line(std::string("libburn: ") + severity + " : " + text);
  }

 private:
  Console& console_;
};

// The file of a "stdio:" pseudo-drive, locked for the job as libburn locks a
// real drive (O_EXCL). A file that the lock had to create is removed again
// when the job leaves it empty, so that a refused job leaves no trace.
class PseudoDriveLock {
 public:
  // Leaves lock_ empty for a real drive and for the special targets below; file() then returns
  // nothing and the destructor removes nothing.
  PseudoDriveLock(const std::string& address, const std::string& recorder) {
    if (!address.starts_with(kPseudoDrivePrefix)) return;
    path_ = address.substr(kPseudoDrivePrefix.size());
    struct stat info {};
    // Must be asked before the lock is taken, because O_CREAT would make a missing file exist.
    bool existed = ::stat(path_.c_str(), &info) == 0;
    // Devices, pipes, standard output and the null drive are not files that
    // two jobs share.
    if (path_.empty() || path_ == "-" || path_.starts_with("/dev/fd/") || (existed && !S_ISREG(info.st_mode)))
      return;
    lock_.emplace(path_, O_RDONLY | O_CREAT, recorder);
    // Reached only when the lock was obtained, so a file held by another job is not claimed as
    // ours.
    created_ = !existed;
  }
  ~PseudoDriveLock() {
    struct stat info {};
    // Both conditions matter: an empty file that was there before stays, and so does a new file
    // that received data.
    if (created_ && ::stat(path_.c_str(), &info) == 0 && info.st_size == 0) ::unlink(path_.c_str());
  }
  PseudoDriveLock(const PseudoDriveLock&) = delete;
  PseudoDriveLock& operator=(const PseudoDriveLock&) = delete;

  // The regular file that the drive writes, or nothing.
  std::optional<std::string> file() const { return lock_ ? std::optional(path_) : std::nullopt; }

 private:
  std::string path_;
  std::optional<RecorderLock> lock_;
  bool created_ = false;
};

// libburn opens a real drive with O_EXCL; whether that is why it failed.
bool DriveIsBusy(const std::string& address) {
  if (!address.starts_with("/dev/")) return false;
  // Without O_CREAT, O_EXCL on a Linux block device fails with EBUSY while another holder has it
  // exclusively. O_NONBLOCK lets the open succeed with no disc inserted.
  int fd = ::open(address.c_str(), O_RDONLY | O_NONBLOCK | O_EXCL | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EBUSY;
}

// Holds the one drive of the job from grab to release. It needs a started library during its whole
// life.
class GrabbedDrive {
 public:
  GrabbedDrive(const std::string& address, const std::string& recorder) {
    // libburn takes a writable, null-terminated char array, which a const string cannot supply.
    std::vector<char> name(address.begin(), address.end());
    name.push_back('\0');
    if (burn_drive_scan_and_grab(&infos_, name.data(), 1) != 1) {
      // Asked only after the grab failed, to choose between a message about another job and a
      // general one.
      if (DriveIsBusy(address)) throw RecorderError(BusyMessage(recorder));
      throw RecorderError("Cannot open the drive \"" + address + "\" through libburn.");
    }
    drive_ = infos_[0].drive;
  }
  ~GrabbedDrive() {
    // The drive is released before the list that it came from is freed.
    burn_drive_release(drive_, eject ? 1 : 0);
    burn_drive_info_free(infos_);
  }
  GrabbedDrive(const GrabbedDrive&) = delete;
  GrabbedDrive& operator=(const GrabbedDrive&) = delete;

  burn_drive* get() const { return drive_; }
  // Stays false until all steps of the job have succeeded, so a failed job leaves the disc in the
  // drive.
  bool eject = false;

 private:
  burn_drive_info* infos_ = nullptr;
  burn_drive* drive_ = nullptr;
};

// sectorBytes: 0 while blanking, else the bytes of one written sector. An
// interrupt cancels a write; blanking cannot be cancelled and runs on.
void WaitUntilIdle(burn_drive* drive, Console& console, std::uint64_t sectorBytes) {
  burn_progress progress{};
  // Starts below zero so that the first, incomplete megabyte is reported as well.
  int lastMegabyte = -1;
  bool cancelled = false;
  // A cancel does not end the loop: the drive still needs time to stop, and it must be idle before
  // it is used or released.
  while (burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE) {
    if (InterruptSignal() != 0 && !cancelled) {
      burn_drive_cancel(drive);
      cancelled = true;
    }
    if (sectorBytes > 0 && progress.sectors > 0) {
      std::uint64_t written = std::uint64_t(progress.sector) * sectorBytes;
      // Progress is printed when the whole megabyte changes, not at each poll: 600 sectors of 2048
      // bytes are 1228800 bytes, megabyte 1.
      int megabyte = static_cast<int>(written / (1024 * 1024));
      if (megabyte != lastMegabyte)
        console.progress(ProgressText(progress.track + 1, written, std::uint64_t(progress.sectors) * sectorBytes, true));
      lastMegabyte = megabyte;
    }
    ::usleep(100000);
  }
}

// Runs the steps of one job on one grabbed drive. Constructing it already takes the lock and opens
// the drive, so the constructor can throw before run() is reached.
class BurnJob {
 public:
  BurnJob(const Job& job, const std::string& address, Console& console, const TrackOpener& openTrack)
      : job_(job),
        console_(console),
        openTrack_(openTrack),
        lock_(address, "dev=" + job.address),
        library_(console),
        drive_(address, "dev=" + job.address) {}

  void run() {
    try {
      runSteps();
    } catch (const JobStopped& stopped) {
      // Adds what the stop means for the disc. A dummy run never sets writingStarted_, so it
      // reports that nothing was written.
      throw RecorderError(std::string(stopped.what()) +
                          (writingStarted_ ? " Writing was cancelled before the end, and the disc was not fixated."
                                           : " Nothing was written."));
    }
  }

 private:
  // Blanking comes before writing, so one job can erase a disc and then fill it. The separate
  // fixate step is for jobs without tracks, since a write closes its own session.
  void runSteps() {
    if (job_.toc) printTableOfContents();
    if (job_.blank) blank(*job_.blank);
    if (!job_.tracks.empty()) write();
    if (job_.fix && job_.tracks.empty()) fixate();
    drive_.eject = job_.eject;
  }

  burn_drive* drive() const { return drive_.get(); }

  void requireDisc() const {
    if (burn_disc_get_status(drive()) == BURN_DISC_EMPTY)
      throw RecorderError("No disc in the drive: insert a disc and close the tray.");
  }

  void printTableOfContents() {
    requireDisc();
    int profile = 0;
    char profileName[80] = "";
    burn_disc_get_profile(drive(), &profile, profileName);
    console_.line(std::string("Medium ") + (profileName[0] ? profileName : "unknown") + ".");
    DiscState state;
    // A null result leaves the state without sessions, and the list is formatted from that.
    if (burn_disc* disc = burn_drive_get_disc(drive())) {
      state = StateOf(disc);
      burn_disc_free(disc);
    }
    std::string text = FormatTrackList(state);
    // Prints up to each newline; the text is therefore expected to end with one.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      console_.line(text.substr(start, end - start));
  }

  static DiscState StateOf(burn_disc* disc) {
    DiscState state;
    int sessionCount = 0;
    // The session and track arrays belong to the disc object, so everything is copied into
    // DiscState before the caller frees it.
    burn_session** sessions = burn_disc_get_sessions(disc, &sessionCount);
    for (int s = 0; s < sessionCount; ++s) {
      DiscSession session{s + 1, false, {}};
      int trackCount = 0;
      burn_track** tracks = burn_session_get_tracks(sessions[s], &trackCount);
      for (int t = 0; t < trackCount; ++t) {
        burn_toc_entry entry{};
        burn_track_get_entry(tracks[t], &entry);
        // Bit 4 of the control field marks a data track; without it the track is audio.
        bool data = (entry.control & 4) != 0;
        session.tracks.push_back({entry.point, data ? TrackMode::Data : TrackMode::Audio,
                                  static_cast<std::uint32_t>(entry.start_lba),
                                  static_cast<std::uint32_t>(entry.track_blocks)});
      }
      state.sessions.push_back(session);
    }
    return state;
  }

  void blank(BlankMode mode) {
    requireDisc();
    if (!burn_disc_erasable(drive())) throw RecorderError("The disc in the drive cannot be blanked.");
    if (job_.dummy) {
      console_.line("Blanking in dummy mode: the disc is not changed.");
      return;
    }
    console_.line("Blanking the disc.");
    burn_disc_erase(drive(), mode == BlankMode::Fast ? 1 : 0);
    WaitUntilIdle(drive(), console_, 0);
    library_.tellMessages();
    // Idle means only that the drive has stopped, so success is asked for separately.
    if (burn_drive_wrote_well(drive()) != 1) throw RecorderError("Blanking failed.");
    console_.line("Blanking done.");
  }

  void write() {
    requireDisc();
    enum burn_disc_status status = burn_disc_get_status(drive());
    if (status == BURN_DISC_FULL)
      throw RecorderError("The disc is closed (fixated): nothing more can be written on it.");
    if (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE)
      throw RecorderError("The disc in the drive cannot be written.");
    burn_disc* disc = burn_disc_create();
    burn_session* session = burn_session_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    std::uint64_t knownBytes = 0;
    int number = 0;
    // Track numbers start at 1. The sum is of exact sizes, before any padding to whole sectors.
    for (const TrackRequest& request : job_.tracks) knownBytes += addTrack(session, request, ++number);
    burn_write_opts* options = burn_write_opts_new(drive());
    burn_write_opts_set_perform_opc(options, 0);
    // With noFix the disc stays open for another session.
    burn_write_opts_set_multi(options, job_.noFix ? 1 : 0);
    burn_write_opts_set_simulate(options, job_.dummy ? 1 : 0);
    burn_write_opts_set_underrun_proof(options, 1);
    // burnDisc() can throw at several points, and the three libburn objects must be freed on those
    // paths too.
    try {
      burnDisc(options, disc, knownBytes);
    } catch (...) {
      release(options, disc, session);
      throw;
    }
    release(options, disc, session);
  }

  static void release(burn_write_opts* options, burn_disc* disc, burn_session* session) {
    burn_write_opts_free(options);
    burn_session_free(session);
    burn_disc_free(disc);
  }

  // A track whose length is not known before it is read (standard input) is
  // read whole first: libburn must not start a track that may end early.
  std::uint64_t addTrack(burn_session* session, const TrackRequest& request, int number) {
    std::unique_ptr<TrackSource> source = openTrack_(request, job_.swab);
    // Standard input is spooled even when its source names a size.
    if (request.path == "-" || !source->size()) source = SpoolTrack(std::move(source), number, console_);
    // Read now, because the source is moved away below.
    std::uint64_t size = source->size().value_or(0);
    // Rounds up to whole blocks: 5000 bytes count as 3 blocks, 6144 bytes, while 4096 stay 4096.
    // cutOldTail() keeps this many bytes.
    writtenBytes_ += (size + kDataBlock - 1) / kDataBlock * kDataBlock;
    burn_track* track = burn_track_create();
    // The 1 asks libburn to pad the last sector with zeros when the data does not fill it.
    burn_track_define_data(track, 0, 0, 1, request.mode == TrackMode::Audio ? BURN_AUDIO : BURN_MODE1);
    // The burn source reports read errors into sourceFailure_, which therefore has to live until
    // the write is over.
    burn_source* data = MakeBurnSource(std::move(source), &sourceFailure_, drive());
    burn_track_set_source(track, data);
    // The track holds its own reference, so this gives up ours without ending the source. The same
    // goes for the track once the session has it.
    burn_source_free(data);
    burn_session_add_track(session, track, BURN_POS_END);
    burn_track_free(track);
    return size;
  }

  void burnDisc(burn_write_opts* options, burn_disc* disc, std::uint64_t knownBytes) {
    char reasons[BURN_REASONS_LEN] = "";
    // Needs the finished layout and stores the chosen write type in the options, which the space
    // query below then uses.
    if (burn_write_opts_auto_write_type(options, disc, reasons, 0) == BURN_WRITE_NONE) {
      library_.tellMessages();
      throw RecorderError("The drive cannot write these tracks: " + AsSentence(reasons));
    }
    off_t space = burn_disc_available_space(drive(), options);
    if (knownBytes > static_cast<std::uint64_t>(space))
      throw RecorderError("More data than fits on the disc: " + std::to_string(knownBytes) + " bytes to write, " +
                          std::to_string(space) + " free.");
    // 0 asks for the drive's fastest; so does a speed beyond what libburn can name.
    double kilobytes = std::ceil(job_.speed.value_or(0) * kCdSpeedKilobytes);
    // Rounded up, so speed 4 asks for 705.6, that is 706. The limit of 1e9 keeps the value within
    // an int; a job without a speed gives 0.
    burn_drive_set_speed(drive(), 0, kilobytes > 1e9 ? 0 : static_cast<int>(kilobytes));
    if (job_.dummy) console_.line("Writing in dummy mode: nothing is stored on the disc.");
    // The last chance to stop with the disc untouched, hence before writingStarted_ is set.
    StopIfInterrupted();
    writingStarted_ = !job_.dummy;
    burn_disc_write(options, disc);
    WaitUntilIdle(drive(), console_, static_cast<std::uint64_t>(SectorSize(job_.tracks.front().mode)));
    library_.tellMessages();
    // Checked before libburn's own verdict, so that the user hears about the unreadable track and
    // not just a failed write.
    if (auto failure = sourceFailure_.get()) throw JobStopped(*failure);
    if (burn_drive_wrote_well(drive()) != 1) {
      // A write that an interrupt cancelled fails as well.
      StopIfInterrupted();
      throw RecorderError("Writing failed.");
    }
    if (job_.dummy) {
      console_.line("Dummy run done: nothing was written, and the disc was not fixated.");
      return;
    }
    // Reached only after a real write that succeeded; a failed job leaves the old tail in place.
    cutOldTail();
    console_.line("Track data written.");
    if (job_.noFix)
      console_.line("The session is closed and the disc left appendable: libburn cannot leave a session open.");
    else
      console_.line("Fixating done.");
  }

  // A pseudo-drive's file is the disc: what lay beyond the new data came
  // from an earlier, longer image.
  void cutOldTail() const {
    // Empty for a real drive, which has no file to shorten.
    std::optional<std::string> file = lock_.file();
    struct stat info {};
    if (!file || ::stat(file->c_str(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) <= writtenBytes_)
      return;
    // If the file held 10000 bytes and 6144 were written, the last 3856 are removed.
    if (::truncate(file->c_str(), static_cast<off_t>(writtenBytes_)) != 0)
      ThrowSystemError("The image was written, but the older, longer data after it in \"" + *file +
                       "\" could not be cut off");
  }

  void fixate() {
    requireDisc();
    burn_write_opts* options = burn_write_opts_new(drive());
    burn_write_opts_set_write_type(options, BURN_WRITE_TAO, BURN_BLOCK_MODE1);
    console_.line("Fixating...");
    // A dummy run skips the closing call and counts as success. Otherwise the 1 lets libburn close
    // a session that it would not consider damaged.
    int result = job_.dummy ? 1 : burn_disc_close_damaged(options, 1);
    burn_write_opts_free(options);
    library_.tellMessages();
    if (result <= 0) throw RecorderError("The disc could not be fixated: libburn closes only CD-R and CD-RW media that have an open session.");
    console_.line(job_.dummy ? "Fixating done (dummy mode: nothing stored)." : "Fixating done.");
  }

  // The job, console and opener are borrowed and must outlive this object.
  const Job& job_;
  Console& console_;
  const TrackOpener& openTrack_;
  // The order of these three matters. Members are destroyed from last to first: the drive is
  // released while the library still runs, and the pseudo-drive's file is checked for emptiness
  // and unlocked after both.
  PseudoDriveLock lock_;
  BurnLibrary library_;
  GrabbedDrive drive_;
  SourceFailure sourceFailure_;
  std::uint64_t writtenBytes_ = 0;
  bool writingStarted_ = false;
};

}  // namespace

int RunBurnJob(const Job& job, const std::string& driveAddress, Console& console, const TrackOpener& openTrack) {
  RefuseWhatIsNotOffered(job);
  // The temporary is destroyed at the end of this statement, so the drive is released and the last
  // messages are printed before 0 is returned. Failures leave as exceptions, not as another return
  // value.
  BurnJob(job, driveAddress, console, openTrack).run();
  return 0;
}

}  // namespace cdrecord
