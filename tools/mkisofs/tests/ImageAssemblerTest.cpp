// The image that we assemble from libisofs' directories and our own copies of
// the files must be byte for byte the image that libisofs streams itself.
#include "ImageAssembler.h"
#include "ImageStream.h"
#include "ImageTree.h"
#include "LibraryMessages.h"
#include "TestSupport.h"
#include "TransTable.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;
using namespace mkisofs;
using mkisofs::test::TempDir;

namespace {

class MemoryOutput final : public ImageOutput {
 public:
  std::string write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return "";
  }
  std::string finish() override { return ""; }
  void abandon() override {}
  std::string name() const override { return "memory"; }
  std::vector<std::uint8_t> bytes;
};

struct Choice {
  const char* name;
  bool rockRidge, transTable, joliet, longNames;
};

TEST(ImageAssemblerTest, AssembledImageEqualsTheLibraryStream) {
  static LibrarySession library;
  ASSERT_TRUE(library.error().empty());
  TempDir dir;
  const fs::path source = dir.path() / "source";
  test::makeSourceTree(source);
  test::writeFile(source / "two blocks", std::string(4096, 'x'));
  fs::create_hard_link(source / "readme.txt", source / "docs" / "readme again");
  test::pinAccessTimes(source);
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
    TreeVisitor fill;
    if (c.transTable) {
      ASSERT_EQ(tables.reserve(tree.image.get()), "");
      fill = [&](const TreeItem& item) { tables.add(tree.image.get(), item); };
    }
    LayoutResult plan = planLayout(tree.image.get(), options, log, fill);
    ASSERT_EQ(plan.error, "") << c.name;
    ASSERT_EQ(tables.fill(), "") << c.name;
    ASSERT_TRUE(plan.layout) << c.name << ": fell back to the library stream";
    MemoryOutput assembled;
    std::int64_t written = 0;
    ASSERT_EQ(writeLayout(*plan.layout, assembled, log, written), "") << c.name;

    std::string error;
    burn_source* stream = startStream(tree.image.get(), options, log, error);
    ASSERT_NE(stream, nullptr) << error;
    MemoryOutput streamed;
    std::int64_t streamedSize = 0;
    ASSERT_EQ(streamImage(stream, streamed, log, streamedSize), "") << c.name;

    EXPECT_EQ(written, streamedSize) << c.name;
    EXPECT_TRUE(assembled.bytes == streamed.bytes) << c.name;
  }
  std::fclose(log);
}

}  // namespace
