// Paths, mount points and the directory and file lists with their links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GuiTestSupport.h"
#include "spcc/FileControls.h"
#include "spcc/StdCtrls.h"
#include "spcc/TestSeam.h"

namespace {

// Checks the path helpers as plain functions on fixed text, and the linked directory, file, drive
// and edit controls against a scratch directory made for each test. A directory set on the
// directory list travels to the file list and the drive box, and the file list in turn writes its
// chosen file, or its mask, into the edit. Files must be on disk before SetDirectory, since the
// tests read the lists straight after it. The last table replays clicks on the file list and
// compares both the indices reported and the file name seen inside the handler.
struct NormalizeCase {
  const char* name;
  const char* given;
  const char* expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const NormalizeCase& normalize, std::ostream* out) { *out << normalize.name; }

class NormalizeDirectoryTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeDirectoryTest, GivesAnAbsolutePathWithoutTrailingSeparator) {
  EXPECT_EQ(spcc::NormalizeDirectory(GetParam().given), GetParam().expected);
}

// In "/a/./b/../c" the dot drops out and ".." cancels b, which leaves "/a/c". Text that does not
// start with a slash, such as the empty, drive and relative cases, gives the root, and ".." cannot
// climb above it.
INSTANTIATE_TEST_SUITE_P(Paths, NormalizeDirectoryTest,
                         ::testing::Values(NormalizeCase{"Root", "/", "/"},
                                           NormalizeCase{"TrailingSeparator", "/home/", "/home"},
                                           NormalizeCase{"DoubledSeparators", "//a//b/", "/a/b"},
                                           NormalizeCase{"DotsResolved", "/a/./b/../c", "/a/c"},
                                           NormalizeCase{"AboveTheRoot", "/..", "/"}, NormalizeCase{"Empty", "", "/"},
                                           NormalizeCase{"DriveRoot", "C:\\", "/"},
                                           NormalizeCase{"Relative", "relative/dir", "/"}),
                         [](const ::testing::TestParamInfo<NormalizeCase>& param) {
                           // GoogleTest appends this to the test's name, so each name in the table
                           // must be unique and made of letters, digits or underscores.
                           return std::string(param.param.name);
                         });

TEST(MountPointsTest, ListsRealFileSystemsOnceAndFindsTheOneHoldingADirectory) {
  // The text holds a backslash and 040, the octal code of a space, which must come out as a real
  // space. The proc, tmpfs and sysfs lines are to be left out and the repeated /home line counted
  // once. The expected list is sorted, although /media comes before /home here.
  const std::string mounts =
      "overlay / overlay rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n";
  const std::vector<std::string> points = spcc::MountPointsFrom(mounts);
  EXPECT_EQ(points, (std::vector<std::string>{"/", "/home", "/media/usb stick"}));
  EXPECT_EQ(spcc::MountPointOf("/home/user/music", points), "/home");
  EXPECT_EQ(spcc::MountPointOf("/home", points), "/home");
  // "/homework" begins with the letters of "/home" but is not below it, so a match must end at a
  // whole path component. The root is then the only holder left.
  EXPECT_EQ(spcc::MountPointOf("/homework", points), "/");
  EXPECT_EQ(spcc::MountPointOf("/media/usb stick/a", points), "/media/usb stick");
}

TEST(JoinPathTest, PutsOneSeparatorBetween) {
  // The root already ends in a separator, so a second one must not be added.
  EXPECT_EQ(spcc::JoinPath("/", "a.wav"), "/a.wav");
  EXPECT_EQ(spcc::JoinPath("/music", "a.wav"), "/music/a.wav");
}

class TLinkForm : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TLinkForm";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
};

class LinkedListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // mkdtemp overwrites the X characters in place, so the template has to be a writable string;
    // afterwards it holds the name of the directory made.
    std::string pattern = (std::filesystem::temp_directory_path() / "spcc-lists-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root + "/sub/deeper");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before any list reads the directory.
    std::ofstream(root + "/b.raw") << "x";
    std::ofstream(root + "/a.iso") << "x";
    dirs = &Make<spcc::TDirectoryListBox>("Dirs");
    files = &Make<spcc::TFileListBox>("Files");
    edit = &Make<spcc::TEdit>("Edit");
    drives = &Make<spcc::TDriveComboBox>("Drives");
    // Directory list and drive box are linked in both directions: one call lets a directory change
    // update the drive, the other lets a chosen drive move the list.
    dirs->SetFileList(files);
    dirs->SetDriveBox(drives);
    drives->SetDirList(dirs);
    files->SetFileEdit(edit);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Creates the control through its class entry and hands ownership to the form. The reference is
  // taken before the pointer is moved away, and stays usable because the object itself does not
  // move.
  template <class T>
  T& Make(const std::string& name) {
    auto component = spcc::ClassOf<T>().create(&form);
    T& control = static_cast<T&>(*component);
    control.SetName(name);
    form.InsertComponent(std::move(component));
    control.SetParent(&form);
    return control;
  }

  // The application object comes before any widget.
  spcc::TApplication& app_ = TestApplication();
  TLinkForm form{nullptr};
  std::string root;
  // These four pointers own nothing; SetUp fills them and the form keeps the controls.
  spcc::TDirectoryListBox* dirs = nullptr;
  spcc::TFileListBox* files = nullptr;
  spcc::TEdit* edit = nullptr;
  spcc::TDriveComboBox* drives = nullptr;
};

TEST_F(LinkedListsTest, ChoosingADirectoryRefillsTheFileListAndShowsItsDrive) {
  dirs->SetDirectory(root + "/");
  EXPECT_EQ(dirs->Directory(), root);
  // Sorted by name, not by creation, since b.raw was written first. The subdirectory "sub" is not
  // among the files.
  EXPECT_EQ(files->Items(), (std::vector<std::string>{"a.iso", "b.raw"}));
  EXPECT_EQ(edit->Text(), "*.*") << "no file focused: the mask";
  // The drive depends on the machine running the test, so the expected value is worked out from
  // the box's own entries.
  EXPECT_EQ(drives->Drive(), spcc::MountPointOf(root, drives->Items()));
  spcc::test::SelectItem(*files, 1);
  EXPECT_EQ(files->FileName(), root + "/b.raw");
  EXPECT_EQ(edit->Text(), root + "/b.raw");
}

TEST_F(LinkedListsTest, OpeningALineMovesTheListThereAndAMissingDirectoryGivesItsParent) {
  // Neither "gone" nor "gone/away" exists, so the list has to climb two levels to reach "sub".
  dirs->SetDirectory(root + "/sub/gone/away");
  EXPECT_EQ(dirs->Directory(), root + "/sub");
  // The lines: "/" and each parent down to the directory, then its subdirectories.
  const int last = dirs->Count() - 1;
  EXPECT_EQ(dirs->DirectoryAt(last), root + "/sub/deeper");
  EXPECT_EQ(dirs->DirectoryAt(0), "/");
  // The double click is given no index, so the line to open is selected first.
  spcc::test::SelectItem(*dirs, last);
  spcc::test::DoubleClick(*dirs);
  EXPECT_EQ(dirs->Directory(), root + "/sub/deeper");
  // "deeper" holds no files; the empty list shows that the double click reached the linked file
  // list too.
  EXPECT_TRUE(files->Items().empty());
}

TEST_F(LinkedListsTest, MaskSelectsFilesAndStarDotStarMeansEveryFile) {
  dirs->SetDirectory(root);
  // A new mask refills the list at once, without another SetDirectory.
  files->SetMask("*.iso");
  EXPECT_EQ(files->Items(), std::vector<std::string>{"a.iso"});
  files->SetMask("*");
  EXPECT_EQ(files->Count(), 2);
}

}  // namespace

namespace {

TEST_F(LinkedListsTest, ChoosingADriveMovesTheLinkedListToIt) {
  dirs->SetDirectory(root);
  const std::vector<std::string> drivesShown = drives->Items();
  ASSERT_FALSE(drivesShown.empty());
  // The position of "/" varies with the machine's mounts, so it is searched for. The assertion
  // below stops the test while the index is still -1, before it could be used for a selection.
  int rootIndex = -1;
  for (std::size_t i = 0; i < drivesShown.size(); ++i) {
    if (drivesShown[i] == "/") rootIndex = static_cast<int>(i);
  }
  ASSERT_GE(rootIndex, 0) << "the machine's root file system is a drive";
  spcc::test::SelectItem(*drives, rootIndex);
  EXPECT_EQ(dirs->Directory(), "/");
  EXPECT_EQ(drives->Drive(), "/");
}

}  // namespace

namespace {

// What a user does to the file list of a.iso, b.raw, c.wav, none selected.
struct FocusCase {
  const char* name;
  // The table is built before any fixture exists, so the action receives the list as an argument.
  std::function<void(spcc::TFileListBox&)> act;
  std::vector<int> reported;       // indices that OnItemFocus was given
  std::vector<std::string> named;  // the file list's FileName as each handler saw it
};
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

// LinkedListsTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ItemFocusTest : public LinkedListsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(ItemFocusTest, ReportsAnEntryThatHasNewlyBecomeSelected) {
  // Written before SetDirectory so that the list includes it: index 0 is a.iso, 1 is b.raw and 2
  // is c.wav.
  std::ofstream(root + "/c.wav") << "x";
  dirs->SetDirectory(root);
  form.Show();
  std::vector<int> reported;
  std::vector<std::string> named;
  files->OnItemFocus = [&](spcc::TObject*, int index) {
    reported.push_back(index);
    // Read inside the handler, because the table checks the state at the moment of the report, not
    // after all clicks are done.
    const std::string name = files->FileName();
    // Cuts off the root and its slash. An empty name is handled apart, since substr throws when
    // the start lies past the end.
    named.push_back(name.empty() ? "(none)" : name.substr(root.size() + 1));
  };
  GetParam().act(*files);
  EXPECT_EQ(reported, GetParam().reported);
  EXPECT_EQ(named, GetParam().named);
}

using spcc::test::SelectItem;

// Reports follow the selection, not the keyboard focus. With several files selected, the index is
// that of the entry just added, while FileName gives the first selected one in list order, so the
// two can differ.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ItemFocusTest,
    ::testing::Values(
        FocusCase{"ClickOnTheFirstFile", [](auto& f) { SelectItem(f, 0); }, {0}, {"a.iso"}},
        FocusCase{"ClickOnTheFirstFileOnceTheListHasTheFocus",
                  [](auto& f) {
                    spcc::test::MoveFocus(f);
                    SelectItem(f, 0);
                  },
                  {0},
                  {"a.iso"}},
        FocusCase{"FocusAloneSelectsNothing", [](auto& f) { spcc::test::MoveFocus(f); }, {}, {}},
        FocusCase{"EachClickNamesItsOwnFile",
                  [](auto& f) {
                    SelectItem(f, 0);
                    SelectItem(f, 2);
                    SelectItem(f, 1);
                  },
                  {0, 2, 1},
                  {"a.iso", "c.wav", "b.raw"}},
        FocusCase{"ClickOnTheSelectedFileAgain",
                  [](auto& f) {
                    SelectItem(f, 1);
                    // The entry is already selected, so the second click adds no report.
                    SelectItem(f, 1);
                  },
                  {1},
                  {"b.raw"}},
        FocusCase{"CtrlClickAfterKeepsTheFirstInListOrder",
                  [](auto& f) {
                    f.SetMultiSelect(true);
                    SelectItem(f, 0);
                    // The flag holds Ctrl, so entry 2 joins entry 0. Index 2 is reported, but
                    // a.iso still comes first and remains the name.
                    SelectItem(f, 2, true);
                  },
                  {0, 2},
                  {"a.iso", "a.iso"}},
        FocusCase{"CtrlClickBeforeNamesTheNewFirst",
                  [](auto& f) {
                    f.SetMultiSelect(true);
                    SelectItem(f, 2);
                    // Entry 1 now stands before the selected entry 2, so here index and name agree
                    // on b.raw.
                    SelectItem(f, 1, true);
                  },
                  {2, 1},
                  {"c.wav", "b.raw"}},
        FocusCase{"CtrlClickThatDeselectsReportsNothing",
                  [](auto& f) {
                    f.SetMultiSelect(true);
                    SelectItem(f, 0);
                    SelectItem(f, 2, true);
                    // This click takes entry 2 out again; nothing is newly selected, so the
                    // reports stay at 0 and 2.
                    SelectItem(f, 2, true);
                  },
                  {0, 2},
                  {"a.iso", "a.iso"}},
        FocusCase{"RefillingReportsNothing",
                  [](auto& f) {
                    SelectItem(f, 1);
                    // Both the refresh and the move to another directory rebuild the items while
                    // one is selected, and neither may call the handler.
                    f.Update();
                    f.SetDirectory(f.Directory() + "/sub");
                  },
                  {1},
                  {"b.raw"}}),
    CaseName<FocusCase>);

TEST_F(LinkedListsTest, FileEditShowsTheMaskAgainWhenNoFileIsSelected) {
  dirs->SetDirectory(root);
  spcc::test::SelectItem(*files, 0);
  EXPECT_EQ(edit->Text(), root + "/a.iso");
  dirs->SetDirectory(root + "/sub");
  EXPECT_EQ(edit->Text(), "*.*");
  // Set while the list stands in "sub", the mask must survive the move back. It then hides a.iso,
  // so index 0 means b.raw, where earlier it meant a.iso.
  files->SetMask("*.raw");
  dirs->SetDirectory(root);
  EXPECT_EQ(edit->Text(), "*.raw") << "the list's own mask";
  spcc::test::SelectItem(*files, 0);
  EXPECT_EQ(edit->Text(), root + "/b.raw");
}

}  // namespace
