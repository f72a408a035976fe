// Module CopyDirs: the copy object of the staging. One object a source:
// created suspended, given its directories by SetDirs, its work called
// directly on the window thread; the work ends the object's life, so the
// object no longer exists when Execute returns. Window thread only.
#pragma once

#include <string>

#include "doscalls/types.h"
#include "spcc/Thread.h"

// What the next copy copies, and where to: one pair for all copy objects.
extern std::string CopySource;
extern std::string CopyTarget;
// The copy's result: 0 when everything was copied, else the reason as the
// control-program layer gives it.
extern APIRET CopyResult;

class CopyDirs : public spcc::TThread {
 public:
  CopyDirs() : spcc::TThread(true) {}
  // Stores target, then source, whole: a cut path would copy another tree.
  void SetDirs(const std::string& source, const std::string& target);
  // Copies CopySource into CopyTarget, sets CopyResult, marks the copy
  // finished in the job state, and frees the object.
  void Execute() override;
};
