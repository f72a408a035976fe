// Reading the image stream that libisofs produces.
#pragma once

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>
#include <vector>

#include <libisofs/libisofs.h>

namespace mkisofs {

// Cancels the generator and drops our reference to source.
void releaseSource(burn_source* source);

// Reads up to size bytes, fewer only at the end of the image. libisofs
// drops a short last piece, so never ask beyond the announced end: left is
// what remains of the image. Returns the bytes read, or -1 on failure.
int readSource(burn_source* source, std::uint8_t* buffer, std::size_t size,
               std::int64_t left);

// Keeps the leading blocks of the image as far as they were asked for; for
// the directories and other metadata in front of the file contents.
class BlockCache {
 public:
  explicit BlockCache(burn_source* source);
  // The block's 2048 bytes, or nullptr beyond what the source gives.
  const std::uint8_t* block(std::uint32_t index);
  // Every block read so far.
  const std::vector<std::uint8_t>& data() const { return data_; }

 private:
  void readMore();
  burn_source* source_;
  std::int64_t total_;
  std::vector<std::uint8_t> data_;
  bool ended_ = false;
};

}  // namespace mkisofs
