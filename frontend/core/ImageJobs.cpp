/*
 * Composes the command lines for two jobs, one writing image.raw and one piping the image into
 * cdrecord, and starts them through cmd.exe. The composing functions only join text; CreateImage
 * and PipeBurn read settings and window, announce the job and pass the finished line to a session
 * start. Both set JobState.ShowBurnLog first, so the flag changes even when an empty source list
 * ends the call.
 */
#include "ImageJobs.h"

#include <optional>

#include "FileUtils.h"
#include "JobSessions.h"
#include "JobState.h"
#include "JobText.h"
#include "JobWindow.h"
#include "RecorderJobs.h"
#include "RecorderSettings.h"
#include "doscalls/attributes.h"
#include "doscalls/files.h"
#include "doscalls/find.h"
#include "spcc/IniFile.h"
#include "spcc/Strings.h"

namespace {

std::string FormatOption(std::int32_t format) {
  switch (format) {
    case 1: return " -a";
    case 2: return " -L";
    case 3: return " -j";
    default: return "";
  }
}

ImageOptions ReadImageOptions(const spcc::TAsciiIniFile& ini) {
  ImageOptions options;
  options.format = RecorderSettings::ReadNumber(ini, RecorderSettings::Format, 1);
  options.translationTables = RecorderSettings::ReadBoolean(ini, RecorderSettings::TransTbl, true);
  return options;
}

void Announce(JobWindow& window) {
  window.SetStatusText("Create Image");
  window.StartWatcher();
}

}  // namespace

std::string ImageBuilderOptions(const ImageOptions& options, const std::string& volumeLabel) {
  // Each option brings its own leading blank, and an empty label drops -V altogether. Format 2
  // with tables and the label My Disc gives: -L -T -V "My Disc" -a.
  std::string text = FormatOption(options.format);
  if (options.translationTables) text += " -T";
  if (!volumeLabel.empty()) text += " -V " + QuotedWord(volumeLabel);
  return text + " -a";
}

std::string ImageLine(const std::string& imageDirectory, const std::string& builderOptions, const std::string& source) {
  return "-o " + LineWord(imageDirectory + "image.raw") + " -R " + builderOptions + " " + LineWord(source);
}

std::string ImageJobParameters(const std::string& programDir, const std::string& imageLine) {
  return "/c " + LineWord(programDir + "mkisofs.exe") + " " + imageLine + " >" + LineWord(programDir + "burn.log");
}

std::string PipeLine(const std::string& programDir, const std::string& builderOptions, const std::string& source,
                     const std::string& recorderTrackArguments) {
  // No -o is given, so mkisofs writes the image to standard output; the closing "-" makes cdrecord
  // take its track from the pipe.
  return LineWord(programDir + "mkisofs.exe") + " " + builderOptions + " " + LineWord(source) + " | cdrecord.exe " +
         recorderTrackArguments + " -";
}

std::string PipeJobParameters(const std::string& programDir, const std::string& pipeLine) {
  return "/c " + WithBurnLog(pipeLine, programDir);
}

void CreateImage(JobWindow& window, const std::string& source, const std::string& programDir) {
  JobState.ShowBurnLog = false;
  std::string imageDirectory;
  ImageOptions options;
  {
    const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
    imageDirectory = ImageBasePathFor(RecorderSettings::ReadText(ini, RecorderSettings::Path, programDir));
    // Tested before Announce, so an empty list leaves the status line and the watcher alone.
    if (window.SourceCount() == 0) return;
    Announce(window);
    options = ReadImageOptions(ini);
  }
  const std::string imageLine = ImageLine(imageDirectory, ImageBuilderOptions(options, window.VolumeLabel()), source);
  window.SetCaption(spcc::ShortString(imageLine));
  // An old image must not be recorded when this build fails, read-only or not.
  const std::string image = imageDirectory + "image.raw";
  // The attribute has to go first, because DosDelete leaves a read-only file in place. Neither
  // result is checked, so a build without an old image simply goes on.
  DosSetFileAttributes(image, dos::kFileNormal);
  DosDelete(image);
  StartMkisofsSession("cmd.exe", ImageJobParameters(programDir, imageLine));
}

void PipeBurn(JobWindow& window, const std::string& source, const std::string& programDir) {
  JobState.ShowBurnLog = true;
  ImageOptions options;
  {
    const spcc::TAsciiIniFile ini(RecorderSettings::SettingsFileIn(programDir));
    if (window.SourceCount() == 0) return;
    Announce(window);
    options = ReadImageOptions(ini);
  }
  const std::string line =
      PipeLine(programDir, ImageBuilderOptions(options, window.VolumeLabel()), source, CdrecordImageArgs("", programDir));
  window.SetCaption(spcc::ShortString(line));
  // The session gets the whole line; only the title went through ShortString.
  StartCdrecordSession("cmd.exe", PipeJobParameters(programDir, line));
}
