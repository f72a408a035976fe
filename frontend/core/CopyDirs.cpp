/*
 * Runs one staging copy from a source and target shared by all copy objects, then reports through
 * CopyResult and the job state.
 */
#include "CopyDirs.h"

#include "JobState.h"
#include "doscalls/find.h"

std::string CopySource;
std::string CopyTarget;
APIRET CopyResult = dos::kNoError;

void CopyDirs::SetDirs(const std::string& source, const std::string& target) {
  CopyTarget = target;
  CopySource = source;
}

void CopyDirs::Execute() {
  SetFreeOnTerminate(true);
  CopyResult = DosCopy(CopySource, CopyTarget, dos::kDcpyExisting | dos::kDcpyFailEas);
  JobState.CopyFinished = true;
  // Cleared before Kill, so the job state keeps no pointer to a dead object.
  JobState.CopyWorker = nullptr;
  Terminate();
  Kill();
}
