/*
 * Brings a job's data sources together in one directory and hands it to the image job. A single
 * source skips the copying; several are copied one per timer tick, with JobState keeping the base
 * path, the index and the finished flag between ticks. The first copy runs before the timer
 * starts, and the tick after the last copy builds the image. StopJob is the common way out when
 * staging is refused or a copy fails.
 */
#include "Staging.h"

#include "CopyDirs.h"
#include "ImageJobs.h"
#include "JobLogs.h"
#include "JobSessions.h"
#include "JobState.h"
#include "JobWindow.h"
#include "doscalls/errors.h"
#include "spcc/Strings.h"

namespace {

enum class DataJob { Image, Pipe };

// The base path is a plain prefix, so PrepareDataJob must set it before anything here asks for the
// directory.
std::string StagingDirectory() { return JobState.ImageBasePath + "image"; }

std::string SourceAt(const JobWindow& window, int index) { return spcc::GetNamePart(window.Source(index)); }

// Copies source index into the staging directory; false (the job stopped)
// when the copy failed.
bool CopySourceAt(JobWindow& window, int index, const std::string& programDir, bool announce) {
  auto* worker = new CopyDirs();
  JobState.CopyWorker = worker;
  // Ticks of CopyNextSource do nothing while this is false.
  JobState.CopyFinished = false;
  const std::string source = SourceAt(window, index);
  worker->SetDirs(source, StagingDirectory());
  if (announce) window.SetStatusText(spcc::ShortString("Create Directory - " + source));
  worker->Execute();  // the worker is gone from here on
  if (CopyResult == dos::kNoError) return true;
  StopJob(window, CopyFailedLines(source, StagingDirectory(), CopyResult), programDir);
  return false;
}

void PrepareDataJob(JobWindow& window, const std::string& programDir, DataJob job) {
  JobState.ImageBasePath = ReadImageBasePath(programDir);
  JobState.CopyIndex = 0;
  // Without sources nothing starts, though the base path and index are already set.
  if (window.SourceCount() == 0) return;
  if (window.SourceCount() == 1) {
    if (job == DataJob::Image) {
      CreateImage(window, SourceAt(window, 0), programDir);
    } else {
      // Piping happens only for a single source; with several, the job kind no longer matters.
      PipeBurn(window, SourceAt(window, 0), programDir);
    }
    return;
  }
  // A directory of that name that was there before holds someone's files.
  if (FileExists(StagingDirectory())) {
    StopJob(window, StagingNotOwnLines(StagingDirectory()), programDir);
    return;
  }
  // Set after the check above, so a directory found there is never claimed, and before the first
  // copy, so one left by a failed copy counts as this job's own.
  JobState.StagingCreatedImageDirectory = true;
  if (CopySourceAt(window, 0, programDir, false)) window.StartStagingTimer();
}

}  // namespace

void PrepareImage(JobWindow& window, const std::string& programDir) {
  JobState.ShowBurnLog = false;
  PrepareDataJob(window, programDir, DataJob::Image);
}

void PreparePipeBurn(JobWindow& window, const std::string& programDir) {
  PrepareDataJob(window, programDir, DataJob::Pipe);
}

void CopyNextSource(JobWindow& window, const std::string& programDir) {
  if (!JobState.CopyFinished) return;
  // CopyIndex is the source copied last. With three sources, ticks copy while 2 is greater than
  // the index; the tick that finds it at 2 builds the image.
  if (window.SourceCount() - 1 > JobState.CopyIndex) {
    ++JobState.CopyIndex;
    // The result can be ignored: on failure StopJob has already stopped the timer.
    CopySourceAt(window, JobState.CopyIndex, programDir, true);
    return;
  }
  window.StopStagingTimer();
  CreateImage(window, StagingDirectory(), programDir);
}

void StopJob(JobWindow& window, const std::vector<std::string>& lines, const std::string& programDir) {
  // The timer stops first so that no further tick copies or builds. The log and ShowBurnLog are
  // set before the watcher starts, because it leads to the window that shows them.
  window.StopStagingTimer();
  window.StopRecordingStep();
  DeleteImageDirectory();
  WriteBurnLog(programDir + "burn.log", lines);
  JobState.ShowBurnLog = true;
  window.StartWatcher();
}

std::vector<std::string> StagingNotOwnLines(const std::string& stagingDirectory) {
  return {"The staging directory " + stagingDirectory + " exists already and is not this job's own.",
          "Nothing was copied, built or recorded, and nothing was deleted.",
          "Move that directory away or choose another image directory in the settings, then start the job again."};
}

// The text reports the directory as removed before that has happened, so pass these lines only to
// StopJob, which does it.
std::vector<std::string> CopyFailedLines(const std::string& source, const std::string& stagingDirectory,
                                         APIRET result) {
  return {"Copying " + source + " into the staging directory " + stagingDirectory + " failed: " +
              dos::ResultReason(result) + ".",
          "Nothing was built or recorded; the staging directory was removed.",
          "Check the source directory and the free space of the image directory, then start the job again."};
}
