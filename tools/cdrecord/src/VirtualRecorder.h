// Runs a job on a recorder of the virtual bus, whose disc lives in files
// (DiscStore.h). Like a real drive, a job that needs the disc closes an open
// tray first. The steps run in this order: reset, load, table of contents,
// blanking, writing, fixation, eject. Every track is opened, and checked to
// hold data, before the first is written. The disc changes only when every
// step has succeeded, and "Fixating done." follows only then; with -dummy
// only the tray moves. One job at a time: a second one on the same disc is
// refused as busy.
#pragma once

#include <string>

#include "Console.h"
#include "Job.h"
#include "TrackSource.h"

namespace cdrecord {

// Returns the exit code: 0 when the job is done. Throws RecorderError when
// the job is refused, fails or is interrupted; the disc is then as it was.
int RunVirtualJob(const Job& job, const std::string& discDirectory, Console& console,
                  const TrackOpener& openTrack = OpenTrack);

}  // namespace cdrecord
