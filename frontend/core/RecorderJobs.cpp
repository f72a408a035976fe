/*
 * Turns the recorder settings and the tracks or image to write into one cdrecord command line and
 * starts it. A job reads its settings into a RecorderOptions, composes the arguments from small
 * shared pieces, shows them as the window's caption and passes the finished line to StartRecorder.
 * The settings file object lives in an inner block, so it is destroyed before the session starts.
 * CdrecordImageArgs ends at the text and starts nothing.
 */
#include "RecorderJobs.h"

#include "FileUtils.h"
#include "JobSessions.h"
#include "JobState.h"
#include "JobText.h"
#include "JobWindow.h"
#include "RecorderSettings.h"
#include "spcc/IniFile.h"
#include "spcc/Strings.h"

namespace {

// Starts with its own blank, as the other pieces do, so callers append it without a separator.
// With the default options the word is dev=0,0,0.
std::string AddressPiece(const RecorderOptions& options) {
  return " " + LineWord("dev=" + options.adapter + "," + options.id + "," + options.lun);
}

std::string DataModePiece(const RecorderOptions& options) { return " " + LineWord("-" + options.data); }

std::string SpeedPiece(const RecorderOptions& options) { return " " + LineWord("-speed=" + options.speed); }

void ReadAddress(const spcc::TAsciiIniFile& ini, RecorderOptions& options) {
  options.adapter = RecorderSettings::ReadText(ini, RecorderSettings::Adapter, "0");
  options.id = RecorderSettings::ReadText(ini, RecorderSettings::Id, "0");
  options.lun = RecorderSettings::ReadText(ini, RecorderSettings::Lun, "0");
}

// The reads of the data-image job and of the track arguments, in their order.
RecorderOptions ReadDataTrackOptions(const spcc::TAsciiIniFile& ini, bool readFixed) {
  RecorderOptions options;
  options.eject = RecorderSettings::ReadBoolean(ini, RecorderSettings::Eject, true);
  // With readFixed false the member keeps its initial true; DataImageArguments, the user of that
  // case, does not look at it.
  if (readFixed) options.fixed = RecorderSettings::ReadBoolean(ini, RecorderSettings::Fixed, true);
  options.dummy = RecorderSettings::ReadBoolean(ini, RecorderSettings::Dummy, false);
  options.speed = RecorderSettings::ReadText(ini, RecorderSettings::Speed, "2");
  ReadAddress(ini, options);
  options.data = RecorderSettings::ReadText(ini, RecorderSettings::Data, "data");
  return options;
}

// The shell is needed for more than the start: it carries out the "> burn.log" redirection in the
// line, and /c makes it end after the command.
void StartRecorder(const std::string& commandLine) { StartCdrecordSession("cmd.exe", "/c " + commandLine); }

}  // namespace

// Puts the options before the file. The defaults give dev=0,0,0 -eject -data -speed=2 -v and then
// the image, apart from doubled blanks and whatever LineWord adds. The directory is joined to
// image.raw as it stands, so it must end with its separator.
std::string DataImageArguments(const RecorderOptions& options, const std::string& imageDirectory) {
  return AddressPiece(options) + (options.eject ? " -eject " : " -noject ") + (options.dummy ? " -dummy " : "") +
         DataModePiece(options) + " " + SpeedPiece(options) + " -v " + LineWord(imageDirectory + "image.raw");
}

// Differs from DataImageArguments in three ways: a false eject adds no word, a false fixed adds
// -nofix, and the text already ends with the redirection to burn.log. A caller must therefore not
// pass the result through WithBurnLog.
std::string TrackArguments(const RecorderOptions& options, const std::string& track, const std::string& programDir) {
  return AddressPiece(options) + (options.eject ? " -eject " : "") + (options.dummy ? " -dummy " : "") +
         (options.fixed ? "" : " -nofix ") + DataModePiece(options) + " -v " + SpeedPiece(options) + " " +
         LineWord(track) + " > " + LineWord(programDir + "burn.log");
}

// Keeps the tracks in the order given, after all options. An empty list leaves the options alone,
// with no file behind them.
std::string AudioArguments(const RecorderOptions& options, const std::vector<std::string>& tracks) {
  std::string arguments = "-audio" + AddressPiece(options) + (options.swab ? " -swab" : "") +
                          (options.eject ? " -eject" : " -noject") + (options.dummy ? " -dummy" : "") +
                          SpeedPiece(options);
  for (const std::string& track : tracks) arguments += " " + LineWord(track);
  return arguments;
}

std::string RecorderCommandLine(const std::string& programDir, const std::string& arguments) {
  return LineWord(programDir + "cdrecord.exe") + " " + arguments;
}

std::string WithBurnLog(const std::string& line, const std::string& programDir) {
  return line + " > " + LineWord(programDir + "burn.log");
}

void BurnDataImage(JobWindow& window, const std::string& programDir) {
  JobState.ShowBurnLog = true;
  RecorderOptions options;
  std::string imageDirectory;
  {
    const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
    options = ReadDataTrackOptions(ini, false);
    // Without a stored path the program directory is the base for the image.
    imageDirectory = ImageBasePathFor(RecorderSettings::ReadText(ini, RecorderSettings::Path, programDir));
  }
  const std::string arguments = DataImageArguments(options, imageDirectory);
  // The caption shows the arguments only; the program's path and the log redirection are added for
  // the started line.
  window.SetCaption(spcc::ShortString(arguments));
  StartRecorder(WithBurnLog(RecorderCommandLine(programDir, arguments), programDir));
}

std::string CdrecordImageArgs(const std::string& track, const std::string& programDir) {
  RecorderOptions options;
  {
    // The file is opened again on each call, so settings saved between two calls take effect in
    // the second.
    const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
    options = ReadDataTrackOptions(ini, true);
  }
  return TrackArguments(options, track, programDir);
}

void BurnImageFile(JobWindow& window, const std::string& fileName, const std::string& programDir) {
  JobState.ShowBurnLog = true;
  const std::string arguments = CdrecordImageArgs(fileName, programDir);
  window.SetCaption(spcc::ShortString(arguments));
  // No WithBurnLog here, unlike the other two jobs, because TrackArguments has already added the
  // redirection.
  StartRecorder(RecorderCommandLine(programDir, arguments));
}

void BurnAudio(JobWindow& window, const std::string& programDir) {
  JobState.ShowBurnLog = true;
  RecorderOptions options;
  {
    const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
    // The fixed and data keys are not read, as AudioArguments uses neither.
    options.eject = RecorderSettings::ReadBoolean(ini, RecorderSettings::Eject, true);
    options.dummy = RecorderSettings::ReadBoolean(ini, RecorderSettings::Dummy, false);
    options.swab = RecorderSettings::ReadBoolean(ini, RecorderSettings::Swab, false);
    options.speed = RecorderSettings::ReadText(ini, RecorderSettings::Speed, "2");
    ReadAddress(ini, options);
  }
  std::vector<std::string> tracks;
  // Track entries pass through GetNamePart first, while BurnImageFile uses its file name
  // unchanged.
  for (int index = 0; index < window.TrackCount(); ++index) tracks.push_back(spcc::GetNamePart(window.Track(index)));
  const std::string arguments = AudioArguments(options, tracks);
  window.SetCaption(spcc::ShortString(arguments));
  StartRecorder(WithBurnLog(RecorderCommandLine(programDir, arguments), programDir));
}
