// Real drives through libburn, tested on its "stdio:" pseudo-drive: a
// regular file that takes data tracks only.
#include <gtest/gtest.h>

#include "RecorderFixture.h"

namespace {

class BurnDriveTest : public RecorderFixture {
 protected:
  std::string drive() const { return "dev=stdio:" + path("drive.img"); }
};

TEST_F(BurnDriveTest, WritesAnImageFileOntoTheDrive) {
  std::string image = makeIso("CD.ISO", {{"hello.txt", "hello"}});
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 " + image);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(readFile(path("drive.img")), readFile(image));
  EXPECT_EQ(isoFile(path("drive.img"), "/hello.txt"), "hello");
  EXPECT_NE(result.output.find("Fixating done."), std::string::npos) << result.output;
}

TEST_F(BurnDriveTest, WritesATrackFromAPipe) {
  std::string image = makeIso("CD.ISO", {{"piped.txt", "through the pipe"}});
  RunResult result = runLine(drive() + " -eject -data -v -speed=2 -", image, true);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(isoFile(path("drive.img"), "/piped.txt"), "through the pipe");
}

TEST_F(BurnDriveTest, IsoSizeCutsTheInputToItsVolume) {
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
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

TEST_F(BurnDriveTest, RefusesWhatThePseudoDriveOrLibburnDoesNotOffer) {
  std::string wave = makeWave("T1.WAV", std::vector<short>(2 * 588, 5));
  const std::pair<std::string, std::string> refusals[] = {
      {"-audio " + drive() + " -eject -speed=2 " + wave, "cannot write these tracks"},
      {drive() + " -reset", "Resetting the drive is not offered"},
      {drive() + " -eject blank=session", "blank=session and blank=unclose are not offered"},
      {drive() + " -mode2 " + wave, "Mode 2 and XA tracks are not offered"},
      {drive() + " -data " + path("missing.iso"), "Cannot open the track file"},
  };
  for (const auto& [line, says] : refusals) {
    RunResult result = runLine(line);
    EXPECT_EQ(result.exitCode, 1) << line;
    EXPECT_NE(result.output.find(says), std::string::npos) << line << "\n" << result.output;
    EXPECT_EQ(readFile(path("drive.img")), "") << line;
  }
}

}  // namespace
