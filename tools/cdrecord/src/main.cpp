// cdrecord.exe: writes, blanks, fixates and reads discs on the recorder that
// dev= names. Everything it says goes to standard output; it exits 0 when
// the job is done and 1 when it was refused, failed or was interrupted.
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <aspirouter/VirtualBus.h>

#include "BurnRecorder.h"
#include "Console.h"
#include "Interrupt.h"
#include "Job.h"
#include "RecorderError.h"
#include "RecorderLookup.h"
#include "VirtualRecorder.h"

namespace {

int RunRecorder(const std::vector<std::string>& words, cdrecord::Console& console) {
  cdrecord::Job job = cdrecord::ParseJob(words);
  cdrecord::RecorderLocation recorder = cdrecord::FindRecorder(job.address, std::getenv(aspirouter::kBusFileVariable));
  if (job.verbose) console.line("Recorder: dev=" + job.address + " (" + recorder.where + ").");
  if (recorder.kind == cdrecord::RecorderLocation::Kind::Burn)
    return cdrecord::RunBurnJob(job, recorder.where, console);
  return cdrecord::RunVirtualJob(job, recorder.where, console);
}

}  // namespace

int main(int argc, char** argv) {
  cdrecord::CatchInterrupts();
  cdrecord::Console console;
  try {
    return RunRecorder(std::vector<std::string>(argv + 1, argv + argc), console);
  } catch (const cdrecord::RecorderError& error) {
    console.error(error.what());
  } catch (const std::exception& error) {
    console.error(std::string("The job failed: ") + error.what());
  }
  return 1;
}
