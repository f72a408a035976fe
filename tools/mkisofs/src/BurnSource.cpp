#include "BurnSource.h"

#include "DirectoryRecords.h"

#include <algorithm>
#include <cstdlib>

namespace mkisofs {
namespace {

constexpr std::size_t kCacheStep = 16 * kBlockSize;

}  // namespace

void releaseSource(burn_source* source) {
  source->cancel(source);
  if (--source->refcount < 1) {
    source->free_data(source);
    std::free(source);
  }
}

int readSource(burn_source* source, std::uint8_t* buffer, std::size_t size,
               std::int64_t left) {
  if (left <= 0) return 0;
  const std::size_t want = std::min<std::size_t>(size, static_cast<std::size_t>(left));
  return source->read_xt(source, buffer, static_cast<int>(want));
}

BlockCache::BlockCache(burn_source* source)
    : source_(source), total_(source->get_size(source)) {}

const std::uint8_t* BlockCache::block(std::uint32_t index) {
  const std::size_t needed = (std::size_t{index} + 1) * kBlockSize;
  while (data_.size() < needed && !ended_) readMore();
  return data_.size() < needed ? nullptr : data_.data() + index * kBlockSize;
}

void BlockCache::readMore() {
  const std::size_t old = data_.size();
  data_.resize(old + kCacheStep);
  const int got = readSource(source_, data_.data() + old, kCacheStep,
                             total_ - static_cast<std::int64_t>(old));
  data_.resize(old + static_cast<std::size_t>(std::max(got, 0)));
  if (got <= 0) ended_ = true;
}

}  // namespace mkisofs
