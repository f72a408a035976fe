/*
 * Decodes ISO 9660 directories from blocks that a callback supplies, keeping no state between
 * calls. A caller gets an extent from rootDirectory or directoryAt and hands it to readDirectory,
 * which cuts each block into records. Each record then yields its name, extent and time, and its
 * system use area, which may lead on into other blocks. One missing block or malformed record
 * makes the entire directory fail, so a partial list is never returned.
 */
#include "DirectoryRecords.h"

#include <ctime>

namespace mkisofs {
namespace {

constexpr std::uint32_t kVolumeDescriptorBlock = 16;
constexpr std::size_t kRootRecordOffset = 156;
constexpr int kMaxContinuations = 32;  // guards against a looping CE chain

std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) |
         static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}

Extent recordExtent(const std::uint8_t* record) {
  // ISO 9660 records both numbers twice, little-endian first; only that half is read.
  return {le32(record + 2), le32(record + 10)};
}

// The 7-byte time at record + 18: years since 1900, month, day, hour,
// minute, second, and the offset from UTC in quarter hours.
std::optional<std::int64_t> recordedTime(const std::uint8_t* record) {
  constexpr std::uint8_t kLastYear = 255;
  const std::uint8_t* t = record + 18;
  if (t[0] == 0 || t[0] == kLastYear) return std::nullopt;
  std::tm fields{};
  // tm_year counts from 1900 as well, so the byte goes in unchanged, while tm_mon counts from 0.
  fields.tm_year = t[0];
  fields.tm_mon = t[1] - 1;
  fields.tm_mday = t[2];
  fields.tm_hour = t[3];
  fields.tm_min = t[4];
  fields.tm_sec = t[5];
  const auto quarters = static_cast<std::int8_t>(t[6]);
  // Local time minus its offset gives UTC: 14:00 with 8 quarters is 12:00. The offset is signed,
  // so a byte of 0xFC is -4 and adds an hour.
  return static_cast<std::int64_t>(timegm(&fields)) - std::int64_t{quarters} * 15 * 60;
}

struct SystemUseArea {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Reads the SUSP entries that matter here; follows continuation areas.
bool parseSystemUse(const BlockReader& read, SystemUseArea area,
                    DirectoryEntry& entry) {
  for (int hop = 0; hop < kMaxContinuations && area.data != nullptr; ++hop) {
    SystemUseArea next;
    std::size_t pos = 0;
    while (pos + 4 <= area.size) {
      const std::uint8_t* e = area.data + pos;
      const std::size_t len = e[2];
      // A length below 4 cannot cover the entry's own header, and 0 would keep pos in place
      // forever. The break ends this area only; a continuation already noted is still followed.
      if (len < 4 || pos + len > area.size) break;
      const std::string sig(reinterpret_cast<const char*>(e), 2);
      if (sig == "NM" && len >= 5) {
        // Appended, not assigned, because a long name may be split over several NM entries, even
        // across areas.
        entry.rockRidgeName.append(reinterpret_cast<const char*>(e + 5),
                                   len - 5);
      } else if (sig == "CE" && len >= 28) {
        const std::uint8_t* block = read(le32(e + 4));
        const std::uint32_t offset = le32(e + 12);
        const std::uint32_t size = le32(e + 20);
        if (block == nullptr || offset + size > kBlockSize) return false;
        // Only noted here: the rest of the current area is read first, which keeps the pieces of a
        // name in order.
        next = {block + offset, size};
      } else if (sig == "CL" && len >= 12) {
        entry.childLink = le32(e + 4);
      } else if (sig == "RE") {
        entry.relocated = true;
      } else if (sig == "ST") {
        // Leaves the inner loop only, so a CE entry seen before the ST still counts.
        break;
      }
      pos += len;
    }
    area = next;
  }
  return true;
}

std::optional<DirectoryEntry> parseRecord(const BlockReader& read,
                                          const std::uint8_t* record,
                                          std::size_t length) {
  const std::size_t nameLength = record[32];
  // The fixed part takes 33 bytes. The caller has ensured at least 34, so the name length at
  // offset 32 can be read before this check.
  if (length < 33 + nameLength) return std::nullopt;
  DirectoryEntry entry;
  entry.isoName.assign(reinterpret_cast<const char*>(record + 33), nameLength);
  entry.isDirectory = (record[25] & 0x02) != 0;
  entry.extent = recordExtent(record);
  entry.recorded = recordedTime(record);
  // A name of even length is followed by a pad byte, so this area starts at an even offset: 42 for
  // 8 characters, 40 for 7.
  const std::size_t suStart = 33 + nameLength + (nameLength % 2 == 0 ? 1 : 0);
  if (suStart < length &&
      !parseSystemUse(read, {record + suStart, length - suStart}, entry)) {
    return std::nullopt;
  }
  return entry;
}

bool isSelfOrParent(const std::uint8_t* record) {
  // The names "." and ".." are recorded as a single byte, 0 and 1.
  return record[32] == 1 && (record[33] == 0 || record[33] == 1);
}

}  // namespace

std::optional<Extent> rootDirectory(const BlockReader& read) {
  const std::uint8_t* pvd = read(kVolumeDescriptorBlock);
  if (pvd == nullptr || pvd[0] != 1 ||
      std::string(reinterpret_cast<const char*>(pvd + 1), 5) != "CD001") {
    return std::nullopt;
  }
  return recordExtent(pvd + kRootRecordOffset);
}

std::optional<Extent> directoryAt(const BlockReader& read,
                                  std::uint32_t block) {
  const std::uint8_t* data = read(block);
  if (data == nullptr || data[0] < 34 || !isSelfOrParent(data)) {
    return std::nullopt;
  }
  // The "." record describes its own directory, so this supplies the size that a bare block
  // number, such as childLink, lacks.
  return recordExtent(data);
}

std::optional<std::vector<DirectoryEntry>> readDirectory(
    const BlockReader& read, Extent directory) {
  std::vector<DirectoryEntry> entries;
  // Rounds up, so 2049 bytes take 2 blocks.
  const std::uint32_t blocks = (directory.size + kBlockSize - 1) / kBlockSize;
  for (std::uint32_t b = 0; b < blocks; ++b) {
    const std::uint8_t* data = read(directory.block + b);
    if (data == nullptr) return std::nullopt;
    std::size_t pos = 0;
    // Records never cross a block; a zero length byte ends the block.
    while (pos < kBlockSize && data[pos] != 0) {
      const std::size_t length = data[pos];
      if (length < 34 || pos + length > kBlockSize) return std::nullopt;
      const std::uint8_t* record = data + pos;
      // Must come before the continue below, or the loop would stay on the "." record forever.
      pos += length;
      if (isSelfOrParent(record)) continue;
      std::optional<DirectoryEntry> entry = parseRecord(read, record, length);
      if (!entry) return std::nullopt;
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

}  // namespace mkisofs
