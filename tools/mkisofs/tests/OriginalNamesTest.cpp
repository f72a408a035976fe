// Without Rock Ridge, records of names that convert alike are matched to
// their files by size; whatever cannot be told apart is left to a probe run.
#include "OriginalNames.h"

#include "ImageTree.h"
#include "LibraryMessages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace mkisofs;
using mkisofs::test::TempDir;

namespace {

// The two names are alike for their first 42 characters, so they meet whether names are cut to 8
// or to 31.
const std::string kFirst = "Quarterly report of the sales department, first";
const std::string kSecond = "Quarterly report of the sales department, second";

struct TreeCase {
  const char* what;
  void (*make)(const fs::path& root);
  bool toldApart;
};

// The image is freed on return while the result is still used, so OriginalNames must not depend on
// the nodes. No value means that names cannot be told apart, or that no tree was built, which also
// fails the test.
std::optional<OriginalNames> namesOf(const fs::path& source, bool longNames) {
  Options options;
  options.source = source.string();
  options.includeAll = true;
  options.longNames = longNames;
  TreeResult tree = buildTree(options);
  EXPECT_TRUE(tree.image) << tree.error;
  if (!tree.image) return std::nullopt;
  return OriginalNames::converted(tree.image.get(), options);
}

// Stands in for a record read from an image, with just the path, kind and size filled in.
TreeItem record(const std::string& isoPath, std::uint32_t size,
                bool isDirectory = false) {
  TreeItem item;
  item.isoPath = isoPath;
  item.entry.isDirectory = isDirectory;
  item.entry.extent.size = size;
  return item;
}

TEST(OriginalNamesTest, NamesThatConvertAlikeNeedDistinctSizes) {
  // One byte against none tells two files apart; one byte each does not. Directories that meet are
  // given up too, since a size says nothing about them.
  const std::vector<TreeCase> cases{
      {"no clash", [](const fs::path& r) { test::writeFile(r / "readme.txt", "x"); },
       true},
      {"distinct sizes",
       [](const fs::path& r) {
         test::writeFile(r / kFirst, "1");
         test::writeFile(r / kSecond, "");
       },
       true},
      {"equal sizes",
       [](const fs::path& r) {
         test::writeFile(r / kFirst, "1");
         test::writeFile(r / kSecond, "2");
       },
       false},
      {"directories",
       [](const fs::path& r) {
         fs::create_directories(r / kFirst);
         fs::create_directories(r / kSecond);
       },
       false}};
  static LibrarySession library;
  ASSERT_TRUE(library.error().empty());
  for (const TreeCase& c : cases) {
    for (bool longNames : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (longNames ? ", long names" : ""));
      TempDir dir;
      c.make(dir.path());
      EXPECT_EQ(namesOf(dir.path(), longNames).has_value(), c.toldApart);
    }
  }
}

TEST(OriginalNamesTest, EachFileOfAClashIsMatchedOnceBySize) {
  static LibrarySession library;
  ASSERT_TRUE(library.error().empty());
  TempDir dir;
  fs::create_directories(dir.path() / "SUB");
  // The same pair lies in two directories, so a match has to keep to the directory of the record.
  for (const fs::path& at : {dir.path(), dir.path() / "SUB"}) {
    test::writeFile(at / kFirst, "1");
    test::writeFile(at / kSecond, "");
  }
  std::optional<OriginalNames> names = namesOf(dir.path(), false);
  ASSERT_TRUE(names);
  // The ISO names are whatever libisofs made of the clash.
  const std::vector<std::pair<TreeItem, std::string>> matches{
      {record("/SUB", 2048, true), "/SUB"},
      {record("/SUB/QUARTE00.;1", 0), "/SUB/" + kSecond},
      {record("/QUARTE00.;1", 1), "/" + kFirst},
      {record("/QUARTE01.;1", 0), "/" + kSecond}};
  for (const auto& [item, original] : matches) {
    EXPECT_FALSE(names->allMatched());
    const std::optional<TreeItem> found = names->find(item);
    ASSERT_TRUE(found) << item.isoPath;
    EXPECT_EQ(found->path, original);
  }
  // A second record of one file, a size no file has, an unknown directory.
  EXPECT_FALSE(names->find(record("/QUARTE02.;1", 1)));
  EXPECT_FALSE(names->find(record("/QUARTE02.;1", 7)));
  EXPECT_FALSE(names->find(record("/QUARTE02", 2048, true)));
  EXPECT_FALSE(names->allMatched());
  // The failed searches used up nothing, so the last of the four files is still there, and finding
  // it completes the match.
  ASSERT_TRUE(names->find(record("/SUB/QUARTE01.;1", 1)));
  EXPECT_TRUE(names->allMatched());
}

}  // namespace
