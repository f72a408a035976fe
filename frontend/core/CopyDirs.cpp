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
  CopyResult = DosCopy(CopySource.c_str(), CopyTarget.c_str(), dos::kDcpyExisting | dos::kDcpyFailEas);
  JobState.CopyFinished = true;
  JobState.CopyWorker = nullptr;
  Terminate();
  Kill();
}
