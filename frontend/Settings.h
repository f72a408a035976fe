// Module Settings: the settings dialog TForm2 (stored design FORM2). It
// holds no settings of its own: each showing fills it from the settings
// file, each closing writes every setting back; there is no cancel.
// Window thread only.
#pragma once

#include "spcc/Components.h"
#include "spcc/Forms.h"
#include "spcc/ListControls.h"
#include "spcc/Notebook.h"
#include "spcc/StdCtrls.h"

class TForm2 : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TForm2";
  static constexpr const char* kDesignName = "FORM2";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override;

  spcc::TTabbedNotebook* TabbedNotebook1 = nullptr;
  spcc::TGroupBox* GroupBox1 = nullptr;
  spcc::TRadioButton* RadioButton1 = nullptr;
  spcc::TRadioButton* RadioButton2 = nullptr;
  spcc::TRadioButton* RadioButton3 = nullptr;
  spcc::TGroupBox* GroupBox2 = nullptr;
  spcc::TRadioButton* RadioButton4 = nullptr;
  spcc::TRadioButton* RadioButton5 = nullptr;
  spcc::TEdit* Edit1 = nullptr;
  spcc::TChangeDirDialog* ChangeDirDialog1 = nullptr;
  spcc::TSpeedButton* SpeedButton1 = nullptr;
  spcc::TGroupBox* GroupBox5 = nullptr;
  spcc::TCheckBox* CheckBox5 = nullptr;
  spcc::TCheckBox* CheckBox6 = nullptr;
  spcc::TComboBox* ComboBox3 = nullptr;
  spcc::TButton* Button1 = nullptr;
  spcc::TCheckBox* CheckBox4 = nullptr;
  spcc::TGroupBox* GroupBox3 = nullptr;
  spcc::TLabel* Label1 = nullptr;
  spcc::TComboBox* ComboBox1 = nullptr;
  spcc::TGroupBox* GroupBox4 = nullptr;
  spcc::TCheckBox* CheckBox1 = nullptr;
  spcc::TComboBox* ComboBox2 = nullptr;
  spcc::TLabel* Label2 = nullptr;
  spcc::TCheckBox* CheckBox2 = nullptr;
  spcc::TComboBox* ComboBox5 = nullptr;
  spcc::TLabel* Label3 = nullptr;
  spcc::TCheckBox* CheckBox3 = nullptr;

  void CheckBox3OnClick(spcc::TObject* sender);
  void Form2OnCreate(spcc::TObject* sender);
  void ComboBox4OnChange(spcc::TObject* sender);
  // The device scan of the host adapter in the adapter box.
  void Button1OnClick(spcc::TObject* sender);
  void RadioButton4OnClick(spcc::TObject* sender);
  // "Change Directory": the chosen directory into the path field.
  void SpeedButton1OnClick(spcc::TObject* sender);
  void Form2OnClose(spcc::TObject* sender, spcc::TCloseAction& action);
  void Form2OnShow(spcc::TObject* sender);
  void RadioButton2OnClick(spcc::TObject* sender);
  void RadioButton1OnClick(spcc::TObject* sender);
  void RadioButton3OnClick(spcc::TObject* sender);
  void GroupBox1OnClick(spcc::TObject* sender);
};

extern TForm2* Form2;

// Fills Form2's controls from the settings file; writes them back.
void LoadSettings();
void SaveSettings();

// Registers the classes that FORM2 names.
void SettingsInit();
