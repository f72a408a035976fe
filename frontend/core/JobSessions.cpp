// Job sessions (JobSessions.h).
#include "JobSessions.h"

#include "FileUtils.h"
#include "JobState.h"
#include "RecorderSettings.h"
#include "doscalls/sessions.h"
#include "spcc/IniFile.h"

namespace {

constexpr USHORT kRelatedChild = 1;
constexpr USHORT kInheritEnvironment = 1;
constexpr USHORT kInvisibleAndMinimized = 5;
constexpr ULONG kObjectBufferLength = 100;

void StartSession(const char* title, const std::string& program, const std::string& parameters) {
  // The start record holds C texts: a NUL byte would cut the line short and
  // run the job without its tail (its track, its log). Such a job does not start.
  if (program.find('\0') != std::string::npos || parameters.find('\0') != std::string::npos) return;
  char objectBuffer[kObjectBufferLength] = {};  // the failed object's name; never read
  STARTDATA start;
  start.Length = 60;
  start.Related = kRelatedChild;
  start.FgBg = dos::kSessionBackground;
  start.PgmTitle = title;
  start.PgmName = program.c_str();
  start.PgmInputs = parameters.c_str();
  start.InheritOpt = kInheritEnvironment;
  start.PgmControl = kInvisibleAndMinimized;
  start.ObjectBuffer = objectBuffer;
  start.ObjectBuffLen = kObjectBufferLength;
  ULONG sessionId = 0;
  PID processId = 0;
  const APIRET result = DosStartSession(&start, &sessionId, &processId);
  if (result == dos::kNoError || result == dos::kErrorSmgStartInBackground) JobState.JobSessionId = sessionId;
}

}  // namespace

void StartMkisofsSession(const std::string& program, const std::string& parameters) {
  StartSession("mkisofs.exe", program, parameters);
}

void StartCdrecordSession(const std::string& program, const std::string& parameters) {
  StartSession("cdrecord.exe", program, parameters);
}

bool SessionRunning() {
  STATUSDATA status;
  status.Length = 6;
  return DosSetSession(JobState.JobSessionId, &status) == dos::kNoError;
}

std::string ImageBasePathFor(const std::string& configuredPath) {
  if (!configuredPath.empty() && configuredPath.back() == dos::kPathSeparator) return configuredPath;
  return configuredPath + dos::kPathSeparator;
}

std::string ReadImageBasePath(const std::string& programDir) {
  const spcc::TAsciiIniFile settings(RecorderSettings::SettingsFileIn(programDir));
  return ImageBasePathFor(RecorderSettings::ReadText(settings, RecorderSettings::Path, programDir));
}

void DeleteImageDirectory() {
  if (!JobState.StagingCreatedImageDirectory) return;
  JobState.StagingCreatedImageDirectory = false;
  // The copies keep the sources' modes: read-only files are the staging's own too.
  DeleteOwnTree(JobState.ImageBasePath + "image");
}
