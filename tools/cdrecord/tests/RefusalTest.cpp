// What a real drive would refuse, and lines that ask for something wrong:
// a clear message, exit code 1, and the disc exactly as it was.
#include <filesystem>
#include <gtest/gtest.h>

#include <regex>

#include "RecorderFixture.h"

namespace {

const char* kOpenSession =
    "medium CD-RW\ncapacity 360000\ntray closed\nstate appendable\nsession 1 open\ntrack 1 data 0 2\n";
const char* kClosedCdR = "medium CD-R\ncapacity 360000\ntray open\nstate closed\nsession 1 closed\ntrack 1 data 0 2\n";
const char* kNoDisc = "medium none\ncapacity 0\ntray open\nstate blank\n";
const char* kSmallDisc = "medium CD-R\ncapacity 20\ntray closed\nstate appendable\nsession 1 open\ntrack 1 data 0 2\n";
const char* kFullTrackList =
    "medium CD-RW\ncapacity 360000\ntray closed\nstate appendable\nsession 1 open\ntrack 99 data 0 2\n";
const char* kBlankDisc = "medium CD-RW\ncapacity 360000\ntray closed\nstate blank\n";

struct Refusal {
  const char* name;
  const char* status;
  const char* line;  // {ISO} an image, {BIG} 100 sectors of data, {WAV} a good wave file, {DIR} the test directory
  bool piped;        // {ISO} comes through standard input
  const char* says;
};

const Refusal kRefusals[] = {
    {"NoDisc", kNoDisc, "dev=0,0,0 -eject -data -v -speed=2 {ISO}", false, "No disc in the drive"},
    {"NoDiscToc", kNoDisc, "dev=0,0,0 -toc", false, "No disc in the drive"},
    {"NoDiscBlank", kNoDisc, "dev=0,0,0 -eject blank=fast", false, "No disc in the drive"},
    {"ClosedDisc", kClosedCdR, "dev=0,0,0 -eject -data -v -speed=2 {ISO}", false, "The disc is closed"},
    {"ClosedDiscPipe", kClosedCdR, "dev=0,0,0 -eject -data -v -speed=2 -", true, "The disc is closed"},
    {"BlankCdR", kClosedCdR, "dev=0,0,0 -eject blank=fast", false, "cannot be blanked"},
    {"UncloseCdR", kClosedCdR, "dev=0,0,0 -eject blank=unclose", false, "cannot be blanked"},
    {"TooMuchData", kSmallDisc, "dev=0,0,0 -eject -data -v -speed=2 {BIG}", false, "More data than fits"},
    {"TooMuchFromPipe", kSmallDisc, "dev=0,0,0 -eject -data -v -speed=2 -", true, "More data than fits"},
    {"TooMuchAudio", kSmallDisc, "-audio dev=0,0,0 -eject -speed=2 {WAV} {WAV}", false, "More data than fits"},
    {"HundredthTrack", kFullTrackList, "dev=0,0,0 -data {ISO}", false, "at most 99 tracks"},
    {"FixBlank", kBlankDisc, "dev=0,0,0 -fix", false, "nothing to fixate"},
    {"FixClosed", kClosedCdR, "dev=0,0,0 -fix", false, "already fixated"},
    {"UnknownOption", kOpenSession, "dev=0,0,0 -eject -burnfree -data {ISO}", false, "Unknown option \"-burnfree\""},
    {"UnknownWord", kOpenSession, "dev=0,0,0 tsize=10 {ISO}", false, "Unknown option \"tsize=10\""},
    {"UnknownBlankMode", kOpenSession, "dev=0,0,0 blank=quick", false, "Unknown blank mode \"quick\""},
    {"BadSpeed", kOpenSession, "dev=0,0,0 -data -speed=fast {ISO}", false, "Bad speed \"fast\""},
    {"NoAddress", kOpenSession, "-eject -data {ISO}", false, "No recorder given"},
    {"BadAddress", kOpenSession, "dev=0,0 -data {ISO}", false, "Bad recorder address dev=0,0"},
    {"AddressTooLarge", kOpenSession, "dev=0,0,256 -data {ISO}", false, "Bad recorder address"},
    {"NoDeviceThere", kOpenSession, "dev=0,5,0 -data {ISO}", false, "No device at dev=0,5,0"},
    {"NotARecorder", kOpenSession, "dev=0,1,0 -data {ISO}", false, "(TOLVANE DISK) is not a recorder"},
    {"MissingTrack", kOpenSession, "dev=0,0,0 -data {DIR}/missing.iso", false, "Cannot open the track file"},
    {"SecondTrackMissing", kOpenSession, "dev=0,0,0 -data {ISO} {DIR}/missing.iso", false, "missing.iso"},
    {"MissingWave", kOpenSession, "-audio dev=0,0,0 {WAV} {DIR}/missing.wav", false, "does not exist"},
    {"TrackIsDirectory", kOpenSession, "dev=0,0,0 -data {DIR}", false, "is a directory"},
    {"AudioFromPipe", kOpenSession, "-audio dev=0,0,0 -", true, "must be a wave file"},
    {"TwoPipes", kOpenSession, "dev=0,0,0 -data - -", true, "can be only one track"},
    {"IsoSizeOfNoIso", kOpenSession, "dev=0,0,0 -isosize {BIG}", false, "holds no ISO 9660 volume"},
    {"NothingToDo", kOpenSession, "dev=0,0,0 -v -speed=2", false, "nothing else to do"},
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.line; }

class RefusalTest : public RecorderFixture, public ::testing::WithParamInterface<Refusal> {};

// The machine's own SCSI generic devices serve when no bus file is named,
// so "no bus" means "no router" only on a machine without them.
bool MachineHasScsiGenericDevices() {
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    if (entry.path().filename().string().rfind("sg", 0) == 0) return true;
  }
  return false;
}

TEST_P(RefusalTest, SaysWhyAndLeavesTheDiscAsItWas) {
  const Refusal& refusal = GetParam();
  writeStatus(refusal.status);
  writeFile(disc("track01.data"), std::string(4096, 't'));
  std::string iso = makeIso("CD.ISO", {{"a.txt", "a"}});
  std::string big = path("big.raw");
  writeFile(big, std::string(100 * 2048, 'b'));
  std::string wave = makeWave("T.WAV", std::vector<short>(2 * 588 * 12, 1));
  std::string line = std::regex_replace(refusal.line, std::regex("\\{ISO\\}"), iso);
  line = std::regex_replace(line, std::regex("\\{BIG\\}"), big);
  line = std::regex_replace(line, std::regex("\\{WAV\\}"), wave);
  line = std::regex_replace(line, std::regex("\\{DIR\\}"), root_);
  std::string before = discDigest();

  RunResult result = runLine(line, refusal.piped ? (refusal.name == std::string("TooMuchFromPipe") ? big : iso) : "",
                             refusal.piped);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("cdrecord.exe: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(refusal.says), std::string::npos) << result.output;
  EXPECT_EQ(result.output.back(), '\n');
  EXPECT_EQ(discDigest(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) { return std::string(refusal.param.name); });

using RecorderLookupTest = RecorderFixture;

TEST_F(RecorderLookupTest, WithoutABusNoRecorderIsFound) {
  if (MachineHasScsiGenericDevices()) GTEST_SKIP() << "this machine has SCSI generic devices";
  useBus_ = false;
  RunResult result = runLine("dev=0,0,0 -toc");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("No recorder found at dev=0,0,0"), std::string::npos) << result.output;
}

TEST_F(RecorderLookupTest, ABusFileThatCannotBeReadIsNamed) {
  writeFile(path("bus"), "device 0 0 0 nonsense\n");
  RunResult result = runLine("dev=0,0,0 -toc");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("Cannot read the virtual SCSI bus"), std::string::npos) << result.output;
}

TEST_F(RecorderLookupTest, ADamagedStatusFileIsNamedAndKept) {
  writeStatus("medium CD-RW\nstate blank\nsession 1 open\n");
  RunResult result = runLine("dev=0,0,0 -eject blank=fast");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("is damaged (the state does not match the sessions)"), std::string::npos)
      << result.output;
  EXPECT_EQ(status(), "medium CD-RW\nstate blank\nsession 1 open\n");
}

TEST_F(RecorderLookupTest, AFailedPipeJobLeavesNoTemporaryFiles) {
  writeStatus(kSmallDisc);
  std::string big = path("big.raw");
  writeFile(big, std::string(100 * 2048, 'b'));
  ASSERT_EQ(runLine("dev=0,0,0 -data -", big, true).exitCode, 1);
  for (const auto& [name, content] : discFiles()) EXPECT_EQ(name[0] == '.', false) << name;
}

}  // namespace
