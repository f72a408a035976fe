// Runs a job on a drive through libburn: a real recorder, or libburn's
// "stdio:<file>" pseudo-drive, which takes data tracks only. What libburn
// does not offer (resetting, blank=session and blank=unclose, mode 2 and XA
// tracks) is refused before the drive is touched. A drive serves one job at
// a time: libburn opens a real one exclusively, and a pseudo-drive's file is
// locked. Every track is known to hold data, and standard input to be whole,
// before writing starts; a track that fails later cancels the write, so the
// disc is not fixated. A pseudo-drive's file is cut to the new image.
#pragma once

#include <string>

#include "Console.h"
#include "Job.h"
#include "TrackSource.h"

namespace cdrecord {

// driveAddress is handed to libburn as it is. Returns the exit code; throws
// RecorderError when the job is refused or fails.
int RunBurnJob(const Job& job, const std::string& driveAddress, Console& console,
               const TrackOpener& openTrack = OpenTrack);

}  // namespace cdrecord
