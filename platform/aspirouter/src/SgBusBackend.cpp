/*
 * Answers router requests from the kernel's SCSI generic devices. Open scans for devices and hands
 * their open descriptors to the bus, which closes them, and so releases their locks, when it is
 * destroyed. serve picks the handler by command; device requests look up host, target and LUN, and
 * their outcome is written to the block in one place at the end of serveDevice.
 */
#include "SgBusBackend.h"

#include <algorithm>

#include "aspirouter/RequestBlock.h"
#include "doscalls/types.h"

namespace aspirouter {
namespace {

// The host's driver name, cut or padded with blanks to the identifier's
// 16 bytes; sysfs ends it with a line feed.
std::string AdapterIdentifier(std::string name) {
  // For an all-blank name npos + 1 wraps to 0 and everything is erased. "usb-storage" with its
  // line feed becomes 11 characters and 5 blanks.
  name.erase(name.find_last_not_of(" \t\r\n") + 1);
  name.resize(srb::kAdapterIdentifierLength, ' ');
  return name;
}

void WriteOutcome(std::uint8_t* block, const RequestOutcome& outcome) {
  block[srb::kStatus] = outcome.status;
  block[srb::kHostAdapterStatus] = outcome.hostAdapterStatus;
  block[srb::kTargetStatus] = outcome.targetStatus;
}

}  // namespace

std::unique_ptr<Bus> SgBusBackend::Open(SgKernel& kernel, std::uint32_t* result) {
  SgScan scan = ScanSgDevices(kernel);
  // Tested before the empty list, so that a bus held elsewhere is reported as a sharing violation
  // and not as a missing router.
  if (scan.busy) {
    *result = dos::kErrorSharingViolation;
    return nullptr;
  }
  if (scan.devices.empty()) {
    *result = dos::kErrorFileNotFound;
    return nullptr;
  }
  return std::make_unique<SgBusBackend>(kernel, std::move(scan.devices));
}

SgBusBackend::SgBusBackend(SgKernel& kernel, std::vector<SgDevice> devices)
    : kernel_(kernel), devices_(std::move(devices)) {}

SgBusBackend::~SgBusBackend() {
  for (const SgDevice& device : devices_) kernel_.close(device.descriptor);
}

Fault SgBusBackend::faultFor(const std::uint8_t* /*block*/) const { return Fault{}; }

void SgBusBackend::serve(std::uint8_t* block, TransferBuffer buffer) {
  switch (block[srb::kCommand]) {
    case kHostAdapterInquiry:
      return serveAdapterInquiry(block);
    case kGetDeviceType:
    case kExecute:
    case kResetDevice:
      return serveDevice(block, buffer);
    default:
      // Abort lands here too; the router handles it before it reaches a bus.
      block[srb::kStatus] = kStatusInvalidRequest;
  }
}

const SgDevice* SgBusBackend::findDevice(std::uint8_t host, std::uint8_t target,
                                         std::uint8_t lun) const {
  const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const SgDevice& device) {
    return device.host == host && device.target == target && device.lun == lun;
  });
  return found == devices_.end() ? nullptr : &*found;
}

std::optional<std::string> SgBusBackend::driverName(std::uint8_t host) const {
  return kernel_.readText("/sys/class/scsi_host/host" + std::to_string(host) + "/proc_name");
}

// A host counts as an adapter when the kernel names its driver or one of
// its devices is on the bus.
bool SgBusBackend::hasAdapter(std::uint8_t host) const {
  // The driver name is read from sysfs only when no served device belongs to the host.
  const bool served = std::any_of(devices_.begin(), devices_.end(),
                                  [&](const SgDevice& device) { return device.host == host; });
  return served || driverName(host).has_value();
}

void SgBusBackend::serveAdapterInquiry(std::uint8_t* block) const {
  const std::optional<std::string> name = driverName(block[srb::kHostAdapter]);
  // A served device is not enough here, unlike in hasAdapter: without a driver name there is no
  // identifier to give.
  if (!name) {
    block[srb::kStatus] = kStatusInvalidAdapter;
    return;
  }
  const std::string identifier = AdapterIdentifier(*name);
  std::copy(identifier.begin(), identifier.end(), block + srb::kAdapterIdentifier);
  block[srb::kStatus] = kStatusDone;
}

void SgBusBackend::serveDevice(std::uint8_t* block, TransferBuffer buffer) {
  const std::uint8_t command = block[srb::kCommand];
  const std::uint8_t host = block[srb::kHostAdapter];
  const SgDevice* device = findDevice(host, block[srb::kTarget], block[srb::kLun]);
  RequestOutcome outcome;
  if (!device) {
    // Tells an empty address on a known host (0x82) from an unknown host (0x81).
    outcome.status = hasAdapter(host) ? kStatusNoDevice : kStatusInvalidAdapter;
  } else if (command == kGetDeviceType) {
    block[srb::kDeviceType] = device->type;
    outcome.status = kStatusDone;
  } else if (command == kResetDevice) {
    const int reset = kernel_.resetDevice(device->descriptor);
    outcome.status = reset == 0 ? kStatusDone : StatusForFailedCall(reset);
  } else {
    outcome = execute(block, *device, buffer);
  }
  // Only execute blocks have the adapter and target status fields; for the other commands those
  // bytes must stay untouched.
  if (command == kExecute)
    WriteOutcome(block, outcome);
  else
    block[srb::kStatus] = outcome.status;
}

RequestOutcome SgBusBackend::execute(std::uint8_t* block, const SgDevice& device,
                                     TransferBuffer buffer) {
  const std::uint32_t length = LoadLittle32(block + srb::kDataLength);
  const std::uint8_t cdbLength = block[srb::kCdbLength];
  // A request without data needs no registered buffer. With the router's 65536-byte buffer, a
  // length of 65536 passes and 65537 is refused.
  const bool fits = length == 0 || (buffer.data && length <= buffer.size);
  // The CDB starts at byte 64 of the 192, so up to 128 bytes fit; a length of 129 would read past
  // the block.
  if (!fits || cdbLength == 0 || srb::kCdb + cdbLength > kRequestBlockSize)
    return {kStatusInvalidRequest, 0, 0};
  sg_io_hdr header = MakeSgIoHeader(block, buffer, sense_.data());
  const int result = kernel_.sgIo(device.descriptor, &header);
  // Both are needed: the result tells whether the call itself failed, the header holds the
  // statuses the kernel filled in.
  return JudgeSgIo(result, header);
}

}  // namespace aspirouter
