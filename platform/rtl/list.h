// vcl::TList<T>: the framework's list of object references, in insertion order. It never
// owns what it lists; indexed access outside 0..Count-1 raises EListError.
#pragma once

#include <cstddef>
#include <vector>

namespace vcl {

// Raises EListError "List index out of bounds (index)".
[[noreturn]] void ListIndexError(int index);

template <class T>
class TList {
public:
  // Appends item; returns its index.
  int Add(T* item) { items_.push_back(item); return Count() - 1; }
  // Inserts item before index (index == Count appends).
  void Insert(int index, T* item) {
    if (index < 0 || index > Count()) ListIndexError(index);
    items_.insert(items_.begin() + index, item);
  }
  // Removes the first occurrence of item; returns its former index, or -1 when not listed.
  int Remove(T* item) {
    int i = IndexOf(item);
    if (i >= 0) items_.erase(items_.begin() + i);
    return i;
  }
  // Removes the entry at index.
  void Delete(int index) { Check(index); items_.erase(items_.begin() + index); }
  // Index of the first occurrence of item, or -1.
  int IndexOf(const T* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<int>(i);
    return -1;
  }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  T* Items(int index) const { Check(index); return items_[static_cast<std::size_t>(index)]; }
  T* operator[](int index) const { return Items(index); }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  void Check(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
  }
  std::vector<T*> items_;
};

} // namespace vcl
