/*
 * Serves requests from a parsed bus file instead of real hardware, writing the results into the
 * request block. Open locks the file before parsing it and hands the descriptor to the backend,
 * whose lifetime is then the lifetime of the lock. serve checks command, adapter and device in
 * that order, and passes an execute request for a known device on to serveExecute, which gets the
 * answer from AnswerCdb. faultFor only looks up the fault set for a request; serve does not apply
 * it.
 */
#include "VirtualBusBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "VirtualTarget.h"
#include "aspirouter/RequestBlock.h"
#include "doscalls/types.h"

namespace aspirouter {
namespace {

// The commands whose target and LUN count. A host adapter inquiry names only an adapter.
bool AddressesDevice(std::uint8_t command) {
  return command == kGetDeviceType || command == kExecute || command == kResetDevice;
}

// The three status bytes of an execute request are written together, so none keeps a value left by
// the caller.
void WriteExecuteStatus(std::uint8_t* block, std::uint8_t status, std::uint8_t targetStatus) {
  block[srb::kStatus] = status;
  block[srb::kHostAdapterStatus] = 0;
  block[srb::kTargetStatus] = targetStatus;
}

}  // namespace

std::unique_ptr<Bus> VirtualBusBackend::Open(const std::string& path, std::uint32_t* result) {
  // This descriptor only carries the lock; LoadVirtualBus opens the path again to read it.
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    std::fprintf(stderr, "aspirou$: bus file %s cannot be opened: %s\n", path.c_str(),
                 std::strerror(errno));
    *result = dos::kErrorFileNotFound;
    return nullptr;
  }
  // The lock belongs to this open file description: a second open in this
  // process conflicts as one in another process does.
  if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
    ::close(file);
    *result = dos::kErrorSharingViolation;
    return nullptr;
  }
  try {
    // The bus is loaded before the constructor runs, so on a BusFileError no backend owns the
    // descriptor yet and the handler closes it.
    return std::make_unique<VirtualBusBackend>(LoadVirtualBus(path), file);
  } catch (const BusFileError& error) {
    std::fprintf(stderr, "aspirou$: %s\n", error.what());
    ::close(file);
    *result = dos::kErrorFileNotFound;
    return nullptr;
  }
}

VirtualBusBackend::VirtualBusBackend(VirtualBus bus, int lockedFile)
    : bus_(std::move(bus)), lockedFile_(lockedFile) {}

// Closing the descriptor releases the lock, which lets another handle open the bus file.
VirtualBusBackend::~VirtualBusBackend() { ::close(lockedFile_); }

// A device's own fault goes before its adapter's. The adapter's fault applies when the device has
// none or is not declared, and to commands that name no device.
Fault VirtualBusBackend::faultFor(const std::uint8_t* block) const {
  if (AddressesDevice(block[srb::kCommand])) {
    const VirtualDevice* device =
        bus_.findDevice(block[srb::kHostAdapter], block[srb::kTarget], block[srb::kLun]);
    if (device && device->fault.kind != FaultKind::None) return device->fault;
  }
  const VirtualAdapter* adapter = bus_.findAdapter(block[srb::kHostAdapter]);
  return adapter ? adapter->fault : Fault{};
}

void VirtualBusBackend::serve(std::uint8_t* block, TransferBuffer buffer) {
  const std::uint8_t command = block[srb::kCommand];
  const VirtualAdapter* adapter = bus_.findAdapter(block[srb::kHostAdapter]);
  const VirtualDevice* device =
      bus_.findDevice(block[srb::kHostAdapter], block[srb::kTarget], block[srb::kLun]);
  std::uint8_t status = kStatusDone;
  // The first failing check decides the status: an unknown command on a missing adapter is an
  // invalid request, not an invalid adapter. A device reset passes all the checks and ends as done
  // with nothing else changed.
  if (command != kHostAdapterInquiry && !AddressesDevice(command)) {
    status = kStatusInvalidRequest;
  } else if (!adapter) {
    status = kStatusInvalidAdapter;
  } else if (command == kHostAdapterInquiry) {
    std::copy_n(adapter->identifier.begin(), srb::kAdapterIdentifierLength,
                block + srb::kAdapterIdentifier);
  } else if (!device) {
    status = kStatusNoDevice;
  } else if (command == kGetDeviceType) {
    block[srb::kDeviceType] = device->type;
  } else if (command == kExecute) {
    return serveExecute(block, *device, buffer);
  }
  // Only an execute request has the host adapter and target status bytes written; for other
  // commands just the request status is set.
  if (command == kExecute) {
    WriteExecuteStatus(block, status, 0);
  } else {
    block[srb::kStatus] = status;
  }
}

void VirtualBusBackend::serveExecute(std::uint8_t* block, const VirtualDevice& device,
                                     TransferBuffer buffer) const {
  const std::uint32_t length = LoadLittle32(block + srb::kDataLength);
  const std::uint8_t cdbLength = block[srb::kCdbLength];
  // A zero length needs no buffer. Otherwise the buffer must exist and hold the whole length, as
  // the copy below relies on it.
  const bool fits = length == 0 || (buffer.data && length <= buffer.size);
  // An empty descriptor block is refused because AnswerCdb reads its first byte, and one that runs
  // past the end of the request block because its bytes would lie outside.
  if (!fits || cdbLength == 0 || srb::kCdb + cdbLength > kRequestBlockSize) {
    WriteExecuteStatus(block, kStatusInvalidRequest, 0);
    return;
  }
  const TargetAnswer answer = AnswerCdb(device, block + srb::kCdb, cdbLength);
  const std::uint8_t direction = block[srb::kFlags] & (kFlagDataIn | kFlagDataOut);
  // Data is copied only for a pure device-to-host request, up to the shorter of answer and length.
  // With 36 bytes of answer and a length of 96, the last 60 bytes of the buffer stay as they were.
  if (direction == kFlagDataIn)
    std::copy_n(answer.data.begin(), std::min<std::size_t>(answer.data.size(), length),
                buffer.data);
  WriteExecuteStatus(block, answer.requestStatus, answer.targetStatus);
}

}  // namespace aspirouter
