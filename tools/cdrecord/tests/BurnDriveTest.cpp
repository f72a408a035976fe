// Real drives through libburn, tested on its "stdio:" pseudo-drive: a
// regular file that takes data tracks only.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "RecorderFixture.h"

namespace {

class BurnDriveTest : public RecorderFixture {
 protected:
  // Names a file in the test's own directory as the recorder. Nothing is created here: a test that
  // needs an old disc writes the file first.
  std::string drive() const { return "dev=stdio:" + path("drive.img"); }
};

// The pseudo-drive's file before the job: an older, longer image.
const std::string kOldDisc = std::string(600 * 2048, 'o');

TEST_F(BurnDriveTest, WritesAnImageFileOntoTheDrive) {
  std::string image = makeIso("CD.ISO", {{"hello.txt", "hello"}});
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 " + image);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The byte comparison shows that nothing was added or lost; looking up a file inside then shows
  // that the result can be read as a file system.
  EXPECT_EQ(readFile(path("drive.img")), readFile(image));
  EXPECT_EQ(isoFile(path("drive.img"), "/hello.txt"), "hello");
  EXPECT_NE(result.output.find("Fixating done."), std::string::npos) << result.output;
}

TEST_F(BurnDriveTest, WritesATrackFromAPipe) {
  std::string image = makeIso("CD.ISO", {{"piped.txt", "through the pipe"}});
  // The track "-" takes its bytes from the input named in the second argument, here sent through a
  // pipe.
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 -", image, true);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(isoFile(path("drive.img"), "/piped.txt"), "through the pipe");
}

TEST_F(BurnDriveTest, IsoSizeCutsTheInputToItsVolume) {
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  // The 8192 extra bytes are four whole sectors, so rounding to a sector would not remove them;
  // only the volume's own size does.
  writeFile(path("longer.raw"), readFile(image) + std::string(8192, 'x'));
  RunResult result = runLine(drive() + " -isosize -", path("longer.raw"), true);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(readFile(path("drive.img")), readFile(image));
}

TEST_F(BurnDriveTest, DummyStoresNothing) {
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  RunResult result = runLine(drive() + " -eject -dummy -data -v -speed=2 " + image);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(readFile(path("drive.img")), "");
}

// Starts from a filled drive file, so that a run which emptied it would be noticed as well as one
// which wrote to it.
TEST_F(BurnDriveTest, ADummyRunSaysThatNothingWasWritten) {
  writeFile(path("drive.img"), kOldDisc);
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  RunResult result = runLine(drive() + " -eject -dummy -data -v -speed=2 " + image);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Dummy run done: nothing was written, and the disc was not fixated.\r\n"),
            std::string::npos)
      << result.output;
  // Neither message of a real write may appear beside the dummy one, or a user could take the disc
  // for a finished one.
  EXPECT_EQ(result.output.find("Track data written."), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Fixating done."), std::string::npos) << result.output;
  EXPECT_EQ(readFile(path("drive.img")), kOldDisc);
}

TEST_F(BurnDriveTest, ASmallerImageLeavesNoOldTail) {
  writeFile(path("drive.img"), kOldDisc);
  std::string image = makeIso("CD.ISO", {{"new.txt", "new"}});
  // The test means something only if the new image is shorter than the old 1228800 bytes;
  // otherwise there would be no tail to leave behind.
  ASSERT_LT(readFile(image).size(), kOldDisc.size());
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 " + image);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(readFile(path("drive.img")), readFile(image));
}

// The same check for a track that arrives through a pipe, where no file on disk tells the track's
// length.
TEST_F(BurnDriveTest, ASmallerImageFromThePipeLeavesNoOldTail) {
  writeFile(path("drive.img"), kOldDisc);
  std::string image = makeIso("CD.ISO", {{"new.txt", "new"}});
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 -", image, true);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(readFile(path("drive.img")), readFile(image));
}

// A track other than "-" stands for the track file, and an input word other than HALF or RAW gives
// empty input.
struct BurnRefusal {
  const char* name;
  const char* track;  // {IMG} the track file, "-" standard input
  const char* input;  // what the track file or the pipe holds: EMPTY, HALF, RAW
  bool driveExists;
  const char* says;
};

// Most inputs come with and without a drive file, because a refused job must neither change an
// existing one nor create a new one. The count of 40 sectors is fixed by the test, while the total
// after "of" depends on the image and is left out.
const BurnRefusal kBurnRefusals[] = {
    {"EmptyImage", "{IMG}", "EMPTY", true, "holds no data: build the image again or choose another one. Nothing was "
     "written."},
    {"EmptyImageNoDrive", "{IMG}", "EMPTY", false, "holds no data: build the image again or choose another one."},
    {"EmptyPipe", "-", "EMPTY", true,
     "The image builder sent nothing: the track from standard input holds no data; check the source directory and "
     "start the job again. Nothing was written."},
    {"EmptyPipeNoDrive", "-", "EMPTY", false, "The image builder sent nothing"},
    {"HalfAPipe", "-", "HALF", true, "The image builder sent an incomplete image (40 of "},
    {"HalfAPipeNoDrive", "-", "HALF", false, "The image builder sent an incomplete image (40 of "},
    {"NoIsoFromPipe", "-", "RAW", true, "Standard input holds no ISO 9660 image"},
};

void PrintTo(const BurnRefusal& refusal, std::ostream* out) { *out << refusal.name; }

class BurnRefusalTest : public BurnDriveTest, public ::testing::WithParamInterface<BurnRefusal> {};

TEST_P(BurnRefusalTest, WritesNothingAndSaysWhy) {
  const BurnRefusal& refusal = GetParam();
  if (refusal.driveExists) writeFile(path("drive.img"), kOldDisc);
  // The file of 300 sectors makes the image far longer than the 40 sectors HALF keeps. Those 40
  // still include the first 17, so the input is recognised as an ISO image and refused for its
  // length, not its kind.
  std::string image = readFile(makeIso("CD.ISO", {{"a.txt", std::string(300 * 2048, 'a')}}));
  std::string input = refusal.input == std::string("HALF")    ? image.substr(0, 40 * 2048)
                      : refusal.input == std::string("RAW") ? std::string(100 * 2048, 'r')
                                                              : "";
  writeFile(path("track.img"), input);
  bool piped = refusal.track == std::string("-");
  std::string track = piped ? "-" : path("track.img");

  // Only a piped row passes the file as input; the others name it on the command line.
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 " + track, piped ? path("track.img") : "", piped);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find(refusal.says), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Fixating done."), std::string::npos) << result.output;
  // The whole old content is compared, so a drive file that was cut or partly overwritten fails
  // too.
  if (refusal.driveExists)
    EXPECT_EQ(readFile(path("drive.img")), kOldDisc);
  else
    EXPECT_FALSE(std::filesystem::exists(path("drive.img")));
}

INSTANTIATE_TEST_SUITE_P(Tracks, BurnRefusalTest, ::testing::ValuesIn(kBurnRefusals),
                         [](const ::testing::TestParamInfo<BurnRefusal>& refusal) {
                           return std::string(refusal.param.name);
                         });

// For tests that act while a job is still running: the job is fed half an image and then kept
// waiting for the rest.
class RunningBurnTest : public BurnDriveTest {
 protected:
  void SetUp() override {
    BurnDriveTest::SetUp();
    // With 3 MiB inside, half the image is over 1.5 MB, enough for the progress line that
    // startHalfWay() waits for.
    image_ = readFile(makeIso("CD.ISO", {{"big.txt", std::string(3 * 1024 * 1024, 'b')}}));
  }
  // A pipe job that has read the first half of the image and waits for more.
  void startHalfWay(RunningRecorder& job) const {
    // A failed ASSERT leaves only this function, so the calling test goes on to its own checks.
    ASSERT_TRUE(job.feed(image_.substr(0, image_.size() / 2)));
    // Seeing this line proves that the job is under way before the test goes on; without the wait,
    // a second job or a signal could come too early.
    ASSERT_TRUE(job.waitFor("MB received."));
  }
  std::vector<std::string> pipeJob() const { return {drive(), "-eject", "-data", "-v", "-speed=2", "-"}; }

  std::string image_;
};

TEST_F(RunningBurnTest, ASecondJobOnTheDriveIsRefusedAsBusy) {
  RunningRecorder first(*this, pipeJob());
  startHalfWay(first);
  std::string other = makeIso("OTHER.ISO", {{"other.txt", "other"}});

  // This image is complete and comes from a file, so the drive in use is the one reason left to
  // refuse it.
  RunResult second = runLine(drive() + " -eject -data -v -speed=2 " + other);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.output.find(std::string("The recorder ") + drive() + " is busy: another job is using it."),
            std::string::npos)
      << second.output;

  // The first job gets its other half after the refusal, and its exact result shows that the
  // second job did not disturb it.
  ASSERT_TRUE(first.feed(image_.substr(image_.size() / 2)));
  RunResult done = first.finish();
  ASSERT_EQ(done.exitCode, 0) << done.output;
  EXPECT_EQ(readFile(path("drive.img")), image_);
}

TEST_F(RunningBurnTest, AnInterruptedJobSaysSoAndWritesNothing) {
  writeFile(path("drive.img"), kOldDisc);
  RunningRecorder job(*this, pipeJob());
  startHalfWay(job);
  // Sent while the job waits for input, so the signal has to end a wait and not just be noticed
  // between two reads.
  job.signal(SIGTERM);
  RunResult result = job.end();
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("cdrecord.exe: Interrupted by SIGTERM. Nothing was written.\r\n"), std::string::npos)
      << result.output;
  EXPECT_EQ(readFile(path("drive.img")), kOldDisc);
}

TEST_F(BurnDriveTest, RefusesWhatThePseudoDriveOrLibburnDoesNotOffer) {
  // One sector of valid stereo samples, so the audio line is refused for the drive and not for the
  // wave file.
  std::string wave = makeWave("T1.WAV", std::vector<short>(2 * 588, 5));
  const std::pair<std::string, std::string> refusals[] = {
      {"-audio " + drive() + " -eject -speed=2 " + wave, "cannot write these tracks"},
      {drive() + " -reset", "Resetting the drive is not offered"},
      {drive() + " -eject blank=session", "blank=session and blank=unclose are not offered"},
      {drive() + " -mode2 " + wave, "Mode 2 and XA tracks are not offered"},
      {drive() + " -data " + path("missing.iso"), "Cannot open the track file"},
  };
  // The lines share one drive file, which must still be empty after each; the line is added to
  // every message to tell which one failed.
  for (const auto& [line, says] : refusals) {
    RunResult result = runLine(line);
    EXPECT_EQ(result.exitCode, 1) << line;
    EXPECT_NE(result.output.find(says), std::string::npos) << line << "\n" << result.output;
    EXPECT_EQ(readFile(path("drive.img")), "") << line;
  }
}

}  // namespace
