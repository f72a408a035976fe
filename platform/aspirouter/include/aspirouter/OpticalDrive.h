// The optical drive at an address of the SCSI-generic bus, for writing
// through the block device rather than the router.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "aspirouter/SgKernel.h"

namespace aspirouter {

// The CD or DVD drive device ("/dev/sr<n>") of host, channel 0, target and
// lun, as sysfs lists it; nothing when no such drive is there.
std::optional<std::string> FindOpticalDrive(SgKernel& kernel, std::uint8_t host,
                                            std::uint8_t target, std::uint8_t lun);

}  // namespace aspirouter
