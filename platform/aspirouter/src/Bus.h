// The one interface between the router and the bus behind it. The router
// handles the I/O control packets, the registered semaphore and buffer, and
// abort; a bus answers the requests addressed to its adapters and devices.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aspirouter/VirtualBus.h"

namespace aspirouter {

// The registered transfer buffer; data is null until one is registered.
struct TransferBuffer {
  std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

class Bus {
 public:
  virtual ~Bus() = default;
  // The fault that the request in block is to meet (FaultKind::None on a
  // bus that cannot be told to fail).
  virtual Fault faultFor(const std::uint8_t* block) const = 0;
  // Answers a request of command 0, 1, 2 or 4 in block: writes the status
  // byte and, by command, the adapter identifier, the device type or the
  // host adapter and target statuses, and moves execute data through
  // buffer. Writes no other byte of the block.
  virtual void serve(std::uint8_t* block, TransferBuffer buffer) = 0;
};

}  // namespace aspirouter
