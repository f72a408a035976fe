// Whole jobs on the virtual bus: the job builders' lines through the real
// cmd.exe into the real mkisofs.exe and cdrecord.exe, and the disc that the
// virtual recorder then holds, read back with isoinfo.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "DiscToolJobs.h"
#include "FakeJobWindow.h"
#include "ImageJobs.h"
#include "JobSessions.h"
#include "JobState.h"
#include "JobWindow.h"
#include "RecorderJobs.h"
#include "ScratchDir.h"
#include "TestFiles.h"
#include "WaveFile.h"

namespace {

namespace fs = std::filesystem;


// A program directory with the real tools, a settings file that names the
// recorder at target 4, and a virtual bus with a blank CD-RW in it.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blank in the name is deliberate: every command line built from this directory has to
    // survive the interpreter's word splitting.
    programDir = scratch.at("program dir") + "/";
    fs::create_directories(programDir);
    for (const char* tool : {"mkisofs.exe", "cdrecord.exe"})
      fs::create_symlink(std::string(TOLVANE_PROGRAM_DIR) + "/" + tool, programDir + tool);
    // The ID has to match the target in the bus file below, because the recorder is addressed by
    // it.
    std::ofstream(programDir + "Tolvane.ini") << "[CDRecord]\r\nID=4\r\nEject=False\r\n";
    fs::create_directories(scratch.at("bus/disc"));
    std::ofstream(scratch.at("bus/bus.txt"))
        << "adapter 0 id=\"VIRTUAL SCSI BUS\"\n"
           "device 0 4 0 type=5 vendor=\"TOLVANE\" product=\"VIRTUAL CD-RW\" revision=\"1.0\" disc=\"disc\"\n";
    // Set before a job starts, since child processes inherit the environment as it is at their
    // start.
    setenv("TOLVANE_SCSI_BUS", scratch.at("bus/bus.txt").c_str(), 1);
    source = scratch.at("my data");
    fs::create_directories(source + "/docs");
    std::ofstream(source + "/docs/read me.txt") << "hello disc\n";
    std::ofstream(source + "/a.txt") << "first file\n";
    window.sources = {source};
    window.label = "My Disc";
    // The job state is global, so what an earlier test left in it has to be cleared.
    JobState = TJobState();
  }
  // The bus file disappears with the scratch directory, so later tests must not inherit its path.
  void TearDown() override { unsetenv("TOLVANE_SCSI_BUS"); }

  std::string Disc(const std::string& name) const { return scratch.at("bus/disc/" + name); }
  std::string BurnLog() const { return ReadFile(programDir + "burn.log"); }

  ScratchDir scratch;
  std::string programDir;
  std::string source;
  FakeJobWindow window;
};

TEST_F(EndToEndTest, ADataDiscFromAnImageFileHoldsTheSource) {
  CreateImage(window, source, programDir);
  // The job runs in a session of its own; the image has to be complete before the next job reads
  // it.
  ASSERT_TRUE(EndsEventually());
  ASSERT_TRUE(fs::exists(programDir + "image.raw")) << BurnLog();
  BurnDataImage(window, programDir);
  ASSERT_TRUE(EndsEventually());
  const std::string log = BurnLog();
  EXPECT_NE(log.find("Track 01"), std::string::npos) << log;
  const std::string volume = Output("isoinfo -d -i '" + Disc("data.iso") + "' 2>&1");
  EXPECT_NE(volume.find("Volume id: My Disc"), std::string::npos) << volume;
  const std::string files = Output("isoinfo -R -f -i '" + Disc("data.iso") + "' 2>&1");
  EXPECT_NE(files.find("/docs/read me.txt"), std::string::npos) << files;
  // Standard error is left out here, unlike above, because the output is compared as a whole with
  // the file's contents.
  EXPECT_EQ(Output("isoinfo -R -x '/docs/read me.txt' -i '" + Disc("data.iso") + "'"), "hello disc\n");
}

TEST_F(EndToEndTest, APipeJobWritesTheImageStraightOntoTheDisc) {
  PipeBurn(window, source, programDir);
  ASSERT_TRUE(EndsEventually());
  EXPECT_FALSE(fs::exists(programDir + "image.raw"));
  const std::string files = Output("isoinfo -f -i '" + Disc("data.iso") + "' 2>&1");
  // The pipe job passes no -R to mkisofs, so the disc is listed by its plain ISO names: a.txt
  // appears as A.TXT.
  EXPECT_NE(files.find("A.TXT"), std::string::npos) << files << BurnLog();
  EXPECT_NE(files.find("TRANS.TBL"), std::string::npos) << files;
}

TEST_F(EndToEndTest, AnAudioDiscHoldsTheSamplesAndBlankingEmptiesIt) {
  const std::string wave = scratch.at("track one.wav");
  // 588 frames of two 16-bit samples are 2352 bytes, the size expected of the track below.
  WriteWave(wave, 588);  // one CD-DA sector
  window.tracks = {wave};
  BurnAudio(window, programDir);
  ASSERT_TRUE(EndsEventually());
  const std::string cdda = ReadFile(Disc("track01.cdda"));
  ASSERT_EQ(cdda.size(), 2352u) << BurnLog();
  // The samples begin after the 44 bytes of the wave header, and they have to reach the disc
  // unchanged.
  EXPECT_EQ(cdda, ReadFile(wave).substr(44));

  // Comes before the blanking, while there is still an audio track to list.
  ReadTableOfContents(window, programDir);
  ASSERT_TRUE(EndsEventually());
  EXPECT_NE(ReadFile(programDir + "Info.log").find("audio"), std::string::npos) << ReadFile(programDir + "Info.log");

  BlankDisc(window, programDir);  // "Fast blanking"
  ASSERT_TRUE(EndsEventually());
  EXPECT_NE(ReadFile(Disc("status")).find("state blank"), std::string::npos) << BurnLog();
}

}  // namespace
