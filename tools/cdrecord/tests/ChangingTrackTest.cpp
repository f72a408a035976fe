// Tracks that change while they are written: an image file or a wave file
// that shrinks or grows after it was opened, and what the recorders do when
// a track fails half-way. Run in this process, so that the file changes at a
// known point of the reading.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "BurnRecorder.h"
#include "Console.h"
#include "Job.h"
#include "RecorderError.h"
#include "RecorderFixture.h"
#include "TrackSource.h"
#include "VirtualRecorder.h"

namespace {

namespace fs = std::filesystem;
using cdrecord::JobStopped;
using cdrecord::TrackMode;
using cdrecord::TrackRequest;

// Bytes in one data sector. File lengths, the read buffer and the size FailingSource reports are
// all whole multiples of it, so the sector counts in the expected messages come out even.
constexpr std::size_t kSector = 2048;

// Reads the source to its end in pieces of one sector; calls change after
// the first piece. Returns the message that stopped it, or "" when none did.
std::string ReadChanging(cdrecord::TrackSource& source, const std::function<void()>& change) {
  std::vector<std::byte> buffer(kSector);
  // Only JobStopped is turned into a message; an exception of another type leaves the function and
  // fails the test.
  try {
    source.read(buffer);
    // By now the source has been opened and has given its first sector, so the change falls
    // between the length noted at open and the rest of the reading.
    change();
    // A short read is what ends the loop. For ten whole sectors that takes one more read after the
    // tenth, and it is there that a file which has grown can still be noticed.
    while (source.read(buffer) == buffer.size()) {
    }
  } catch (const JobStopped& stopped) {
    return stopped.what();
  }
  return "";
}

struct Change {
  const char* name;
  std::size_t sectorsAfter;  // the image file's length after the change
  const char* says;
};

// The image holds 10 sectors when it is opened. The count in a "shrank" message is of sectors
// delivered, not of sectors left: cut to 4, the source gives 4; cut to 0, it has already given the
// one read before the change, hence "1 of 10". The file name is known only at run time, so {FILE}
// marks its place.
const Change kChanges[] = {
    {"Shrinks", 4,
     "The image file \"{FILE}\" shrank while it was written (4 of 10 sectors); write it again once nothing "
     "changes it."},
    {"ShrinksToNothing", 0,
     "The image file \"{FILE}\" shrank while it was written (1 of 10 sectors); write it again once nothing "
     "changes it."},
    {"Grows", 12,
     "The image file \"{FILE}\" grew while it was written (it held 10 sectors when the job began); write it again "
     "once nothing changes it."},
    {"StaysAsItWas", 10, ""},
};

// GoogleTest finds this by the parameter's type and uses it to show the case in its output;
// without it the raw bytes of the struct would be printed.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class ChangingImageTest : public RecorderFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangingImageTest, StopsTheTrackWhenItsLengthIsNotTheLengthAtOpen) {
  const Change& change = GetParam();
  std::string file = path("image.raw");
  writeFile(file, std::string(10 * kSector, 'i'));
  auto source = cdrecord::OpenTrack(TrackRequest{file, TrackMode::Data, false}, false);
  // Resizing cuts the file or extends it with zeros, in place, while the source is still in use.
  // The row with 10 sectors resizes to the same length and shows that an unchanged length does not
  // stop the track.
  std::string says = ReadChanging(*source, [&] { fs::resize_file(file, change.sectorsAfter * kSector); });
  std::string expected = change.says;
  // The marker is 6 characters long. The empty text of the last row has no marker, so the
  // replacement must depend on the find.
  if (std::size_t at = expected.find("{FILE}"); at != std::string::npos) expected.replace(at, 6, file);
  EXPECT_EQ(says, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ChangingImageTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& change) { return std::string(change.param.name); });

using ChangingWaveTest = RecorderFixture;

TEST_F(ChangingWaveTest, AWaveFileThatShrinksStopsTheTrack) {
  // Two channels of 588 samples make one audio sector of 2352 bytes, so this is 10 sectors, 23520
  // bytes of samples.
  std::string wave = makeWave("T.WAV", std::vector<short>(2 * 588 * 10, 3));
  // What remains after the samples are subtracted is the header. Measuring it keeps the cut at
  // exactly 3 audio sectors, 7056 bytes of samples, however long a header the wave writer makes.
  std::uintmax_t header = fs::file_size(wave) - 10 * 2352;
  auto source = cdrecord::OpenTrack(TrackRequest{wave, TrackMode::Audio, false}, false);
  std::string says = ReadChanging(*source, [&] { fs::resize_file(wave, header + 3 * 2352); });
  EXPECT_EQ(says, "The wave file \"" + wave + "\" shrank while it was written (3 of 10 sectors); write it again once "
                  "nothing changes it.");
}

// A track that gives some sectors and then fails, as a file that shrinks.
class FailingSource : public cdrecord::TrackSource {
 public:
  std::size_t read(std::span<std::byte> buffer) override {
    // The counter is compared before it is raised: the reads numbered 0, 1 and 2 succeed and the
    // fourth call throws. The text is fixed and does not depend on the size of the buffer.
    if (reads_++ == 3) throw JobStopped("The image file \"x.iso\" shrank while it was written (3 of 100 sectors).");
    std::fill(buffer.begin(), buffer.end(), std::byte{'f'});
    return buffer.size();
  }
  // The announced size is far above what the reads deliver, so a recorder has planned a 100-sector
  // track when the failure comes.
  std::optional<std::uint64_t> size() const override { return 100 * kSector; }

 private:
  int reads_ = 0;
};

// Takes the same arguments as OpenTrack, so the recorders can be given it as their way of opening
// tracks. It ignores the request, which is why x.iso need not exist.
std::unique_ptr<cdrecord::TrackSource> OpenFailing(const TrackRequest&, bool) {
  return std::make_unique<FailingSource>();
}

// The console's lines, gathered in memory.
class CapturedConsole {
 public:
  CapturedConsole() : file_(open_memstream(&text_, &size_)), console_(file_) {}
  ~CapturedConsole() {
    // The stream has to be closed before the buffer is freed, because closing flushes into that
    // buffer and may still move it.
    std::fclose(file_);
    std::free(text_);
  }
  // The stream holds the addresses of text_ and size_, and the destructor closes and frees; a copy
  // would point at another object's members and release everything twice.
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;
  cdrecord::Console& console() { return console_; }
  std::string text() {
    // A memory stream brings text_ and size_ up to date only when it is flushed or closed, so
    // reading them without this could miss the last output.
    std::fflush(file_);
    return std::string(text_, size_);
  }

 private:
  // Members are initialised in this order. The pointer and the size must come before file_, or
  // their own initialisers would overwrite what open_memstream stored, and console_ must come last
  // because it is built on file_.
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
  cdrecord::Console console_;
};

std::string MessageOf(const std::function<void()>& job) {
  try {
    // An empty result means the job ended without a RecorderError, so comparing with a full
    // message also proves that the job failed.
    job();
  } catch (const cdrecord::RecorderError& error) {
    return error.what();
  }
  return "";
}

using FailingTrackTest = RecorderFixture;

TEST_F(FailingTrackTest, TheVirtualRecorderLeavesTheDiscAsItWas) {
  writeStatus("medium CD-R\ncapacity 360000\ntray closed\nstate blank\n");
  // Taken after the status is written and before the job, so that the comparison at the end covers
  // the job alone.
  std::string before = discDigest();
  cdrecord::Job job = cdrecord::ParseJob({"dev=0,0,0", "-eject", "-data", "-v", "x.iso"});
  CapturedConsole output;
  std::string says = MessageOf([&] { cdrecord::RunVirtualJob(job, disc(""), output.console(), OpenFailing); });
  EXPECT_EQ(says,
            "The image file \"x.iso\" shrank while it was written (3 of 100 sectors). Nothing was written; the disc "
            "is as it was.");
  // The failure must end the job before fixation is even announced.
  EXPECT_EQ(output.text().find("Fixating"), std::string::npos) << output.text();
  EXPECT_EQ(discDigest(), before);
}

TEST_F(FailingTrackTest, LibburnCancelsTheWriteAndDoesNotFixate) {
  // The stdio: prefix makes libburn use an ordinary file as its drive, so the real writing path
  // runs without hardware.
  cdrecord::Job job = cdrecord::ParseJob({"dev=stdio:" + path("drive.img"), "-eject", "-data", "-v", "x.iso"});
  CapturedConsole output;
  std::string says =
      MessageOf([&] { cdrecord::RunBurnJob(job, "stdio:" + path("drive.img"), output.console(), OpenFailing); });
  EXPECT_EQ(says,
            "The image file \"x.iso\" shrank while it was written (3 of 100 sectors). Writing was cancelled before "
            "the end, and the disc was not fixated.");
  // Only the line that reports a finished fixation is ruled out here, and after it the line that
  // reports a finished track.
  EXPECT_EQ(output.text().find("Fixating done."), std::string::npos) << output.text();
  EXPECT_EQ(output.text().find("Track data written."), std::string::npos) << output.text();
}

}  // namespace
