// The live handles of one kind. Handles are raw pointers handed to callers, so every call
// looks its handle up here first: a null, stale or foreign handle is simply not found.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

namespace win {

template <class T>
class HandleTable {
 public:
  T* add(std::unique_ptr<T> object) {
    T* handle = object.get();
    std::lock_guard lock(mutex_);
    objects_.emplace(handle, std::move(object));
    return handle;
  }

  // The object behind handle, or null when handle is not a live one of this table.
  T* find(const void* handle) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second.get();
  }

  std::unique_ptr<T> remove(const void* handle) {
    std::lock_guard lock(mutex_);
    auto node = objects_.extract(handle);
    return node.empty() ? nullptr : std::move(node.mapped());
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<const void*, std::unique_ptr<T>> objects_;
};

// Tables are never destroyed: handles may still be released by other static destructors
// at exit, after this library's own statics would have gone.
template <class T>
HandleTable<T>& liveHandles() {
  static auto* table = new HandleTable<T>;
  return *table;
}

} // namespace win
