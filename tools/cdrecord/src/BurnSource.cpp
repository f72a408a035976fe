#include "BurnSource.h"

#include <cstdlib>
#include <span>

#include "RecorderError.h"

namespace cdrecord {
namespace {

using namespace burn;

struct SourceData {
  std::unique_ptr<TrackSource> source;
  off_t fixedSize = 0;
  std::string* lastError = nullptr;
};

SourceData& DataOf(burn_source* source) { return *static_cast<SourceData*>(source->data); }

int ReadSource(burn_source* source, unsigned char* buffer, int size) {
  SourceData& data = DataOf(source);
  try {
    auto bytes = std::as_writable_bytes(std::span(buffer, static_cast<std::size_t>(size)));
    return static_cast<int>(data.source->read(bytes));
  } catch (const RecorderError& error) {
    *data.lastError = error.what();
    return -1;
  }
}

off_t SourceSize(burn_source* source) { return DataOf(source).fixedSize; }

int SetSourceSize(burn_source* source, off_t size) {
  DataOf(source).fixedSize = size;
  return 1;
}

void FreeSource(burn_source* source) { delete static_cast<SourceData*>(source->data); }

}  // namespace

burn::burn_source* MakeBurnSource(std::unique_ptr<TrackSource> source, std::string* lastError) {
  // libburn frees the object itself with free() after free_data.
  auto* result = static_cast<burn_source*>(std::calloc(1, sizeof(burn_source)));
  if (result == nullptr) throw RecorderError("Out of memory.");
  auto* data = new SourceData{std::move(source), 0, lastError};
  if (auto size = data->source->size()) data->fixedSize = static_cast<off_t>(*size);
  result->refcount = 1;
  result->read = ReadSource;
  result->get_size = SourceSize;
  result->set_size = SetSourceSize;
  result->free_data = FreeSource;
  result->data = data;
  return result;
}

}  // namespace cdrecord
