// Runs a job on a recorder of the virtual bus, whose disc lives in files
// (DiscStore.h). Like a real drive, a job that needs the disc closes an open
// tray first. The steps run in this order: reset, load, table of contents,
// blanking, writing, fixation, eject. The disc changes only when every step
// has succeeded; with -dummy only the tray moves.
#pragma once

#include <string>

#include "Console.h"
#include "Job.h"

namespace cdrecord {

// Returns the exit code: 0 when the job is done. Throws RecorderError when
// the job is refused or fails; the disc is then as it was.
int RunVirtualJob(const Job& job, const std::string& discDirectory, Console& console);

}  // namespace cdrecord
