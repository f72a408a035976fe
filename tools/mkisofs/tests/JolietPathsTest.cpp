// Joliet paths longer than 240 bytes: the entry gets a shorter name in the
// Joliet tree alone, and the image is written.
#include "JolietPaths.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;
using namespace mkisofs::test;

namespace {

struct CutCase {
  const char* name;
  std::string text;
  std::size_t keep;
  std::string cut;
};

class CutNameTest : public testing::TestWithParam<CutCase> {};

TEST_P(CutNameTest, KeepsTheFirstCharactersAndAShortExtension) {
  EXPECT_EQ(mkisofs::cutName(GetParam().text, GetParam().keep), GetParam().cut);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CutNameTest,
    testing::Values(CutCase{"Extension", "and a file with a long name.txt", 8, "and a fi.txt"},
                    CutCase{"NoExtension", "A rather long directory name", 5, "A rat"},
                    CutCase{"NonAscii", "Grüße für Jörg.txt", 3, "Grü.txt"},
                    CutCase{"LongTailIsNoExtension", "notes.backup-2024", 5, "notes"},
                    CutCase{"LeadingDotIsNoExtension", ".hidden name", 4, ".hid"},
                    CutCase{"ShortNameStays", "a.txt", 10, "a.txt"}),
    [](const testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

TEST(JolietNoteTest, ListsEveryChangeInOneLine) {
  EXPECT_EQ(mkisofs::jolietNote({}), "");
  EXPECT_EQ(mkisofs::jolietNote({{"/a/long one.txt", "long.txt"}, {"/a/deep", ""}}),
            "mkisofs.exe: note: the Joliet tree holds paths of at most 240 bytes; there "
            "/a/long one.txt is called \"long.txt\"; /a/deep is left out");
}

// A path of 200 characters: four directories of 38 and a file of 44.
struct LongPath {
  fs::path directory;
  fs::path file;
};

LongPath makeLongPath(const fs::path& source) {
  fs::path dir = source;
  for (int i = 1; i <= 4; ++i) {
    dir /= "A rather long directory name number " + std::to_string(i) + "x";
  }
  fs::create_directories(dir);
  const fs::path file = dir / "and a file with a longer name at the end.txt";
  writeFile(file, "deep contents\n");
  writeFile(source / "short.txt", "short\n");
  return {dir, file};
}

// libisofs counts a Joliet path as 1 byte for the root, and for each
// component 1 and two bytes a character, the version left out.
std::size_t jolietBytes(std::string path) {
  const std::size_t version = path.rfind(';');
  if (version != std::string::npos) path.erase(version);
  const auto components = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
  return 1 + components + 2 * (path.size() - components);
}

// The longest path of a ".txt" file in an "isoinfo -f" listing; checks
// that every Joliet path fits.
std::string deepestFile(const std::string& listing, bool joliet) {
  std::istringstream lines(listing);
  std::string path, deepest;
  while (std::getline(lines, path)) {
    if (joliet) {
      EXPECT_LE(jolietBytes(path), 240u) << path;
    }
    const bool text = path.find(".txt") != std::string::npos || path.find(".TXT") != std::string::npos;
    if (text && path.size() > deepest.size()) deepest = path;
  }
  return deepest;
}

class JolietLongPathTest : public testing::TestWithParam<bool> {};

TEST_P(JolietLongPathTest, ShortensTheNamesInTheJolietTreeOnly) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  const LongPath longPath = makeLongPath(source);
  ASSERT_EQ(longPath.file.lexically_relative(source).string().size(), 200u);
  const fs::path image = dir.path() / "image.raw";
  // The front-end's lines of the Joliet choice: the image job and the pipe.
  std::vector<std::string> argv{builderPath()};
  if (GetParam()) argv.insert(argv.end(), {"-o", image.string(), "-R"});
  argv.insert(argv.end(), {"-j", "-T", "-V", "NoLabel", "-a", source.string()});
  const RunResult built = runProgram(argv, GetParam() ? RunSetup{} : withStdout(image.string()));
  ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
  const std::string log = built.out + built.err;
  EXPECT_NE(log.find("mkisofs.exe: note: the Joliet tree holds paths of at most 240 bytes; there /"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("/and a file with a longer name at the end.txt is called \""), std::string::npos)
      << log;

  // Every Joliet path fits, and the deep file is there with its contents;
  // so it is in the ISO 9660 tree.
  const std::string deepJoliet = deepestFile(isoinfo({"-J", "-f"}, image), true);
  ASSERT_NE(deepJoliet, "");
  EXPECT_EQ(isoinfo({"-J", "-x", deepJoliet}, image), "deep contents\n");
  EXPECT_EQ(isoinfo({"-J", "-x", "/short.txt;1"}, image), "short\n");
  const std::string deepIso = deepestFile(isoinfo({"-f"}, image), false);
  EXPECT_EQ(isoinfo({"-x", deepIso}, image), "deep contents\n");

  // Rock Ridge keeps every name.
  if (!GetParam()) return;
  const fs::path out = dir.path() / "extracted";
  ASSERT_EQ(runProgram({"xorriso", "-osirrox", "on", "-indev", image.string(), "-extract", "/",
                        out.string()})
                .exitCode,
            0);
  EXPECT_EQ(snapshot(out), snapshot(source));
}

INSTANTIATE_TEST_SUITE_P(Lines, JolietLongPathTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "ImageJob" : "PipeJob");
                         });

}  // namespace
