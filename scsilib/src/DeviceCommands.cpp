// Unit readiness, mode pages, vendor commands, capacity, and the two
// request-block commands reset device and abort.
#include "CdbBytes.h"
#include "doscalls/memory.h"
#include "scsilib/AspiDriver.h"

using namespace aspirouter;

namespace {

constexpr std::uint32_t kCapacityBytes = 8;

}  // namespace

std::int32_t AspiDriver::testUnitReady(std::uint8_t target, std::uint8_t lun,
                                       std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kNoData, 0,
                 {0x00, cdb::LunBits(lun), 0x00, 0x00, 0x00, 0x00});
}

std::int32_t AspiDriver::vendorReadCA(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                                      std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, length,
                 {0xCA, 0x08, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, length, 0x00});
}

std::int32_t AspiDriver::modeSense(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                                   std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, length, {0x1A, 0x00, 0x00, 0x00, length, 0x00});
}

std::int32_t AspiDriver::vendorWriteC5(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                                       std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kOut, length,
                 {0xC5, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, length, 0x00});
}

std::int32_t AspiDriver::modeSelect(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                                    std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kOut, length, {0x15, 0x00, 0x00, 0x00, length, 0x00});
}

std::int32_t AspiDriver::readCapacity(std::uint8_t target, std::uint8_t lun,
                                      std::uint8_t adapter) {
  // READ CAPACITY answers with data: received at the start of the buffer.
  return execute(target, lun, adapter, cdb::kIn, kCapacityBytes,
                 {0x25, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}

std::int32_t AspiDriver::resetDevice(std::uint8_t target, std::uint8_t lun) {
  srb[srb::kCommand] = kResetDevice;
  srb[srb::kHostAdapter] = 0;
  srb[srb::kFlags] = kFlagPost;
  srb[srb::kTarget] = target;
  srb[srb::kLun] = lun;
  if (const std::int32_t sent = sendWaited(); sent != kScsiSuccess) return sent;
  return srb[srb::kStatus] == kStatusDone ? kScsiSuccess : kScsiRequestFailed;
}

std::int32_t AspiDriver::abortRequest() {
  abortSrb[srb::kCommand] = kAbort;
  abortSrb[srb::kHostAdapter] = 0;
  abortSrb[srb::kFlags] = 0x00;
  StoreLittle32(abortSrb + srb::kAbortAddress, dos::DosFlatTo1616(srb));
  return sendUnwaited(abortSrb, srb);
}
