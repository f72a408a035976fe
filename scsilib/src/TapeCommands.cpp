// Requests for sequential-access (tape) devices, all on host adapter 0
// except writeBlocks.
#include "CdbBytes.h"
#include "scsilib/AspiDriver.h"

using cdb::ByteOf;

namespace {

constexpr std::uint8_t kFixedBlocks = 0x01;
constexpr std::uint32_t kPositionBytes = 20;

}  // namespace

std::int32_t AspiDriver::rewind(std::uint8_t target, std::uint8_t lun) {
  return execute(target, lun, 0, cdb::kNoData, 0, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
}

std::int32_t AspiDriver::readBlocks(std::uint8_t target, std::uint8_t lun, std::uint32_t count) {
  return execute(target, lun, 0, cdb::kIn, count * cdb::kBlockBytes,
                 {0x08, kFixedBlocks, ByteOf(count, 2), ByteOf(count, 1), ByteOf(count, 0), 0x00});
}

std::int32_t AspiDriver::locate(std::uint8_t target, std::uint8_t lun, std::uint32_t block) {
  return execute(target, lun, 0, cdb::kNoData, 0,
                 {0x2B, 0x00, 0x00, ByteOf(block, 3), ByteOf(block, 2), ByteOf(block, 1),
                  ByteOf(block, 0), 0x00, 0x00, 0x00});
}

std::int32_t AspiDriver::unload(std::uint8_t target, std::uint8_t lun) {
  return execute(target, lun, 0, cdb::kNoData, 0, {0x1B, 0x00, 0x00, 0x00, 0x00, 0x00});
}

std::int32_t AspiDriver::readPosition(std::uint8_t target, std::uint8_t lun, std::uint32_t* block,
                                      std::uint32_t* partition,
                                      std::uint32_t* beginningOfPartition,
                                      std::uint32_t* endOfPartition) {
  const std::int32_t status =
      execute(target, lun, 0, cdb::kIn, kPositionBytes,
              {0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  if (status != kScsiSuccess) return status;
  *block = std::uint32_t{buffer[4]} << 24 | std::uint32_t{buffer[5]} << 16 |
           std::uint32_t{buffer[6]} << 8 | buffer[7];
  *partition = buffer[1];
  *beginningOfPartition = (buffer[0] & 0x80) ? 1 : 0;
  *endOfPartition = (buffer[0] & 0x40) ? 1 : 0;
  return status;
}

std::int32_t AspiDriver::space(std::uint8_t target, std::uint8_t lun, std::uint8_t code,
                               std::uint32_t count) {
  return execute(target, lun, 0, cdb::kNoData, 0,
                 {0x11, static_cast<std::uint8_t>(code & 0x07), ByteOf(count, 2), ByteOf(count, 1),
                  ByteOf(count, 0), 0x00});
}

std::int32_t AspiDriver::writeBlocks(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter,
                                     std::uint32_t count) {
  return execute(target, lun, adapter, cdb::kOut, count * cdb::kBlockBytes,
                 {0x0A, kFixedBlocks, ByteOf(count, 2), ByteOf(count, 1), ByteOf(count, 0), 0x00});
}

std::int32_t AspiDriver::writeFilemarks(std::uint8_t target, std::uint8_t lun,
                                        std::int32_t setmarks, std::uint32_t count) {
  const std::uint8_t writeSetmarks = setmarks != 0 ? 0x02 : 0x00;
  return execute(target, lun, 0, cdb::kNoData, 0,
                 {0x10, writeSetmarks, ByteOf(count, 2), ByteOf(count, 1), ByteOf(count, 0), 0x00});
}
