// Runs a job on a drive through libburn: a real recorder, or libburn's
// "stdio:<file>" pseudo-drive, which takes data tracks only. What libburn
// does not offer (resetting, blank=session and blank=unclose, mode 2 and XA
// tracks) is refused before the drive is touched.
#pragma once

#include <string>

#include "Console.h"
#include "Job.h"

namespace cdrecord {

// driveAddress is handed to libburn as it is. Returns the exit code; throws
// RecorderError when the job is refused or fails.
int RunBurnJob(const Job& job, const std::string& driveAddress, Console& console);

}  // namespace cdrecord
