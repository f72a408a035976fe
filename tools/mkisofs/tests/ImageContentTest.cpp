// Builds images of one source tree with every format choice, with and
// without Rock Ridge, translation tables and a volume label, and checks them
// with isoinfo and xorriso.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;
using namespace mkisofs::test;

namespace {

// One combination of builder options. The format is kept as it is typed on the command line, dash
// included, so builderArgs can pass it on unchanged; an empty one adds no argument at all.
struct Case {
  std::string format;  // "-a", "-L", "-j" or "" as the settings choose
  bool rockRidge;
  bool transTable;
  bool label;
};

// GoogleTest finds this overload through the type of its argument and prints parameters with it,
// so a failing case shows the text of caseName rather than the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out);

// Test names may not hold a dash, so the one in the format is dropped: {"-L", true, false, true}
// becomes FormatL_R_noT_V. All four fields go into the name, which keeps it unique within the
// suite, as GoogleTest demands.
std::string caseName(const Case& c) {
  std::string name = c.format.empty() ? "NoFormat" : "Format" + c.format.substr(1);
  name += c.rockRidge ? "_R" : "_noR";
  name += c.transTable ? "_T" : "_noT";
  name += c.label ? "_V" : "_noV";
  return name;
}

void PrintTo(const Case& c, std::ostream* out) { *out << caseName(c); }

// The arguments are in the order the builder gets them, with the program first and the source
// last. An empty image leaves out -o.
std::vector<std::string> builderArgs(const Case& c, const std::string& image,
                                     const fs::path& source) {
  std::vector<std::string> args{builderPath()};
  if (!image.empty()) args.insert(args.end(), {"-o", image});
  if (c.rockRidge) args.push_back("-R");
  if (!c.format.empty()) args.push_back(c.format);
  if (c.transTable) args.push_back("-T");
  if (c.label) args.insert(args.end(), {"-V", "NoLabel"});
  // Added in every case, whatever the format, so hidden files go into the image too. With the
  // format "-a" the option therefore stands twice: "-a -T -V NoLabel -a SOURCE".
  args.push_back("-a");
  args.push_back(source.string());
  return args;
}

// The name as xorriso extracts it: without ";1" and a trailing dot.
std::string extractedName(std::string isoName) {
  // "NOTES.;1" loses its version here and its dot below, leaving "NOTES"; a directory name such as
  // "SUB" has neither and passes through unchanged.
  const std::size_t semicolon = isoName.find(';');
  if (semicolon != std::string::npos) isoName.erase(semicolon);
  if (!isoName.empty() && isoName.back() == '.') isoName.pop_back();
  return isoName;
}

// One line of a TRANS.TBL: the type letter, of which 'L' is a symbolic link and 'D' a directory,
// the converted name with its version, and the name in the source.
struct TableEntry {
  char type;
  std::string isoName;
  std::string original;
};

// Keeps the entries in the order of the lines, which checkTransTables relies on when it compares
// them with the directory listing by index.
std::vector<TableEntry> parseTable(const std::string& text) {
  std::vector<TableEntry> entries;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // at() throws on an empty line, so a stray blank line fails the test instead of passing
    // unnoticed.
    TableEntry entry{line.at(0), "", ""};
    // The search starts behind the type letter and its blank. In "F OLD.;1 stale" it stops at
    // index 8, and the six characters from index 2 give "OLD.;1".
    const std::size_t end = line.find(' ', 2);
    entry.isoName = line.substr(2, end - 2);
    // Skips padding of any width and takes the rest of the line, so blanks inside the original
    // name survive. A line that ends after the ISO name makes substr throw.
    entry.original = line.substr(line.find_first_not_of(' ', end));
    entries.push_back(entry);
  }
  return entries;
}

// A snapshot of an extracted plain ISO 9660 tree with every name put back
// through the TRANS.TBL of its directory.
void addTranslated(const fs::path& dir, const std::string& prefix,
                   TreeSnapshot& snap) {
  std::map<std::string, std::string> names;
  for (const TableEntry& e : parseTable(readFile(dir / "TRANS.TBL"))) {
    // The table lists names with their version while the extracted files lack it, so the keys are
    // brought to the extracted form first.
    names[extractedName(e.isoName)] = e.original;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The table has no row for itself and the source has no such file, so it is left out of the
    // result.
    if (name == "TRANS.TBL") continue;
    // A file without a row in the table gets a "?" in front, which makes the comparison with the
    // source fail and shows the name that was not translated.
    const std::string rel = prefix + (names.count(name) ? names[name] : "?" + name);
    if (entry.is_directory()) {
      snap[rel] = "D";
      // The walk goes down by the ISO name on disk, while the prefix grows by the translated name;
      // mixing them up would give paths that match neither tree.
      addTranslated(entry.path(), rel + "/", snap);
    } else {
      snap[rel] = fileDigest(entry.path());
    }
  }
}

// Gives what an image without Rock Ridge is expected to hold, since symbolic links need that
// extension. The snapshot is taken by value, so the caller's stays whole.
TreeSnapshot withoutSymlinks(TreeSnapshot snap) {
  std::erase_if(snap, [](const auto& e) { return e.second.starts_with("L:"); });
  return snap;
}

// Drops the paths and keeps the file digests. A multiset counts equal files separately, so losing
// one of two identical files is still noticed.
std::multiset<std::string> contents(const TreeSnapshot& snap) {
  std::multiset<std::string> all;
  for (const auto& [path, value] : snap) {
    if (value.starts_with("F:")) all.insert(value);
  }
  return all;
}

// Turns two-byte UTF-8 sequences into single bytes: "ü" is C3 BC, and 3 << 6 | 3C gives FC. This
// is right up to U+00FF only; longer sequences are not handled, so expected names must stay within
// Latin-1.
std::string latin1(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xc0 && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x1f) << 6) | (utf8[++i] & 0x3f));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The source tree is made once and shared by all cases, so no test may change it. The image is
// built afresh for each test in a work directory of its own.
class ImageContentTest : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    makeSourceTree(source());
  }
  static void TearDownTestSuite() { dir_.reset(); }
  static fs::path source() { return dir_->path() / "source"; }

  void SetUp() override {
    work_ = std::make_unique<TempDir>();
    image_ = work_->path() / "image.raw";
    result_ = runProgram(builderArgs(GetParam(), image_.string(), source()));
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // finished image.
    ASSERT_EQ(result_.exitCode, 0) << result_.out << result_.err;
  }

  void checkIsoNames(const Listing& listing) const {
    // Up to eight characters, then for files a dot, up to three more and the version.
    // "README.TXT;1" and "NOTES.;1" match, as does the directory "SUB"; "NOTES;1" does not,
    // because the version is allowed only after a dot.
    const std::regex level1(R"(^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{0,3};1)?$)");
    std::size_t longest = 0;
    for (const auto& [dir, names] : listing) {
      for (const std::string& name : names) {
        const std::string bare = name.substr(0, name.find(';'));
        longest = std::max(longest, bare.size());
        if (GetParam().format == "-L") {
          EXPECT_LE(bare.size(), 31u) << name;
        } else {
          EXPECT_TRUE(std::regex_match(name, level1)) << name;
        }
      }
    }
    // The upper limit alone would also pass if -L had no effect. A level 1 name has at most 8 + 1
    // + 3 = 12 characters without its version, so a longer one proves that the option worked.
    if (GetParam().format == "-L") {
      EXPECT_GT(longest, 12u);
    }
  }

  // Takes two listings of the same image, one with ISO names and one with Rock Ridge names, and
  // pairs them by position: first the directories, then the records within each.
  void checkTransTables(const Listing& listing, const Listing& rrListing) const {
    // Fatal, because the loop uses one index for both listings.
    ASSERT_EQ(listing.size(), rrListing.size());
    for (std::size_t d = 0; d < listing.size(); ++d) {
      const auto& [dir, names] = listing[d];
      const bool has = std::count(names.begin(), names.end(), "TRANS.TBL;1") == 1;
      ASSERT_EQ(has, GetParam().transTable) << dir;
      if (!has) continue;
      const std::vector<TableEntry> table =
          parseTable(isoinfo({"-x", dir + "TRANS.TBL;1"}, image_));
      std::vector<std::string> expected = names;
      std::erase(expected, "TRANS.TBL;1");
      // Also fatal, as expected[i] is read for every row. The rows have to follow the order of the
      // directory records, not just name the same files.
      ASSERT_EQ(table.size(), expected.size()) << dir;
      for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].isoName, expected[i]) << dir;
        // Without Rock Ridge the second listing has no original names to compare with, so the
        // check ends at the ISO name.
        if (!GetParam().rockRidge) continue;
        // Both listings show the records in the same order.
        const std::vector<std::string>& rr = rrListing[d].second;
        // The position is looked up in names, not taken from i, because expected has lost its
        // TRANS.TBL entry while the Rock Ridge listing still has it. If the table is the second
        // record, expected[1] is names[2].
        const auto at = std::find(names.begin(), names.end(), expected[i]);
        std::string rrName = rr.at(static_cast<std::size_t>(at - names.begin()));
        // A link is listed as "link to readme -> readme.txt" and the table holds only the part
        // before the arrow. Without an arrow find gives npos and the whole name stays.
        rrName = rrName.substr(0, rrName.find(" -> "));
        EXPECT_EQ(table[i].original, rrName) << dir;
        EXPECT_EQ(table[i].type == 'L', rr.at(static_cast<std::size_t>(
                                            at - names.begin())).find(" -> ") !=
                                            std::string::npos);
      }
    }
  }

  static std::unique_ptr<TempDir> dir_;
  std::unique_ptr<TempDir> work_;
  fs::path image_;
  RunResult result_;
};

std::unique_ptr<TempDir> ImageContentTest::dir_;

TEST_P(ImageContentTest, ClosingLineTellsTheSizeAndNoTemporaryStays) {
  const auto size = fs::file_size(image_);
  EXPECT_NE(result_.out.find("image complete, " + std::to_string(size / 2048) +
                             " sectors (" + std::to_string(size) + " bytes)"),
            std::string::npos)
      << result_.out;
  EXPECT_TRUE(result_.err.empty()) << result_.err;
  const std::size_t progress = result_.out.find("% done, ");
  // A missing progress line gives npos, the largest value, so this one comparison checks both that
  // progress was shown and that it came before the closing line.
  EXPECT_LT(progress, result_.out.find("image complete")) << result_.out;
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(work_->path())) ++entries;
  // The one entry is the image itself; a temporary file left beside it would be a second.
  EXPECT_EQ(entries, 1u);
}

TEST_P(ImageContentTest, VolumeIdAndIsoNamesFollowTheOptions) {
  const std::string info = isoinfo({"-d"}, image_);
  // The line break ends the pattern, so a longer volume id that merely starts alike does not
  // match.
  EXPECT_NE(info.find(GetParam().label ? "Volume id: NoLabel\n" : "Volume id: CDROM\n"),
            std::string::npos)
      << info;
  checkIsoNames(parseListing(isoinfo({"-l"}, image_)));
}

TEST_P(ImageContentTest, RockRidgeAndJolietCarryTheOriginalNames) {
  const Listing rr = parseListing(isoinfo({"-R", "-l"}, image_));
  ASSERT_FALSE(rr.empty());
  // The root is the first directory in the listing, and both names looked for below lie directly
  // in it.
  const std::vector<std::string>& root = rr.front().second;
  const bool hasOriginal =
      std::count(root.begin(), root.end(), "Grüße für Jörg.txt") == 1;
  EXPECT_EQ(hasOriginal, GetParam().rockRidge);
  EXPECT_EQ(std::count(root.begin(), root.end(), "link to readme -> readme.txt"),
            GetParam().rockRidge ? 1 : 0);

  // The -j of isoinfo names the character set for its output, hence the expected name is converted
  // with latin1 before the search.
  const std::string joliet = isoinfo({"-J", "-j", "iso8859-1", "-l"}, image_);
  const bool hasJoliet = joliet.find(latin1("  Grüße für Jörg.txt")) != std::string::npos &&
                         joliet.find("  A very long file name number one.text") !=
                             std::string::npos;
  EXPECT_EQ(hasJoliet, GetParam().format == "-j");
}

TEST_P(ImageContentTest, TranslationTablesMapEveryIsoName) {
  checkTransTables(parseListing(isoinfo({"-l"}, image_)),
                   parseListing(isoinfo({"-R", "-l"}, image_)));
}

TEST_P(ImageContentTest, ExtractedFilesEqualTheSource) {
  const fs::path out = work_->path() / "extracted";
  const RunResult extract = runProgram(
      {"xorriso", "-osirrox", "on", "-indev", image_.string(), "-extract", "/",
       out.string()});
  ASSERT_EQ(extract.exitCode, 0) << extract.err;
  const TreeSnapshot expected = snapshot(source());
  const Case& c = GetParam();
  // Each branch makes the strictest comparison its format allows. Rock Ridge comes first because
  // it keeps links even beside Joliet; with neither extension nor table the original names are
  // lost, and only the contents can be compared.
  if (c.rockRidge) {
    EXPECT_EQ(snapshot(out), expected);
  } else if (c.format == "-j") {
    EXPECT_EQ(snapshot(out), withoutSymlinks(expected));
  } else if (c.transTable) {
    TreeSnapshot translated;
    addTranslated(out, "", translated);
    EXPECT_EQ(translated, withoutSymlinks(expected));
  } else {
    EXPECT_EQ(contents(snapshot(out)), contents(expected));
  }
}

TEST(VolumeLabelTest, LongLabelIsCutWithANote) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  fs::create_directory(source);
  writeFile(source / "a.txt", "a");
  const fs::path image = dir.path() / "image.raw";
  const RunResult built = runProgram({builderPath(), "-o", image.string(), "-R", "-j", "-V",
                                      "Holiday Photos of the Summer 2024 in Italy", "-a",
                                      source.string()});
  ASSERT_EQ(built.exitCode, 0) << built.out;
  // The label is cut after 32 bytes, in the middle of the year: "Holiday Photos of the Summer " is
  // 29 and "202" fills the rest. The build still succeeds, so this is a note and no error.
  EXPECT_NE(built.out.find("mkisofs.exe: note: the volume label holds at most 32 bytes; "
                           "it is cut to \"Holiday Photos of the Summer 202\"\n"),
            std::string::npos)
      << built.out;
  const std::string info = isoinfo({"-d"}, image);
  EXPECT_NE(info.find("Volume id: Holiday Photos of the Summer 202\n"), std::string::npos)
      << info;
}

// A source tree whose names clash once converted. The plain function pointer means that the
// lambdas below cannot capture anything.
struct ClashCase {
  const char* what;
  void (*make)(const fs::path& root);
};

// Names that share their first 27 characters convert alike at both levels.
void writeReports(const fs::path& dir, std::vector<std::size_t> sizes) {
  // Sizes may hold at most three entries, one for each month.
  const char* months[] = {"January", "February", "March"};
  fs::create_directories(dir);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Each file is filled with its own letter, so two of equal size still differ: {10, 10, 20}
    // gives ten times 'a' and ten times 'b', and swapped names show up.
    writeFile(dir / ("Quarterly report of the sales department for " +
                     std::string(months[i]) + ".txt"),
              std::string(sizes[i], static_cast<char>('a' + i)));
  }
}

TEST(TranslationTableTest, NamesThatConvertAlikeKeepTheirOwnFiles) {
  const std::vector<ClashCase> cases{
      {"distinct sizes",
       [](const fs::path& root) {
         writeReports(root, {10, 0, 3000});
         writeReports(root / "sub", {3000, 10, 20});
       }},
      {"equal sizes", [](const fs::path& root) { writeReports(root, {10, 10, 20}); }},
      {"directories",
       [](const fs::path& root) {
         // The sizes are mirrored, so exchanging the two directories would change the snapshot,
         // although both hold files of the same names.
         writeReports(root / "Minutes of the board meetings", {1, 2});
         writeReports(root / "Minutes of the staff meetings", {2, 1});
       }}};
  for (const ClashCase& c : cases) {
    for (const char* format : {"-a", "-L"}) {
      SCOPED_TRACE(std::string(c.what) + " " + format);
      TempDir dir;
      const fs::path source = dir.path() / "source";
      c.make(source);
      const fs::path image = dir.path() / "image.raw";
      const RunResult built = runProgram({builderPath(), "-o", image.string(), format,
                                          "-T", "-V", "NoLabel", "-a", source.string()});
      ASSERT_EQ(built.exitCode, 0) << built.out;
      const fs::path out = dir.path() / "extracted";
      const RunResult extract = runProgram(
          {"xorriso", "-osirrox", "on", "-indev", image.string(), "-extract", "/",
           out.string()});
      ASSERT_EQ(extract.exitCode, 0) << extract.err;
      TreeSnapshot translated;
      addTranslated(out, "", translated);
      // Equality through the table shows that each row leads to its own file; a row pointing at
      // its neighbour would put the wrong digest under a name.
      EXPECT_EQ(translated, snapshot(source));
    }
  }
}

// Four formats times two values for each of the three switches make 32 cases, and every TEST_P of
// the fixture runs once for each.
std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const char* format : {"-a", "-L", "-j", ""}) {
    for (bool r : {false, true}) {
      for (bool t : {false, true}) {
        for (bool v : {false, true}) cases.push_back({format, r, t, v});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Choices, ImageContentTest, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           return caseName(param.param);
                         });

}  // namespace
