// TQvHashList: a chained hash set of untyped pointers with one cursor and ordinal numbers in
// bucket order; the mesh code welds equal vertex positions with it. Also the point hashing
// functions every welding caller uses.
#pragma once

#include <rtl/persistent.h>

#include <cstdint>
#include <vector>

namespace qvclass {

// Bucket number of the item at P, in 0..Size-1.
using TQvHashFunc = std::int32_t (*)(const void* P, std::int32_t Size);
// True when the stored item equals the probe.
using TQvHashCmpFunc = bool (*)(const void* Stored, const void* Probe);
// Exact key of the item at P: items the compare function calls equal must get equal keys.
using TQvHashKeyFunc = std::uint64_t (*)(const void* P);

class TQvHashList : public vcl::TObject {
public:
  // Size empty buckets. With a KeyFunc, equal items are found through an index of exact keys
  // instead of a scan of their bucket; order and cursor behave the same either way.
  TQvHashList(TQvHashFunc HashFunc, TQvHashCmpFunc CmpFunc, std::int32_t Size,
              TQvHashKeyFunc KeyFunc = nullptr);

  // Puts the cursor on the first stored item equal to P and returns true; otherwise leaves
  // it one past the end of P's bucket and returns false.
  bool MoveTo(void* P);
  // Makes room in the exact-key index for Items items in all, so that filling the list up to
  // that many does not rebuild it on the way. Changes nothing observable.
  void Reserve(std::int32_t Items);
  // Starts loading the part of the exact-key index where P would be found, for a MoveTo,
  // Add or AddUnique of P a little later: callers walking many items hide the memory wait.
  void Prefetch(const void* P) const;
  // Stores P behind any equal items; the cursor ends on it.
  void Add(void* P);
  // Stores P unless an equal item is stored; the cursor ends on the stored equal item or on P.
  void AddUnique(void* P);
  // Removes the first stored item equal to P, if any; the cursor stays where it was.
  void Remove(void* P);
  // Ordinal number, in bucket order, of the item under the cursor (unchecked).
  std::int32_t GetIndex();
  // Cursor on the first item; on an empty list, position 0 of the last bucket.
  void First();
  // Cursor on the next item in bucket order; past the last one CurBucket equals Size.
  void Next();
  // The item under the cursor (unchecked).
  void* GetItem() const { return Buckets[CurBucket][CurPos]; }

  std::int32_t Count = 0;      // number of stored items
  std::int32_t Size;           // number of buckets, fixed at creation
  std::int32_t CurBucket = 0;  // cursor: bucket number
  std::int32_t CurPos = 0;     // cursor: position inside the bucket

private:
  // Where the first of a set of equal items sits, and the item itself so that comparing
  // does not go through the buckets.
  struct IndexedItem {
    void* Item;
    std::int32_t Bucket;  // -1: unused, on the free list
    std::int32_t Pos;
  };
  // A slot of the open-addressing table: the high half of the item's mixed key, and which
  // IndexedItem it stands for (-1: empty). Small slots keep the table dense in the cache.
  struct IndexSlot {
    std::uint32_t Tag;
    std::int32_t Entry;
  };

  void DiscardIndexTable();
  void BuildIndexTable();
  bool ScanBucket(void* P);
  bool LookUpKey(void* P);
  std::size_t FindSlot(void* item, std::int32_t bucket, std::int32_t pos) const;
  void Rehash(std::size_t slots);
  void PlaceEntry(std::uint64_t mixed, std::int32_t entry);
  void InsertKey(void* item, std::int32_t bucket, std::int32_t pos);
  void EraseSlot(std::size_t slot);
  void ReindexBehind(std::int32_t bucket, std::int32_t pos, void* removed);

  TQvHashFunc HashFunc;
  TQvHashCmpFunc CmpFunc;
  TQvHashKeyFunc KeyFunc;
  std::vector<std::vector<void*>> Buckets;
  // The ordinal number of each bucket's first item; the item at [b][p] has number
  // BucketStart[b] + p. Empty until GetIndex needs it, emptied by every change.
  std::vector<std::int32_t> BucketStart;
  // Open addressing by linear probing over the first item of each set of equal items.
  std::vector<IndexSlot> KeyIndex;
  std::vector<IndexedItem> Indexed;  // in insertion order, reused after removals
  std::int32_t FreeIndexed = -1;     // chain through Pos of unused entries
  std::size_t KeyCount = 0;
};

// Bucket of the TQv3DPoint at P: Size times the mean absolute component of its unit vector,
// so every point on one ray from the origin shares a bucket.
std::int32_t QvHashFunc3DPoint(const void* P, std::int32_t Size);
// True when the two TQv3DPoints are equal byte for byte (0.0 and -0.0 differ).
bool QvHashCmpFunc3DPoint(const void* P1, const void* P2);
// The 12 bytes of the TQv3DPoint at P folded into an exact key for QvHashCmpFunc3DPoint.
std::uint64_t QvHashKeyFunc3DPoint(const void* P);

} // namespace qvclass
