// Filling, sending and judging request blocks. Each request writes exactly
// the bytes its command uses; every other byte of a block keeps what earlier
// requests or the router left there.
#include "scsilib/AspiDriver.h"

#include <algorithm>

#include "CdbBytes.h"
#include "doscalls/devices.h"

using namespace aspirouter;

namespace {

constexpr std::uint8_t kSenseLength = 32;

}  // namespace

void AspiDriver::prepareExecute(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter,
                                std::uint8_t flags, std::uint32_t dataLength,
                                std::initializer_list<std::uint8_t> bytes) {
  srb[srb::kCommand] = kExecute;
  srb[srb::kHostAdapter] = adapter;
  srb[srb::kFlags] = flags;
  srb[srb::kTarget] = target;
  srb[srb::kLun] = lun;
  StoreLittle32(srb + srb::kDataLength, dataLength);
  srb[srb::kSenseLength] = kSenseLength;
  StoreLittle32(srb + srb::kDataPointer, 0);
  StoreLittle32(srb + srb::kLinkPointer, 0);
  srb[srb::kCdbLength] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), srb + srb::kCdb);
}

std::int32_t AspiDriver::sendWaited() {
  if (routerRequest(kFunctionExecute, srb, sizeof(srb), srb, sizeof(srb)) != 0)
    return kScsiCallFailed;
  return waitPost() ? kScsiSuccess : kScsiNotCompleted;
}

std::int32_t AspiDriver::sendExecute() {
  if (const std::int32_t sent = sendWaited(); sent != kScsiSuccess) return sent;
  if (srb[srb::kStatus] != kStatusDone) return kScsiRequestFailed;
  if (srb[srb::kHostAdapterStatus] != 0) return kScsiRequestFailed;
  if (srb[srb::kTargetStatus] != 0) return kScsiRequestFailed;
  return kScsiSuccess;
}

std::int32_t AspiDriver::execute(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter,
                                std::uint8_t flags, std::uint32_t dataLength,
                                std::initializer_list<std::uint8_t> bytes) {
  prepareExecute(target, lun, adapter, flags, dataLength, bytes);
  return sendExecute();
}

std::int32_t AspiDriver::sendUnwaited(std::uint8_t* block, const std::uint8_t* judged) {
  if (routerRequest(kFunctionExecute, block, kRequestBlockSize, block, kRequestBlockSize) != 0)
    return kScsiCallFailed;
  return judged[srb::kStatus] == kStatusDone ? kScsiSuccess : kScsiNotCompleted;
}

std::int32_t AspiDriver::inquiry(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, 36,
                 {0x12, cdb::LunBits(lun), 0x00, 0x00, 0x24, 0x00});
}

std::int32_t AspiDriver::hostAdapterInquiry(std::uint8_t adapter) {
  srb[srb::kCommand] = kHostAdapterInquiry;
  srb[srb::kHostAdapter] = adapter;
  srb[srb::kFlags] = 0x00;
  return sendUnwaited(srb, srb);
}

std::int32_t AspiDriver::getDeviceType(std::uint8_t target, std::uint8_t lun,
                                       std::uint8_t adapter) {
  srb[srb::kCommand] = kGetDeviceType;
  srb[srb::kHostAdapter] = adapter;
  srb[srb::kFlags] = 0x00;
  srb[srb::kTarget] = target;
  srb[srb::kLun] = lun;
  return sendUnwaited(srb, srb);
}
