/*
 * Adapts a track source to the table of callbacks through which libburn pulls a track's bytes.
 * MakeBurnSource fills the table and hangs a SourceData on its data pointer, which the callbacks
 * get back through DataOf. A read that fails leaves its message in the shared SourceFailure, where
 * get picks it up under the same lock.
 */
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
  SourceFailure* failure = nullptr;
  burn_drive* drive = nullptr;
};

SourceData& DataOf(burn_source* source) { return *static_cast<SourceData*>(source->data); }

// An exception must not pass through libburn's C code, so a RecorderError becomes -1 here. The
// message is stored before the cancel, so it is already there when the drive goes idle.
int ReadSource(burn_source* source, unsigned char* buffer, int size) {
  SourceData& data = DataOf(source);
  try {
    auto bytes = std::as_writable_bytes(std::span(buffer, static_cast<std::size_t>(size)));
    return static_cast<int>(data.source->read(bytes));
  } catch (const RecorderError& error) {
    data.failure->set(error.what());
    burn_drive_cancel(data.drive);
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

void SourceFailure::set(const std::string& message) {
  std::lock_guard lock(mutex_);
  // Later failures do not replace the first message.
  if (!message_) message_ = message;
}

std::optional<std::string> SourceFailure::get() const {
  std::lock_guard lock(mutex_);
  return message_;
}

burn::burn_source* MakeBurnSource(std::unique_ptr<TrackSource> source, SourceFailure* failure,
                                  burn::burn_drive* drive) {
  // libburn frees the object itself with free() after free_data.
  auto* result = static_cast<burn_source*>(std::calloc(1, sizeof(burn_source)));
  if (result == nullptr) throw RecorderError("Out of memory.");
  auto* data = new SourceData{std::move(source), 0, failure, drive};
  // A source that knows no size leaves 0 here until libburn calls set_size.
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
