// Job sessions of the front-end (module TolvaneMain): starting a job's
// command interpreter as a hidden background session, probing whether it
// still runs, and removing the staging directory when the job has ended.
// Window thread only; they read and write JobState.
#pragma once

#include <string>

// Start program with parameters (every caller: "cmd.exe" and "/c " + the
// job's line) as a hidden background session titled "mkisofs.exe" or
// "cdrecord.exe", and record its id in JobState.JobSessionId when the start
// succeeds; a failed start changes nothing and is not reported. Nothing is
// cut, however long; a program or parameter text that holds a NUL byte is
// not started at all. A program with a directory is started from there; a
// bare name is found in the program directory.
void StartMkisofsSession(const std::string& program, const std::string& parameters);
void StartCdrecordSession(const std::string& program, const std::string& parameters);

// True while the session last started still runs; false before any start.
bool SessionRunning();

// The image directory for the settings value Path: the value with "/"
// appended unless it ends with one (an empty value gives "/").
std::string ImageBasePathFor(const std::string& configuredPath);

// The image directory configured in programDir's "Tolvane.ini" ([MKISOFS]
// Path, by default programDir), as ImageBasePathFor gives it.
std::string ReadImageBasePath(const std::string& programDir);

// Deletes the staging directory "image" under the image directory that the
// staging recorded in JobState.ImageBasePath, with everything in it, but
// only when JobState says that this program's staging created it in the job
// that ended; clears that flag. The settings are not read again: a Path
// changed during the job does not move the deletion. Links are removed as
// links, never followed. Nothing is reported.
void DeleteImageDirectory();
