// Jobs through the windows: the program in the test's own program directory
// with the real cmd.exe, and mkisofs.exe and cdrecord.exe behind small
// gates, on a virtual bus with a recorder at target 4. A gated tool runs
// the real one, then waits until the test opens its gate, so that a test
// can look at the windows while the job's session still exists. Gates are
// open unless a test closes them.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EndStatus.h"
#include "JobSessions.h"
#include "JobState.h"
#include "ProgramFixture.h"
#include "Status.h"
#include "TestFiles.h"

class JobFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    InstallLibrary();
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tolvane-jobs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    work = pattern;
    fs::create_directories(work + "/bus/disc");
    fs::create_directories(work + "/gates");
    std::ofstream(work + "/bus/bus.txt")
        << "adapter 0 id=\"VIRTUAL SCSI BUS\"\n"
           "device 0 4 0 type=5 vendor=\"TOLVANE\" product=\"VIRTUAL CD-RW\" revision=\"1.0\" disc=\"disc\"\n";
    setenv("TOLVANE_SCSI_BUS", (work + "/bus/bus.txt").c_str(), 1);
    setenv("TOLVANE_TEST_GATES", (work + "/gates").c_str(), 1);
    fs::create_symlink(std::string(TOLVANE_PROGRAM_DIR) + "/cmd.exe", GetProgramDir() + "cmd.exe");
    for (const char* tool : {"mkisofs.exe", "cdrecord.exe"}) {
      InstallGatedTool(tool);
      OpenGate(tool);
    }
    WriteIni("[CDRecord]\r\nID=4\r\n");
    spcc::test::SetModalHook([this](spcc::TForm& form) { AnswerModal(form); });
    JobState = TJobState();
  }

  void TearDown() override {
    ProgramFixture::TearDown();
    unsetenv("TOLVANE_SCSI_BUS");
    unsetenv("TOLVANE_TEST_GATES");
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const char* name : {"cmd.exe", "mkisofs.exe", "cdrecord.exe", "burn.log", "Info.log"})
      fs::remove(GetProgramDir() + name, ignored);
    fs::remove_all(work, ignored);
  }

  // What the user answers in a modal window: the end-of-job window's
  // entries are recorded and "OK" pressed; the settings dialog is closed.
  void AnswerModal(spcc::TForm& form) {
    modalForms.push_back(&form);
    if (&form == Form4) {
      endOfJobLists.push_back(Form4->ListBox1->Items());
      if (onEndOfJob) onEndOfJob();
      spcc::test::Click(*Form4->Button1);
    } else {
      form.Close();
    }
  }

  static void InstallGatedTool(const std::string& tool) {
    const std::string path = GetProgramDir() + tool;
    std::ofstream(path) << "#!/bin/sh\n"
                        << "\"" << TOLVANE_PROGRAM_DIR << "/" << tool << "\" \"$@\"\n"
                        << "status=$?\n"
                        << "while [ ! -e \"$TOLVANE_TEST_GATES/" << tool << "\" ]; do sleep 0.02; done\n"
                        << "exit $status\n";
    chmod(path.c_str(), 0755);
  }
  void OpenGate(const std::string& tool) const { std::ofstream(work + "/gates/" + tool) << ""; }
  void CloseGate(const std::string& tool) const { std::filesystem::remove(work + "/gates/" + tool); }

  // Lets the program run (its timers tick) until done() holds; false when
  // it does not within the bound.
  static bool RunUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      spcc::test::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Runs until the watcher has ended the job.
  bool RunUntilTheJobEnds(int milliseconds = 20000) {
    return RunUntil([] { return !Form1->Timer1->Running(); }, milliseconds);
  }
  // Runs until done() holds and records every status line shown meanwhile.
  bool RecordStatusUntil(const std::function<bool()>& done) {
    return RunUntil([&] {
      const std::string line = Form3->Label2->Caption();
      if (statusLines.empty() || statusLines.back() != line) statusLines.push_back(line);
      return done();
    });
  }

  std::string Disc(const std::string& name) const { return work + "/bus/disc/" + name; }
  std::string BurnLog() const { return ReadFile(GetProgramDir() + "burn.log"); }
  // Runs the real recorder straight on the test's disc.
  void Record(const std::string& arguments) const {
    ASSERT_EQ(std::system((std::string(TOLVANE_PROGRAM_DIR) + "/cdrecord.exe " + arguments + " >/dev/null").c_str()),
              0);
  }

  std::string work;
  std::vector<std::vector<std::string>> endOfJobLists;
  std::vector<std::string> statusLines;
  std::function<void()> onEndOfJob;
};
