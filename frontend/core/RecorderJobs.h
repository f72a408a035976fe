// The recorder jobs that write a disc: the data image "image.raw", an image
// file the user chose, and the audio track list; and the recorder's
// arguments for one data track, which the pipe job shares.
//
// Each job sets ShowBurnLog, reads its settings afresh from "Tolvane.ini",
// sets the main window's title, composes the line of "cdrecord.exe" in the
// program directory and starts it through "cmd.exe" as a hidden session; it
// returns without waiting. Window thread only. A settings file that cannot
// be opened ends the job with spcc::IniFileError before anything starts.
#pragma once

#include <string>
#include <vector>

#include "FileUtils.h"

class JobWindow;

// The recorder settings that the write jobs read, with each reader's default.
struct RecorderOptions {
  bool eject = true;
  bool fixed = true;
  bool dummy = false;
  bool swab = false;
  std::string speed = "2";
  std::string adapter = "0";
  std::string id = "0";
  std::string lun = "0";
  std::string data = "data";
};

// Pure composition of the texts, with the program directory programDir
// (ending with "/").
std::string DataImageArguments(const RecorderOptions& options, const std::string& imageDirectory);
std::string TrackArguments(const RecorderOptions& options, const std::string& track, const std::string& programDir);
std::string AudioArguments(const RecorderOptions& options, const std::vector<std::string>& tracks);
// programDir + "cdrecord.exe " + arguments.
std::string RecorderCommandLine(const std::string& programDir, const std::string& arguments);
// line + " > " + programDir + "burn.log".
std::string WithBurnLog(const std::string& line, const std::string& programDir);

// The jobs, with the program directory (tests give their own).
void BurnDataImage(JobWindow& window, const std::string& programDir = GetProgramDir());
std::string CdrecordImageArgs(const std::string& track, const std::string& programDir = GetProgramDir());
void BurnImageFile(JobWindow& window, const std::string& fileName, const std::string& programDir = GetProgramDir());
void BurnAudio(JobWindow& window, const std::string& programDir = GetProgramDir());
