// The tree reader must make the nodes that libisofs' own reader makes: the
// image is laid out from them, so any difference changes the image.
#include "SourceTree.h"

#include "ImageTree.h"
#include "LibraryMessages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;
using namespace mkisofs;
using mkisofs::test::TempDir;

namespace {

// An access ACL that grants more than the group: st_mode shows the mask in
// the group bits, libisofs the group entry.
bool giveAccessAcl(const fs::path& file) {
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  struct Acl {
    std::uint32_t version = 2;
    Entry entries[5] = {{0x01, 6, 0xffffffff}, {0x02, 7, 1000}, {0x04, 4, 0xffffffff},
                        {0x10, 7, 0xffffffff}, {0x20, 4, 0xffffffff}};
  } acl;
  return setxattr(file.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) == 0;
}

void makeTree(const fs::path& root) {
  test::makeSourceTree(root);
  fs::create_directories(root / "empty dir");
  fs::create_directories(root / ".hidden dir" / "inside");
  test::writeFile(root / ".hidden dir" / "inside" / "f", "f");
  // 7 and 40 have no common factor, so every number from 0 to 39 comes up once but out of order:
  // 0, 7, 14, 21, 28, 35, 2. A reader that relies on the order of creation would show.
  for (int i = 0; i < 40; ++i) {
    test::writeFile(root / "many" / ("file " + std::to_string((i * 7) % 40)), std::string(i, 'x'));
  }
  // readme.txt and docs must exist already, or this throws. Both names lead to one inode, which
  // the description shows in the stream's id.
  fs::create_hard_link(root / "readme.txt", root / "docs" / "hard link");
  mkfifo((root / "docs" / "a fifo").c_str(), 0640);
  // The target is relative to the link's own directory. The link must stay a link: if followed,
  // docs would appear twice.
  fs::create_directory_symlink("docs", root / "link to docs");
  test::writeFile(root / "with acl", "acl");
  // Writes "file 3" anew as an empty file; the loop gave it 29 bytes.
  test::writeFile(root / "many" / "file 3", "");
}

// libisofs' reader, and the nodes that only Rock Ridge records taken out.
void libraryLeavesOut(IsoDir* dir, bool rockRidge, std::vector<std::string>& leftOut) {
  IsoDirIter* iter = nullptr;
  ASSERT_GE(iso_dir_get_children(dir, &iter), 0);
  // Nodes are only collected during the walk and removed after it, since taking a child out would
  // upset the iterator that stands on it.
  std::vector<IsoNode*> remove;
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(iter, &node) == 1) {
    const IsoNodeType type = iso_node_get_type(node);
    if (type == LIBISO_DIR) {
      libraryLeavesOut(reinterpret_cast<IsoDir*>(node), rockRidge, leftOut);
    } else if (!rockRidge && (type == LIBISO_SYMLINK || type == LIBISO_SPECIAL)) {
      // The path must be read while the node still hangs in the tree, and the string belongs to
      // the caller.
      char* path = iso_tree_get_node_path(node);
      leftOut.emplace_back(path);
      std::free(path);
      remove.push_back(node);
    }
  }
  iso_dir_iter_free(iter);
  for (IsoNode* gone : remove) iso_node_remove(gone);
}

// Both readers start from an image with the same settings, so a difference can only come from the
// reading. Links are not followed, and ACLs and extended attributes are not taken in.
ImagePtr newImage() {
  IsoImage* raw = nullptr;
  EXPECT_GE(iso_image_new("T", &raw), 0);
  iso_tree_set_follow_symlinks(raw, 0);
  iso_image_set_ignore_aclea(raw, 3);
  return ImagePtr(raw);
}

// One line a node, depth first: everything the layout takes from it.
void describe(IsoDir* dir, std::ostringstream& out) {
  IsoDirIter* iter = nullptr;
  ASSERT_GE(iso_dir_get_children(dir, &iter), 0);
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(iter, &node) == 1) {
    char* path = iso_tree_get_node_path(node);
    // std::oct stays in force on the stream, so std::dec must follow the mode or the later numbers
    // would be octal too.
    out << path << " type " << iso_node_get_type(node) << " mode " << std::oct
        << iso_node_get_mode(node) << std::dec << " uid " << iso_node_get_uid(node) << " gid "
        << iso_node_get_gid(node) << " times " << iso_node_get_atime(node) << " "
        << iso_node_get_mtime(node) << " " << iso_node_get_ctime(node) << " hidden "
        << iso_node_get_hidden(node);
    std::free(path);
    switch (iso_node_get_type(node)) {
      case LIBISO_FILE: {
        IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
        unsigned int fsId = 0;
        dev_t dev = 0;
        ino_t ino = 0;
        // Device and inode can be compared because both images are read from the same source
        // directory.
        iso_stream_get_id(stream, &fsId, &dev, &ino);
        out << " size " << iso_stream_get_size(stream) << " id " << fsId << ":" << dev << ":"
            << ino << " repeatable " << iso_stream_is_repeatable(stream);
        break;
      }
      case LIBISO_SYMLINK:
        out << " to " << iso_symlink_get_dest(reinterpret_cast<IsoSymlink*>(node));
        break;
      case LIBISO_SPECIAL:
        out << " dev " << iso_special_get_dev(reinterpret_cast<IsoSpecial*>(node));
        break;
      default: break;
    }
    // The line is ended before the descent, so a directory stands above its children.
    out << "\n";
    if (iso_node_get_type(node) == LIBISO_DIR) describe(reinterpret_cast<IsoDir*>(node), out);
  }
  iso_dir_iter_free(iter);
}

// Only what lies below the root is described; the attributes of the root itself are not compared.
std::string description(IsoImage* image) {
  std::ostringstream out;
  describe(iso_image_get_root(image), out);
  return out.str();
}

struct ReaderCase {
  const char* name;
  bool rockRidge;
  bool includeAll;
};

// The source tree is made once for all cases and must not be changed by a test. The pointers are
// set only between set-up and tear-down, and source() may be called only then.
class SourceTreeTest : public testing::TestWithParam<ReaderCase> {
 protected:
  static void SetUpTestSuite() {
    library_ = new LibrarySession;
    dir_ = new TempDir;
    makeTree(source());
    // The file must exist before it can get its ACL, so this follows makeTree.
    hasAcl_ = giveAccessAcl(source() / "with acl");
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete library_;
  }
  static fs::path source() { return dir_->path() / "source"; }

  static LibrarySession* library_;
  static TempDir* dir_;
  static bool hasAcl_;
};

LibrarySession* SourceTreeTest::library_ = nullptr;
TempDir* SourceTreeTest::dir_ = nullptr;
bool SourceTreeTest::hasAcl_ = false;

TEST_P(SourceTreeTest, MakesTheNodesOfTheLibrarysReader) {
  Options options;
  options.rockRidge = GetParam().rockRidge;
  options.includeAll = GetParam().includeAll;
  ImagePtr theirs = newImage();
  // The library asks whether to ignore hidden files, the option whether to include them, hence the
  // inversion.
  iso_tree_set_ignore_hidden(theirs.get(), options.includeAll ? 0 : 1);
  ASSERT_GE(iso_tree_add_dir_rec(theirs.get(), iso_image_get_root(theirs.get()),
                                 source().c_str()),
            0);
  std::vector<std::string> theirLeftOut;
  // The library's reader adds links and special files in any case, so without Rock Ridge they are
  // taken out afterwards.
  libraryLeavesOut(iso_image_get_root(theirs.get()), options.rockRidge, theirLeftOut);

  ImagePtr ours = newImage();
  std::vector<std::string> ourLeftOut;
  // An empty text means success. The names left out are compared as a list, so they must come in
  // the same depth-first order.
  ASSERT_EQ(addSourceTree(ours.get(), source().string(), options, ourLeftOut), "");

  const std::string expected = description(theirs.get());
  EXPECT_EQ(description(ours.get()), expected);
  EXPECT_EQ(ourLeftOut, theirLeftOut);
  // The case that the reader leaves to the library is there to be compared.
  if (hasAcl_) {
    EXPECT_NE(expected.find("/with acl type 1 mode 100644"), std::string::npos) << expected;
  }
}

// Only the plain cases leave nodes out, and only the "All" cases show the hidden directory, so the
// four together cover both choices.
INSTANTIATE_TEST_SUITE_P(Options, SourceTreeTest,
                         testing::Values(ReaderCase{"RockRidgeAll", true, true},
                                         ReaderCase{"RockRidge", true, false},
                                         ReaderCase{"PlainAll", false, true},
                                         ReaderCase{"Plain", false, false}),
                         [](const testing::TestParamInfo<ReaderCase>& param) {
                           return std::string(param.param.name);
                         });

// The message must hold the path as it was given and the system's own text for the error.
TEST(SourceTreeErrorTest, AMissingSourceIsNamed) {
  static LibrarySession library;
  TempDir dir;
  ImagePtr image = newImage();
  std::vector<std::string> leftOut;
  Options options;
  const std::string missing = (dir.path() / "no such dir").string();
  EXPECT_EQ(addSourceTree(image.get(), missing, options, leftOut),
            "cannot read the directory " + missing + " (No such file or directory)");
}

}  // namespace
