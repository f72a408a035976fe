// Opening the router: which bus serves it. The virtual bus when
// TOLVANE_SCSI_BUS names a bus file, else the machine's SCSI generic
// devices reached through kernel.
#pragma once

#include <memory>

#include "aspirouter/SgKernel.h"
#include "doscalls/devices.h"

namespace aspirouter {

// A new open router handle, or null with *result set as the bus's open
// sets it (kErrorFileNotFound as for a router that is not installed,
// kErrorSharingViolation when another handle holds the bus). kernel must
// outlive the handle.
std::unique_ptr<dos::Device> OpenRouter(SgKernel& kernel, APIRET* result);

}  // namespace aspirouter
