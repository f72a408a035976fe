// What a real drive would refuse, and lines that ask for something wrong:
// a clear message, exit code 1, and the disc exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "RecorderFixture.h"

namespace {

// The track length of 2 sectors agrees with the 4096 bytes (2 * 2048) that the refusal test stores
// as track01.data.
const char* kOpenSession =
    "medium CD-RW\ncapacity 360000\ntray closed\nstate appendable\nsession 1 open\ntrack 1 data 0 2\n";
const char* kClosedCdR = "medium CD-R\ncapacity 360000\ntray open\nstate closed\nsession 1 closed\ntrack 1 data 0 2\n";
const char* kNoDisc = "medium none\ncapacity 0\ntray open\nstate blank\n";
// The capacity of 20 lies between one and two wave files: {WAV} is 12 sectors long, so naming it
// twice asks for 24. {BIG} with its 100 sectors is too long by itself.
const char* kSmallDisc = "medium CD-R\ncapacity 20\ntray closed\nstate appendable\nsession 1 open\ntrack 1 data 0 2\n";
// The last track is already number 99, so one more would be the hundredth.
const char* kFullTrackList =
    "medium CD-RW\ncapacity 360000\ntray closed\nstate appendable\nsession 1 open\ntrack 99 data 0 2\n";
const char* kBlankDisc = "medium CD-RW\ncapacity 360000\ntray closed\nstate blank\n";

// One refused job. The status is written to the disc before the run, and line, piped and says all
// have their placeholders replaced. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct Refusal {
  const char* name;
  const char* status;
  // {ISO} an image, {BIG} 100 sectors of data, {WAV} a good wave file, {DIR}
  // the test directory, {EMPTY} an empty file, {HALF} the first 40 sectors
  // of {ISO}, {SHORT} its first 10, {NOWAV} a wave file without samples
  const char* line;
  const char* piped;  // what comes through standard input, or ""
  // Searched for as a part of the output, so a fragment is enough; a row can leave out what
  // varies, such as the total after "40 of ".
  const char* says;
};

// A row that reads standard input has "-" in its line and the file in piped. The short and empty
// inputs appear both alone and beside a good image, before or after it, because one bad track must
// stop the whole job with nothing written. Likewise a missing second track is refused although the
// first is good. Rows on the closed CD-R separate two reasons: writing fails because the disc is
// closed, blanking because of the medium.
const Refusal kRefusals[] = {
    {"NoDisc", kNoDisc, "dev=0,0,0 -eject -data -v -speed=2 {ISO}", "", "No disc in the drive"},
    {"NoDiscToc", kNoDisc, "dev=0,0,0 -toc", "", "No disc in the drive"},
    {"NoDiscBlank", kNoDisc, "dev=0,0,0 -eject blank=fast", "", "No disc in the drive"},
    {"ClosedDisc", kClosedCdR, "dev=0,0,0 -eject -data -v -speed=2 {ISO}", "", "The disc is closed"},
    {"ClosedDiscPipe", kClosedCdR, "dev=0,0,0 -eject -data -v -speed=2 -", "{ISO}", "The disc is closed"},
    {"BlankCdR", kClosedCdR, "dev=0,0,0 -eject blank=fast", "", "cannot be blanked"},
    {"UncloseCdR", kClosedCdR, "dev=0,0,0 -eject blank=unclose", "", "cannot be blanked"},
    {"TooMuchData", kSmallDisc, "dev=0,0,0 -eject -data -v -speed=2 {BIG}", "", "More data than fits"},
    {"TooMuchFromPipe", kSmallDisc, "dev=0,0,0 -eject -data -v -speed=2 -", "{ISO}", "More data than fits"},
    {"TooMuchAudio", kSmallDisc, "-audio dev=0,0,0 -eject -speed=2 {WAV} {WAV}", "", "More data than fits"},
    {"HundredthTrack", kFullTrackList, "dev=0,0,0 -data {ISO}", "", "at most 99 tracks"},
    {"FixBlank", kBlankDisc, "dev=0,0,0 -fix", "", "nothing to fixate"},
    {"FixClosed", kClosedCdR, "dev=0,0,0 -fix", "", "already fixated"},
    {"UnknownOption", kOpenSession, "dev=0,0,0 -eject -burnfree -data {ISO}", "", "Unknown option \"-burnfree\""},
    {"UnknownOptionWithValue", kOpenSession, "dev=0,0,0 -tsize=10 {ISO}", "", "Unknown option \"-tsize=10\""},
    {"WordWithEqualsIsATrack", kOpenSession, "dev=0,0,0 tsize=10 {ISO}", "",
     "Cannot open the track file \"tsize=10\""},
    {"UnknownBlankMode", kOpenSession, "dev=0,0,0 blank=quick", "", "Unknown blank mode \"quick\""},
    {"BadSpeed", kOpenSession, "dev=0,0,0 -data -speed=fast {ISO}", "", "Bad speed \"fast\""},
    {"NoAddress", kOpenSession, "-eject -data {ISO}", "", "No recorder given"},
    {"BadAddress", kOpenSession, "dev=0,0 -data {ISO}", "", "Bad recorder address dev=0,0"},
    {"AddressTooLarge", kOpenSession, "dev=0,0,256 -data {ISO}", "", "Bad recorder address"},
    {"NoDeviceThere", kOpenSession, "dev=0,5,0 -data {ISO}", "", "No device at dev=0,5,0"},
    {"NotARecorder", kOpenSession, "dev=0,1,0 -data {ISO}", "", "(TOLVANE DISK) is not a recorder"},
    {"MissingTrack", kOpenSession, "dev=0,0,0 -data {DIR}/missing.iso", "", "Cannot open the track file"},
    {"SecondTrackMissing", kOpenSession, "dev=0,0,0 -data {ISO} {DIR}/missing.iso", "", "missing.iso"},
    {"MissingWave", kOpenSession, "-audio dev=0,0,0 {WAV} {DIR}/missing.wav", "", "does not exist"},
    {"TrackIsDirectory", kOpenSession, "dev=0,0,0 -data {DIR}", "", "is a directory"},
    {"AudioFromPipe", kOpenSession, "-audio dev=0,0,0 -", "{ISO}", "must be a wave file"},
    {"TwoPipes", kOpenSession, "dev=0,0,0 -data - -", "{ISO}", "can be only one track"},
    {"IsoSizeOfNoIso", kOpenSession, "dev=0,0,0 -isosize {BIG}", "", "holds no ISO 9660 volume"},
    {"NothingToDo", kOpenSession, "dev=0,0,0 -v -speed=2", "", "nothing else to do"},
    {"EmptyImageFile", kBlankDisc, "dev=0,0,0 -eject -data -v -speed=2 {EMPTY}", "",
     "The track \"{EMPTY}\" holds no data: build the image again or choose another one. Nothing was written; the "
     "disc is as it was."},
    {"EmptySecondImage", kOpenSession, "dev=0,0,0 -data {ISO} {EMPTY}", "", "holds no data"},
    {"EmptyImageIsoSize", kOpenSession, "dev=0,0,0 -isosize {EMPTY}", "", "holds no data"},
    {"EmptyPipe", kBlankDisc, "dev=0,0,0 -eject -data -v -speed=2 -", "{EMPTY}",
     "The image builder sent nothing: the track from standard input holds no data; check the source directory and "
     "start the job again. Nothing was written; the disc is as it was."},
    {"EmptyPipeBeforeImage", kOpenSession, "dev=0,0,0 -data - {ISO}", "{EMPTY}", "The image builder sent nothing"},
    {"EmptyPipeAfterImage", kOpenSession, "dev=0,0,0 -data {ISO} -", "{EMPTY}", "The image builder sent nothing"},
    {"EmptyPipeDummy", kBlankDisc, "dev=0,0,0 -eject -dummy -data -v -speed=2 -", "{EMPTY}",
     "The image builder sent nothing"},
    {"HalfAPipe", kBlankDisc, "dev=0,0,0 -eject -data -v -speed=2 -", "{HALF}",
     "The image builder sent an incomplete image (40 of "},
    {"HalfAPipeNoFix", kOpenSession, "dev=0,0,0 -eject -nofix -data -v -speed=2 -", "{HALF}",
     "sent an incomplete image (40 of "},
    {"HalfAPipeIsoSize", kBlankDisc, "dev=0,0,0 -isosize -", "{HALF}", "sent an incomplete image (40 of "},
    {"HalfAPipeXa1", kBlankDisc, "dev=0,0,0 -xa1 -", "{HALF}", "sent an incomplete image (40 of "},
    {"HalfAPipeAfterImage", kOpenSession, "dev=0,0,0 -data {ISO} -", "{HALF}", "sent an incomplete image (40 of "},
    {"FewSectorsFromPipe", kBlankDisc, "dev=0,0,0 -data -", "{SHORT}",
     "sent an incomplete image (10 sectors, too few for an ISO 9660 image); start the job again."},
    {"NoIsoFromPipe", kBlankDisc, "dev=0,0,0 -data -", "{BIG}", "Standard input holds no ISO 9660 image"},
    {"HalfImageIsoSize", kOpenSession, "dev=0,0,0 -isosize {HALF}", "", "\"{HALF}\" is incomplete (40 of "},
    {"EmptyWave", kBlankDisc, "-audio dev=0,0,0 -eject -speed=2 {NOWAV}", "",
     "The wave file \"{NOWAV}\" holds no samples: take it off the track list. Nothing was written"},
    {"EmptyWaveAfterGood", kOpenSession, "-audio dev=0,0,0 {WAV} {NOWAV}", "", "holds no samples"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Failure reports then show the job line, with its placeholders as written, instead of the bytes
// of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.line; }

class RefusalTest : public RecorderFixture, public ::testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    // Has to come first: path() and makeIso() build on root_, which the base sets.
    RecorderFixture::SetUp();
    std::string iso = makeIso("CD.ISO", {{"a.txt", "a"}});
    std::string image = readFile(iso);
    // An ISO 9660 image has its volume descriptors from sector 16 on. The 40 sectors kept here
    // include them, so the message can name the expected size; the 10 sectors of short.iso end
    // before them, so its message can only say that they are too few.
    writeFile(path("half.iso"), image.substr(0, 40 * 2048));
    writeFile(path("short.iso"), image.substr(0, 10 * 2048));
    // Whole sectors of one letter: long enough to hold a volume descriptor, yet without one, which
    // the rows about a missing ISO volume need.
    writeFile(path("big.raw"), std::string(100 * 2048, 'b'));
    writeFile(path("empty.iso"), "");
    // The good wave file has 2 * 588 * 12 = 14112 samples, which in stereo are 7056 frames or 12
    // CD audio sectors of 588 frames. The one without samples is still a valid wave file, unlike
    // the empty image, which has no bytes at all.
    files_ = {{"{ISO}", iso},
              {"{BIG}", path("big.raw")},
              {"{WAV}", makeWave("T.WAV", std::vector<short>(2 * 588 * 12, 1))},
              {"{NOWAV}", makeWave("EMPTY.WAV", {})},
              {"{EMPTY}", path("empty.iso")},
              {"{HALF}", path("half.iso")},
              {"{SHORT}", path("short.iso")},
              {"{DIR}", root_}};
  }
  // Replaces every occurrence, so "{WAV} {WAV}" names the file twice. The search starts again at
  // the front after each replacement, so a path must not contain its own placeholder, or the loop
  // would not end. Text without placeholders comes back unchanged.
  std::string expand(std::string text) const {
    for (const auto& [name, file] : files_)
      for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), file);
    return text;
  }

  std::map<std::string, std::string> files_;
};

// The machine's own SCSI generic devices serve when no bus file is named,
// so "no bus" means "no router" only on a machine without them.
bool MachineHasScsiGenericDevices() {
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    // rfind with position 0 can match only at the start, so this is a prefix test: "sg0" counts,
    // "msg" does not.
    if (entry.path().filename().string().rfind("sg", 0) == 0) return true;
  }
  return false;
}

TEST_P(RefusalTest, SaysWhyAndLeavesTheDiscAsItWas) {
  const Refusal& refusal = GetParam();
  writeStatus(refusal.status);
  writeFile(disc("track01.data"), std::string(4096, 't'));
  // Taken after the status and the track are in place, so that it covers both. A file added,
  // removed or changed by the job then makes the digests differ.
  std::string before = discDigest();

  // An empty piped stays empty through expand and gives the program /dev/null; any other value is
  // the path of a file sent through a real pipe.
  RunResult result = runLine(expand(refusal.line), expand(refusal.piped), *refusal.piped != '\0');
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("cdrecord.exe: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(expand(refusal.says)), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Fixating done"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.back(), '\n');
  EXPECT_EQ(discDigest(), before);
}

// Names each test after its row instead of its index, so that a single case can be picked with a
// filter and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Cases, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) { return std::string(refusal.param.name); });

using RecorderLookupTest = RecorderFixture;

TEST_F(RecorderLookupTest, WithoutABusNoRecorderIsFound) {
  if (MachineHasScsiGenericDevices()) GTEST_SKIP() << "this machine has SCSI generic devices";
  // The child then runs with the variable removed, even if the environment of the test itself sets
  // it.
  useBus_ = false;
  RunResult result = runLine("dev=0,0,0 -toc");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("No recorder found at dev=0,0,0"), std::string::npos) << result.output;
}

TEST_F(RecorderLookupTest, ABusFileThatCannotBeReadIsNamed) {
  // Replaces the bus file from SetUp, while the variable still points at it: the bus is named but
  // cannot be parsed, which must be told apart from no bus at all.
  writeFile(path("bus"), "device 0 0 0 nonsense\n");
  RunResult result = runLine("dev=0,0,0 -toc");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("Cannot read the virtual SCSI bus"), std::string::npos) << result.output;
}

TEST_F(RecorderLookupTest, ADamagedStatusFileIsNamedAndKept) {
  // The contradiction is a blank state together with an open session. The job asks for blanking,
  // which would rewrite the status of a sound disc, so the last check shows that a damaged one is
  // not replaced.
  writeStatus("medium CD-RW\nstate blank\nsession 1 open\n");
  RunResult result = runLine("dev=0,0,0 -eject blank=fast");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("is damaged (the state does not match the sessions)"), std::string::npos)
      << result.output;
  EXPECT_EQ(status(), "medium CD-RW\nstate blank\nsession 1 open\n");
}

TEST_F(RecorderLookupTest, AFailedPipeJobLeavesNoTemporaryFiles) {
  writeStatus(kSmallDisc);
  // The file inside takes 100 sectors, so the image cannot fit the capacity of 20 and the job
  // fails.
  std::string image = makeIso("CD.ISO", {{"a.txt", std::string(100 * 2048, 'a')}});
  ASSERT_EQ(runLine("dev=0,0,0 -data -", image, true).exitCode, 1);
  // Temporary files are known here by a leading dot. The directory listing includes such names, so
  // a leftover would show up.
  for (const auto& [name, content] : discFiles()) EXPECT_EQ(name[0] == '.', false) << name;
}

using DiscDirectoryTest = RecorderFixture;

TEST_F(DiscDirectoryTest, AJobThatStoresNothingLeavesNoDiscDirectoryWhereThereWasNone) {
  // SetUp has made this directory, so it must go before the first run.
  std::filesystem::remove_all(path("disc"));
  // The bus file serves as a small input that is no ISO image, so the job has to read the pipe
  // before it can refuse.
  RunResult refused = runLine("dev=0,0,0 -data -", path("bus"), true);
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_EQ(runLine("dev=0,0,0 -toc").exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(path("disc")));
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  // The counterpart: a job that does store something creates the directory again, and the track
  // holds the image byte for byte.
  ASSERT_EQ(runLine("dev=0,0,0 -data " + image).exitCode, 0);
  EXPECT_EQ(readFile(disc("track01.data")), readFile(image));
}

}  // namespace
