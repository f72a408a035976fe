// Bytes of command descriptor blocks: numbers go most significant byte first.
#pragma once

#include <cstdint>

#include "aspirouter/RequestBlock.h"

namespace cdb {

// Bits 8*index to 8*index+7 of value.
constexpr std::uint8_t ByteOf(std::uint32_t value, int index) {
  return static_cast<std::uint8_t>(value >> (8 * index));
}

// The LUN in bits 5 to 7 of a CDB byte, cut to 8 bits.
constexpr std::uint8_t LunBits(std::uint8_t lun) { return static_cast<std::uint8_t>(lun << 5); }

// Flags of an execute request that posts, by direction.
inline constexpr std::uint8_t kIn = aspirouter::kFlagPost | aspirouter::kFlagDataIn;
inline constexpr std::uint8_t kOut = aspirouter::kFlagPost | aspirouter::kFlagDataOut;
inline constexpr std::uint8_t kNoData =
    aspirouter::kFlagPost | aspirouter::kFlagDataIn | aspirouter::kFlagDataOut;

inline constexpr std::uint32_t kBlockBytes = 512;
inline constexpr std::uint32_t kSectorBytes = 2352;

}  // namespace cdb
