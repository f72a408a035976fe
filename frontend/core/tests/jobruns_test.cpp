// The job builders run end to end: settings read from the program
// directory's "Tolvane.ini", the line through the real cmd.exe, and a probe
// in place of each tool that reports the arguments it received.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "DiscToolJobs.h"
#include "FakeJobWindow.h"
#include "FileUtils.h"
#include "ImageJobs.h"
#include "JobSessions.h"
#include "JobState.h"
#include "RecorderJobs.h"
#include "ScratchDir.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

using FakeWindow = FakeJobWindow;

// A program directory whose name holds a blank, with the two tools as
// probes and a settings file of values that the interpreter would act on.
class JobRunTest : public ::testing::Test {
 protected:
  // Ends programDir in a slash because file names are appended to it directly, and resets the
  // global JobState, which would otherwise carry the session id and flags of the previous test
  // into this one.
  void SetUp() override {
    programDir = scratch.at("prog dir") + "/";
    fs::create_directories(programDir);
    for (const char* tool : {"cdrecord.exe", "mkisofs.exe"}) fs::copy_file(kProbe, programDir + tool);
    JobState = TJobState();
  }

  // The temporary stream is destroyed at the end of the statement, so the text is flushed and the
  // file closed before a job reads it.
  void WriteSettings(const std::string& text) { std::ofstream(programDir + "Tolvane.ini") << text; }

  // Waits first, because the log is complete only once the session has ended. EXPECT is needed
  // here: ASSERT returns without a value and does not compile in a function that returns one.
  std::vector<std::string> RunAndReadLog() {
    EXPECT_TRUE(EndsEventually());
    return ProbeArguments(ReadFile(programDir + "burn.log"));
  }

  // The argument probe lies beside the test programs.
  const std::string kProbe = GetProgramDir() + "argv_probe";
  ScratchDir scratch;
  std::string programDir;
  FakeWindow window;
};

TEST_F(JobRunTest, DataImageJobCarriesEveryOddValueAsOneArgument) {
  const std::string imageDir = scratch.at("img | dir > x");
  // Quotes, a pipe sign, a redirection sign and blanks sit inside the values. Unquoted, "| tee"
  // would start a second program and "> x" would redirect the output.
  WriteSettings("[CDRecord]\nSpeed=4 \"fast\"\nData=mode2 | tee\nEject=False\n[MKISOFS]\nPath=" + imageDir + "\n");
  BurnDataImage(window, programDir);
  EXPECT_TRUE(JobState.ShowBurnLog);
  // Path has no trailing slash, so one is put in before "image.raw". The directory need not exist,
  // since the probe just reports its arguments.
  EXPECT_EQ(RunAndReadLog(), (std::vector<std::string>{"dev=0,0,0", "-noject", "-mode2 | tee", "-speed=4 \"fast\"",
                                                       "-v", imageDir + "/image.raw"}));
  // The title shows the line with its own spacing, here two blanks after -noject, which the
  // argument list cannot reveal.
  EXPECT_EQ(window.caption.substr(0, 20), " dev=0,0,0 -noject  ");
}

// Each track path has 55 or 56 characters, so the twelve alone come to 662, far beyond the 255
// that the title holds. The log must still list every one of them.
TEST_F(JobRunTest, AudioJobPassesALongTrackListWholeWithItsRedirection) {
  WriteSettings("[CDRecord]\nSwab=True\n");
  std::vector<std::string> expected = {"-audio", "dev=0,0,0", "-swab", "-eject", "-speed=2"};
  for (int i = 0; i < 12; ++i) {
    const std::string track = "/music/album with a long name/track " + std::to_string(i) + " (live) & more.wav";
    // Track 3 carries a suffix after "=" that must not reach the recorder; the expected list holds
    // the bare path.
    window.tracks.push_back(i == 3 ? track + "=shown only" : track);
    expected.push_back(track);
  }
  BurnAudio(window, programDir);
  EXPECT_EQ(RunAndReadLog(), expected);
  EXPECT_EQ(window.caption.size(), 255u);  // only what the title shows is cut
}

TEST_F(JobRunTest, ImageFileJobAndDiscToolsReachTheRecorder) {
  WriteSettings("[CDRecord]\nAdapter=1\nID=4\nDummy=True\nfixed=False\n");
  BurnImageFile(window, scratch.at("my image (1).iso"), programDir);
  // Adapter=1 and ID=4 become the first two numbers of dev=1,4,0; the third is the LUN, which the
  // settings leave out. Each job is awaited before the next starts, because they share burn.log
  // and the one session id.
  EXPECT_EQ(RunAndReadLog(), (std::vector<std::string>{"dev=1,4,0", "-eject", "-dummy", "-nofix", "-data", "-v",
                                                       "-speed=2", scratch.at("my image (1).iso")}));
  window.checkedBlank = 3;
  BlankDisc(window, programDir);
  EXPECT_EQ(RunAndReadLog(), (std::vector<std::string>{"dev=1,4,0", "-eject", "-dummy", "blank=session"}));
  window.checkedDrive = 7;
  DriveCommand(window, programDir);
  EXPECT_FALSE(JobState.ShowBurnLog);
  // The reset command keeps -dummy but drops -eject, unlike the blanking job under the same
  // settings.
  EXPECT_EQ(RunAndReadLog(), (std::vector<std::string>{"dev=1,4,0", "-dummy", "-reset"}));
  // This job writes to Info.log, so RunAndReadLog, which reads burn.log, does not fit.
  ReadTableOfContents(window, programDir);
  ASSERT_TRUE(EndsEventually());
  EXPECT_EQ(ProbeArguments(ReadFile(programDir + "Info.log")), (std::vector<std::string>{"dev=1,4,0", "-toc"}));
}

TEST_F(JobRunTest, ImageJobRemovesTheOldImageAndQuotesLabelAndSource) {
  const std::string imageDir = scratch.at("images");
  fs::create_directories(imageDir);
  std::ofstream(imageDir + "/image.raw") << "old image";
  // Read-only or not, an old image must not survive for the recorder.
  fs::permissions(imageDir + "/image.raw", fs::perms::owner_read | fs::perms::group_read);
  WriteSettings("[MKISOFS]\nPath=" + imageDir + "\nFORMAT=3\nTRANS.TBL=False\n");
  window.sources = {"/data/a b"};
  window.label = "My \"Disc\" | x";
  CreateImage(window, "/data/src > dir", programDir);
  // The probe creates no image, so a file found here could only be the old one.
  EXPECT_FALSE(fs::exists(imageDir + "/image.raw"));
  // The source comes from the second parameter, not from window.sources, which here just has to be
  // non-empty. TRANS.TBL=False leaves out the -T that the pipe job passes by default.
  EXPECT_EQ(RunAndReadLog(), (std::vector<std::string>{"-o", imageDir + "/image.raw", "-R", "-j", "-V",
                                                       "My \"Disc\" | x", "-a", "/data/src > dir"}));
  EXPECT_EQ(window.status, "Create Image");
  EXPECT_EQ(window.watcherStarts, 1);
  EXPECT_FALSE(JobState.ShowBurnLog);
}

TEST_F(JobRunTest, ImageJobNeverDeletesAFileThatAPathWithANulByteNamesInFront) {
  const std::string victim = scratch.at("the user's file");
  std::ofstream(victim) << "precious";
  // The image name is appended after the NUL byte. A call that takes a C string stops at that byte
  // and would act on the victim itself.
  std::ofstream(programDir + "Tolvane.ini", std::ios::binary) << "[MKISOFS]\r\nPath=" << victim << '\0' << "\r\n";
  window.sources = {"/data"};
  CreateImage(window, "/data", programDir);
  EXPECT_TRUE(EndsEventually());
  EXPECT_EQ(ReadFile(victim), "precious");
}

TEST_F(JobRunTest, ImageJobsStartNothingWithoutSources) {
  CreateImage(window, "/data", programDir);
  PipeBurn(window, "/data", programDir);
  EXPECT_EQ(JobState.JobSessionId, 0u);
  EXPECT_TRUE(window.caption.empty());
  EXPECT_TRUE(window.status.empty());
  EXPECT_EQ(window.watcherStarts, 0);
  // CreateImage clears this flag when it runs, so its still being set shows that the check for
  // sources comes first.
  EXPECT_TRUE(JobState.ShowBurnLog);
}

TEST_F(JobRunTest, PipeJobFeedsTheImageBuildersOutputToTheRecorder) {
  const fs::path previous = fs::current_path();
  fs::current_path(programDir);  // the pipe names "cdrecord.exe" without a directory
  window.sources = {"/data"};
  PipeBurn(window, "/data one", programDir);
  const auto arguments = RunAndReadLog();
  // The working directory belongs to the whole process, so it is put back for later tests, but not
  // before the session has ended and no longer needs it to find the recorder.
  fs::current_path(previous);
  // The recorder's own arguments, then what came through the pipe: the
  // image builder's.
  EXPECT_EQ(arguments, (std::vector<std::string>{"dev=0,0,0", "-eject", "-data", "-v", "-speed=2", "-", "-a", "-T",
                                                 "-V", "NoLabel", "-a", "/data one"}));
  EXPECT_TRUE(JobState.ShowBurnLog);
}

}  // namespace
