// The front-end's process-wide job state (module TolvaneMain): zero, false
// and empty at start, living for the whole run, touched on the window
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "doscalls/types.h"

class CopyDirs;

struct TJobState {
  // Id of the last session that started; 0 until the first start.
  ULONG JobSessionId = 0;
  // When the watched job ends, show the end-of-job window with "burn.log".
  bool ShowBurnLog = false;
  // The copy object of the copy started last; live only while it copies.
  CopyDirs* CopyWorker = nullptr;
  // Index of the data source copied last into the staging directory.
  std::int16_t CopyIndex = 0;
  // The image directory, ending with "/".
  std::string ImageBasePath;
  // Whether the copy started last has finished.
  bool CopyFinished = false;
  // Set by the staging when it created the staging directory "image" itself
  // in this job (none of that name existed before). Only then does the end
  // of the job delete it; DeleteImageDirectory clears the flag.
  bool StagingCreatedImageDirectory = false;
};

extern TJobState JobState;
