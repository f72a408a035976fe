// Requests that read CD sectors and the table of contents.
#include <utility>

#include "CdAddress.h"
#include "CdbBytes.h"
#include "scsilib/AspiDriver.h"

using cdb::ByteOf;

std::int32_t AspiDriver::readToc(std::uint8_t target, std::uint8_t lun, std::uint16_t length,
                                 std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, length,
                 {0x43, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, ByteOf(length, 1), ByteOf(length, 0),
                  0x00});
}

std::int32_t AspiDriver::readCddaD8(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                                    std::uint8_t count, std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, count * cdb::kSectorBytes,
                 {0xD8, 0x00, 0x00, ByteOf(lba, 2), ByteOf(lba, 1), ByteOf(lba, 0), 0x00, 0x00,
                  0x00, count, 0x00, 0x00});
}

std::int32_t AspiDriver::readCddaMsfD9(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                                       std::uint8_t count, std::uint8_t adapter) {
  const cdb::Msf start = cdb::MsfOfBlock(lba);
  // The end lies count frames after the start, so that the range holds the
  // count sectors the data length asks for.
  const cdb::Msf end = cdb::MsfOfBlock(lba + count);
  return execute(target, lun, adapter, cdb::kIn, count * cdb::kSectorBytes,
                 {0xD9, 0x00, 0x00, start.minute, start.second, start.frame, 0x00, end.minute,
                  end.second, end.frame, 0x00, 0x00});
}

std::int32_t AspiDriver::readCddaD4(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                                    std::uint8_t count, std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, count * cdb::kSectorBytes,
                 {0xD4, 0x00, 0x00, ByteOf(lba, 2), ByteOf(lba, 1), ByteOf(lba, 0), 0x00, 0x00,
                  count, 0x00});
}

std::int32_t AspiDriver::readAudio10(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                                     std::uint8_t count, std::uint8_t adapter) {
  const std::uint32_t length = count * cdb::kSectorBytes;
  const std::int32_t status =
      execute(target, lun, adapter, cdb::kIn, length,
              {0x28, 0x00, 0x00, ByteOf(lba, 2), ByteOf(lba, 1), ByteOf(lba, 0), 0x00, 0x00,
               count, 0x00});
  if (status != kScsiSuccess) return status;
  for (std::uint32_t i = 0; i + 1 < length; i += 2) std::swap(buffer[i], buffer[i + 1]);
  return status;
}

std::int32_t AspiDriver::readAudio6(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                                    std::uint8_t count, std::uint8_t adapter) {
  return execute(target, lun, adapter, cdb::kIn, count * cdb::kSectorBytes,
                 {0x08, ByteOf(lba, 2), ByteOf(lba, 1), ByteOf(lba, 0), count, 0x00});
}
