// The router's request protocol: I/O control category 0x92 and the
// 192-byte request block that the router executes. Multi-byte fields of the
// block are little-endian; the command descriptor block inside it is laid
// out by the SCSI standard.
#pragma once

#include <cstddef>
#include <cstdint>

namespace aspirouter {

inline constexpr std::uint32_t kRouterCategory = 0x92;
inline constexpr std::uint32_t kFunctionExecute = 2;
inline constexpr std::uint32_t kFunctionRegisterSemaphore = 3;
inline constexpr std::uint32_t kFunctionRegisterBuffer = 4;

inline constexpr std::size_t kRequestBlockSize = 192;
// The router moves execute data through the registered buffer, which must
// hold this many bytes; longer transfers are refused.
inline constexpr std::size_t kTransferBufferSize = 65536;

enum Command : std::uint8_t {
  kHostAdapterInquiry = 0,
  kGetDeviceType = 1,
  kExecute = 2,
  kAbort = 3,
  kResetDevice = 4,
};

// Flag bits of byte 0x03. Both direction bits mean no data transfer.
inline constexpr std::uint8_t kFlagPost = 0x01;
inline constexpr std::uint8_t kFlagDataIn = 0x08;
inline constexpr std::uint8_t kFlagDataOut = 0x10;

// Request status values of byte 0x01.
inline constexpr std::uint8_t kStatusPending = 0x00;
inline constexpr std::uint8_t kStatusDone = 0x01;
inline constexpr std::uint8_t kStatusAborted = 0x02;
inline constexpr std::uint8_t kStatusDoneWithError = 0x04;
inline constexpr std::uint8_t kStatusInvalidRequest = 0x80;
inline constexpr std::uint8_t kStatusInvalidAdapter = 0x81;
inline constexpr std::uint8_t kStatusNoDevice = 0x82;

// Target status of a command that the device refused.
inline constexpr std::uint8_t kTargetCheckCondition = 0x02;

// Field offsets. Commands share the header; the rest depends on the command.
namespace srb {
inline constexpr std::size_t kCommand = 0x00;
inline constexpr std::size_t kStatus = 0x01;
inline constexpr std::size_t kHostAdapter = 0x02;
inline constexpr std::size_t kFlags = 0x03;
// command 0
inline constexpr std::size_t kAdapterIdentifier = 0x1A;
inline constexpr std::size_t kAdapterIdentifierLength = 16;
// commands 1, 2, 4
inline constexpr std::size_t kTarget = 0x08;
inline constexpr std::size_t kLun = 0x09;
// command 1
inline constexpr std::size_t kDeviceType = 0x0A;
// command 2
inline constexpr std::size_t kDataLength = 0x0A;
inline constexpr std::size_t kSenseLength = 0x0E;
inline constexpr std::size_t kDataPointer = 0x0F;
inline constexpr std::size_t kLinkPointer = 0x13;
inline constexpr std::size_t kCdbLength = 0x17;
inline constexpr std::size_t kHostAdapterStatus = 0x18;
inline constexpr std::size_t kTargetStatus = 0x19;
inline constexpr std::size_t kCdb = 0x40;
// command 3: the 16:16 address of the block to abort
inline constexpr std::size_t kAbortAddress = 0x08;
}  // namespace srb

inline void StoreLittle32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t LoadLittle32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

}  // namespace aspirouter
