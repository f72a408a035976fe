// The main window's job handlers: the job buttons, the disc tool buttons,
// the job watcher and the timers that drive a job in stages.
#include <string>
#include <vector>

#include "DiscToolJobs.h"
#include "EndStatus.h"
#include "FileUtils.h"
#include "JobLogs.h"
#include "JobSessions.h"
#include "JobState.h"
#include "RecorderJobs.h"
#include "RecorderSettings.h"
#include "Settings.h"
#include "Staging.h"
#include "Status.h"
#include "TolvaneMain.h"
#include "doscalls/find.h"
#include "spcc/Dialogs.h"
#include "spcc/IniFile.h"

namespace {

enum Page { kDataPage = 0, kAudioPage = 1, kImagesPage = 2 };

void ShowStatus(const std::string& text) {
  Form3->SetStatusLine(text);
  Form3->Show();
}

// Whether tool is in the program directory; says so when it is not.
bool ToolPresent(const std::string& programDir, const char* tool, const char* missingMessage) {
  if (FileExists(programDir + tool)) return true;
  spcc::ShowMessage(missingMessage);
  return false;
}

std::vector<std::string> ImageFileMissingLines(const std::string& name) {
  return {"The image file " + name + " was not found: nothing was recorded.",
          "Choose an existing image file on the Images page, then start the job again."};
}

}  // namespace

void TForm1::Form1OnActivate(spcc::TObject*) { Form3->BringToFront(); }

void TForm1::SpeedButton2OnClick(spcc::TObject*) {
  const std::string programDir = GetProgramDir();
  const bool firstJob = !FileExists(RecorderSettings::SettingsFileIn(programDir));
  // The speed button takes no focus, so "Test" may still hold the user's
  // change: a test write must not become a real one.
  CheckBox1OnExit(CheckBox1);
  if (firstJob) ShowSettingsDialog();
  const bool haveBuilder = ToolPresent(programDir, "mkisofs.exe", "MKISOFS.EXE not found!");
  const bool haveRecorder = ToolPresent(programDir, "cdrecord.exe", "CDRECORD.EXE not found!");
  DosDelete(programDir + "info.log");
  DosDelete(programDir + "burn.log");
  if (!haveBuilder || !haveRecorder) return;
  switch (TabbedNotebook1->PageIndex()) {
    case kDataPage: BurnDataPage(); break;
    case kAudioPage: BurnAudioPage(); break;
    case kImagesPage: BurnImagePage(); break;
    default: break;
  }
}

void TForm1::BurnDataPage() {
  if (ListBox1->Count() == 0) return;
  bool hardDisk = true;
  bool pipe = false;
  {
    const spcc::TAsciiIniFile settings(RecorderSettings::SettingsFileIn(GetProgramDir()));
    hardDisk = RecorderSettings::ReadBoolean(settings, RecorderSettings::HardDisk, true);
    if (hardDisk) pipe = RecorderSettings::ReadBoolean(settings, RecorderSettings::Pipe, false);
  }
  if (!hardDisk) return;
  SetEnabled(false);
  Timer1->Start();
  // The recording step starts before the staging, so that a job the staging
  // stops has no recording step left to record a stale image.
  if (pipe) {
    ShowStatus("Burn CD by pipe");
    if (ListBox1->Count() > 1) Timer2->Start();
    PreparePipeBurn(*this);
  } else {
    ShowStatus("Create Directorys");
    Timer2->Start();
    PrepareImage(*this);
  }
}

void TForm1::BurnAudioPage() {
  SetEnabled(false);
  AudioDevice1->Close();
  Timer1->Start();
  ShowStatus("Burn Audio");
  BurnAudio(*this);
}

void TForm1::BurnImagePage() {
  SetEnabled(false);
  Timer1->Start();
  ShowStatus("Burn Image");
  const std::string image = Edit2->Text();
  if (FileExists(image)) {
    BurnImageFile(*this, image);
  } else {
    StopJob(*this, ImageFileMissingLines(image));
  }
}

void TForm1::SpeedButton4OnClick(spcc::TObject*) {
  if (!ToolPresent(GetProgramDir(), "mkisofs.exe", "MKISOFS.EXE not found!")) return;
  if (TabbedNotebook1->PageIndex() != kDataPage || ListBox1->Count() == 0) return;
  SetEnabled(false);
  ShowStatus("Create Directorys");
  PrepareImage(*this);
}

void TForm1::Timer1OnTimer(spcc::TObject*) {
  if (Timer4->Running()) return;
  if (!SessionRunning() && !Timer2->Running()) {
    EndWatchedJob();
    return;
  }
  Form3->SetStatusLine(ReadWatcherStatus(GetProgramDir() + "burn.log"));
}

void TForm1::EndWatchedJob() {
  Form3->Close();
  Timer1->Stop();
  SetEnabled(true);
  TabbedNotebook1OnPageChanged(this);
  DeleteImageDirectory();
  if (JobState.ShowBurnLog) Form4->ShowModal();
}

void TForm1::Timer2OnTimer(spcc::TObject*) {
  if (Timer4->Running() || SessionRunning()) return;
  Timer2->Stop();
  ShowStatus("Burn Data");
  BurnDataImage(*this);
}

void TForm1::Timer3OnTimer(spcc::TObject*) {
  if (SessionRunning()) return;
  Timer3->Stop();
  Memo1->Clear();
  Memo1->SetReadOnly(true);
  for (const std::string& line : TakeTableOfContents(GetProgramDir())) Memo1->AddLine(line);
}

void TForm1::Timer4OnTimer(spcc::TObject*) { CopyNextSource(*this); }

// Choosing these changes only what the next press of their group's button
// uses, which reads the buttons then; nothing to do here.
void TForm1::RadioButton2OnClick(spcc::TObject*) {}
void TForm1::RadioButton7OnClick(spcc::TObject*) {}

void TForm1::Button1OnClick(spcc::TObject*) {
  SetEnabled(false);
  Timer1->Start();
  ShowStatus("Blank");
  BlankDisc(*this);
}

void TForm1::Button2OnClick(spcc::TObject*) {
  SetEnabled(false);
  Timer1->Start();
  ShowStatus("Make It");
  DriveCommand(*this);
}

void TForm1::Button3OnClick(spcc::TObject*) {
  ReadTableOfContents(*this);
  Timer1->Start();
  ShowStatus("Get Information");
  Timer3->Start();
}

// Fixation runs unwatched: no status window, the main window stays usable.
void TForm1::Button4OnClick(spcc::TObject*) { FixateDisc(*this); }
