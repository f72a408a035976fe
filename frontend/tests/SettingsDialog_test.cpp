// The settings dialog: filling and saving through the window, the radio
// buttons, the directory chooser, and the device scan on a virtual bus
// through the real SCSI library.
#include <QDir>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ProgramFixture.h"
#include "Settings.h"
#include "spcc/IniFile.h"

namespace {

namespace fs = std::filesystem;

// Works the settings dialog through clicks and typing, and checks what it shows and what reaches
// the settings file. WithDialog() presses the button on the main window; the modal hook then runs
// the test's steps on the open dialog and closes it, so the test goes on only after the dialog is
// gone. Start() must therefore come first. Scans pass through the real library to a virtual bus, a
// text file named in the environment by SetUp() and filled by WriteBus().
class SettingsDialogTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The real library, so that the scan reaches the router.
    fs::copy_file(TOLVANE_PROGRAM_DIR "/libQuorvel.so", GetProgramDir() + "libQuorvel.so",
                  fs::copy_options::overwrite_existing);
    // This only names the bus file; a test that scans has to create it with WriteBus().
    setenv("TOLVANE_SCSI_BUS", BusFile().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TOLVANE_SCSI_BUS");
    std::error_code ignored;
    fs::remove(BusFile(), ignored);
    ProgramFixture::TearDown();
  }

  static std::string BusFile() { return GetProgramDir() + "bus.txt"; }
  // Both adapters are always present, and the first number of a device line picks one: "device 1 4
  // 0" is ID 4 on adapter 1.
  static void WriteBus(const std::string& devices) {
    std::ofstream(BusFile()) << "adapter 0 id=\"VIRTUAL SCSI BUS\"\nadapter 1 id=\"SECOND BUS\"\n" << devices;
  }

  // Opens the dialog with the "Settings" button; act runs on the shown
  // dialog before it is closed through its frame.
  void WithDialog(const std::function<void(TForm2&)>& act) {
    // This replaces the fixture's hook, so modalForms stays empty in these tests.
    spcc::test::SetModalHook([&](spcc::TForm& form) {
      // The cast is unchecked and holds because the "Settings" button opens Form2.
      act(static_cast<TForm2&>(form));
      spcc::test::CloseWindow(form);
    });
    spcc::test::Click(*Form1->SpeedButton3);
  }
};

const char* const kDiskAndRecorder =
    "device 0 0 0 type=0 vendor=\"TOLVANE\" product=\"VIRTUAL DISK\" revision=\"1.0\"\n"
    "device 0 4 0 type=5 vendor=\"TOLVANE\" product=\"VIRTUAL CD-RW\" revision=\"1.0\" disc=\"disc\"\n";

TEST_F(SettingsDialogTest, WithoutAFileTheDialogShowsItsDefaultsAndWritesTheFirstFile) {
  Start();
  WithDialog([](TForm2& dialog) {
    EXPECT_TRUE(dialog.RadioButton1->Checked());
    EXPECT_FALSE(dialog.RadioButton2->Checked());
    EXPECT_TRUE(dialog.RadioButton4->Checked());
    EXPECT_FALSE(dialog.RadioButton5->Enabled());
    EXPECT_EQ(dialog.Edit1->Text(), GetProgramDir());
    EXPECT_TRUE(dialog.CheckBox5->Checked() && dialog.CheckBox1->Checked() && dialog.CheckBox2->Checked() &&
                dialog.CheckBox6->Checked());
    EXPECT_FALSE(dialog.CheckBox3->Checked() || dialog.CheckBox4->Checked());
    EXPECT_EQ(dialog.ComboBox2->Count(), 0);
    EXPECT_EQ(dialog.ComboBox1->Text(), "2");
    EXPECT_EQ(dialog.ComboBox3->Text(), "0");
    EXPECT_EQ(dialog.ComboBox5->Text(), "data");
  });
  spcc::test::CloseWindow(*Form1);
  // The dialog wrote its two sections when it closed, so they stand before the three directories
  // that the main window adds. No scan was made, so the count is 0 and there is no ID entry.
  EXPECT_EQ(IniText(), "[MKISOFS]\r\n\r\nFORMAT=1\r\nHardDisk=True\r\nToronto=False\r\nPath=" + GetProgramDir() +
                           "\r\nTRANS.TBL=True\r\n\r\n"
                           "[CDRecord]\r\n\r\nEject=True\r\nSpeed=2\r\nfixed=True\r\nDummy=False\r\nSwab=False\r\n"
                           "Pipe=True\r\nID Count=0\r\nID Default=\r\nAdapter=0\r\nLUN=0\r\nData=data\r\n\r\n"
                           "[Image]\r\n\r\nDirectory=/\r\n\r\n[Audio]\r\n\r\nDirectory=/\r\n\r\n"
                           "[Data]\r\n\r\nDirectory=/\r\n\r\n");
}

TEST_F(SettingsDialogTest, TheChoicesOfOneClosingShowAtTheNextOpeningAndTestFollowsDummy) {
  Start();
  const std::string chosen = GetProgramDir() + "images";
  // The hook answers for the user when SpeedButton1 opens the directory chooser, so it must be set
  // before that click.
  spcc::TChangeDirDialog::SetAnswerHook([&](const spcc::TChangeDirDialog&) { return chosen; });
  WithDialog([](TForm2& dialog) {
    spcc::test::Click(*dialog.RadioButton3);
    spcc::test::Click(*dialog.CheckBox3);
    spcc::test::Click(*dialog.SpeedButton1);
    spcc::test::Type(*dialog.ComboBox1, "8");
  });
  // The hook refers to a local variable of this test, so it is taken out once the choice is made.
  spcc::TChangeDirDialog::SetAnswerHook({});
  EXPECT_TRUE(Form1->CheckBox1->Checked());
  WithDialog([&](TForm2& dialog) {
    EXPECT_FALSE(dialog.RadioButton1->Checked() || dialog.RadioButton2->Checked());
    EXPECT_TRUE(dialog.RadioButton3->Checked());
    EXPECT_EQ(dialog.Edit1->Text(), chosen);
    EXPECT_EQ(dialog.ComboBox1->Text(), "8");
    // The box was stored as checked, so this click clears it, and the main window's box has to
    // follow in this direction too.
    spcc::test::Click(*dialog.CheckBox3);
  });
  EXPECT_FALSE(Form1->CheckBox1->Checked());
  spcc::test::CloseWindow(*Form1);
}

TEST_F(SettingsDialogTest, AScanListsTheDiskAndTheRecorderAndChoosesTheDisk) {
  WriteBus(kDiskAndRecorder);
  Start();
  WithDialog([](TForm2& dialog) {
    spcc::test::Click(*dialog.Button1);
    // The vendor is padded to 8 characters, the product to 16 and the revision to 4. "VIRTUAL
    // DISK" has 12 and gets four blanks, "VIRTUAL CD-RW" has 13 and gets three.
    EXPECT_EQ(dialog.ComboBox2->Items(),
              (std::vector<std::string>{"0: TOLVANE VIRTUAL DISK    1.0 ", "4: TOLVANE VIRTUAL CD-RW   1.0 "}));
    EXPECT_EQ(dialog.ComboBox2->Text(), "0: TOLVANE VIRTUAL DISK    1.0 ");
  });
  EXPECT_TRUE(messages.empty());
  spcc::test::CloseWindow(*Form1);
  const spcc::TAsciiIniFile ini(IniPath());
  EXPECT_EQ(ini.ReadInteger("CDRecord", "ID Count", -1), 2);
  // ID holds only the number in front of the colon: "0" from the chosen "0: TOLVANE VIRTUAL DISK".
  EXPECT_EQ(ini.ReadString("CDRecord", "ID", ""), "0");
  // The reader trims the revision's padding blank.
  EXPECT_EQ(ini.ReadString("CDRecord", "ID Number 1", ""), "4: TOLVANE VIRTUAL CD-RW   1.0");
}

TEST_F(SettingsDialogTest, OneDeviceIsListedButNotChosenSoIdIsNotWritten) {
  WriteBus("device 1 4 0 type=5 vendor=\"TOLVANE\" product=\"VIRTUAL CD-RW\" revision=\"1.0\" disc=\"disc\"\n");
  Start();
  WithDialog([](TForm2& dialog) {
    // The device sits on adapter 1 while the box starts at "0", so the adapter has to be typed
    // before the scan.
    spcc::test::Type(*dialog.ComboBox3, "1");
    spcc::test::Click(*dialog.Button1);
    EXPECT_EQ(dialog.ComboBox2->Count(), 1);
    EXPECT_EQ(dialog.ComboBox2->Text(), "");
  });
  spcc::test::CloseWindow(*Form1);
  const spcc::TAsciiIniFile ini(IniPath());
  // The default "none" tells a missing entry from an empty one, which would come back as "".
  EXPECT_EQ(ini.ReadString("CDRecord", "ID", "none"), "none");
  EXPECT_EQ(ini.ReadInteger("CDRecord", "ID Count", -1), 1);
}

TEST_F(SettingsDialogTest, WithoutARouterTheScanShowsScanError) {
  // This overrides the path from SetUp() with one where no file exists, so the library cannot open
  // a router.
  setenv("TOLVANE_SCSI_BUS", (GetProgramDir() + "no such bus").c_str(), 1);
  Start();
  WithDialog([](TForm2& dialog) { spcc::test::Click(*dialog.Button1); });
  EXPECT_EQ(messages, (std::vector<std::string>{"Scan Error!"}));
  spcc::test::CloseWindow(*Form1);
}

TEST_F(SettingsDialogTest, ALetterInTheAdapterBoxIsAConversionErrorWithTheRouterClosedAgain) {
  WriteBus(kDiskAndRecorder);
  Start();
  WithDialog([this](TForm2& dialog) {
    spcc::test::Type(*dialog.ComboBox3, "A");
    spcc::test::Click(*dialog.Button1);
    // An ASSERT inside the lambda leaves only the lambda; the hook still closes the dialog and the
    // test goes on after WithDialog(). Here it guards the call to back() on an empty list.
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("'A' ist kein gültiger Integer-Wert"), std::string::npos) << messages.back();
    EXPECT_EQ(dialog.ComboBox2->Count(), 0);
    // The router was closed: the next scan can open it.
    messages.clear();
    // "$" marks a hexadecimal number, so "$0" converts to adapter 0 and both devices are found.
    spcc::test::Type(*dialog.ComboBox3, "$0");
    spcc::test::Click(*dialog.Button1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog.ComboBox2->Count(), 2);
  });
  spcc::test::CloseWindow(*Form1);
}

}  // namespace

namespace {

TEST_F(SettingsDialogTest, WritesAPictureOfEachPage) {
  Start();
  WithDialog([](TForm2& dialog) {
    const QString dir = TOLVANE_SCREENSHOT_DIR;
    QDir().mkpath(dir);
    // The names are indexed by page, so their order must follow the notebook's pages.
    const char* names[] = {"0-cd-writer", "1-mkisofs"};
    for (int page = 0; page < 2; ++page) {
      spcc::test::ChangePage(*dialog.TabbedNotebook1, page);
      const QImage picture = spcc::test::Grab(dialog);
      // Both pages must give a picture of the same size, as changing the page does not resize the
      // dialog.
      EXPECT_EQ(picture.size(), QSize(488, 427));
      EXPECT_TRUE(picture.save(dir + "/settings-dialog-" + names[page] + ".png"));
    }
  });
  spcc::test::CloseWindow(*Form1);
}

}  // namespace
