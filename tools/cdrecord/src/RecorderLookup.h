// Finds the recorder that a dev= address names. "stdio:<file>" is libburn's
// pseudo-drive on that file; "adapter,target,lun" is looked up on the virtual
// bus when the router serves one (TOLVANE_SCSI_BUS names its file), else on
// the SCSI-generic bus, where it names the optical drive (/dev/sr<n>) that
// libburn writes to.
#pragma once

#include <aspirouter/SgKernel.h>

#include <string>

namespace cdrecord {

struct RecorderLocation {
  enum class Kind { Virtual, Burn };
  Kind kind = Kind::Virtual;
  std::string where;  // the disc directory, or the libburn drive address
};

// busFile: the value of TOLVANE_SCSI_BUS, or nullptr when it is unset.
// Throws RecorderError when the address is malformed or names no recorder.
RecorderLocation FindRecorder(const std::string& address, const char* busFile,
                              aspirouter::SgKernel& kernel = aspirouter::SystemSgKernel());

}  // namespace cdrecord
