// The image that we assemble from libisofs' directories and our own copies of
// the files must be byte for byte the image that libisofs streams itself.
#include "ImageAssembler.h"
#include "ImageStream.h"
#include "ImageTree.h"
#include "LibraryMessages.h"
#include "MemoryOutput.h"
#include "TestSupport.h"
#include "TransTable.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;
using namespace mkisofs;
using mkisofs::test::MemoryOutput;
using mkisofs::test::TempDir;

namespace {

struct Choice {
  const char* name;
  bool rockRidge, transTable, joliet, longNames;
};

// Builds the image of source both ways and compares them byte for byte.
void expectSameImage(const Choice& c, const fs::path& source, std::FILE* log) {
  SCOPED_TRACE(std::string(c.name) + " of " + source.filename().string());
  Options options;
  options.rockRidge = c.rockRidge;
  options.transTable = c.transTable;
  options.joliet = c.joliet;
  options.longNames = c.longNames;
  options.includeAll = true;
  options.source = source.string();
  options.creationTime = 1700000000;
  TreeResult tree = buildTree(options);
  ASSERT_TRUE(tree.image) << tree.error;
  TransTables tables;
  TransTables* filled = nullptr;
  if (c.transTable) {
    ASSERT_EQ(tables.reserve(tree.image.get()), "");
    filled = &tables;
  }
  LayoutResult plan = planLayout(tree.image.get(), options, log, filled);
  ASSERT_EQ(plan.error, "");
  if (filled != nullptr) {
    ASSERT_EQ(tables.checkFilled(), "");
  }
  ASSERT_TRUE(plan.layout) << "fell back to the library stream";
  MemoryOutput assembled;
  std::int64_t written = 0;
  ASSERT_EQ(writeLayout(*plan.layout, assembled, log, written), "");

  std::string error;
  burn_source* stream = startStream(tree.image.get(), options, log, error);
  ASSERT_NE(stream, nullptr) << error;
  MemoryOutput streamed;
  std::int64_t streamedSize = 0;
  ASSERT_EQ(streamImage(stream, streamed, log, streamedSize), "");

  EXPECT_EQ(written, streamedSize);
  EXPECT_TRUE(assembled.bytes == streamed.bytes);
}

TEST(ImageAssemblerTest, AssembledImageEqualsTheLibraryStream) {
  static LibrarySession library;
  ASSERT_TRUE(library.error().empty());
  TempDir dir;
  const fs::path source = dir.path() / "source";
  test::makeSourceTree(source);
  test::writeFile(source / "two blocks", std::string(4096, 'x'));
  fs::create_hard_link(source / "readme.txt", source / "docs" / "readme again");
  // Names that stay apart as ISO names take a shorter way to the layout.
  const fs::path distinct = dir.path() / "distinct";
  fs::create_directories(distinct / "SUB" / "DEEPER");
  test::writeFile(distinct / "README.TXT", "a\n");
  test::writeFile(distinct / "SUB" / "DATA.BIN", std::string(70000, 'd'));
  test::writeFile(distinct / "SUB" / "DEEPER" / "NOTES", "b\n");
  test::writeFile(distinct / "SUB" / "DEEPER" / "SAME SIZE", "c\n");
  // Names that convert alike, told apart by their sizes.
  const fs::path sized = dir.path() / "sized";
  fs::create_directories(sized / "sub");
  for (const fs::path& at : {sized, sized / "sub"}) {
    test::writeFile(at / "A long name that converts alike 1", std::string(300000, '1'));
    test::writeFile(at / "A long name that converts alike 2", "2\n");
    test::writeFile(at / "A long name that converts alike 3", "");
  }
  // Directories and equal files whose names meet, more than ten of them.
  const fs::path meeting = dir.path() / "meeting";
  for (int d = 0; d < 32; ++d) {
    const fs::path folder = meeting / ("DirThree" + std::to_string(d));
    fs::create_directories(folder);
    for (int f = 0; f < 12; ++f) {
      test::writeFile(folder / ("Holiday photo number " + std::to_string(f) + ".jpg"),
                      std::string(2000, static_cast<char>('a' + f)));
    }
  }
  std::FILE* log = std::fopen("/dev/null", "w");
  // Without Rock Ridge only: its inode numbers count on over every run in a
  // process, so two runs in one process never agree on them. The image
  // tests extract the Rock Ridge images and compare them with the source.
  const std::vector<Choice> choices{
      {"plain", false, false, false, false},
      {"pipe job", false, true, false, false},
      {"joliet", false, false, true, false},
      {"long names", false, true, false, true},
      {"joliet and long names", false, true, true, true}};
  for (const Choice& c : choices) {
    expectSameImage(c, source, log);
    expectSameImage(c, distinct, log);
    expectSameImage(c, sized, log);
    expectSameImage(c, meeting, log);
  }
  std::fclose(log);
}

}  // namespace
