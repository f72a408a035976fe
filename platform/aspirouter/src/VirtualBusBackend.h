// The bus described by a bus file. Opening it takes an exclusive lock on the
// file, so that one router handle at a time serves it, across processes.
#pragma once

#include <memory>
#include <string>

#include "Bus.h"
#include "aspirouter/VirtualBus.h"

namespace aspirouter {

class VirtualBusBackend : public Bus {
 public:
  // Opens the bus file at path. Returns null and sets *result to
  // kErrorSharingViolation when another handle holds it, or to
  // kErrorFileNotFound when it cannot be read or parsed (the problem is
  // written to standard error).
  static std::unique_ptr<Bus> Open(const std::string& path, std::uint32_t* result);

  VirtualBusBackend(VirtualBus bus, int lockedFile);
  ~VirtualBusBackend() override;
  VirtualBusBackend(const VirtualBusBackend&) = delete;
  VirtualBusBackend& operator=(const VirtualBusBackend&) = delete;

  Fault faultFor(const std::uint8_t* block) const override;
  void serve(std::uint8_t* block, TransferBuffer buffer) override;

 private:
  void serveExecute(std::uint8_t* block, const VirtualDevice& device, TransferBuffer buffer) const;

  VirtualBus bus_;
  int lockedFile_;
};

}  // namespace aspirouter
