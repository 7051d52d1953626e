// The hash list: buckets in insertion order, the cursor, the lazily numbered index table, and
// the exact-key index that spares welding callers a scan of crowded buckets.
#include "hash_list.h"

#include "points.h"

#include <cmath>
#include <cstring>

namespace qvclass {

namespace {

constexpr std::size_t kInitialSlots = 16;

// Spreads a key over 64 bits (the finaliser of splitmix64): the low bits pick the home slot,
// the high half is the slot's tag.
std::uint64_t Mix(std::uint64_t key) {
  key ^= key >> 30;
  key *= 0xbf58476d1ce4e5b9ull;
  key ^= key >> 27;
  key *= 0x94d049bb133111ebull;
  key ^= key >> 31;
  return key;
}

std::uint32_t TagOf(std::uint64_t mixed) { return static_cast<std::uint32_t>(mixed >> 32); }

} // namespace

TQvHashList::TQvHashList(TQvHashFunc HashFunc, TQvHashCmpFunc CmpFunc, std::int32_t Size,
                         TQvHashKeyFunc KeyFunc)
    : Size(Size), HashFunc(HashFunc), CmpFunc(CmpFunc), KeyFunc(KeyFunc),
      Buckets(static_cast<std::size_t>(Size)) {
  if (KeyFunc) KeyIndex.assign(kInitialSlots, IndexSlot{0, -1});
}

bool TQvHashList::MoveTo(void* P) { return KeyFunc ? LookUpKey(P) : ScanBucket(P); }

bool TQvHashList::ScanBucket(void* P) {
  CurBucket = HashFunc(P, Size);
  CurPos = 0;
  const std::vector<void*>& bucket = Buckets[CurBucket];
  for (; CurPos < static_cast<std::int32_t>(bucket.size()); ++CurPos)
    if (CmpFunc(bucket[CurPos], P)) return true;
  return false;
}

// Only the first of each set of equal items is indexed, so a hit is what a scan finds first.
bool TQvHashList::LookUpKey(void* P) {
  std::uint64_t mixed = Mix(KeyFunc(P));
  std::uint32_t tag = TagOf(mixed);
  std::size_t mask = KeyIndex.size() - 1;
  for (std::size_t i = mixed & mask; KeyIndex[i].Entry >= 0; i = (i + 1) & mask) {
    if (KeyIndex[i].Tag != tag) continue;
    const IndexedItem& indexed = Indexed[KeyIndex[i].Entry];
    if (CmpFunc(indexed.Item, P)) {
      CurBucket = indexed.Bucket;
      CurPos = indexed.Pos;
      return true;
    }
  }
  CurBucket = HashFunc(P, Size);
  CurPos = static_cast<std::int32_t>(Buckets[CurBucket].size());
  return false;
}

void TQvHashList::Prefetch(const void* P) const {
  if (KeyFunc) __builtin_prefetch(&KeyIndex[Mix(KeyFunc(P)) & (KeyIndex.size() - 1)]);
}

std::size_t TQvHashList::FindSlot(void* item, std::int32_t bucket, std::int32_t pos) const {
  std::size_t mask = KeyIndex.size() - 1;
  for (std::size_t i = Mix(KeyFunc(item)) & mask; KeyIndex[i].Entry >= 0; i = (i + 1) & mask) {
    const IndexedItem& indexed = Indexed[KeyIndex[i].Entry];
    if (indexed.Bucket == bucket && indexed.Pos == pos) return i;
  }
  return KeyIndex.size();
}

void TQvHashList::PlaceEntry(std::uint64_t mixed, std::int32_t entry) {
  std::size_t mask = KeyIndex.size() - 1;
  std::size_t i = mixed & mask;
  while (KeyIndex[i].Entry >= 0) i = (i + 1) & mask;
  KeyIndex[i] = {TagOf(mixed), entry};
}

// The entries are walked in insertion order, which for welding callers is memory order of
// the items as well.
void TQvHashList::Rehash(std::size_t slots) {
  KeyIndex.assign(slots, IndexSlot{0, -1});
  for (std::size_t e = 0; e < Indexed.size(); ++e)
    if (Indexed[e].Bucket >= 0)
      PlaceEntry(Mix(KeyFunc(Indexed[e].Item)), static_cast<std::int32_t>(e));
}

void TQvHashList::Reserve(std::int32_t Items) {
  if (!KeyFunc) return;
  Indexed.reserve(static_cast<std::size_t>(Items));
  std::size_t slots = KeyIndex.size();
  while (slots < 2 * static_cast<std::size_t>(Items)) slots *= 2;
  if (slots > KeyIndex.size()) Rehash(slots);
}

void TQvHashList::InsertKey(void* item, std::int32_t bucket, std::int32_t pos) {
  if (2 * (KeyCount + 1) > KeyIndex.size()) Rehash(2 * KeyIndex.size());
  std::int32_t entry = FreeIndexed;
  if (entry >= 0) {
    FreeIndexed = Indexed[entry].Pos;
    Indexed[entry] = {item, bucket, pos};
  } else {
    entry = static_cast<std::int32_t>(Indexed.size());
    Indexed.push_back({item, bucket, pos});
  }
  PlaceEntry(Mix(KeyFunc(item)), entry);
  ++KeyCount;
}

// Backward-shift deletion keeps every probe chain unbroken without tombstones.
void TQvHashList::EraseSlot(std::size_t slot) {
  std::int32_t entry = KeyIndex[slot].Entry;
  Indexed[entry] = {nullptr, -1, FreeIndexed};
  FreeIndexed = entry;
  std::size_t mask = KeyIndex.size() - 1;
  std::size_t hole = slot;
  for (std::size_t j = (hole + 1) & mask; KeyIndex[j].Entry >= 0; j = (j + 1) & mask) {
    std::size_t home = Mix(KeyFunc(Indexed[KeyIndex[j].Entry].Item)) & mask;
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      KeyIndex[hole] = KeyIndex[j];
      hole = j;
    }
  }
  KeyIndex[hole].Entry = -1;
  --KeyCount;
}

// After the item at (bucket, pos) left, the indexed items behind it moved down one place,
// and the next item equal to the removed one, if any, becomes the first of its kind.
void TQvHashList::ReindexBehind(std::int32_t bucket, std::int32_t pos, void* removed) {
  std::vector<void*>& items = Buckets[bucket];
  for (std::int32_t i = pos; i < static_cast<std::int32_t>(items.size()); ++i) {
    std::size_t slot = FindSlot(items[i], bucket, i + 1);
    if (slot < KeyIndex.size()) Indexed[KeyIndex[slot].Entry].Pos = i;
  }
  for (std::int32_t i = pos; i < static_cast<std::int32_t>(items.size()); ++i)
    if (CmpFunc(items[i], removed)) {
      InsertKey(items[i], bucket, i);
      return;
    }
}

void TQvHashList::DiscardIndexTable() { BucketStart.clear(); }

void TQvHashList::Add(void* P) {
  DiscardIndexTable();
  bool found = MoveTo(P);
  if (found) CurPos = static_cast<std::int32_t>(Buckets[CurBucket].size());
  Buckets[CurBucket].push_back(P);
  ++Count;
  if (KeyFunc && !found) InsertKey(P, CurBucket, CurPos);
}

void TQvHashList::AddUnique(void* P) {
  DiscardIndexTable();
  if (MoveTo(P)) return;
  Buckets[CurBucket].push_back(P);
  ++Count;
  if (KeyFunc) InsertKey(P, CurBucket, CurPos);
}

void TQvHashList::Remove(void* P) {
  DiscardIndexTable();
  std::int32_t cursorBucket = CurBucket, cursorPos = CurPos;
  if (MoveTo(P)) {
    std::vector<void*>& items = Buckets[CurBucket];
    void* removed = items[CurPos];
    if (KeyFunc) EraseSlot(FindSlot(removed, CurBucket, CurPos));
    items.erase(items.begin() + CurPos);
    --Count;
    if (KeyFunc) ReindexBehind(CurBucket, CurPos, removed);
  }
  CurBucket = cursorBucket;
  CurPos = cursorPos;
}

void TQvHashList::BuildIndexTable() {
  BucketStart.resize(Buckets.size());
  std::int32_t number = 0;
  for (std::size_t b = 0; b < Buckets.size(); ++b) {
    BucketStart[b] = number;
    number += static_cast<std::int32_t>(Buckets[b].size());
  }
}

std::int32_t TQvHashList::GetIndex() {
  if (BucketStart.empty()) BuildIndexTable();
  return BucketStart[CurBucket] + CurPos;
}

void TQvHashList::First() {
  CurPos = 0;
  CurBucket = 0;
  while (CurBucket < Size - 1 && Buckets[CurBucket].empty()) ++CurBucket;
}

void TQvHashList::Next() {
  if (CurBucket >= Size) return;  // already past the last item
  if (CurPos < static_cast<std::int32_t>(Buckets[CurBucket].size()) - 1) {
    ++CurPos;
    return;
  }
  CurPos = 0;
  ++CurBucket;
  while (CurBucket < Size && Buckets[CurBucket].empty()) ++CurBucket;
}

// A point with a NaN or infinite coordinate has no direction, and its product would truncate
// far outside the buckets: all such points share bucket 0, where equal bits still find each
// other.
std::int32_t QvHashFunc3DPoint(const void* P, std::int32_t Size) {
  const auto& point = *static_cast<const qv3d::TQv3DPoint*>(P);
  if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.Z)) return 0;
  qv3d::TQv3DPoint unit = qv3d::QvReduceToUnit(point);
  float h = float((std::fabs(double(unit.X)) + std::fabs(double(unit.Y)) +
                   std::fabs(double(unit.Z))) / 3.0);
  return static_cast<std::int32_t>(double(Size) * h);
}

bool QvHashCmpFunc3DPoint(const void* P1, const void* P2) {
  return std::memcmp(P1, P2, sizeof(qv3d::TQv3DPoint)) == 0;
}

std::uint64_t QvHashKeyFunc3DPoint(const void* P) {
  std::uint32_t bits[3];
  std::memcpy(bits, P, sizeof bits);
  return (std::uint64_t(bits[0]) << 32 | bits[1]) ^
         (std::uint64_t(bits[2]) * 0x9e3779b97f4a7c15ull);
}

} // namespace qvclass
