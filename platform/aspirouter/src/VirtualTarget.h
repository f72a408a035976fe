// How a device of the virtual bus answers a command descriptor block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "aspirouter/VirtualBus.h"

namespace aspirouter {

struct TargetAnswer {
  std::uint8_t requestStatus = 0;  // byte 0x01 of the block
  std::uint8_t targetStatus = 0;   // byte 0x19 of the block
  std::vector<std::uint8_t> data;  // device to host, before the transfer length cuts it
};

// An answer given in the bus file comes first; else INQUIRY answers the
// device's standard data, TEST UNIT READY answers good, and every other
// command gets CHECK CONDITION.
TargetAnswer AnswerCdb(const VirtualDevice& device, const std::uint8_t* cdb, std::size_t length);

// The 36 bytes of standard INQUIRY data of a device.
std::vector<std::uint8_t> StandardInquiryData(const VirtualDevice& device);

}  // namespace aspirouter
