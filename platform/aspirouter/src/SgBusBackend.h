// The bus of the machine's SCSI generic devices (/dev/sg*): host adapter,
// target and LUN are the host number, SCSI id and LUN that the kernel
// reports for each device on channel 0. Requests go to the kernel; how its
// answers become status bytes is in SgCommand.h.
//
// One router handle at a time: opening the bus takes an exclusive lock
// (flock) on every device it serves, released when the bus is closed, so a
// second open in this or another process finds them held.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Bus.h"
#include "SgCommand.h"
#include "SgDeviceScan.h"
#include "aspirouter/SgKernel.h"

namespace aspirouter {

class SgBusBackend : public Bus {
 public:
  // Opens the devices through kernel, which must outlive the bus. Returns
  // null and sets *result to kErrorSharingViolation when another handle
  // holds them, or to kErrorFileNotFound when there is none that can be
  // opened (as when no router is installed).
  static std::unique_ptr<Bus> Open(SgKernel& kernel, std::uint32_t* result);

  SgBusBackend(SgKernel& kernel, std::vector<SgDevice> devices);
  ~SgBusBackend() override;
  SgBusBackend(const SgBusBackend&) = delete;
  SgBusBackend& operator=(const SgBusBackend&) = delete;

  // The kernel's bus cannot be told to fail.
  Fault faultFor(const std::uint8_t* block) const override;
  // Blocks until the kernel has answered.
  void serve(std::uint8_t* block, TransferBuffer buffer) override;

 private:
  const SgDevice* findDevice(std::uint8_t host, std::uint8_t target, std::uint8_t lun) const;
  std::optional<std::string> driverName(std::uint8_t host) const;
  bool hasAdapter(std::uint8_t host) const;
  void serveAdapterInquiry(std::uint8_t* block) const;
  void serveDevice(std::uint8_t* block, TransferBuffer buffer);
  RequestOutcome execute(std::uint8_t* block, const SgDevice& device, TransferBuffer buffer);

  SgKernel& kernel_;
  std::vector<SgDevice> devices_;
  // Sense data of the last execute request; the router keeps it, the
  // block does not carry it.
  std::array<std::uint8_t, kSgSenseLength> sense_{};
};

}  // namespace aspirouter
