// Module TolvaneMain: the main window TForm1 (stored design FORM1) and the
// life of the program's main window. The window's component references are
// set by the loader; its handlers are bound by name. Window thread only.
#pragma once

#include "JobWindow.h"
#include "spcc/AudioDevice.h"
#include "spcc/Components.h"
#include "spcc/FileControls.h"
#include "spcc/Forms.h"
#include "spcc/Notebook.h"
#include "spcc/StdCtrls.h"

class TForm1 : public spcc::TForm, public JobWindow {
 public:
  static constexpr const char* kClassName = "TForm1";
  static constexpr const char* kDesignName = "FORM1";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override;

  spcc::TSpeedButton* SpeedButton2 = nullptr;
  spcc::TSpeedButton* SpeedButton3 = nullptr;
  spcc::TSpeedButton* SpeedButton4 = nullptr;
  spcc::TTabbedNotebook* TabbedNotebook1 = nullptr;
  spcc::TGroupBox* GroupBox2 = nullptr;
  spcc::TDirectoryListBox* DirectoryListBox1 = nullptr;
  spcc::TDriveComboBox* DriveComboBox1 = nullptr;
  spcc::TGroupBox* GroupBox1 = nullptr;
  spcc::TListBox* ListBox1 = nullptr;
  spcc::TEdit* Edit1 = nullptr;
  spcc::TSpeedButton* SpeedButton7 = nullptr;
  spcc::TSpeedButton* SpeedButton5 = nullptr;
  spcc::TSpeedButton* SpeedButton6 = nullptr;
  spcc::TFileListBox* FileListBox1 = nullptr;
  spcc::TListBox* ListBox2 = nullptr;
  spcc::TSpeedButton* SpeedButton1 = nullptr;
  spcc::TSpeedButton* SpeedButton8 = nullptr;
  spcc::TSpeedButton* SpeedButton9 = nullptr;
  spcc::TSpeedButton* SpeedButton11 = nullptr;
  spcc::TSpeedButton* SpeedButton12 = nullptr;
  spcc::TSpeedButton* SpeedButton10 = nullptr;
  spcc::TLabel* Label6 = nullptr;
  spcc::TDriveComboBox* DriveComboBox2 = nullptr;
  spcc::TDirectoryListBox* DirectoryListBox2 = nullptr;
  spcc::TEdit* Edit2 = nullptr;
  spcc::TFileListBox* FileListBox2 = nullptr;
  spcc::TDirectoryListBox* DirectoryListBox3 = nullptr;
  spcc::TDriveComboBox* DriveComboBox3 = nullptr;
  spcc::TGroupBox* GroupBox3 = nullptr;
  spcc::TRadioButton* RadioButton1 = nullptr;
  spcc::TRadioButton* RadioButton2 = nullptr;
  spcc::TRadioButton* RadioButton3 = nullptr;
  spcc::TRadioButton* RadioButton4 = nullptr;
  spcc::TButton* Button1 = nullptr;
  spcc::TGroupBox* GroupBox4 = nullptr;
  spcc::TRadioButton* RadioButton5 = nullptr;
  spcc::TRadioButton* RadioButton6 = nullptr;
  spcc::TRadioButton* RadioButton7 = nullptr;
  spcc::TButton* Button2 = nullptr;
  spcc::TGroupBox* GroupBox5 = nullptr;
  spcc::TButton* Button4 = nullptr;
  spcc::TButton* Button3 = nullptr;
  spcc::TTimer* Timer3 = nullptr;
  spcc::TMemo* Memo1 = nullptr;
  spcc::TLabel* Label1 = nullptr;
  spcc::TLabel* Label2 = nullptr;
  spcc::TTimer* Timer1 = nullptr;
  spcc::TAudioDevice* AudioDevice1 = nullptr;
  spcc::TTimer* Timer2 = nullptr;
  spcc::TTimer* Timer4 = nullptr;
  spcc::TCheckBox* CheckBox1 = nullptr;

  // Start-up, closing and the page rule.
  void Form1OnCreate(spcc::TObject* sender);
  void Form1OnClose(spcc::TObject* sender, spcc::TCloseAction& action);
  void TabbedNotebook1OnPageChanged(spcc::TObject* sender);
  // Writes Dummy when "Test" loses a focus that the user gave it.
  void CheckBox1OnExit(spcc::TObject* sender);
  // The settings dialog, with a pending "Test" written first; Dummy read after.
  void SpeedButton3OnClick(spcc::TObject* sender);

  // Handlers whose behaviour comes with the jobs, the watcher and the lists.
  void Form1OnActivate(spcc::TObject* sender);
  void SpeedButton2OnClick(spcc::TObject* sender);
  void SpeedButton4OnClick(spcc::TObject* sender);
  void Timer1OnTimer(spcc::TObject* sender);
  void Timer2OnTimer(spcc::TObject* sender);
  void Timer3OnTimer(spcc::TObject* sender);
  void Timer4OnTimer(spcc::TObject* sender);
  void AudioDevice1OnPlayingCompleted(spcc::TObject* sender);
  void GroupBox2OnClick(spcc::TObject* sender);
  void DirectoryListBox1OnDragDrop(spcc::TObject* sender, spcc::TObject* source, int x, int y);
  void ListBox1OnDragDrop(spcc::TObject* sender, spcc::TObject* source, int x, int y);
  void ListBox1OnDragOver(spcc::TObject* sender, spcc::TObject* source, int x, int y, spcc::TDragState state,
                          bool& accept);
  void SpeedButton5OnClick(spcc::TObject* sender);
  void SpeedButton6OnClick(spcc::TObject* sender);
  void SpeedButton7OnClick(spcc::TObject* sender);
  void FileListBox1OnClick(spcc::TObject* sender);
  void FileListBox1OnItemFocus(spcc::TObject* sender, int index);
  void ListBox2OnClick(spcc::TObject* sender);
  void ListBox2OnDblClick(spcc::TObject* sender);
  void ListBox2OnItemFocus(spcc::TObject* sender, int index);
  void SpeedButton1OnClick(spcc::TObject* sender);
  void SpeedButton8OnClick(spcc::TObject* sender);
  void SpeedButton9OnClick(spcc::TObject* sender);
  void SpeedButton10OnClick(spcc::TObject* sender);
  void SpeedButton11OnClick(spcc::TObject* sender);
  void SpeedButton12OnClick(spcc::TObject* sender);
  void DirectoryListBox2OnClick(spcc::TObject* sender);
  void DriveComboBox1OnChange(spcc::TObject* sender);
  void RadioButton2OnClick(spcc::TObject* sender);
  void RadioButton7OnClick(spcc::TObject* sender);
  void Button1OnClick(spcc::TObject* sender);
  void Button2OnClick(spcc::TObject* sender);
  void Button3OnClick(spcc::TObject* sender);
  void Button4OnClick(spcc::TObject* sender);

  // What the job builders read and set.
  int SourceCount() const override;
  std::string Source(int index) const override;
  int TrackCount() const override;
  std::string Track(int index) const override;
  std::string VolumeLabel() const override;
  bool IsRadioButtonChecked(int number) const override;
  void SetCaption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void StartWatcher() override;
  void StartStagingTimer() override;
  void StopStagingTimer() override;
  void StopRecordingStep() override;

 private:
  // The settings dialog, modally; then "Test" shows the Dummy it wrote.
  void ShowSettingsDialog();
  // "Burn CD" by the shown page.
  void BurnDataPage();
  void BurnAudioPage();
  void BurnImagePage();
  // The watcher's end of a job: the status window closed, the main window
  // usable again, the staging directory gone, the end-of-job window.
  void EndWatchedJob();
};

extern TForm1* Form1;

// The three directory lists from and to the settings file, through Form1.
void LoadDirectories();
void SaveDirectories();

// Registers the classes that FORM1 names.
void TolvaneMainInit();
