/*
 * Builds the SG_IO header for an execute request from the bytes of its block, then folds the
 * kernel's answer into three status bytes. The header points into the caller's block, buffer and
 * sense area instead of copying them, so all three must outlive the SG_IO call. JudgeSgIo looks at
 * the header only when the ioctl returned 0.
 */
#include "SgCommand.h"

#include <cerrno>
#include <climits>

#include "aspirouter/RequestBlock.h"

namespace aspirouter {
namespace {

// driver_status: the low bits are the driver's error, 0x08 only says that
// sense data came back.
constexpr unsigned kDriverErrorMask = 0x07;
constexpr std::uint8_t kDriverErrorBase = 0x40;

// A zero length wins over the flags, and both direction bits set together count as no transfer,
// just like neither.
int Direction(std::uint8_t flags, std::uint32_t length) {
  if (length == 0) return SG_DXFER_NONE;
  switch (flags & (kFlagDataIn | kFlagDataOut)) {
    case kFlagDataIn: return SG_DXFER_FROM_DEV;
    case kFlagDataOut: return SG_DXFER_TO_DEV;
    default: return SG_DXFER_NONE;
  }
}

}  // namespace

sg_io_hdr MakeSgIoHeader(std::uint8_t* block, TransferBuffer buffer, std::uint8_t* sense) {
  sg_io_hdr header{};
  header.interface_id = 'S';
  const std::uint32_t length = LoadLittle32(block + srb::kDataLength);
  header.dxfer_direction = Direction(block[srb::kFlags], length);
  if (header.dxfer_direction != SG_DXFER_NONE) {
    header.dxfer_len = length;
    header.dxferp = buffer.data;
  }
  header.cmd_len = block[srb::kCdbLength];
  header.cmdp = block + srb::kCdb;
  header.mx_sb_len = kSgSenseLength;
  header.sbp = sense;
  header.timeout = UINT_MAX;
  return header;
}

std::uint8_t StatusForFailedCall(int ioctlResult) {
  switch (-ioctlResult) {
    case ENODEV:
    case ENXIO:
      return kStatusNoDevice;
    case EINVAL:
    case EPERM:
    case EACCES:
      return kStatusInvalidRequest;
    default:
      return kStatusDoneWithError;
  }
}

RequestOutcome JudgeSgIo(int ioctlResult, const sg_io_hdr& header) {
  if (ioctlResult != 0) return {StatusForFailedCall(ioctlResult), 0, 0};
  RequestOutcome outcome;
  // A host code hides the driver's error. With host_status 0, a driver_status of 0x0E gives 0x40 |
  // 0x06 = 0x46, while 0x08 alone gives 0.
  if (header.host_status != 0)
    outcome.hostAdapterStatus = static_cast<std::uint8_t>(header.host_status);
  else if ((header.driver_status & kDriverErrorMask) != 0)
    outcome.hostAdapterStatus = kDriverErrorBase | (header.driver_status & kDriverErrorMask);
  outcome.targetStatus = header.status;
  const bool good = outcome.hostAdapterStatus == 0 && outcome.targetStatus == 0;
  outcome.status = good ? kStatusDone : kStatusDoneWithError;
  return outcome;
}

}  // namespace aspirouter
