// The main window's life: start-up with and without a settings file, the
// page rule, the "Test" box, the "Settings" button, closing.
#include <filesystem>

#include "EndStatus.h"
#include "ProgramFixture.h"
#include "Settings.h"
#include "Status.h"
#include "spcc/IniFile.h"

namespace {

using spcc::test::Find;

// Drives the main window through start-up, page changes, focus changes, the "Settings" button and
// closing, and checks the outcome in the controls and in the text of the settings file. Tests on
// this class have the library copied in before Start(), because the program ends during start-up
// when it cannot load one; LibraryMissingTest leaves the copy out to reach that path. A settings
// file has to be written before Start(), since that is when the window reads it. The forms and
// spcc::Application are globals filled by the program, so the tests look at them only after
// starting it.
class MainWindowTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    InstallLibrary();
  }
};

TEST_F(MainWindowTest, FirstStartWithoutSettingsFileShowsDefaultsAndClosingWritesTheDirectories) {
  Start();
  ASSERT_NE(Form1, nullptr);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Form1->Showing());
  EXPECT_FALSE(Form1->CheckBox1->Checked());
  EXPECT_EQ(Form1->DirectoryListBox1->Directory(), "/");
  EXPECT_EQ(Form1->DirectoryListBox2->Directory(), "/");
  EXPECT_EQ(Form1->DirectoryListBox3->Directory(), "/");
  EXPECT_FALSE(IniExists()) << "reading leaves no file behind";

  spcc::test::CloseWindow(*Form1);
  EXPECT_TRUE(spcc::Application->Terminated());
  // None of the sections exists yet, so they appear in the order in which closing writes them:
  // Image, Audio, Data.
  EXPECT_EQ(IniText(),
            "[Image]\r\n\r\nDirectory=/\r\n\r\n"
            "[Audio]\r\n\r\nDirectory=/\r\n\r\n"
            "[Data]\r\n\r\nDirectory=/\r\n\r\n");
}

TEST_F(MainWindowTest, StoredDirectoriesMoveTheListsAndComeBackOnClosing) {
  namespace fs = std::filesystem;
  const std::string data = GetProgramDir() + "data";
  const std::string audio = GetProgramDir() + "audio";
  fs::create_directory(data);
  fs::create_directory(audio);
  std::ofstream(audio + "/track.wav") << "x";
  // A directory that is gone: the list shows its nearest existing parent.
  WriteIni("[Data]\r\nDirectory=" + data + "/\r\n[Audio]\r\nDirectory=" + audio +
           "\r\n[Image]\r\nDirectory=" + data + "/gone/deeper\r\n");
  Start();
  // The stored value ends in a slash, but the list reports the directory without it, and the saved
  // text below has lost it too.
  EXPECT_EQ(Form1->DirectoryListBox1->Directory(), data);
  EXPECT_EQ(Form1->DirectoryListBox2->Directory(), audio);
  // Neither "gone" nor "deeper" exists, so the list climbs two levels and ends at data.
  EXPECT_EQ(Form1->DirectoryListBox3->Directory(), data);
  // The file list follows its directory list.
  EXPECT_EQ(Form1->FileListBox1->Items(), std::vector<std::string>{"track.wav"});
  // Closing stores what the lists show, not what was read, so the Image entry changes from
  // data/gone/deeper to data.
  spcc::test::CloseWindow(*Form1);
  const std::string text = IniText();
  EXPECT_NE(text.find("[Data]\r\n\r\nDirectory=" + data + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Image]\r\n\r\nDirectory=" + data + "\r\n"), std::string::npos) << text;
  // TearDown() removes only the settings file and the library, so a test has to remove the
  // directories it made.
  fs::remove_all(data);
  fs::remove_all(audio);
}

TEST_F(MainWindowTest, ADirectoryNamedWithLineBreaksIsNotWrittenAndTheOthersAre) {
  namespace fs = std::filesystem;
  // Written as it stands, this one name would spread over three lines and give the file a false
  // [MKISOFS] section with its own Path. It holds no slash after the program directory, so it is
  // still a single directory.
  const std::string odd = GetProgramDir() + "odd\n[MKISOFS]\nPath=elsewhere";
  const std::string audio = GetProgramDir() + "audio";
  fs::create_directory(odd);
  fs::create_directory(audio);
  // With a Data entry already in the file, the test can tell a skipped write, which keeps the old
  // "/", from a damaged one.
  WriteIni("[Data]\r\nDirectory=/\r\n");
  Start();
  Form1->DirectoryListBox1->SetDirectory(odd);
  // Without this check the test would also pass if the list had refused the name and stayed at
  // "/".
  ASSERT_EQ(Form1->DirectoryListBox1->Directory(), odd);
  Form1->DirectoryListBox2->SetDirectory(audio);
  spcc::test::CloseWindow(*Form1);
  // Data keeps its old value and its place at the top; the two new sections are added after it,
  // Image before Audio.
  EXPECT_EQ(IniText(), "[Data]\r\n\r\nDirectory=/\r\n\r\n[Image]\r\n\r\nDirectory=/\r\n\r\n"
                       "[Audio]\r\n\r\nDirectory=" + audio + "\r\n\r\n");
  fs::remove_all(odd);
  fs::remove_all(audio);
}

// One row of the page rule: createImage is the expected state of SpeedButton4 and burnCd that of
// SpeedButton2.
struct PageCase {
  int page;
  bool createImage;
  bool burnCd;
};

// The page number is used directly as an index, so it must lie between 0 and 5. A new page needs
// its name here as well as its row in the list of cases.
std::string PageName(const PageCase& page) {
  const char* names[] = {"Data", "Audio", "Images", "CdrwTools", "Info", "About"};
  return names[page.page];
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const PageCase& page, std::ostream* out) { *out << PageName(page); }

class PageRuleTest : public MainWindowTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageRuleTest, JobButtonsFollowThePage) {
  Start();
  // Reach each page from a page whose rule differs, so that a change shows.
  const int from = GetParam().page == 0 ? 3 : 0;
  // Page 0 is reached from page 3, where both buttons are off, and the others from page 0, where
  // both are on. For page 1, SpeedButton4 must go off while SpeedButton2 stays on.
  spcc::test::ChangePage(*Form1->TabbedNotebook1, from);
  spcc::test::ChangePage(*Form1->TabbedNotebook1, GetParam().page);
  EXPECT_EQ(Form1->TabbedNotebook1->PageIndex(), GetParam().page);
  EXPECT_EQ(Form1->SpeedButton4->Enabled(), GetParam().createImage);
  EXPECT_EQ(Form1->SpeedButton2->Enabled(), GetParam().burnCd);
}

// The names returned by PageName() become part of the test names, so they must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, PageRuleTest,
                         ::testing::Values(PageCase{0, true, true}, PageCase{1, false, true},
                                           PageCase{2, false, true}, PageCase{3, false, false},
                                           PageCase{4, false, false}, PageCase{5, false, false}),
                         [](const ::testing::TestParamInfo<PageCase>& param) { return PageName(param.param); });

TEST_F(MainWindowTest, EnablingTheWindowEnablesBothJobButtonsUntilThePageRuleRuns) {
  Start();
  // Page 4 has both buttons off, so finding them on afterwards can only come from enabling the
  // window.
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 4);
  Form1->SetEnabled(false);
  Form1->SetEnabled(true);
  EXPECT_TRUE(Form1->SpeedButton4->Enabled());
  EXPECT_TRUE(Form1->SpeedButton2->Enabled());
  // Calling the handler directly applies the rule again without leaving page 4.
  Form1->TabbedNotebook1OnPageChanged(Form1);
  EXPECT_FALSE(Form1->SpeedButton2->Enabled());
}

TEST_F(MainWindowTest, TestBoxWritesDummyOnlyWhenItLosesTheFocus) {
  Start();
  spcc::test::MoveFocus(*Form1->CheckBox1);
  spcc::test::Click(*Form1->CheckBox1);
  EXPECT_TRUE(Form1->CheckBox1->Checked());
  // The click changes only the box; the file is first created when the focus moves on.
  EXPECT_FALSE(IniExists());
  spcc::test::MoveFocus(*Form1->TabbedNotebook1);
  EXPECT_EQ(IniText(), "[CDRecord]\r\n\r\nDummy=True\r\n\r\n");
  spcc::test::MoveFocus(*Form1->CheckBox1);
  spcc::test::Click(*Form1->CheckBox1);
  // Moving the focus to the "Settings" button does not press it, so no dialog takes part in this
  // write. The entry is replaced in place, from True to False.
  spcc::test::MoveFocus(*Form1->SpeedButton3);
  EXPECT_EQ(IniText(), "[CDRecord]\r\n\r\nDummy=False\r\n\r\n");
}

TEST_F(MainWindowTest, ATestClickedJustBeforeSettingsShowsInTheDialogAndStays) {
  Start();
  spcc::test::MoveFocus(*Form1->CheckBox1);
  spcc::test::Click(*Form1->CheckBox1);
  bool dialogShowed = false;
  // This takes the place of the fixture's hook, so it has to close the dialog itself. It reads the
  // box while the dialog is open, which shows that the click reached the dialog before it was
  // filled.
  spcc::test::SetModalHook([&](spcc::TForm& form) {
    dialogShowed = Form2->CheckBox3->Checked();
    spcc::test::CloseWindow(form);
  });
  spcc::test::Click(*Form1->SpeedButton3);
  EXPECT_TRUE(dialogShowed);
  EXPECT_TRUE(Form1->CheckBox1->Checked());
  spcc::test::MoveFocus(*Form1->TabbedNotebook1);
  const spcc::TAsciiIniFile ini(IniPath());
  EXPECT_TRUE(ini.ReadBool("CDRecord", "Dummy", false));
}

TEST_F(MainWindowTest, TheFocusThatTheProgramPutsOnTestWritesNothing) {
  Start();
  Form1->CheckBox1->SetFocus();
  spcc::test::ProcessEvents();
  // Makes sure the box really had the focus; otherwise leaving it would prove nothing.
  ASSERT_TRUE(Form1->CheckBox1->Focused());
  spcc::test::MoveFocus(*Form1->TabbedNotebook1);
  EXPECT_FALSE(IniExists());
}

// The named control must lie on page, because the test shows that page, focuses the control and
// then changes to nextPage.
struct FocusedControl {
  const char* name;
  int page;
  int nextPage;
};

void PrintTo(const FocusedControl& focused, std::ostream* out) { *out << focused.name; }

class PageChangeTest : public MainWindowTest, public ::testing::WithParamInterface<FocusedControl> {};

TEST_P(PageChangeTest, WritesNoSettingsAndNeverPassesTheTestBox) {
  // The comment and the lower-case names differ from what the program writes itself, so even a
  // rewrite with the same value would change the text.
  const std::string before = "; hand-written\r\n[cdrecord]\r\ndummy=false\r\n";
  WriteIni(before);
  Start();
  int testBoxEntries = 0;
  // Counting entries also catches a focus that only passes through the box, which the Focused()
  // check at the end would miss.
  Form1->CheckBox1->OnEnter = [&](spcc::TObject*) { ++testBoxEntries; };
  spcc::test::ChangePage(*Form1->TabbedNotebook1, GetParam().page);
  spcc::test::MoveFocus(spcc::test::Find<spcc::TControl>(*Form1, GetParam().name));
  spcc::test::ChangePage(*Form1->TabbedNotebook1, GetParam().nextPage);
  EXPECT_EQ(testBoxEntries, 0);
  EXPECT_FALSE(Form1->CheckBox1->Focused());
  EXPECT_EQ(IniText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageChangeTest,
    ::testing::Values(FocusedControl{"SpeedButton6", 0, 1}, FocusedControl{"Edit1", 0, 2},
                      FocusedControl{"DirectoryListBox2", 1, 2}, FocusedControl{"DriveComboBox3", 2, 3},
                      FocusedControl{"Button4", 3, 4}, FocusedControl{"Memo1", 4, 5}),
    [](const ::testing::TestParamInfo<FocusedControl>& param) { return std::string(param.param.name); });

TEST_F(MainWindowTest, SettingsButtonShowsTheDialogModallyThenReadsDummyAgain) {
  WriteIni("[CDRecord]\r\nDummy=True\r\n");
  Start();
  ASSERT_TRUE(Form1->CheckBox1->Checked());
  // The box now differs from the file, which still says True. If it is checked again after the
  // dialog, the value was read anew.
  Form1->CheckBox1->SetChecked(false);
  spcc::test::Click(*Form1->SpeedButton3);
  ASSERT_EQ(modalForms.size(), 1U);
  EXPECT_EQ(modalForms[0], Form2);
  EXPECT_TRUE(Form1->CheckBox1->Checked());
  EXPECT_FALSE(Form2->Showing());
}

TEST_F(MainWindowTest, EndingTheProgramAtTheDialogsSettingsFileErrorAsksOnceAndOpensNothing) {
  WriteIni("[CDRecord]\r\nDummy=True\r\n");
  Start();
  // The file is made read-only after Start(), since a read-only file would already end the
  // start-up, as the test of the unreadable file shows.
  std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_read);
  // The fixture's hook answers No; here the answer has to be Yes, which ends the program. The
  // texts are still recorded, so that a second question would be noticed.
  spcc::SetMessageHook([this](const std::string& text, spcc::TMessageButtons) {
    messages.push_back(text);
    return spcc::TMessageAnswer::Yes;
  });
  spcc::test::Click(*Form1->SpeedButton3);
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("Ini-File kann nicht geöffnet werden."), std::string::npos) << messages[0];
  EXPECT_TRUE(spcc::Application->Terminated());
  EXPECT_TRUE(modalForms.empty());
  EXPECT_FALSE(Form2->Showing());
  std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_all);
  EXPECT_EQ(IniText(), "[CDRecord]\r\nDummy=True\r\n");
}

TEST_F(MainWindowTest, AllFourWindowsExistAfterStartAndOnlyTheMainWindowShows) {
  Start();
  ASSERT_NE(Form2, nullptr);
  ASSERT_NE(Form3, nullptr);
  ASSERT_NE(Form4, nullptr);
  EXPECT_EQ(Form2->Caption(), "Settings");
  EXPECT_EQ(Form3->Caption(), "Status");
  EXPECT_EQ(Form4->Caption(), "The end");
  EXPECT_FALSE(Form2->Showing());
  EXPECT_FALSE(Form3->Showing());
  EXPECT_FALSE(Form4->Showing());
  // The creation handlers drop the stored icon.
  EXPECT_FALSE(Form1->HasIcon());
  EXPECT_FALSE(Form2->HasIcon());
}

TEST_F(MainWindowTest, UnreadableSettingsFileEndsTheCreationWithItsMessage) {
  WriteIni("[CDRecord]\r\nDummy=True\r\n");
  std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  Start();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("Ini-File kann nicht geöffnet werden."), std::string::npos) << messages[0];
  EXPECT_TRUE(spcc::Application->Terminated());
  // Form1 exists although the program has ended, but it was not shown.
  EXPECT_FALSE(Form1->Showing());
  std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_all);
}

class LibraryMissingTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // A loaded library stays with the process even after its file is removed, so its absence can
    // no longer be tested then. Skipping in SetUp() also keeps the test body from running.
    if (LibraryLoadedEarlier()) GTEST_SKIP() << "the library was loaded by an earlier test of this process";
  }
};

TEST_F(LibraryMissingTest, ShowsTheMessageEndsWithZeroAndWritesNothing) {
  const std::string before = "[Data]\r\nDirectory=/somewhere\r\n; a comment\r\n";
  WriteIni(before);
  int argc = 1;
  char name[] = "Tolvane";
  char* argv[] = {name, nullptr};
  // RunTolvane() runs the program to its end and frees it, so the globals are null afterwards.
  // Start() leaves the application alive for inspection.
  EXPECT_EQ(RunTolvane(argc, argv), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"QUORVEL.DLL not found!"});
  EXPECT_EQ(spcc::Application, nullptr);
  EXPECT_EQ(Form1, nullptr);
  // The text is compared whole, comment included, so the usual writing of the directories on
  // closing must not have taken place.
  EXPECT_EQ(IniText(), before);
}

TEST_F(LibraryMissingTest, NoWindowIsEverShown) {
  Start();
  EXPECT_EQ(messages, std::vector<std::string>{"QUORVEL.DLL not found!"});
  EXPECT_TRUE(spcc::Application->Terminated());
  // The main window is created before the program ends, so Form1 can be asked here, unlike Form2.
  EXPECT_FALSE(Form1->Showing());
  EXPECT_EQ(Form2, nullptr) << "the other windows are not created once the program has ended";
  EXPECT_FALSE(IniExists());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, StartUpRegistersTheCustomControlsForTheDesigns) {
  Start();
  EXPECT_TRUE(spcc::IsClassRegistered("TLed"));
  EXPECT_TRUE(spcc::IsClassRegistered("TGradient"));
  spcc::TBitmap lamp;
  lamp.LoadFromResourceName("ywon");
  EXPECT_EQ(lamp.Width(), 15);
  spcc::test::CloseWindow(*Form1);
}

}  // namespace
