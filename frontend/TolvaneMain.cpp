#include "TolvaneMain.h"

#include <memory>

#include "FileUtils.h"
#include "JobState.h"
#include "RecorderSettings.h"
#include "ScsiBinding.h"
#include "Settings.h"
#include "Status.h"
#include "spcc/Dialogs.h"
#include "spcc/IniFile.h"

TForm1* Form1 = nullptr;

namespace {

// The drive root that the lists start at on first use.
constexpr const char* kDefaultDirectory = "/";

std::unique_ptr<spcc::TAsciiIniFile> OpenSettings() {
  return std::make_unique<spcc::TAsciiIniFile>(RecorderSettings::SettingsFileIn(GetProgramDir()));
}

bool ReadDummy() {
  const auto settings = OpenSettings();
  return settings->ReadBool(RecorderSettings::Dummy.Section(), RecorderSettings::Dummy.Name(), false);
}

struct PageButtons {
  bool createImage;
  bool burnCd;
};

// By page index: Data, Audio, Images, CDRW/TOOLS, Info, About.
constexpr PageButtons kPageButtons[] = {
    {true, true}, {false, true}, {false, true}, {false, false}, {false, false}, {false, false},
};

}  // namespace

spcc::TPublished TForm1::Published() {
  using spcc::PublishedField;
  using spcc::PublishedHandler;
  spcc::TPublished published;
  published.fields = {
      PublishedField(SpeedButton2, "SpeedButton2"),       PublishedField(SpeedButton3, "SpeedButton3"),
      PublishedField(SpeedButton4, "SpeedButton4"),       PublishedField(TabbedNotebook1, "TabbedNotebook1"),
      PublishedField(GroupBox2, "GroupBox2"),             PublishedField(DirectoryListBox1, "DirectoryListBox1"),
      PublishedField(DriveComboBox1, "DriveComboBox1"),   PublishedField(GroupBox1, "GroupBox1"),
      PublishedField(ListBox1, "ListBox1"),               PublishedField(Edit1, "Edit1"),
      PublishedField(SpeedButton7, "SpeedButton7"),       PublishedField(SpeedButton5, "SpeedButton5"),
      PublishedField(SpeedButton6, "SpeedButton6"),       PublishedField(FileListBox1, "FileListBox1"),
      PublishedField(ListBox2, "ListBox2"),               PublishedField(SpeedButton1, "SpeedButton1"),
      PublishedField(SpeedButton8, "SpeedButton8"),       PublishedField(SpeedButton9, "SpeedButton9"),
      PublishedField(SpeedButton11, "SpeedButton11"),     PublishedField(SpeedButton12, "SpeedButton12"),
      PublishedField(SpeedButton10, "SpeedButton10"),     PublishedField(Label6, "Label6"),
      PublishedField(DriveComboBox2, "DriveComboBox2"),   PublishedField(DirectoryListBox2, "DirectoryListBox2"),
      PublishedField(Edit2, "Edit2"),                     PublishedField(FileListBox2, "FileListBox2"),
      PublishedField(DirectoryListBox3, "DirectoryListBox3"), PublishedField(DriveComboBox3, "DriveComboBox3"),
      PublishedField(GroupBox3, "GroupBox3"),             PublishedField(RadioButton1, "RadioButton1"),
      PublishedField(RadioButton2, "RadioButton2"),       PublishedField(RadioButton3, "RadioButton3"),
      PublishedField(RadioButton4, "RadioButton4"),       PublishedField(Button1, "Button1"),
      PublishedField(GroupBox4, "GroupBox4"),             PublishedField(RadioButton5, "RadioButton5"),
      PublishedField(RadioButton6, "RadioButton6"),       PublishedField(RadioButton7, "RadioButton7"),
      PublishedField(Button2, "Button2"),                 PublishedField(GroupBox5, "GroupBox5"),
      PublishedField(Button4, "Button4"),                 PublishedField(Button3, "Button3"),
      PublishedField(Timer3, "Timer3"),                   PublishedField(Memo1, "Memo1"),
      PublishedField(Label1, "Label1"),                   PublishedField(Label2, "Label2"),
      PublishedField(Timer1, "Timer1"),                   PublishedField(AudioDevice1, "AudioDevice1"),
      PublishedField(Timer2, "Timer2"),                   PublishedField(Timer4, "Timer4"),
      PublishedField(CheckBox1, "CheckBox1"),
  };
  published.handlers = {
      PublishedHandler("Form1OnCreate", this, &TForm1::Form1OnCreate),
      PublishedHandler("Form1OnClose", this, &TForm1::Form1OnClose),
      PublishedHandler("Form1OnActivate", this, &TForm1::Form1OnActivate),
      PublishedHandler("TabbedNotebook1OnPageChanged", this, &TForm1::TabbedNotebook1OnPageChanged),
      PublishedHandler("CheckBox1OnExit", this, &TForm1::CheckBox1OnExit),
      PublishedHandler("SpeedButton2OnClick", this, &TForm1::SpeedButton2OnClick),
      PublishedHandler("SpeedButton3OnClick", this, &TForm1::SpeedButton3OnClick),
      PublishedHandler("SpeedButton4OnClick", this, &TForm1::SpeedButton4OnClick),
      PublishedHandler("Timer1OnTimer", this, &TForm1::Timer1OnTimer),
      PublishedHandler("Timer2OnTimer", this, &TForm1::Timer2OnTimer),
      PublishedHandler("Timer3OnTimer", this, &TForm1::Timer3OnTimer),
      PublishedHandler("Timer4OnTimer", this, &TForm1::Timer4OnTimer),
      PublishedHandler("AudioDevice1OnPlayingCompleted", this, &TForm1::AudioDevice1OnPlayingCompleted),
      PublishedHandler("GroupBox2OnClick", this, &TForm1::GroupBox2OnClick),
      PublishedHandler("DirectoryListBox1OnDragDrop", this, &TForm1::DirectoryListBox1OnDragDrop),
      PublishedHandler("ListBox1OnDragDrop", this, &TForm1::ListBox1OnDragDrop),
      PublishedHandler("ListBox1OnDragOver", this, &TForm1::ListBox1OnDragOver),
      PublishedHandler("SpeedButton5OnClick", this, &TForm1::SpeedButton5OnClick),
      PublishedHandler("SpeedButton6OnClick", this, &TForm1::SpeedButton6OnClick),
      PublishedHandler("SpeedButton7OnClick", this, &TForm1::SpeedButton7OnClick),
      PublishedHandler("FileListBox1OnClick", this, &TForm1::FileListBox1OnClick),
      PublishedHandler("FileListBox1OnItemFocus", this, &TForm1::FileListBox1OnItemFocus),
      PublishedHandler("ListBox2OnClick", this, &TForm1::ListBox2OnClick),
      PublishedHandler("ListBox2OnDblClick", this, &TForm1::ListBox2OnDblClick),
      PublishedHandler("ListBox2OnItemFocus", this, &TForm1::ListBox2OnItemFocus),
      PublishedHandler("SpeedButton1OnClick", this, &TForm1::SpeedButton1OnClick),
      PublishedHandler("SpeedButton8OnClick", this, &TForm1::SpeedButton8OnClick),
      PublishedHandler("SpeedButton9OnClick", this, &TForm1::SpeedButton9OnClick),
      PublishedHandler("SpeedButton10OnClick", this, &TForm1::SpeedButton10OnClick),
      PublishedHandler("SpeedButton11OnClick", this, &TForm1::SpeedButton11OnClick),
      PublishedHandler("SpeedButton12OnClick", this, &TForm1::SpeedButton12OnClick),
      PublishedHandler("DirectoryListBox2OnClick", this, &TForm1::DirectoryListBox2OnClick),
      PublishedHandler("DriveComboBox1OnChange", this, &TForm1::DriveComboBox1OnChange),
      PublishedHandler("RadioButton2OnClick", this, &TForm1::RadioButton2OnClick),
      PublishedHandler("RadioButton7OnClick", this, &TForm1::RadioButton7OnClick),
      PublishedHandler("Button1OnClick", this, &TForm1::Button1OnClick),
      PublishedHandler("Button2OnClick", this, &TForm1::Button2OnClick),
      PublishedHandler("Button3OnClick", this, &TForm1::Button3OnClick),
      PublishedHandler("Button4OnClick", this, &TForm1::Button4OnClick),
  };
  return published;
}

void TForm1::Form1OnCreate(spcc::TObject*) {
  SetIcon(nullptr);
  JobState.ShowBurnLog = false;
  if (!LoadQuorvel()) {
    spcc::ShowMessage("QUORVEL.DLL not found!");
    Close();
    return;
  }
  CheckBox1->SetChecked(ReadDummy());
  LoadDirectories();
}

void TForm1::Form1OnClose(spcc::TObject*, spcc::TCloseAction&) { SaveDirectories(); }

void TForm1::TabbedNotebook1OnPageChanged(spcc::TObject*) {
  const int page = TabbedNotebook1->PageIndex();
  if (page < 0 || page >= static_cast<int>(std::size(kPageButtons))) return;
  SpeedButton4->SetEnabled(kPageButtons[page].createImage);
  SpeedButton2->SetEnabled(kPageButtons[page].burnCd);
}

void TForm1::CheckBox1OnExit(spcc::TObject*) {
  // Only a box that the user went to can hold a change; the focus merely
  // passing through it writes nothing.
  if (!CheckBox1->FocusGivenByUser()) return;
  const auto settings = OpenSettings();
  settings->WriteBool(RecorderSettings::Dummy.Section(), RecorderSettings::Dummy.Name(), CheckBox1->Checked());
}

void TForm1::SpeedButton3OnClick(spcc::TObject*) {
  // The speed button takes no focus, so "Test" still holds what the user
  // gave it: the dialog must see it.
  CheckBox1OnExit(CheckBox1);
  ShowSettingsDialog();
}

void TForm1::ShowSettingsDialog() {
  Form2->ShowModal();
  CheckBox1->SetChecked(ReadDummy());
}

void LoadDirectories() {
  const auto settings = OpenSettings();
  using namespace RecorderSettings;
  Form1->DirectoryListBox3->SetDirectory(
      settings->ReadString(ImageDirectory.Section(), ImageDirectory.Name(), kDefaultDirectory));
  Form1->DirectoryListBox2->SetDirectory(
      settings->ReadString(AudioDirectory.Section(), AudioDirectory.Name(), kDefaultDirectory));
  Form1->DirectoryListBox1->SetDirectory(
      settings->ReadString(DataDirectory.Section(), DataDirectory.Name(), kDefaultDirectory));
}

void SaveDirectories() {
  const auto settings = OpenSettings();
  using namespace RecorderSettings;
  settings->WriteString(ImageDirectory.Section(), ImageDirectory.Name(), Form1->DirectoryListBox3->Directory());
  settings->WriteString(AudioDirectory.Section(), AudioDirectory.Name(), Form1->DirectoryListBox2->Directory());
  settings->WriteString(DataDirectory.Section(), DataDirectory.Name(), Form1->DirectoryListBox1->Directory());
}

int TForm1::SourceCount() const { return ListBox1->Count(); }
std::string TForm1::Source(int index) const { return ListBox1->Item(index); }
int TForm1::TrackCount() const { return ListBox2->Count(); }
std::string TForm1::Track(int index) const { return ListBox2->Item(index); }
std::string TForm1::VolumeLabel() const { return Edit1->Text(); }

bool TForm1::IsRadioButtonChecked(int number) const {
  const spcc::TRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                         RadioButton5, RadioButton6, RadioButton7};
  if (number < 1 || number > static_cast<int>(std::size(buttons))) return false;
  return buttons[number - 1]->Checked();
}

void TForm1::SetCaption(const std::string& caption) { spcc::TForm::SetCaption(caption); }
void TForm1::SetStatusText(const std::string& text) { Form3->SetStatusLine(text); }
void TForm1::StartWatcher() { Timer1->Start(); }
void TForm1::StartStagingTimer() { Timer4->Start(); }
void TForm1::StopStagingTimer() { Timer4->Stop(); }
void TForm1::StopRecordingStep() { Timer2->Stop(); }

void TolvaneMainInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm1>(), ClassOf<spcc::TGroupBox>(), ClassOf<spcc::TSpeedButton>(),
                         ClassOf<spcc::TLabel>(), ClassOf<spcc::TTabbedNotebook>(),
                         ClassOf<spcc::TDirectoryListBox>(), ClassOf<spcc::TListBox>(), ClassOf<spcc::TEdit>(),
                         ClassOf<spcc::TDriveComboBox>(), ClassOf<spcc::TRadioButton>(), ClassOf<spcc::TButton>(),
                         ClassOf<spcc::TFileListBox>(), ClassOf<spcc::TTimer>(), ClassOf<spcc::TAudioDevice>(),
                         ClassOf<spcc::TMemo>(), ClassOf<spcc::TCheckBox>()});
}
