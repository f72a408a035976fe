/*
 * Decides a virtual device's answer from the opcode, trying the bus file's answers before the
 * built-in commands. The caller must pass at least one byte, since the opcode is read before the
 * length is checked.
 */
#include "VirtualTarget.h"

#include <algorithm>

#include "aspirouter/RequestBlock.h"

namespace aspirouter {
namespace {

constexpr std::uint8_t kTestUnitReady = 0x00;
constexpr std::uint8_t kInquiry = 0x12;

TargetAnswer Good(std::vector<std::uint8_t> data = {}) {
  return TargetAnswer{kStatusDone, 0, std::move(data)};
}

}  // namespace

std::vector<std::uint8_t> StandardInquiryData(const VirtualDevice& device) {
  std::vector<std::uint8_t> data(36, 0);
  data[0] = device.type;
  data[2] = 0x02;    // SCSI-2
  data[3] = 0x02;    // response data format
  data[4] = 36 - 5;  // additional length
  const std::string text = device.vendor + device.product + device.revision;
  // Bytes 8 to 35 take the 28 characters of vendor, product and revision.
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 28), data.begin() + 8);
  return data;
}

TargetAnswer AnswerCdb(const VirtualDevice& device, const std::uint8_t* cdb, std::size_t length) {
  for (const VirtualAnswer& answer : device.answers)
    if (answer.opcode == cdb[0]) return Good(answer.data);
  if (length >= 6 && cdb[0] == kTestUnitReady) return Good();
  if (length >= 6 && cdb[0] == kInquiry) {
    std::vector<std::uint8_t> data = StandardInquiryData(device);
    // Byte 4 of the INQUIRY command is the allocation length: 5 cuts the data to 5 bytes, and 0
    // leaves none but still succeeds. Bus file answers are not cut here.
    data.resize(std::min<std::size_t>(data.size(), cdb[4]));
    return Good(std::move(data));
  }
  return TargetAnswer{kStatusDoneWithError, kTargetCheckCondition, {}};
}

}  // namespace aspirouter
