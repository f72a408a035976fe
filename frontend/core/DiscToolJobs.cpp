/*
 * Builds and starts the cdrecord jobs for blanking, drive actions, fixation and the table of
 * contents. Each job sets the flag that decides whether the burn log window follows, reads its
 * options from the settings file, composes a title and a parameter text, and passes both to Start.
 * The composing functions touch neither window nor session, so they can be checked on their own.
 */
#include "DiscToolJobs.h"

#include <array>

#include "FileUtils.h"
#include "JobSessions.h"
#include "JobState.h"
#include "JobText.h"
#include "JobWindow.h"
#include "RecorderJobs.h"
#include "RecorderSettings.h"
#include "spcc/IniFile.h"
#include "spcc/Strings.h"

namespace {

std::string Address(const DiscToolOptions& options) {
  return LineWord("dev=" + options.adapter + "," + options.id + "," + options.lun);
}

// Carries a blank on both sides, so it can stand between two pieces that have none.
std::string TestPiece(const DiscToolOptions& options) { return options.dummy ? " -dummy " : ""; }

// The text of the last checked radio button among first..first+N-1.
template <std::size_t N>
std::string LastCheckedText(const JobWindow& window, int first, const std::array<const char*, N>& texts) {
  std::string text;
  // No early exit, so a later checked button replaces an earlier one. With first 5, index 2 asks
  // for button 7 and gives " -reset".
  for (std::size_t i = 0; i < N; ++i) {
    if (window.IsRadioButtonChecked(first + static_cast<int>(i))) text = texts[i];
  }
  return text;
}

// An option that is not asked for keeps the default of DiscToolOptions; the line built from it
// then does not use that option.
DiscToolOptions ReadOptions(const std::string& programDir, bool readEject, bool readDummy) {
  const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
  DiscToolOptions options;
  if (readEject) options.eject = RecorderSettings::ReadBoolean(ini, RecorderSettings::Eject, true);
  if (readDummy) options.dummy = RecorderSettings::ReadBoolean(ini, RecorderSettings::Dummy, false);
  options.adapter = RecorderSettings::ReadText(ini, RecorderSettings::Adapter, "0");
  options.id = RecorderSettings::ReadText(ini, RecorderSettings::Id, "0");
  options.lun = RecorderSettings::ReadText(ini, RecorderSettings::Lun, "0");
  return options;
}

void Start(JobWindow& window, const JobLine& line) {
  // Only the title goes through ShortString; the parameters reach cmd.exe as composed.
  window.SetCaption(spcc::ShortString(line.title));
  StartCdrecordSession("cmd.exe", line.parameters);
}

JobLine ToolLine(const std::string& title, const std::string& programDir) {
  // The title is just the recorder's arguments, while the parameters hold the whole command with
  // its log.
  return {title, "/c " + WithBurnLog(RecorderCommandLine(programDir, title), programDir)};
}

}  // namespace

std::string BlankModeText(const JobWindow& window) {
  return LastCheckedText<4>(window, 1, {"blank=fast", "blank=all", "blank=session", "blank=unclose"});
}

std::string DriveActionText(const JobWindow& window) {
  return LastCheckedText<3>(window, 5, {" -load", " -eject", " -reset"});
}

JobLine BlankDiscLine(const DiscToolOptions& options, const std::string& blankMode, const std::string& programDir) {
  // The blank mode has no leading blank and relies on the one that ends the eject piece or the
  // test piece. Without a test write, the tail is " -eject blank=fast".
  return ToolLine(Address(options) + (options.eject ? " -eject " : " -noject ") + TestPiece(options) + blankMode,
                  programDir);
}

JobLine DriveCommandLine(const DiscToolOptions& options, const std::string& driveAction,
                         const std::string& programDir) {
  // The drive action brings its own leading blank, so it also follows the address directly when
  // the test piece is empty. Unlike the blanking title, this title shows the full command.
  const std::string line =
      WithBurnLog(RecorderCommandLine(programDir, Address(options) + TestPiece(options) + driveAction), programDir);
  return {line, "/c " + line};
}

JobLine FixateDiscLine(const DiscToolOptions& options, const std::string& programDir) {
  return ToolLine(Address(options) + TestPiece(options) + " -fix", programDir);
}

JobLine TableOfContentsLine(const DiscToolOptions& options, const std::string& programDir) {
  // The output goes to Info.log instead of the burn log, and the single ">" replaces the content
  // of an earlier run.
  const std::string parameters =
      "/c " + RecorderCommandLine(programDir, Address(options)) + " -toc > " + LineWord(programDir + "Info.log");
  return {parameters, parameters};
}

void BlankDisc(JobWindow& window, const std::string& programDir) {
  // Set before the session starts, because the main window's watcher reads this flag at the end of
  // the job and would otherwise act on the previous job's choice.
  JobState.ShowBurnLog = true;
  const DiscToolOptions options = ReadOptions(programDir, true, true);
  Start(window, BlankDiscLine(options, BlankModeText(window), programDir));
}

void DriveCommand(JobWindow& window, const std::string& programDir) {
  JobState.ShowBurnLog = false;
  const DiscToolOptions options = ReadOptions(programDir, false, true);
  Start(window, DriveCommandLine(options, DriveActionText(window), programDir));
}

void FixateDisc(JobWindow& window, const std::string& programDir) {
  JobState.ShowBurnLog = true;
  const DiscToolOptions options = ReadOptions(programDir, false, true);
  Start(window, FixateDiscLine(options, programDir));
}

void ReadTableOfContents(JobWindow& window, const std::string& programDir) {
  JobState.ShowBurnLog = false;
  // Neither eject nor dummy is read, as the line needs only the device address.
  const DiscToolOptions options = ReadOptions(programDir, false, false);
  Start(window, TableOfContentsLine(options, programDir));
}
