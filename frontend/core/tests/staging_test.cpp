// The staging of several sources: which job each data job starts, what the
// staging directory holds, and the jobs that stop before anything is built.
#include "Staging.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CopyDirs.h"
#include "FakeJobWindow.h"
#include "JobLogs.h"
#include "JobSessions.h"
#include "JobState.h"
#include "ScratchDir.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A program directory with the argument probe as both tools, and an image
// directory of the test's (Path without a trailing "/"); sources "a", "b"
// and "c" with a shared file.
class StagingTest : public ::testing::Test {
 protected:
  // One test calls this again by hand, so each step must stand a second run over the same scratch
  // directory: existing directories are accepted, the tools are overwritten, and the small files
  // are rewritten from empty.
  void SetUp() override {
    // JobState is shared by the whole process, so a session number or flag left by an earlier test
    // would otherwise count in this one.
    JobState = TJobState();
    // File names are appended to programDir without a separator, so it has to end in "/".
    programDir = scratch.at("program") + "/";
    fs::create_directories(programDir);
    for (const char* tool : {"cdrecord.exe", "mkisofs.exe"})
      fs::copy_file(GetProgramDir() + "argv_probe", programDir + tool, fs::copy_options::overwrite_existing);
    imageDir = scratch.at("images");
    std::ofstream(programDir + "Tolvane.ini") << "[MKISOFS]\r\nPath=" << imageDir << "\r\n";
    // The text of shared.txt names its source, which lets a test see whose copy was written last.
    for (const char* name : {"a", "b", "c"}) {
      const std::string source = scratch.at(std::string("sources/") + name);
      fs::create_directories(source + "/only " + name);
      std::ofstream(source + "/only " + name + "/file") << name;
      std::ofstream(source + "/shared.txt") << "from " << name;
    }
  }
  std::string Source(const char* name) const { return scratch.at(std::string("sources/") + name); }
  std::string Staging() const { return imageDir + "/image"; }
  // The end of the session is awaited first, because the probe's arguments are read from burn.log
  // and an earlier look could find it unfinished.
  std::vector<std::string> StartedArguments() {
    EXPECT_TRUE(EndsEventually());
    return ProbeArguments(ReadFile(programDir + "burn.log"));
  }
  // Ticks of the staging timer until it stops (bounded).
  int TickUntilStopped() {
    // Without an event loop the test plays the timer itself. A timer that fails to stop ends the
    // loop at 100 ticks, so the caller gets a wrong count and not a hanging test.
    int ticks = 0;
    while (window.stagingTimerRuns && ticks < 100) {
      CopyNextSource(window, programDir);
      ++ticks;
    }
    return ticks;
  }

  ScratchDir scratch;
  std::string programDir;
  std::string imageDir;
  FakeJobWindow window;
};

TEST_F(StagingTest, OneSourceIsNotCopiedAndTheImageJobReadsItWhereItLies) {
  window.sources = {Source("a") + "=shown only"};
  // Set beforehand, so that the last check proves that PrepareImage clears the flag and does not
  // merely find it unset.
  JobState.ShowBurnLog = true;
  PrepareImage(window, programDir);
  EXPECT_EQ(JobState.ImageBasePath, imageDir + "/");
  EXPECT_EQ(window.stagingTimerStarts, 0);
  EXPECT_FALSE(fs::exists(Staging()));
  const auto arguments = StartedArguments();
  ASSERT_FALSE(arguments.empty());
  EXPECT_EQ(arguments.back(), Source("a")) << "the entry cut before its first \"=\"";
  EXPECT_EQ(arguments.front(), "-o");
  EXPECT_FALSE(JobState.ShowBurnLog);
}

TEST_F(StagingTest, OneSourceThroughThePipeIsPipedAndShowBurnLogIsTheJobsOwn) {
  window.sources = {Source("a")};
  // The working directory belongs to the whole process. It is put back after StartedArguments has
  // waited for the session, since the pipe may look up its tool until then, and no fatal check in
  // between can skip that.
  const fs::path previous = fs::current_path();
  fs::current_path(programDir);  // the pipe names "cdrecord.exe" without a directory
  PreparePipeBurn(window, programDir);
  const auto arguments = StartedArguments();
  fs::current_path(previous);
  EXPECT_EQ(arguments.back(), Source("a"));
  EXPECT_EQ(arguments.front(), "dev=0,0,0") << "the recorder's arguments come first through the pipe";
  EXPECT_TRUE(JobState.ShowBurnLog);
}

TEST_F(StagingTest, SeveralSourcesAreCopiedOnePerTickThenTheImageIsBuiltFromTheStaging) {
  window.sources = {Source("a"), Source("b"), Source("c")};
  // The copies are spread over the call and the ticks: "a" is copied in here, tick 1 copies "b",
  // tick 2 copies "c", and tick 3 finds no source left, starts the image job and stops the timer.
  PrepareImage(window, programDir);
  EXPECT_TRUE(window.stagingTimerRuns);
  EXPECT_TRUE(JobState.CopyFinished);
  EXPECT_EQ(JobState.CopyWorker, nullptr) << "the copy object is gone once its copy is done";
  EXPECT_EQ(ReadFile(Staging() + "/only a/file"), "a") << "the first source is copied before the timer starts";
  EXPECT_TRUE(window.statusTexts.empty()) << "the button's status text stays during the first copy";

  EXPECT_EQ(TickUntilStopped(), 3) << "two copies, then the image job";
  EXPECT_EQ(window.statusTexts,
            (std::vector<std::string>{"Create Directory - " + Source("b"), "Create Directory - " + Source("c"),
                                      "Create Image"}));
  EXPECT_EQ(ReadFile(Staging() + "/only b/file"), "b");
  EXPECT_EQ(ReadFile(Staging() + "/only c/file"), "c");
  EXPECT_EQ(ReadFile(Staging() + "/shared.txt"), "from c") << "the later source replaces a shared file";
  EXPECT_EQ(StartedArguments().back(), Staging());
  EXPECT_FALSE(JobState.ShowBurnLog);

  DeleteImageDirectory();  // as the end of the watched job does
  EXPECT_FALSE(fs::exists(Staging()));
  EXPECT_TRUE(fs::exists(Source("a") + "/shared.txt"));
}

TEST_F(StagingTest, ReadOnlyFilesAndDirectoriesOfTheSourcesLeaveWithTheStaging) {
  std::ofstream(Source("a") + "/locked.txt") << "locked";
  fs::permissions(Source("a") + "/locked.txt", fs::perms::owner_read);
  // Removing an entry needs write permission on the directory that holds it, so a copy of "only b"
  // that kept this mode would block the deletion of the file inside it.
  fs::permissions(Source("b") + "/only b", fs::perms::owner_read | fs::perms::owner_exec);
  window.sources = {Source("a"), Source("b")};
  PrepareImage(window, programDir);
  TickUntilStopped();
  // These two checks are fatal because a missing staging directory proves a deletion only if the
  // copies were there before.
  ASSERT_EQ(ReadFile(Staging() + "/locked.txt"), "locked");
  ASSERT_EQ(ReadFile(Staging() + "/only b/file"), "b");
  DeleteImageDirectory();
  EXPECT_FALSE(fs::exists(Staging())) << "the next job would take a leftover for someone else's";
  EXPECT_EQ(ReadFile(Source("a") + "/locked.txt"), "locked");
  EXPECT_EQ(fs::status(Source("a") + "/locked.txt").permissions(), fs::perms::owner_read)
      << "the source stays as it was";
}

TEST_F(StagingTest, APipeJobWithSeveralSourcesBuildsAnImageFileInstead) {
  window.sources = {Source("a"), Source("b"), Source("c")};
  // PrepareImage clears this flag and PreparePipeBurn alone does not, but here the flag plays no
  // part: the checks look at the ticks and the builder's arguments.
  JobState.ShowBurnLog = true;
  PreparePipeBurn(window, programDir);
  EXPECT_EQ(TickUntilStopped(), 3);
  const auto arguments = StartedArguments();
  // Guards the two indexed reads below, which would run past the end of a shorter list.
  ASSERT_GE(arguments.size(), 2u);
  EXPECT_EQ(arguments[0], "-o");
  EXPECT_EQ(arguments[1], imageDir + "/image.raw");
  EXPECT_EQ(arguments.back(), Staging());
}

TEST_F(StagingTest, AnEmptyListStartsNothingAndOnlyPrepareImageClearsShowBurnLog) {
  JobState.ShowBurnLog = true;
  // The pipe call has to come first: it must leave the flag set, and after PrepareImage there
  // would be nothing left to see.
  PreparePipeBurn(window, programDir);
  EXPECT_TRUE(JobState.ShowBurnLog);
  PrepareImage(window, programDir);
  EXPECT_FALSE(JobState.ShowBurnLog);
  EXPECT_EQ(JobState.JobSessionId, 0u);
  // Neither counter goes below zero, so a sum of zero means that neither timer was started.
  EXPECT_EQ(window.stagingTimerStarts + window.watcherStarts, 0);
  EXPECT_EQ(JobState.ImageBasePath, imageDir + "/");
}

// What every stopped job shares: nothing started, the watcher will end it
// with the end-of-job window, the log says why.
void ExpectStopped(const FakeJobWindow& window, const std::string& programDir, const std::string& why) {
  EXPECT_EQ(JobState.JobSessionId, 0u) << "nothing was built or recorded";
  EXPECT_FALSE(window.stagingTimerRuns);
  EXPECT_EQ(window.watcherStarts, 1);
  EXPECT_TRUE(JobState.ShowBurnLog);
  // A fatal failure from here on leaves this helper and not the test that called it; the check for
  // an empty list protects the read of lines[0].
  const std::vector<std::string> lines = ReadEndOfJobLines(programDir + "burn.log");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find(why), std::string::npos) << lines[0];
}

TEST_F(StagingTest, AMissingSourceStopsTheJobAndRemovesTheStaging) {
  // Index 0 breaks the copy made inside PrepareImage, and index 1 the copy made on a tick, when
  // the staging already holds "a". Both ways have to end in the same state.
  for (const int missing : {0, 1}) {
    SCOPED_TRACE(missing);
    // Both rounds share one fixture, so the job state and the window are renewed by hand; with the
    // old window the second round would count two watcher starts where ExpectStopped wants one.
    SetUp();
    window = FakeJobWindow();
    window.sources = {Source("a"), Source("b"), Source("c")};
    const std::string gone = window.sources[static_cast<std::size_t>(missing)] + " gone";
    window.sources[static_cast<std::size_t>(missing)] = gone;
    window.recordingStepRuns = true;  // "Burn CD" started the recording step
    PrepareImage(window, programDir);
    TickUntilStopped();
    ExpectStopped(window, programDir, gone);
    EXPECT_FALSE(window.recordingStepRuns);
    EXPECT_FALSE(fs::exists(Staging()));
    EXPECT_FALSE(JobState.StagingCreatedImageDirectory);
    EXPECT_TRUE(fs::exists(Source("c") + "/shared.txt")) << "the sources stay";
  }
}

TEST_F(StagingTest, AStagingDirectoryThatExistedBeforeIsNeitherCopiedIntoNorDeleted) {
  fs::create_directories(Staging());
  std::ofstream(Staging() + "/someone's file") << "keep";
  window.sources = {Source("a"), Source("b")};
  PrepareImage(window, programDir);
  ExpectStopped(window, programDir, Staging());
  // Called although the job has stopped, to show that even an explicit deletion leaves a directory
  // that the job did not create.
  DeleteImageDirectory();
  EXPECT_EQ(ReadFile(Staging() + "/someone's file"), "keep");
  EXPECT_FALSE(fs::exists(Staging() + "/shared.txt"));
}

TEST_F(StagingTest, AStagingDirectoryThatIsALinkIsNotTheJobsOwn) {
  const std::string mine = scratch.at("my directory");
  fs::create_directories(mine);
  std::ofstream(mine + "/kept") << "kept";
  fs::create_directories(imageDir);
  // The second target does not exist. An existence check follows links and reports such a link as
  // absent, so a job that relied on it alone would take the place as free.
  for (const std::string& target : {mine, scratch.at("nowhere")}) {
    SCOPED_TRACE(target);
    // Removes the link and not what it points to; in the first round there is nothing to remove,
    // which is no error.
    fs::remove(Staging());
    fs::create_directory_symlink(target, Staging());
    window = FakeJobWindow();
    window.sources = {Source("a"), Source("b")};
    PrepareImage(window, programDir);
    ExpectStopped(window, programDir, Staging());
    DeleteImageDirectory();
    EXPECT_TRUE(fs::is_symlink(Staging()));
  }
  EXPECT_EQ(fs::directory_iterator(mine)->path().filename(), "kept");
  EXPECT_EQ(ReadFile(mine + "/kept"), "kept");
}

TEST(CopyDirsTest, SetDirsKeepsLongPathsWholeAndTheObjectFreesItself) {
  // The path has 301 characters, "/" and 300 times "s", so a copy cut at 255 would differ. A
  // single name of 300 characters is also too long for common file systems, which keeps the source
  // missing.
  const std::string source = "/" + std::string(300, 's');
  // There is no delete in this test because Execute ends the object's life; worker must not be
  // used after that call.
  auto* worker = new CopyDirs();
  worker->SetDirs(source, "/target");
  EXPECT_EQ(CopySource, source);
  EXPECT_EQ(CopyTarget, "/target");
  // Cleared first, so that the flag seen afterwards can only come from Execute, which sets it for
  // a failed copy too.
  JobState.CopyFinished = false;
  worker->Execute();  // a missing source: the result says so
  EXPECT_TRUE(JobState.CopyFinished);
  EXPECT_NE(CopyResult, 0u);
}

}  // namespace
