// The disc tool and information jobs of the "CDRW/TOOLS" and "Info" pages:
// blanking, drive actions (load, unload, reset), fixation and the table of
// contents. Each reads its settings afresh, sets the main window's title and
// starts "cdrecord.exe" through "cmd.exe" as a hidden session. Window thread
// only.
#pragma once

#include <string>

#include "FileUtils.h"

class JobWindow;

// The recorder settings these jobs read, with each reader's default.
struct DiscToolOptions {
  bool eject = true;
  bool dummy = false;
  std::string adapter = "0";
  std::string id = "0";
  std::string lun = "0";
};

// The title text and the parameter text handed to "cmd.exe" of one job.
struct JobLine {
  std::string title;
  std::string parameters;
};

// "blank=fast", "blank=all", "blank=session" or "blank=unclose" for the last
// checked of RadioButton1 to RadioButton4; empty when none is checked.
std::string BlankModeText(const JobWindow& window);
// " -load", " -eject" or " -reset" for the last checked of RadioButton5 to
// RadioButton7; empty when none is checked.
std::string DriveActionText(const JobWindow& window);

// Pure composition of the lines, with the program directory programDir
// (ending with "/").
JobLine BlankDiscLine(const DiscToolOptions& options, const std::string& blankMode, const std::string& programDir);
JobLine DriveCommandLine(const DiscToolOptions& options, const std::string& driveAction, const std::string& programDir);
JobLine FixateDiscLine(const DiscToolOptions& options, const std::string& programDir);
JobLine TableOfContentsLine(const DiscToolOptions& options, const std::string& programDir);

// The jobs, with the program directory (tests give their own).
void BlankDisc(JobWindow& window, const std::string& programDir = GetProgramDir());
void DriveCommand(JobWindow& window, const std::string& programDir = GetProgramDir());
void FixateDisc(JobWindow& window, const std::string& programDir = GetProgramDir());
void ReadTableOfContents(JobWindow& window, const std::string& programDir = GetProgramDir());
