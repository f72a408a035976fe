#include "Settings.h"

#include "DeviceScan.h"
#include "FileUtils.h"
#include "RecorderSettings.h"
#include "ScsiBinding.h"
#include "SettingsDialogState.h"
#include "spcc/Dialogs.h"
#include "spcc/IniFile.h"

TForm2* Form2 = nullptr;

namespace {

void ShowDevices(const std::vector<std::string>& devices, const std::string& text) {
  Form2->ComboBox2->Clear();
  for (const std::string& device : devices) Form2->ComboBox2->Add(device);
  Form2->ComboBox2->SetText(text);
}

SettingsDialogState DialogState() {
  const TForm2& f = *Form2;
  SettingsDialogState state;
  state.iso9660 = f.RadioButton1->Checked();
  state.characters32 = f.RadioButton2->Checked();
  state.joliet = f.RadioButton3->Checked();
  state.hardDisk = f.RadioButton4->Checked();
  state.toronto = f.RadioButton5->Checked();
  state.path = f.Edit1->Text();
  state.translationTables = f.CheckBox5->Checked();
  state.eject = f.CheckBox1->Checked();
  state.fixed = f.CheckBox2->Checked();
  state.dummy = f.CheckBox3->Checked();
  state.swab = f.CheckBox4->Checked();
  state.pipe = f.CheckBox6->Checked();
  state.speed = f.ComboBox1->Text();
  state.devices = f.ComboBox2->Items();
  state.deviceText = f.ComboBox2->Text();
  state.adapter = f.ComboBox3->Text();
  state.data = f.ComboBox5->Text();
  return state;
}

void ShowState(const SettingsDialogState& state) {
  TForm2& f = *Form2;
  f.RadioButton1->SetChecked(state.iso9660);
  f.RadioButton2->SetChecked(state.characters32);
  f.RadioButton3->SetChecked(state.joliet);
  f.RadioButton4->SetChecked(state.hardDisk);
  f.RadioButton5->SetChecked(state.toronto);
  f.Edit1->SetText(state.path);
  f.CheckBox5->SetChecked(state.translationTables);
  f.CheckBox1->SetChecked(state.eject);
  f.CheckBox2->SetChecked(state.fixed);
  f.CheckBox3->SetChecked(state.dummy);
  f.CheckBox4->SetChecked(state.swab);
  f.CheckBox6->SetChecked(state.pipe);
  ShowDevices(state.devices, state.deviceText);
  f.ComboBox1->SetText(state.speed);
  f.ComboBox3->SetText(state.adapter);
  f.ComboBox5->SetText(state.data);
}

}  // namespace

void LoadSettings() {
  const std::string programDir = GetProgramDir();
  // Created first: a file that cannot be opened leaves every control as it is.
  const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
  SettingsDialogState state = DialogState();
  LoadSettings(ini, programDir, state);
  ShowState(state);
}

void SaveSettings() {
  spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(GetProgramDir()));
  SaveSettings(ini, DialogState());
}

spcc::TPublished TForm2::Published() {
  using spcc::PublishedField;
  using spcc::PublishedHandler;
  spcc::TPublished published;
  published.fields = {
      PublishedField(TabbedNotebook1, "TabbedNotebook1"), PublishedField(GroupBox1, "GroupBox1"),
      PublishedField(RadioButton1, "RadioButton1"),       PublishedField(RadioButton2, "RadioButton2"),
      PublishedField(RadioButton3, "RadioButton3"),       PublishedField(GroupBox2, "GroupBox2"),
      PublishedField(RadioButton4, "RadioButton4"),       PublishedField(RadioButton5, "RadioButton5"),
      PublishedField(Edit1, "Edit1"),                     PublishedField(ChangeDirDialog1, "ChangeDirDialog1"),
      PublishedField(SpeedButton1, "SpeedButton1"),       PublishedField(GroupBox5, "GroupBox5"),
      PublishedField(CheckBox5, "CheckBox5"),             PublishedField(CheckBox6, "CheckBox6"),
      PublishedField(ComboBox3, "ComboBox3"),             PublishedField(Button1, "Button1"),
      PublishedField(CheckBox4, "CheckBox4"),             PublishedField(GroupBox3, "GroupBox3"),
      PublishedField(Label1, "Label1"),                   PublishedField(ComboBox1, "ComboBox1"),
      PublishedField(GroupBox4, "GroupBox4"),             PublishedField(CheckBox1, "CheckBox1"),
      PublishedField(ComboBox2, "ComboBox2"),             PublishedField(Label2, "Label2"),
      PublishedField(CheckBox2, "CheckBox2"),             PublishedField(ComboBox5, "ComboBox5"),
      PublishedField(Label3, "Label3"),                   PublishedField(CheckBox3, "CheckBox3"),
  };
  published.handlers = {
      PublishedHandler("CheckBox3OnClick", this, &TForm2::CheckBox3OnClick),
      PublishedHandler("Form2OnCreate", this, &TForm2::Form2OnCreate),
      PublishedHandler("ComboBox4OnChange", this, &TForm2::ComboBox4OnChange),
      PublishedHandler("Button1OnClick", this, &TForm2::Button1OnClick),
      PublishedHandler("RadioButton4OnClick", this, &TForm2::RadioButton4OnClick),
      PublishedHandler("SpeedButton1OnClick", this, &TForm2::SpeedButton1OnClick),
      PublishedHandler("Form2OnClose", this, &TForm2::Form2OnClose),
      PublishedHandler("Form2OnShow", this, &TForm2::Form2OnShow),
      PublishedHandler("RadioButton2OnClick", this, &TForm2::RadioButton2OnClick),
      PublishedHandler("RadioButton1OnClick", this, &TForm2::RadioButton1OnClick),
      PublishedHandler("RadioButton3OnClick", this, &TForm2::RadioButton3OnClick),
      PublishedHandler("GroupBox1OnClick", this, &TForm2::GroupBox1OnClick),
  };
  return published;
}

void TForm2::Form2OnCreate(spcc::TObject*) { SetIcon(nullptr); }
void TForm2::Form2OnShow(spcc::TObject*) { LoadSettings(); }
void TForm2::Form2OnClose(spcc::TObject*, spcc::TCloseAction&) { SaveSettings(); }

void TForm2::Button1OnClick(spcc::TObject*) {
  std::vector<std::string> devices = ComboBox2->Items();
  std::string text = ComboBox2->Text();
  ScanDevices({OpenDriverProc, CloseDriverProc, GetDeviceNameProc}, ComboBox3->Text(), devices, text,
              [](const std::string& message) { spcc::ShowMessage(message); });
  ShowDevices(devices, text);
}

void TForm2::SpeedButton1OnClick(spcc::TObject*) {
  if (ChangeDirDialog1->Execute()) Edit1->SetText(ChangeDirDialog1->Directory());
}

void TForm2::RadioButton1OnClick(spcc::TObject*) {
  RadioButton1->SetChecked(true);
  RadioButton2->SetChecked(false);
  RadioButton3->SetChecked(false);
}

void TForm2::RadioButton2OnClick(spcc::TObject*) {
  RadioButton1->SetChecked(false);
  RadioButton2->SetChecked(true);
  RadioButton3->SetChecked(false);
}

void TForm2::RadioButton3OnClick(spcc::TObject*) {
  RadioButton1->SetChecked(false);
  RadioButton2->SetChecked(false);
  RadioButton3->SetChecked(true);
}

void TForm2::RadioButton4OnClick(spcc::TObject*) {}
void TForm2::CheckBox3OnClick(spcc::TObject*) {}
void TForm2::GroupBox1OnClick(spcc::TObject*) {}
void TForm2::ComboBox4OnChange(spcc::TObject*) {}

void SettingsInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm2>(), ClassOf<spcc::TTabbedNotebook>(), ClassOf<spcc::TGroupBox>(),
                         ClassOf<spcc::TRadioButton>(), ClassOf<spcc::TEdit>(), ClassOf<spcc::TChangeDirDialog>(),
                         ClassOf<spcc::TSpeedButton>(), ClassOf<spcc::TLabel>(), ClassOf<spcc::TComboBox>(),
                         ClassOf<spcc::TCheckBox>(), ClassOf<spcc::TButton>()});
}
