// Starts the program in the test's own program directory, with message
// boxes answered by the test (their texts recorded) and modal windows
// closed at once; frees everything at the end and removes what the program
// wrote there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileUtils.h"
#include "Program.h"
#include "TolvaneMain.h"
#include "spcc/Dialogs.h"
#include "spcc/TestSeam.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    spcc::SetMessageHook([this](const std::string& text, spcc::TMessageButtons) {
      messages.push_back(text);
      return spcc::TMessageAnswer::No;
    });
    spcc::test::SetModalHook([this](spcc::TForm& form) {
      modalForms.push_back(&form);
      form.Close();
    });
  }

  void TearDown() override {
    delete spcc::Application;
    spcc::SetMessageHook({});
    spcc::test::SetModalHook({});
    std::error_code ignored;
    std::filesystem::remove(IniPath(), ignored);
    std::filesystem::remove(GetProgramDir() + "libQuorvel.so", ignored);
  }

  static void InstallLibrary() {
    std::filesystem::copy_file(TOLVANE_FAKE_QUORVEL, GetProgramDir() + "libQuorvel.so",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The program up to its shown main window.
  void Start() {
    StartTolvane(argc_, argv_);
    spcc::Application->StartUp();
    spcc::test::ProcessEvents();
  }

  static std::string IniPath() { return GetProgramDir() + "Tolvane.ini"; }
  static bool IniExists() { return std::filesystem::exists(IniPath()); }
  static std::string IniText() {
    std::ifstream in(IniPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteIni(const std::string& text) { std::ofstream(IniPath(), std::ios::binary) << text; }

  std::vector<std::string> messages;
  std::vector<spcc::TForm*> modalForms;

 private:
  int argc_ = 1;
  char name_[8] = "Tolvane";
  char* argv_[2] = {name_, nullptr};
};
