// One open handle of the router device "aspirou$": the I/O control
// requests of category 0x92 on the bus behind it.
#pragma once

#include <memory>

#include "Bus.h"
#include "RequestRecorder.h"
#include "doscalls/devices.h"

namespace aspirouter {

class RouterDevice : public dos::Device {
 public:
  explicit RouterDevice(std::unique_ptr<Bus> bus);

  APIRET close() override;
  APIRET ioctl(ULONG category, ULONG function, void* parameters, ULONG parametersMax,
               ULONG* parametersLength, void* data, ULONG dataMax, ULONG* dataLength) override;

 private:
  APIRET execute(const std::uint8_t* request, std::uint8_t* block);
  void abort(std::uint8_t* block);
  void complete(std::uint8_t* block, const Fault& fault);

  std::unique_ptr<Bus> bus_;
  RequestRecorder recorder_;
  HEV postSemaphore_ = 0;
  TransferBuffer buffer_;
  // The block of a request that has not completed; abort can end it.
  std::uint8_t* pending_ = nullptr;
};

}  // namespace aspirouter
