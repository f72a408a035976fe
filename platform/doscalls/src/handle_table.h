// A table of handle values for objects of one kind. Handles are small
// numbers that never name two objects at once; 0 is never used. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace dos::detail {

template <typename Object>
class HandleTable {
 public:
  explicit HandleTable(std::uint32_t first = 1) : next_(first) {}

  std::uint32_t add(std::shared_ptr<Object> object) {
    std::lock_guard lock(mutex_);
    const std::uint32_t handle = next_++;
    objects_[handle] = std::move(object);
    return handle;
  }

  std::shared_ptr<Object> find(std::uint32_t handle) const {
    std::lock_guard lock(mutex_);
    const auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second;
  }

  // Removes and returns the object; null when the handle names none.
  std::shared_ptr<Object> take(std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    const auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::shared_ptr<Object>> objects_;
  std::uint32_t next_;
};

}  // namespace dos::detail
