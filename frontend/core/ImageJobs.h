// The image builder jobs on one source directory: building "image.raw" in
// the image directory, and piping the image straight into the recorder.
// Each reads its settings afresh, puts "Create Image" into the status line,
// starts the job watcher, sets the main window's title and starts the line
// through "cmd.exe" as a hidden session. Window thread only.
#pragma once

#include <cstdint>
#include <string>

#include "FileUtils.h"

class JobWindow;

// The image builder settings, with each reader's default.
struct ImageOptions {
  std::int32_t format = 1;
  bool translationTables = true;
};

// Pure composition: the image builder options (format, translation tables,
// label, the closing " -a"), the image job's line and parameter text, and
// the pipe job's line and parameter text. programDir and imageDirectory end
// with "/".
std::string ImageBuilderOptions(const ImageOptions& options, const std::string& volumeLabel);
std::string ImageLine(const std::string& imageDirectory, const std::string& builderOptions, const std::string& source);
std::string ImageJobParameters(const std::string& programDir, const std::string& imageLine);
std::string PipeLine(const std::string& programDir, const std::string& builderOptions, const std::string& source,
                     const std::string& recorderTrackArguments);
std::string PipeJobParameters(const std::string& programDir, const std::string& pipeLine);

// The jobs. Both return at once, starting nothing, when the source list is
// empty.
// The program directory may be given (tests give their own).
void CreateImage(JobWindow& window, const std::string& source, const std::string& programDir = GetProgramDir());
void PipeBurn(JobWindow& window, const std::string& source, const std::string& programDir = GetProgramDir());
