// Without Rock Ridge the records hold ISO names only: the names that the
// builder predicts for a directory must be the ones libisofs writes.
#include "IsoNames.h"

#include "ImageStream.h"
#include "ImageTree.h"
#include "LibraryMessages.h"
#include "RecordMatch.h"
#include "MemoryOutput.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace fs = std::filesystem;
using namespace mkisofs;
using mkisofs::test::MemoryOutput;
using mkisofs::test::TempDir;

namespace {

// The in and out lists run in parallel: the name at each index of in must end up as the name at
// the same index of out.
struct MangleCase {
  const char* name;
  bool longNames;
  std::vector<IsoName> in;  // converted names in node order
  std::vector<std::string> out;
};

class MangleTest : public testing::TestWithParam<MangleCase> {};

// GetParam() is constant and mangleNames works in place, so it gets a copy. The names must also
// keep their order, as the vectors are compared index by index.
TEST_P(MangleTest, NumbersNamesThatMeetAsTheLibraryDoes) {
  std::vector<IsoName> names = GetParam().in;
  ASSERT_TRUE(mangleNames(names, nameLimits(GetParam().longNames)));
  std::vector<std::string> out;
  for (const IsoName& name : names) out.push_back(name.name);
  EXPECT_EQ(out, GetParam().out);
}

std::vector<IsoName> dirs(const std::string& name, int count) {
  return std::vector<IsoName>(static_cast<std::size_t>(count), IsoName{name, true});
}

// Counts from "from" up to but not including "to", and pads with zeros on the left: ("DIRTHR", 0,
// 11, 2) gives DIRTHR00 to DIRTHR10. No number may have more digits than "digits", or the unsigned
// subtraction wraps round.
std::vector<std::string> numberedNames(const std::string& base, int from, int to, int digits) {
  std::vector<std::string> names;
  for (int i = from; i < to; ++i) {
    std::string number = std::to_string(i);
    number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    names.push_back(base + number);
  }
  return names;
}

std::vector<MangleCase> mangleCases() {
  // In 8.3 the digit replaces the eighth character: HOLIDAY_ becomes HOLIDAY0. With long names the
  // whole name, dot included, stays within 31 characters: a stem of 27 and ".TXT" fill it, so the
  // stem loses one character to the digit. The 29-character extension loses its last letter
  // instead, as the one-letter stem has none to give.
  std::vector<MangleCase> cases{
      {"UniqueNamesStay", false, {{"README.TXT", false}, {"DOCS", true}}, {"README.TXT", "DOCS"}},
      {"FilesKeepTheirExtension", false,
       {{"HOLIDAY_.JPG", false}, {"HOLIDAY_.JPG", false}, {"HOLIDAY_.JPG", false}},
       {"HOLIDAY0.JPG", "HOLIDAY1.JPG", "HOLIDAY2.JPG"}},
      {"TakenNumbersAreSkipped", false,
       {{"ABCDEFG0.TXT", false}, {"ABCDEFGH.TXT", false}, {"ABCDEFGH.TXT", false}},
       {"ABCDEFG0.TXT", "ABCDEFG1.TXT", "ABCDEFG2.TXT"}},
      {"ShortExtensionStillLeavesThreePlaces", false, {{"AB.C", false}, {"AB.C", false}},
       {"AB0.C", "AB1.C"}},
      {"LevelTwoCutsBeforeTheExtension", true,
       {{"QUARTERLY_REPORT_OF_THE_SAL.TXT", false}, {"QUARTERLY_REPORT_OF_THE_SAL.TXT", false}},
       {"QUARTERLY_REPORT_OF_THE_SA0.TXT", "QUARTERLY_REPORT_OF_THE_SA1.TXT"}},
      {"LongExtensionIsCutToGiveRoom", true,
       {{"A.ABCDEFGHIJKLMNOPQRSTUVWXYZABC", false}, {"A.ABCDEFGHIJKLMNOPQRSTUVWXYZABC", false}},
       {"A0.ABCDEFGHIJKLMNOPQRSTUVWXYZAB", "A1.ABCDEFGHIJKLMNOPQRSTUVWXYZAB"}},
      {"DirectoryDotsAreNoExtension", true, {{"V1.2", true}, {"V1.2", true}}, {"V1.20", "V1.21"}},
  };
  // Eleven meet: one digit does not serve, and the retry starts from the
  // first name as the first try left it.
  MangleCase eleven{"ElevenNeedTwoDigits", false, dirs("DIRTHREE", 11), {}};
  eleven.out = numberedNames("DIRTHR", 0, 11, 2);
  cases.push_back(eleven);
  // Two digits number only 100 names, 00 to 99, so the 101st forces a third. Eight characters less
  // three digits leave GROUP as the base.
  MangleCase many{"HundredAndOneNeedThree", false, dirs("GROUP_00", 101), {}};
  many.out = numberedNames("GROUP", 0, 101, 3);
  cases.push_back(many);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, MangleTest, testing::ValuesIn(mangleCases()),
                         [](const testing::TestParamInfo<MangleCase>& param) {
                           return std::string(param.param.name);
                         });

// Directory path (by original names) -> original name -> ISO name as
// recorded, read from a Rock Ridge image, whose records hold both.
using NameTable = std::map<std::string, std::map<std::string, std::string>>;

// Yields an empty vector when no stream starts; the test has then failed already. The log must
// stay open until streamImage is done with it.
std::vector<std::uint8_t> imageOf(IsoImage* image, const Options& options) {
  std::FILE* log = std::fopen("/dev/null", "w");
  std::string error;
  burn_source* source = startStream(image, options, log, error);
  EXPECT_NE(source, nullptr) << error;
  MemoryOutput out;
  std::int64_t written = 0;
  if (source != nullptr) {
    EXPECT_EQ(streamImage(source, out, log, written), "");
  }
  std::fclose(log);
  return out.bytes;
}

// The root has the path "" and its children "/photos" and so on. A directory gets a row only
// through an entry in it, so an empty one has none; predictNames does the same, or the tables
// would differ. It returns void because ASSERT_TRUE needs that.
void readNames(const BlockReader& read, Extent dir, const std::string& path, NameTable& table) {
  const std::optional<std::vector<DirectoryEntry>> entries = readDirectory(read, dir);
  ASSERT_TRUE(entries);
  for (const DirectoryEntry& entry : *entries) {
    table[path][entry.rockRidgeName] = entry.isoName;
    if (entry.isDirectory) readNames(read, entry.extent, path + "/" + entry.rockRidgeName, table);
  }
}

// Options come by value, so turning Rock Ridge on here leaves the caller's options as they were.
NameTable recordedNames(IsoImage* image, Options options) {
  options.rockRidge = true;
  const std::vector<std::uint8_t> bytes = imageOf(image, options);
  // The reader points into bytes and is good only while that vector lives. A block that does not
  // lie wholly inside the image gives a null pointer; the block number is widened first so that
  // the product cannot overflow 32 bits.
  const BlockReader read = [&bytes](std::uint32_t block) -> const std::uint8_t* {
    const std::size_t at = std::size_t{block} * kBlockSize;
    return at + kBlockSize <= bytes.size() ? bytes.data() + at : nullptr;
  };
  NameTable table;
  const std::optional<Extent> root = rootDirectory(read);
  EXPECT_TRUE(root);
  if (root) readNames(read, *root, "", table);
  return table;
}

// The counterpart of readNames: it fills the same kind of table from the node tree, with no image
// written.
void predictNames(IsoDir* dir, IsoWriteOpts* opts, bool longNames, const std::string& path,
                  NameTable& table) {
  const std::optional<NodesByName> byIso = nodesByIsoName(dir, opts, longNames);
  ASSERT_TRUE(byIso) << path;
  for (const auto& [iso, node] : *byIso) {
    const std::string name = iso_node_get_name(node);
    table[path][name] = iso;
    // The cast to IsoDir is valid for directory nodes only, so the type is checked first.
    if (iso_node_get_type(node) == LIBISO_DIR) {
      predictNames(reinterpret_cast<IsoDir*>(node), opts, longNames, path + "/" + name, table);
    }
  }
}

// Directories that exist already are accepted, so several calls can fill "mixed". The numbers are
// not padded.
void writeFiles(const fs::path& dir, const std::string& stem, int count, const std::string& tail) {
  fs::create_directories(dir);
  for (int i = 0; i < count; ++i) {
    test::writeFile(dir / (stem + std::to_string(i) + tail), std::string(2000, 'x'));
  }
}

// Names that meet in every way the builder's trees hold them.
void makeMeetingTree(const fs::path& root) {
  for (int d = 0; d < 32; ++d) writeFiles(root / ("DirThree" + std::to_string(d)), "n", 3, ".txt");
  // With 12 these names have at most 27 characters, so they meet in 8.3 only. The 105 reports
  // differ after character 36, so they meet at both lengths and need three digits.
  writeFiles(root / "photos", "Holiday photo number ", 12, ".jpg");
  writeFiles(root / "many", "Report of the sales department part ", 105, ".txt");
  // abcdefg0 and abcdefg1 take the numbers that the two names below would get once they are cut to
  // ABCDEFGH.
  writeFiles(root / "mixed", "abcdefg", 2, ".txt");
  test::writeFile(root / "mixed" / "abcdefghij.txt", "a");
  test::writeFile(root / "mixed" / "abcdefghik.txt", "b");
  // Report and report differ in case alone, so they meet once in capitals, a directory with a
  // file.
  fs::create_directories(root / "mixed" / "Report");
  test::writeFile(root / "mixed" / "report", "c");
  writeFiles(root / "mixed", "no extension at all ", 3, "");
  writeFiles(root / "mixed", "x.", 2, ".tar.gz");
  // With the digit these names have 32 characters, one too many, and the cut takes off just what
  // tells them apart.
  writeFiles(root / "mixed", "a.abcdefghijklmnopqrstuvwxyzabc", 2, "");
  // Groups of ten meet as GROUP_00 ... GROUP_12, whose numbered names then
  // meet the other groups' names.
  for (int g = 0; g < 128; ++g) {
    // Three digits make the first two choose the group: 000 to 009 become GROUP_00, and 120 to 127
    // become GROUP_12.
    std::string number = std::to_string(g);
    number.insert(0, 3 - number.size(), '0');
    fs::create_directories(root / "groups" / ("Group " + number + " – Sammlung"));
  }
}

class PredictedNamesTest : public testing::TestWithParam<bool> {};

TEST_P(PredictedNamesTest, AreTheNamesTheLibraryRecords) {
  static LibrarySession library;
  TempDir dir;
  makeMeetingTree(dir.path());
  Options options;
  options.source = dir.path().string();
  options.longNames = GetParam();
  options.includeAll = true;
  TreeResult tree = buildTree(options);
  ASSERT_TRUE(tree.image) << tree.error;
  WriteOptsPtr opts = makeWriteOptions(options, false);
  NameTable predicted;
  predictNames(iso_image_get_root(tree.image.get()), opts.get(), options.longNames, "",
               predicted);
  // Both tables come from the same node tree, so a difference lies in the naming. Comparing whole
  // maps also finds names that only one side has.
  EXPECT_EQ(predicted, recordedNames(tree.image.get(), options));
}

INSTANTIATE_TEST_SUITE_P(Levels, PredictedNamesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "LongNames" : "EightDotThree");
                         });

}  // namespace
