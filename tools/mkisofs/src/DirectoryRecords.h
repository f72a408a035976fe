// Reads ISO 9660 directories, with their Rock Ridge names, out of image
// blocks. Pure over a block reader; knows nothing of libisofs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mkisofs {

constexpr std::uint32_t kBlockSize = 2048;

// Gives the 2048 bytes of a block of the image, or nullptr when the block
// cannot be had. The pointer stays valid while the reader lives.
using BlockReader = std::function<const std::uint8_t*(std::uint32_t block)>;

struct Extent {
  std::uint32_t block = 0;
  std::uint32_t size = 0;  // bytes
};

struct DirectoryEntry {
  std::string isoName;        // as recorded, with ";1" on files
  std::string rockRidgeName;  // empty when the record has no NM entry
  bool isDirectory = false;
  Extent extent;
  // The record's time in seconds since 1970 (UTC); none where it stands at
  // the first or last year that a record holds, as times beyond are cut so.
  std::optional<std::int64_t> recorded;
  bool relocated = false;                  // RE: reached through a link
  std::optional<std::uint32_t> childLink;  // CL: a relocated directory
};

// The root directory named by the primary volume descriptor.
std::optional<Extent> rootDirectory(const BlockReader& read);

// The extent of the directory whose "." record starts at block.
std::optional<Extent> directoryAt(const BlockReader& read, std::uint32_t block);

// Every entry of the directory except "." and ".."; nullopt when a block is
// missing or a record is malformed.
std::optional<std::vector<DirectoryEntry>> readDirectory(
    const BlockReader& read, Extent directory);

}  // namespace mkisofs
