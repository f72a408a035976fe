#include "doscalls/semaphores.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "handle_table.h"

namespace {

struct EventSemaphore {
  std::mutex mutex;
  std::condition_variable changed;
  ULONG postCount = 0;
  bool interrupted = false;
};

dos::detail::HandleTable<EventSemaphore>& semaphores() {
  static dos::detail::HandleTable<EventSemaphore> table;
  return table;
}

}  // namespace

APIRET DosCreateEventSem(const char* name, HEV* handle, ULONG attributes, ULONG initialState) {
  if (handle == nullptr || (name != nullptr && *name != '\0') || (attributes & ~dos::kSemShared) != 0)
    return dos::kErrorInvalidParameter;
  auto semaphore = std::make_shared<EventSemaphore>();
  semaphore->postCount = initialState != 0 ? 1 : 0;
  *handle = semaphores().add(std::move(semaphore));
  return dos::kNoError;
}

APIRET DosCloseEventSem(HEV handle) {
  auto semaphore = semaphores().take(handle);
  if (!semaphore) return dos::kErrorInvalidHandle;
  // Wake waiters so that they do not wait on a semaphore that is gone.
  std::lock_guard lock(semaphore->mutex);
  semaphore->interrupted = true;
  semaphore->changed.notify_all();
  return dos::kNoError;
}

APIRET DosWaitEventSem(HEV handle, ULONG timeoutMs) {
  auto semaphore = semaphores().find(handle);
  if (!semaphore) return dos::kErrorInvalidHandle;
  std::unique_lock lock(semaphore->mutex);
  const auto ready = [&] { return semaphore->postCount > 0 || semaphore->interrupted; };
  if (timeoutMs == dos::kSemIndefiniteWait) {
    semaphore->changed.wait(lock, ready);
  } else if (!semaphore->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return dos::kErrorTimeout;
  }
  if (semaphore->interrupted) {
    semaphore->interrupted = false;
    return dos::kErrorInterrupt;
  }
  return dos::kNoError;
}

APIRET DosPostEventSem(HEV handle) {
  auto semaphore = semaphores().find(handle);
  if (!semaphore) return dos::kErrorInvalidHandle;
  std::lock_guard lock(semaphore->mutex);
  ++semaphore->postCount;
  semaphore->changed.notify_all();
  return dos::kNoError;
}

APIRET DosResetEventSem(HEV handle, ULONG* postCount) {
  auto semaphore = semaphores().find(handle);
  if (!semaphore) return dos::kErrorInvalidHandle;
  std::lock_guard lock(semaphore->mutex);
  if (postCount != nullptr) *postCount = semaphore->postCount;
  semaphore->postCount = 0;
  return dos::kNoError;
}

APIRET dos::DosInterruptEventSem(HEV handle) {
  auto semaphore = semaphores().find(handle);
  if (!semaphore) return dos::kErrorInvalidHandle;
  std::lock_guard lock(semaphore->mutex);
  semaphore->interrupted = true;
  semaphore->changed.notify_all();
  return dos::kNoError;
}
