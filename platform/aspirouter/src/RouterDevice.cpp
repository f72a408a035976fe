/*
 * Carries out the I/O control calls on one router handle. The caller registers a semaphore and a
 * transfer buffer through ioctl; execute then records each request, copies it into the data packet
 * and lets abort or complete write the outcome there. The buffer and the pending block are kept
 * between calls as pointers into the caller's memory, which must stay valid for as long as the
 * handle may use them.
 */
#include "RouterDevice.h"

#include <cstring>

#include "aspirouter/RequestBlock.h"
#include "doscalls/memory.h"
#include "doscalls/semaphores.h"

namespace aspirouter {
namespace {

// What the I/O control call returns when a bus file tells it to fail.
constexpr APIRET kIoctlFaultResult = dos::kErrorWriteFault;

void WriteAnswerWord(void* data, ULONG* dataLength) {
  std::memset(data, 0, 2);
  if (dataLength) *dataLength = 2;
}

// Runs after the normal answer, so the fault's value replaces the status just written. The adapter
// and target statuses exist in execute blocks only, hence the command test.
void ApplyStatusFault(std::uint8_t* block, const Fault& fault) {
  const bool execute = block[srb::kCommand] == kExecute;
  if (fault.kind == FaultKind::RequestStatus) block[srb::kStatus] = fault.value;
  if (execute && fault.kind == FaultKind::HostAdapterStatus)
    block[srb::kHostAdapterStatus] = fault.value;
  if (execute && fault.kind == FaultKind::TargetStatus) block[srb::kTargetStatus] = fault.value;
}

}  // namespace

RouterDevice::RouterDevice(std::unique_ptr<Bus> bus) : bus_(std::move(bus)) {}

APIRET RouterDevice::close() {
  // Dropping the bus also makes a later ioctl fail with kErrorInvalidFunction.
  bus_.reset();
  return dos::kNoError;
}

APIRET RouterDevice::ioctl(ULONG category, ULONG function, void* parameters, ULONG parametersMax,
                           ULONG* /*parametersLength*/, void* data, ULONG dataMax,
                           ULONG* dataLength) {
  if (category != kRouterCategory || !bus_) return dos::kErrorInvalidFunction;
  switch (function) {
    case kFunctionExecute:
      if (!parameters || parametersMax < kRequestBlockSize || !data || dataMax < kRequestBlockSize)
        return dos::kErrorInvalidParameter;
      if (dataLength) *dataLength = kRequestBlockSize;
      return execute(static_cast<const std::uint8_t*>(parameters), static_cast<std::uint8_t*>(data));
    case kFunctionRegisterSemaphore:
      if (!parameters || parametersMax < sizeof(HEV) || !data || dataMax < 2)
        return dos::kErrorInvalidParameter;
      std::memcpy(&postSemaphore_, parameters, sizeof(HEV));
      WriteAnswerWord(data, dataLength);
      return dos::kNoError;
    case kFunctionRegisterBuffer:
      // The packet is the buffer itself; its size is the router's transfer size.
      if (!parameters || !data || dataMax < 2) return dos::kErrorInvalidParameter;
      buffer_ = TransferBuffer{static_cast<std::uint8_t*>(parameters), kTransferBufferSize};
      WriteAnswerWord(data, dataLength);
      return dos::kNoError;
    default:
      return dos::kErrorInvalidFunction;
  }
}

APIRET RouterDevice::execute(const std::uint8_t* request, std::uint8_t* block) {
  recorder_.record(request);
  // The caller may pass one block as both packets; then it is answered in place.
  if (request != block) std::memcpy(block, request, kRequestBlockSize);
  // A block handed over again no longer holds the request that was pending.
  if (block == pending_) pending_ = nullptr;
  const Fault fault = bus_->faultFor(block);
  // Leaves before the bus is asked: the block stays as copied and no semaphore is posted.
  if (fault.kind == FaultKind::IoctlFails) return kIoctlFaultResult;
  if (block[srb::kCommand] == kAbort) {
    abort(block);
    ApplyStatusFault(block, fault);
    return dos::kNoError;
  }
  complete(block, fault);
  return dos::kNoError;
}

void RouterDevice::complete(std::uint8_t* block, const Fault& fault) {
  const bool post = (block[srb::kFlags] & kFlagPost) != 0;
  // Without the post flag nobody waits on the semaphore, so this fault has no effect and the
  // request is served.
  if (post && fault.kind == FaultKind::WaitFails) {
    // The completion never comes: the request stays pending until aborted,
    // and the waiting caller is woken with a failed wait.
    block[srb::kStatus] = kStatusPending;
    pending_ = block;
    dos::DosInterruptEventSem(postSemaphore_);
    return;
  }
  bus_->serve(block, buffer_);
  ApplyStatusFault(block, fault);
  // Posted last, so that the woken caller finds the final statuses in the block.
  if (post) DosPostEventSem(postSemaphore_);
}

void RouterDevice::abort(std::uint8_t* block) {
  void* target = dos::Dos1616ToFlat(LoadLittle32(block + srb::kAbortAddress));
  // The null test matters: with nothing pending, pending_ is null too and would match a null
  // target.
  if (!target || target != pending_) {
    block[srb::kStatus] = kStatusInvalidRequest;
    return;
  }
  // Two blocks change: the pending one becomes aborted (0x02), the abort request itself done
  // (0x01).
  pending_[srb::kStatus] = kStatusAborted;
  pending_ = nullptr;
  block[srb::kStatus] = kStatusDone;
}

}  // namespace aspirouter
