// The staging of several source directories (module TolvaneMain): the data
// jobs' entry operations, and the staging timer's tick that copies one
// further source into the staging directory "image" under the image
// directory and, once all are copied, builds the image from it.
//
// One source is not copied: the image job (or the pipe job) reads it where
// it lies. A staging directory that exists before the first copy is not the
// job's own: the job stops, copies nothing and deletes nothing. A copy that
// fails stops the job: nothing is built or recorded, "burn.log" names the
// source and the reason, and the staging directory is removed. Either way
// the job watcher then ends the job and the end-of-job window shows why.
// Every copy runs on the window thread and blocks it until it is done.
#pragma once

#include <string>
#include <vector>

#include "FileUtils.h"
#include "doscalls/types.h"

class JobWindow;

// The image job on the data sources ("Create Image", "Burn CD" without the
// pipe): clears ShowBurnLog, then as PreparePipeBurn.
void PrepareImage(JobWindow& window, const std::string& programDir = GetProgramDir());
// The pipe job on the data sources: one source is piped straight into the
// recorder; several are staged and built into "image.raw" as PrepareImage
// does. Records the image directory in JobState.ImageBasePath and copies
// the first of several sources before it starts the staging timer.
void PreparePipeBurn(JobWindow& window, const std::string& programDir = GetProgramDir());
// The staging timer's tick: copies the next source, or, when all are
// copied, stops the timer and starts the image job on the staging
// directory.
void CopyNextSource(JobWindow& window, const std::string& programDir = GetProgramDir());

// Ends the job that runs before anything more is started: stops the
// staging timer and the recording step, removes the staging directory that
// this job created, writes lines into "burn.log" and has the job watcher
// end the job with the end-of-job window.
void StopJob(JobWindow& window, const std::vector<std::string>& lines, const std::string& programDir = GetProgramDir());

// The lines that say why a staged job stopped.
std::vector<std::string> StagingNotOwnLines(const std::string& stagingDirectory);
std::vector<std::string> CopyFailedLines(const std::string& source, const std::string& stagingDirectory,
                                         APIRET result);
