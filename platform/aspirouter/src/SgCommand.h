// How an execute request of the router becomes one SG_IO command, and how
// the kernel's answer becomes the request's three status bytes.
//
// Mapping of the answer:
//   - the ioctl itself failed: the request status says why (no device for
//     ENODEV/ENXIO, invalid request when the kernel refused the command,
//     completed with error otherwise); host adapter and target status 0;
//   - the command ran: host adapter status is the kernel's host code
//     (host_status, DID_*) when it reports one, else 0x40 plus the driver's
//     error code (driver_status without its "sense available" bit), else 0;
//     target status is the SCSI status byte (status); the request status is
//     1 (done) when both are 0, else 4 (completed with error), as on the
//     virtual bus.
#pragma once

#include <scsi/sg.h>

#include <cstdint>

#include "Bus.h"

namespace aspirouter {

struct RequestOutcome {
  std::uint8_t status = 0;
  std::uint8_t hostAdapterStatus = 0;
  std::uint8_t targetStatus = 0;
};

inline constexpr unsigned kSgSenseLength = 32;

// A header for the request in block, moving data through buffer and sense
// data into sense (kSgSenseLength bytes). No time limit of its own: the
// longest timeout the kernel takes. The caller has checked that the
// transfer fits the buffer.
sg_io_hdr MakeSgIoHeader(std::uint8_t* block, TransferBuffer buffer, std::uint8_t* sense);

// ioctlResult: 0 or the negated errno of the SG_IO call.
RequestOutcome JudgeSgIo(int ioctlResult, const sg_io_hdr& header);

// The request status of a kernel call that failed with the negated errno.
std::uint8_t StatusForFailedCall(int ioctlResult);

}  // namespace aspirouter
