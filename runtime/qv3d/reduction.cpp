// Progressive polygon reduction: the edge-collapse table (Permutation, CollapseMap), the walk
// down it to a budget, and baking a mesh down to a budget.
//
// Vertices go one at a time, always the one whose cheapest edge costs least (ties: lowest
// index), and its triangles move to that edge's other end. Neighbour and face lists keep the
// order in which entries were added, because that order breaks ties between equal edges and
// decides where moved triangles land. The cheapest vertex comes from an indexed heap, the
// lists live in chains of small chunks, and face normals are recomputed from the corners when
// a cost needs them (through a small fixed cache) rather than stored per triangle, to save
// memory on large meshes. Costing a vertex fills a table of the dot products of its face
// normals, several faces at a time, and reads each edge's curvature from two of its rows;
// every float comes out as the plain term-by-term reading gives it. On large meshes most of
// the time is waiting on memory, so each step starts loading what the next one reads, the
// costings after a collapse have their inputs read in one pass first, and the large working
// arrays sit on transparent huge pages.
#include "reduction.h"

#include "hash_list.h"
#include "huge_pages.h"
#include "welding.h"
#include "points_private.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <span>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv3d {

namespace {

constexpr float kIsolatedCost = -0.01f;
constexpr float kNoEdgeCost = 1000000.0f;
constexpr std::int32_t kNoTarget = -1;

// Costing works on kLanes faces at a time.
constexpr std::size_t kLanes = 4;
// A vertex of more faces is costed without the table of every pair of its faces, which grows
// with the square of its faces and makes a high-valence vertex cost minutes and gigabytes.
constexpr std::uint32_t kMostTabledFaces = 64;
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Float2 = float __attribute__((vector_size(8)));
using Double2 = double __attribute__((vector_size(16)));

// Ordered lists of 32-bit entries, each a chain of fixed-size chunks. List l starts in chunk
// l, which also holds the list's length; further chunks come from a free list, so lists grow
// and shrink in place and room one list gives up serves any other. A vertex's face and
// neighbour lists are lists 2v and 2v + 1: their first chunks share one cache line, beside
// those of the vertices numbered next to it.
class ChunkLists {
public:
  static constexpr std::uint32_t kPerChunk = 6;

  // Empty lists, with room for spareChunks chunks more before the chunks move in memory.
  ChunkLists(std::size_t lists, std::size_t spareChunks) {
    ReserveOnHugePages(Pairs, (lists + spareChunks + 1) / 2);
    Pairs.resize((lists + 1) / 2);
  }
  std::uint32_t Count(std::int32_t list) const { return At(list).Count; }
  // Starts loading the list's first chunk.
  void Prefetch(std::int32_t list) const { __builtin_prefetch(&At(list)); }
  // Starts loading the list's second chunk, if any; reads the first.
  void PrefetchSecond(std::int32_t list) const {
    if (At(list).Count > kPerChunk) __builtin_prefetch(&At(At(list).Next));
  }
  // Calls visit(entry) for the entries in order until it returns true; tells whether it did.
  template <class Visit>
  bool VisitUntil(std::int32_t list, Visit visit) const {
    const Chunk* chunk = &At(list);
    std::uint32_t count = At(list).Count;
    for (std::uint32_t base = 0;;) {
      std::uint32_t end = std::min(count - base, kPerChunk);
      for (std::uint32_t i = 0; i < end; ++i)
        if (visit(chunk->Item[i])) return true;
      base += end;
      if (base == count) return false;
      chunk = &At(chunk->Next);
    }
  }
  // Compares a whole chunk at a time without a branch per entry: where the value sits is
  // anyone's guess, so stopping at it would mostly be mispredicted.
  std::int32_t IndexOf(std::int32_t list, std::int32_t value) const {
    const Chunk* chunk = &At(list);
    const std::uint32_t count = chunk->Count;
    for (std::uint32_t base = 0; base < count;) {
      unsigned found = MatchMask(*chunk, value) & ((1u << std::min(count - base, kPerChunk)) - 1);
      if (found) return std::int32_t(base + std::countr_zero(found));
      base += kPerChunk;
      if (base < count) chunk = &At(chunk->Next);
    }
    return -1;
  }
  bool Contains(std::int32_t list, std::int32_t value) const { return IndexOf(list, value) >= 0; }
  // Copies the entries into scratch, which only ever grows, and returns them. Whole chunks
  // are copied, unused entries of the last one too.
  std::span<const std::int32_t> CopyTo(std::int32_t list,
                                       std::vector<std::int32_t>& scratch) const {
    const Chunk* chunk = &At(list);
    const std::uint32_t count = chunk->Count;
    const std::size_t room = (count + kPerChunk - 1) / kPerChunk * kPerChunk;
    if (scratch.size() < room) scratch.resize(room);
    for (std::uint32_t base = 0; base < count; base += kPerChunk) {
      std::copy_n(chunk->Item, kPerChunk, scratch.data() + base);
      if (base + kPerChunk < count) chunk = &At(chunk->Next);
    }
    return {scratch.data(), count};
  }
  // Appends to a list whose last chunk is tail, without walking the chain to it; returns the
  // new last chunk. For filling long lists.
  std::int32_t AppendAfter(std::int32_t list, std::int32_t tail, std::int32_t value) {
    const std::uint32_t count = At(list).Count;
    if (count > 0 && count % kPerChunk == 0) {
      std::int32_t added = NewChunk();
      At(tail).Next = added;
      tail = added;
    }
    At(tail).Item[count % kPerChunk] = value;
    At(list).Count = count + 1;
    return tail;
  }
  void Append(std::int32_t list, std::int32_t value) {
    std::uint32_t count = At(list).Count;
    if (count < kPerChunk) {
      At(list).Item[count] = value;
      At(list).Count = count + 1;
      return;
    }
    std::int32_t chunk = list;
    for (std::uint32_t base = kPerChunk; base < count; base += kPerChunk)
      chunk = At(chunk).Next;
    if (count > 0 && count % kPerChunk == 0) {
      std::int32_t added = NewChunk();
      At(chunk).Next = added;
      chunk = added;
    }
    At(chunk).Item[count % kPerChunk] = value;
    At(list).Count = count + 1;
  }
  // Closes the gap by moving every later entry one place forward, across chunks.
  void EraseAt(std::int32_t list, std::uint32_t index) {
    std::uint32_t count = At(list).Count;
    std::int32_t chunk = list, previous = -1;
    std::uint32_t base = 0;
    for (; index >= base + kPerChunk; base += kPerChunk) {
      previous = chunk;
      chunk = At(chunk).Next;
    }
    for (std::uint32_t at = index - base;; at = 0) {
      Chunk& current = At(chunk);
      CloseGap(current, at);
      if (base + kPerChunk >= count) break;
      current.Item[kPerChunk - 1] = At(current.Next).Item[0];
      previous = chunk;
      chunk = current.Next;
      base += kPerChunk;
    }
    At(list).Count = count - 1;
    if (base == count - 1 && chunk != list) {  // the last chunk is empty now
      At(previous).Next = -1;
      FreeChain(chunk);
    }
  }
  // Removes every entry for which marked(entry) holds, keeping the others in order, in one
  // pass over the list.
  template <class Marked>
  void RemoveMarked(std::int32_t list, Marked marked) {
    std::int32_t write = list, read = list;
    const std::uint32_t count = At(list).Count;
    std::uint32_t kept = 0;
    for (std::uint32_t base = 0; base < count; base += kPerChunk) {
      const std::uint32_t end = std::min(count - base, kPerChunk);
      for (std::uint32_t i = 0; i < end; ++i) {
        const std::int32_t entry = At(read).Item[i];
        if (marked(entry)) continue;
        if (kept > 0 && kept % kPerChunk == 0) write = At(write).Next;
        At(write).Item[kept % kPerChunk] = entry;
        ++kept;
      }
      if (base + kPerChunk < count) read = At(read).Next;
    }
    // The chunks past the last one written go back to the free list.
    std::int32_t last = list;
    for (std::uint32_t base = kPerChunk; base < kept; base += kPerChunk) last = At(last).Next;
    FreeChain(At(last).Next);
    At(last).Next = -1;
    At(list).Count = kept;
  }
  void RemoveFirst(std::int32_t list, std::int32_t value) {
    std::int32_t index = IndexOf(list, value);
    if (index >= 0) EraseAt(list, static_cast<std::uint32_t>(index));
  }
  void Clear(std::int32_t list) {
    FreeChain(At(list).Next);
    At(list).Next = -1;
    At(list).Count = 0;
  }
  // Gives the list up for good: all its chunks, the first one too, go to other lists.
  void Retire(std::int32_t list) { FreeChain(list); }

private:
  struct Chunk {
    std::int32_t Item[kPerChunk];
    std::uint32_t Count = 0;  // of the whole list, kept in its first chunk
    std::int32_t Next = -1;
  };
  // Chunks 2k and 2k + 1, on one cache line.
  struct alignas(64) ChunkPair {
    Chunk Half[2];
  };

  // Moves entries at + 1 onwards one place forward, unused ones too, with no loop from the
  // gap: where the gap is follows no pattern.
  static void CloseGap(Chunk& chunk, std::uint32_t at) {
    static_assert(kPerChunk == 6);
    Int4 items, next;
    std::memcpy(&items, chunk.Item, sizeof items);
    std::memcpy(&next, chunk.Item + 1, sizeof next);
    items = Int4{0, 1, 2, 3} < std::int32_t(at) ? items : next;
    std::memcpy(chunk.Item, &items, sizeof items);
    chunk.Item[4] = at <= 4 ? chunk.Item[5] : chunk.Item[4];
  }

  // Bit i set when entry i of the chunk (used or not) is value.
  static unsigned MatchMask(const Chunk& chunk, std::int32_t value) {
    static_assert(sizeof(Chunk) == 2 * sizeof(Int4) && kPerChunk == 6);
    Int4 low, high;
    std::memcpy(&low, &chunk, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&chunk) + sizeof low, sizeof high);
    Int4 bits = ((low == value) & Int4{1, 2, 4, 8}) | ((high == value) & Int4{16, 32, 0, 0});
    bits |= __builtin_shufflevector(bits, bits, 2, 3, 0, 1);
    bits |= __builtin_shufflevector(bits, bits, 1, 0, 3, 2);
    return unsigned(bits[0]);
  }

  Chunk& At(std::int32_t chunk) { return Pairs[chunk >> 1].Half[chunk & 1]; }
  const Chunk& At(std::int32_t chunk) const { return Pairs[chunk >> 1].Half[chunk & 1]; }

  std::int32_t NewChunk() {
    if (FreeChunks < 0) {
      Pairs.emplace_back();
      std::int32_t first = static_cast<std::int32_t>(2 * Pairs.size() - 2);
      FreeChain(first + 1);
      return first;
    }
    std::int32_t chunk = FreeChunks;
    FreeChunks = At(chunk).Next;
    At(chunk).Next = -1;
    return chunk;
  }
  void FreeChain(std::int32_t chunk) {
    while (chunk >= 0) {
      std::int32_t next = At(chunk).Next;
      At(chunk).Next = FreeChunks;
      FreeChunks = chunk;
      chunk = next;
    }
  }

  std::vector<ChunkPair> Pairs;
  std::int32_t FreeChunks = -1;  // chain of unused chunks
};

// A vertex's cost and the neighbour its cheapest edge leads to (kNoTarget for none).
struct Costing {
  float Cost;
  std::int32_t Target;
};

// The live vertices ordered by (cost, index) in a heap of kArity children per entry.
// Entries carry their cost so that sifting reads only the heap, as one integer key that
// orders like (cost, index): a comparison is then one instruction, not a branch on ties.
// Costs are never NaN or -0. Every vertex knows its place, so that a changed cost is
// repaired where it sits; beside it the queue keeps the vertex's target, written at the
// same time, and once the vertex is removed, its position in the removal order.
class VertexQueue {
public:
  // Vertices 0..count-1, vertex v costed by costOf(v); the heap is built in linear time.
  template <class CostOf>
  void Fill(std::int32_t count, CostOf costOf) {
    ReserveOnHugePages(Heap, count + kArity - 1);
    First = (kArity - 1 - reinterpret_cast<std::uintptr_t>(Heap.data()) / sizeof(Key)) % kArity;
    Heap.resize(First + count);
    ReserveOnHugePages(Vertices, count);
    Vertices.resize(count);
    for (std::int32_t v = 0; v < count; ++v) {
      Costing costing = costOf(v);
      At(v) = KeyOf(costing.Cost, v);
      Vertices[v].Target = costing.Target;
    }
    for (std::int32_t i = count - 1; i >= 0; --i) SiftDown(i, At(i));
  }
  bool Empty() const { return Size() == 0; }
  std::int32_t Size() const { return static_cast<std::int32_t>(Heap.size() - First); }
  bool Contains(std::int32_t v) const { return Vertices[v].Slot >= 0; }
  // The vertex that PopCheapest would return; the queue must not be empty.
  std::int32_t Cheapest() const { return VertexOf(At(0)); }
  std::int32_t TargetOf(std::int32_t v) const { return Vertices[v].Target; }
  // Of a removed vertex: how many vertices were left after it.
  std::int32_t PositionOf(std::int32_t v) const { return ~Vertices[v].Slot; }
  // Starts loading what Contains(v) and then Change(v, ...) read.
  void PrefetchPlace(std::int32_t v) const { __builtin_prefetch(&Vertices[v]); }
  void PrefetchEntry(std::int32_t v) const {
    if (Vertices[v].Slot >= 0) __builtin_prefetch(&At(Vertices[v].Slot));
  }
  std::int32_t PopCheapest() {
    std::int32_t cheapest = VertexOf(At(0));
    Key last = Heap.back();
    Heap.pop_back();
    Vertices[cheapest].Slot = ~Size();
    if (!Empty()) SiftDown(0, last);
    return cheapest;
  }
  void Change(std::int32_t v, Costing costing) {
    Key key = KeyOf(costing.Cost, v);
    Vertices[v].Target = costing.Target;
    std::int32_t i = Vertices[v].Slot;
    if (key < At(i)) SiftUp(i, key);
    else SiftDown(i, key);
  }

private:
  // The cost's bits made to order as unsigned integers (negative costs flipped whole, the
  // others with the sign bit set), above the vertex index.
  using Key = std::uint64_t;
  static Key KeyOf(float cost, std::int32_t v) {
    auto bits = std::bit_cast<std::uint32_t>(cost);
    bits ^= bits >> 31 ? 0xFFFFFFFFu : 0x80000000u;
    return Key(bits) << 32 | std::uint32_t(v);
  }
  static std::int32_t VertexOf(Key key) { return std::int32_t(std::uint32_t(key)); }
  // Entry i of the heap. Its children, kArity * i + 1 onwards, fill one cache line: the
  // entries start First places into the storage so that each group of them is aligned. A
  // wide heap is shallow, and on large meshes each level down is a wait on memory.
  static constexpr std::int32_t kArity = 64 / sizeof(Key);
  Key& At(std::int32_t i) { return Heap[First + i]; }
  const Key& At(std::int32_t i) const { return Heap[First + i]; }
  void Place(std::int32_t i, Key key) {
    At(i) = key;
    Vertices[VertexOf(key)].Slot = i;
  }
  void SiftUp(std::int32_t i, Key key) {
    while (i > 0) {
      std::int32_t parent = (i - 1) / kArity;
      if (!(key < At(parent))) break;
      Place(i, At(parent));
      i = parent;
    }
    Place(i, key);
  }
  void SiftDown(std::int32_t i, Key key) {
    std::int32_t count = Size();
    for (;;) {
      std::int32_t first = kArity * i + 1;
      if (first >= count) break;
      std::int32_t best = first;
      Key bestKey = At(first);
      std::int32_t last = std::min(first + kArity, count);
      for (std::int32_t child = first + 1; child < last; ++child) {
        bool before = At(child) < bestKey;
        best = before ? child : best;
        bestKey = before ? At(child) : bestKey;
      }
      if (!(bestKey < key)) break;
      Place(i, bestKey);
      i = best;
    }
    Place(i, key);
  }

  struct VertexPlace {
    std::int32_t Slot = 0;  // place in Heap; once removed, ~position
    std::int32_t Target = kNoTarget;
  };
  std::vector<Key> Heap;
  std::size_t First = 0;
  std::vector<VertexPlace> Vertices;
};

// The invariants of a collapse table of count vertices: see ReductionTablesFit.
bool TablesFit(std::size_t count, const TDynamicIntArray& permutation,
               const TDynamicIntArray& collapseMap) {
  if (permutation.size() != count || collapseMap.size() != count) return false;
  std::vector<bool> taken(count);
  for (std::int32_t position : permutation) {
    if (position < 0 || static_cast<std::size_t>(position) >= count || taken[position])
      return false;
    taken[position] = true;
  }
  for (std::size_t p = 0; p < count; ++p) {
    std::int32_t target = collapseMap[p];
    if (target < 0 || static_cast<std::size_t>(target) >= (p == 0 ? count : p))
      return false;
  }
  return true;
}

// Tells a progress callback how many of total steps are done each time another 1/256 of them
// is, so a bounded number of times however large the work, and once more at the end unless
// that was the last report. Without a callback a step costs an increment and a comparison.
class ProgressReports {
public:
  ProgressReports(const TQvProgress& report, std::int64_t total)
      : Report(report), Total(total),
        Next(report ? NextAfter(0) : std::numeric_limits<std::int64_t>::max()) {}
  void Step() {
    if (++Done >= Next) Tell();
  }
  void Finish() {
    if (Report && Told != Total) Tell();
  }

private:
  static constexpr std::int64_t kReports = 256;
  // The first step count past done that ends another 1/kReports of the work.
  std::int64_t NextAfter(std::int64_t done) const {
    if (Total <= 0) return std::numeric_limits<std::int64_t>::max();
    const std::int64_t part = done * kReports / Total + 1;
    return (part * Total + kReports - 1) / kReports;
  }
  void Tell() {
    Told = Done;
    Next = NextAfter(Done);
    Report(Done, Total);
  }

  const TQvProgress& Report;
  const std::int64_t Total;
  std::int64_t Done = 0;
  std::int64_t Told = -1;
  std::int64_t Next;
};

// The bits of a normal, as a key.
struct NormalBits {
  std::uint32_t X, Y, Z;
  bool operator==(const NormalBits&) const = default;
};

struct NormalBitsHash {
  std::size_t operator()(const NormalBits& b) const {
    std::uint64_t h = (std::uint64_t(b.X) << 32 | b.Y) * 0x9E3779B97F4A7C15ull;
    return std::size_t((h ^ b.Z) * 0xC2B2AE3D27D4EB4Full >> 16);
  }
};

static NormalBits BitsOf(const TQv3DPoint& p) {
  return {std::bit_cast<std::uint32_t>(p.X), std::bit_cast<std::uint32_t>(p.Y),
          std::bit_cast<std::uint32_t>(p.Z)};
}

// The distinct normals of a vertex's faces, each with how many faces have it: in an array to
// walk over, and in a hash table to find.
class NormalCounts {
public:
  // One face more with the normal; tells whether no face had it before.
  bool Add(const TQv3DPoint& normal) {
    auto [at, added] = Slots.try_emplace(BitsOf(normal), Slot{0, std::int32_t(Normals.size())});
    if (added) Normals.push_back(normal);
    return at->second.Faces++ == 0;
  }
  // One face fewer with the normal, which a face has; tells whether none has it now.
  bool Remove(const TQv3DPoint& normal) {
    auto at = Slots.find(BitsOf(normal));
    if (--at->second.Faces > 0) return false;
    const std::int32_t index = at->second.Index;
    Normals[index] = Normals.back();
    Slots.find(BitsOf(Normals[index]))->second.Index = index;
    Normals.pop_back();
    Slots.erase(at);
    return true;
  }
  void Clear() {
    Slots.clear();
    Normals.clear();
  }
  std::span<const TQv3DPoint> Distinct() const { return Normals; }

private:
  struct Slot {
    std::int32_t Faces;
    std::int32_t Index;  // in Normals
  };
  std::unordered_map<NormalBits, Slot, NormalBitsHash> Slots;
  std::vector<TQv3DPoint> Normals;
};

// The faces on the edge from the vertex being costed to one of its neighbours.
struct EdgeSides {
  std::int32_t Count;    // faces on the edge
  std::int32_t Face[3];  // the first two of them; the third takes the rest unread
};

// The working data of costing one vertex, handed from stage to stage: each stage fills part
// of it and the next ones read that. One record serves every costing in turn, so its arrays
// grow to the largest vertex once instead of being allocated per vertex.
struct CostingRecord {
  // From CollectFaces, for the vertex's faces in list order.
  std::size_t FaceCount = 0;
  std::size_t BlockCount = 0;              // of kLanes faces, the last one padded
  std::vector<std::int32_t> OtherCorners;  // two per face
  std::vector<double> NormalX, NormalY, NormalZ;  // unit normals; the padding NaN
  bool NormalsFreeOfNaN = false;           // and so every dot product of two of them
  // From FillDotTable: ni.nj of faces i and j as floats, row i for face i, kLanes faces j
  // an entry.
  std::vector<Float4> Dots;
  // From CollectEdgeSides: the neighbours in list order and each edge's faces.
  std::vector<std::int32_t> NeighborScratch;
  std::span<const std::int32_t> Neighbors;
  std::vector<EdgeSides> Edges;
  // Place in Neighbors of each of its first kMostPlaced vertices, at the vertex number modulo
  // the table size. An entry may be stale or taken by another listed vertex; a corner not
  // found through it is looked for in Neighbors itself. A byte each over a few thousand
  // entries stays in the nearest cache, where one entry per vertex would miss on large meshes.
  static constexpr std::size_t kMostPlaced = 256;
  static constexpr std::int32_t kPlaces = 4096;
  std::vector<std::uint8_t> NeighborPlace = std::vector<std::uint8_t>(kPlaces);
  // The faces in list order, for a vertex costed without the table.
  std::vector<std::int32_t> FaceScratch;
  // What costing a vertex of more than kMostTabledFaces faces keeps besides, all linear in
  // its faces.
  struct HighValenceScratch {
    std::vector<TQv3DPoint> Normals;      // of the faces, in order
    std::vector<std::uint8_t> HasNaN;     // of each face's normal
    std::ptrdiff_t LastNaNFace = -1;      // in face order; -1 for none
    std::vector<TQv3DPoint> LaterFaceNormals;  // distinct, of the faces after LastNaNFace
    bool LaterFaceNormalsReady = false;        // made when first needed in a costing
    std::vector<std::int32_t> EdgeOfVertex;  // per vertex: its edge while it is a neighbour, or -1
    std::vector<std::int32_t> EdgeOfCorner;  // per other corner, its edge or -1 for none
    std::vector<std::int32_t> SideStart;  // per edge, into Sides; one more at the end
    std::vector<std::int32_t> NextSide;   // per edge, where its next face goes in Sides
    std::vector<std::int32_t> Sides;      // each edge's faces in face order
    std::vector<TQv3DPoint> SideNormals;  // of one edge's faces after its last NaN one
    // Against the vertex's remembered costing, when it has one: the normals that came to it
    // and went from it altogether (sorted), which faces are as they were, which remembered
    // faces went or changed, the edges a changed face is on, and where each edge was.
    std::vector<TQv3DPoint> AddedNormals, RemovedNormals;
    std::vector<std::int32_t> FaceMark;  // per triangle: its place among the faces, or -1
    std::vector<std::uint8_t> Unchanged;
    std::vector<std::int32_t> GoneFaces;
    std::vector<std::uint8_t> EdgeChanged;
    std::vector<std::int32_t> RememberedEdge;  // per edge, or -1
    // Per edge, for remembering: as RememberedCosting keeps them.
    std::vector<float> Smallest;
    std::vector<TQv3DPoint> Giving;
    std::vector<float> Lengths;
    std::vector<float> Costs;  // per edge, of the costing just made
  };
  HighValenceScratch HighValence;
};

// Everything one table build works on. Vertex v is the object's vertex v; triangle t is the
// t-th object triangle whose corners are three different vertices.
class ReductionWork {
public:
  // The steps the progress reports count are the vertices removed.
  ReductionWork(const std::vector<TQv3DPoint>& vertices,
                const std::vector<TQv3DTriangle>& triangles, const TQvProgress& progress);
  void Run(TDynamicIntArray& permutation, TDynamicIntArray& collapseMap);
  // From now on one in every costings made from a remembered one is checked, into check.
  void CheckRecostingInto(TRecostingCheck& check, std::int64_t every) {
    Check = &check;
    CheckEvery = every;
  }

private:
  static std::int32_t FacesOf(std::int32_t v) { return 2 * v; }
  static std::int32_t NeighborsOf(std::int32_t v) { return 2 * v + 1; }

  void MakeTriangles(const std::vector<TQv3DTriangle>& triangles);
  void MakeFaceLists();
  void MakeNeighborLists();

  bool TriangleHasVertex(std::int32_t t, std::int32_t v) const;
  TQv3DPoint TriangleNormal(std::int32_t t);
  void DropIfNotAdjacent(std::int32_t u, std::int32_t w);
  void FreeVertex(std::int32_t v);
  void FreeTriangle(std::int32_t t, std::int32_t u);
  void FreeTrianglesOnEdge(std::span<const std::int32_t> faces, std::int32_t u, std::int32_t w);
  void RetargetTriangle(std::int32_t t, std::int32_t u, std::int32_t w);
  // The costing of one vertex, stage by stage, each stage reading and filling the record.
  Costing UpdateVertexCost(std::int32_t v);
  void CollectFaces(std::int32_t u, CostingRecord& record);
  static void FillDotTable(CostingRecord& record);
  void CollectEdgeSides(std::int32_t u, CostingRecord& record) const;
  static float EdgeCurvatureInOrder(const CostingRecord& record, std::int32_t w);
  static float EdgeCurvatureOfTwoSides(const CostingRecord& record, const EdgeSides& edge);
  float EdgeCost(std::int32_t u, const CostingRecord& record, std::size_t neighbor) const;
  // The same for a vertex of more than kMostTabledFaces faces.
  Costing CostOfHighValenceVertex(std::int32_t u, CostingRecord& record);
  void CollectHighValenceFaces(std::int32_t u, CostingRecord& record);
  void SortHighValenceSides(CostingRecord& record);
  struct RememberedCosting;
  const RememberedCosting* CompareWithRemembered(std::int32_t u, CostingRecord& record);
  void RememberCosting(std::int32_t u, const CostingRecord& record, bool countsKept);
  float HighValenceEdgeCurvature(CostingRecord& record, std::size_t neighbor,
                                 const RememberedCosting* before);
  float SmallestLargestDot(CostingRecord& record, std::size_t neighbor,
                           std::span<const std::int32_t> sides, const RememberedCosting* before);
  void CheckRecosting(std::int32_t u, CostingRecord& record);

  // Memory hints of a collapse: what its steps read starts loading before they run. Inlined
  // early, as if written out in CollapseVertex: left to the inliner, the collapse loop
  // compiles to slower code.
  [[gnu::always_inline]] void PrefetchCollapse(std::span<const std::int32_t> former,
                                               std::span<const std::int32_t> faces) const;
  [[gnu::always_inline]] void LoadCostingInputs(std::span<const std::int32_t> former);
  void PrefetchNextCollapse(std::int32_t u) const;
  void TouchCostInputs(std::span<const std::int32_t> vertices);
  void CollapseVertex(std::int32_t u, std::int32_t w);

  const std::vector<TQv3DPoint>& Position;  // the object's
  std::int32_t VertexCount;
  std::vector<std::int32_t> Corners;  // three per working triangle
  ChunkLists Lists;                   // faces and neighbours, each in the order added
  VertexQueue Queue;
  ProgressReports Progress;
  volatile std::uint32_t Touched = 0;  // keeps TouchCostInputs' loads
  // Scratch of one collapse, kept to avoid allocating per vertex.
  std::vector<std::int32_t> FormerNeighbors;
  std::vector<std::int32_t> FormerFaces;
  std::vector<std::uint8_t> Freeing;  // per triangle, while its edge's triangles are freed
  std::vector<std::int32_t> FreedCorners;
  std::vector<std::int32_t> FreedNeighbors;  // of a vertex freed without a target
  CostingRecord Record;  // of the vertex being costed
  // Unit normals of recently costed triangles, at the triangle number modulo the table size:
  // the vertices costed after a collapse share most of their triangles. 256 KB of entries
  // stays within the second-level cache and the reach of the address translation cache; a
  // larger table keeps more normals from earlier collapses, but on large meshes those are
  // seldom asked for again, and recomputing one costs less than the memory traffic of the
  // table. An entry goes when its triangle's corners change.
  struct CachedNormal {
    std::int32_t Triangle = -1;
    TQv3DPoint Normal;
  };
  static constexpr std::int32_t kCachedNormals = 16384;
  std::vector<CachedNormal> NormalCache = std::vector<CachedNormal>(kCachedNormals);
  // A high-valence vertex's last costing, kept while its normals are free of NaN: its faces
  // with their normals and other corners, how many of them have each normal, and for each
  // neighbour the edge's length, the smallest over u's faces of the largest dot product with
  // the edge's faces (NaN where the edge had none) and a normal giving it. The next costing after a change of
  // a few faces starts from these instead of taking every pair of normals again.
  struct RememberedCosting {
    std::vector<std::int32_t> Faces;
    std::vector<TQv3DPoint> FaceNormals;
    std::vector<std::int32_t> OtherCorners;  // two per face
    NormalCounts FacesWithNormal;
    std::vector<std::int32_t> Neighbors;
    std::vector<float> Smallest;
    std::vector<TQv3DPoint> Giving;
    std::vector<float> Lengths;  // of the edges
  };
  std::unordered_map<std::int32_t, RememberedCosting> RememberedCostings;
  TRecostingCheck* Check = nullptr;  // only in the tests' checking build
  std::int64_t CheckEvery = 1;
};

// Most vertices have about six faces and six neighbours, within one chunk each; the spare
// chunks take the lists that grow past that (reserved address space, used only as needed),
// and so do the chunks of collapsed vertices.
ReductionWork::ReductionWork(const std::vector<TQv3DPoint>& vertices,
                             const std::vector<TQv3DTriangle>& triangles,
                             const TQvProgress& progress)
    : Position(vertices),
      VertexCount(static_cast<std::int32_t>(vertices.size())),
      Lists(2 * vertices.size(), 2 * vertices.size()),
      Progress(progress, std::int64_t(vertices.size())) {
  MakeTriangles(triangles);
  MakeFaceLists();
  MakeNeighborLists();
  Queue.Fill(VertexCount, [this](std::int32_t v) { return UpdateVertexCost(v); });
}

// A triangle with a repeated vertex would make a vertex its own neighbour and its own
// collapse target, and walks down the table would never end; such triangles stay out.
void ReductionWork::MakeTriangles(const std::vector<TQv3DTriangle>& triangles) {
  std::size_t kept = 0;
  for (const TQv3DTriangle& triangle : triangles) {
    std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
                 c = triangle.Corner[2].Index;
    kept += a != b && b != c && a != c;
  }
  ReserveOnHugePages(Corners, 3 * kept);
  for (const TQv3DTriangle& triangle : triangles) {
    std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
                 c = triangle.Corner[2].Index;
    if (a == b || b == c || a == c) continue;
    Corners.insert(Corners.end(), {a, b, c});
  }
}

// Each vertex lists its triangles in triangle order. Each list's last chunk is kept at hand:
// a vertex of many triangles would otherwise have its chain walked for every one.
void ReductionWork::MakeFaceLists() {
  std::int32_t triangleCount = static_cast<std::int32_t>(Corners.size() / 3);
  std::vector<std::int32_t> lastChunk(VertexCount);
  for (std::int32_t v = 0; v < VertexCount; ++v) lastChunk[v] = FacesOf(v);
  for (std::int32_t t = 0; t < triangleCount; ++t)
    for (int k = 0; k < 3; ++k) {
      const std::int32_t v = Corners[3 * t + k];
      lastChunk[v] = Lists.AppendAfter(FacesOf(v), lastChunk[v], t);
    }
}

// Added triangle by triangle, for each corner the other corners in ascending corner order,
// each once; so a vertex's neighbours follow from its own faces in order.
void ReductionWork::MakeNeighborLists() {
  std::vector<std::int32_t> listedFor(VertexCount, -1);
  std::vector<std::int32_t> faces;
  for (std::int32_t v = 0; v < VertexCount; ++v) {
    for (std::int32_t t : Lists.CopyTo(FacesOf(v), faces))
      for (int j = 0; j < 3; ++j) {
        std::int32_t w = Corners[3 * t + j];
        if (w != v && listedFor[w] != v) {
          listedFor[w] = v;
          Lists.Append(NeighborsOf(v), w);
        }
      }
  }
}

// Branch-free: which corner matches is unpredictable.
bool ReductionWork::TriangleHasVertex(std::int32_t t, std::int32_t v) const {
  const std::int32_t* corner = &Corners[3 * std::size_t(t)];
  return (int(corner[0] == v) | int(corner[1] == v) | int(corner[2] == v)) != 0;
}

// The unit normal of the triangle's current corners. QvReduceToUnit stays a call: inlined
// with the cross product, GCC 12's vectoriser keeps two of its components in double, which
// puts the normal a unit in the last place off the term-by-term value.
TQv3DPoint ReductionWork::TriangleNormal(std::int32_t t) {
  CachedNormal& cached = NormalCache[t & (kCachedNormals - 1)];
  if (cached.Triangle != t)
    cached = {t, QvReduceToUnit(QvFaceNormal(Position[Corners[3 * t]], Position[Corners[3 * t + 1]],
                                             Position[Corners[3 * t + 2]]))};
  return cached.Normal;
}

void ReductionWork::DropIfNotAdjacent(std::int32_t u, std::int32_t w) {
  std::int32_t index = Lists.IndexOf(NeighborsOf(u), w);
  if (index < 0) return;
  if (Lists.VisitUntil(FacesOf(u), [&](std::int32_t f) { return TriangleHasVertex(f, w); }))
    return;
  Lists.EraseAt(NeighborsOf(u), static_cast<std::uint32_t>(index));
}

// Its triangles stay where they are; only the neighbour relations go.
void ReductionWork::FreeVertex(std::int32_t v) {
  for (std::int32_t w : Lists.CopyTo(NeighborsOf(v), FreedNeighbors))
    Lists.RemoveFirst(NeighborsOf(w), v);
  Lists.Clear(NeighborsOf(v));
}

// Takes the triangle on edge u-w off w's and the third corner's lists; u's own lists are
// settled when u is freed.
void ReductionWork::FreeTriangle(std::int32_t t, std::int32_t u) {
  const std::int32_t* corner = &Corners[3 * t];
  for (int k = 0; k < 3; ++k)
    if (corner[k] != u) Lists.RemoveFirst(FacesOf(corner[k]), t);
  for (int k = 0; k < 3; ++k) {
    int k2 = (k + 1) % 3;
    if (corner[k] == u || corner[k2] == u) continue;
    DropIfNotAdjacent(corner[k], corner[k2]);
    DropIfNotAdjacent(corner[k2], corner[k]);
  }
}

// Frees u's triangles on edge u-w, last first. Many of them (copies of one triangle) leave
// the other corners' face lists in one pass each instead of a search each, which would cost
// the square of their number; then the neighbour relations are settled triangle by triangle as
// before. Both orders end with the same lists: a pair is dropped when no face of its first
// vertex still has the second, and the last freed triangle that has the pair sees exactly the
// faces that remain.
void ReductionWork::FreeTrianglesOnEdge(std::span<const std::int32_t> faces, std::int32_t u,
                                        std::int32_t w) {
  constexpr std::size_t kFreedOneByOne = 64;
  std::size_t onEdge = 0;
  for (std::int32_t t : faces) onEdge += TriangleHasVertex(t, w);
  if (onEdge <= kFreedOneByOne) {
    for (auto t = faces.rbegin(); t != faces.rend(); ++t)
      if (TriangleHasVertex(*t, w)) FreeTriangle(*t, u);
    return;
  }
  if (Freeing.empty()) Freeing.assign(Corners.size() / 3, 0);
  FreedCorners.clear();
  for (std::int32_t t : faces)
    if (TriangleHasVertex(t, w)) {
      Freeing[t] = 1;
      for (int k = 0; k < 3; ++k)
        if (Corners[3 * t + k] != u) FreedCorners.push_back(Corners[3 * t + k]);
    }
  std::sort(FreedCorners.begin(), FreedCorners.end());
  FreedCorners.erase(std::unique(FreedCorners.begin(), FreedCorners.end()), FreedCorners.end());
  for (std::int32_t v : FreedCorners)
    Lists.RemoveMarked(FacesOf(v), [&](std::int32_t t) { return Freeing[t] != 0; });
  for (auto t = faces.rbegin(); t != faces.rend(); ++t) {
    if (!Freeing[*t]) continue;
    Freeing[*t] = 0;
    const std::int32_t* corner = &Corners[3 * *t];
    for (int k = 0; k < 3; ++k) {
      int k2 = (k + 1) % 3;
      if (corner[k] == u || corner[k2] == u) continue;
      DropIfNotAdjacent(corner[k], corner[k2]);
      DropIfNotAdjacent(corner[k2], corner[k]);
    }
  }
}

// Moves the triangle's corner from u to w. u's own lists are settled when u is freed.
void ReductionWork::RetargetTriangle(std::int32_t t, std::int32_t u, std::int32_t w) {
  std::int32_t* corner = &Corners[3 * t];
  if (corner[0] == u) corner[0] = w;
  else if (corner[1] == u) corner[1] = w;
  else corner[2] = w;
  if (NormalCache[t & (kCachedNormals - 1)].Triangle == t)
    NormalCache[t & (kCachedNormals - 1)].Triangle = -1;
  Lists.Append(FacesOf(w), t);
  // Each corner k gains each other corner j it lacks, k and then j in ascending order.
  static constexpr int kOrderedPairs[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
  for (const auto& [k, j] : kOrderedPairs)
    if (!Lists.Contains(NeighborsOf(corner[k]), corner[j]))
      Lists.Append(NeighborsOf(corner[k]), corner[j]);
}

// Scratch of at least n entries. Costings follow each other by the million with slightly
// different counts; growing only, the entries are not cleared each time.
template <class T>
static T* RoomFor(std::vector<T>& scratch, std::size_t n) {
  if (scratch.size() < n) scratch.resize(n);
  return scratch.data();
}

// The curvature term of two faces from the dot product of their normals.
static float CurvatureTerm(float dot) { return float((1.0 - dot) / 2.0); }

// a, or b when a is u: without a branch, since which corner is u follows no pattern.
static std::int32_t Unless(std::int32_t a, std::int32_t u, std::int32_t b) {
  return a ^ ((a ^ b) & -std::int32_t(a == u));
}

// For each of u's faces, in order, its two other corners and its unit normal widened to
// double once; the padding faces of the last block get NaN normals. Finds whether every
// normal is free of NaN, and so every dot product of two of them: a unit normal is either
// that or has a NaN component, so a NaN anywhere shows in the sum of all components.
void ReductionWork::CollectFaces(std::int32_t u, CostingRecord& record) {
  record.FaceCount = Lists.Count(FacesOf(u));
  record.BlockCount = (record.FaceCount + kLanes - 1) / kLanes;
  const std::size_t padded = kLanes * record.BlockCount;
  std::int32_t* others = RoomFor(record.OtherCorners, 2 * record.FaceCount);
  double* x = RoomFor(record.NormalX, padded);
  double* y = RoomFor(record.NormalY, padded);
  double* z = RoomFor(record.NormalZ, padded);
  float sum = 0;
  std::size_t i = 0;
  Lists.VisitUntil(FacesOf(u), [&](std::int32_t t) {
    const std::int32_t* corner = &Corners[3 * t];
    others[2 * i] = Unless(corner[0], u, corner[1]);
    others[2 * i + 1] = Unless(corner[2], u, corner[1]);
    TQv3DPoint normal = TriangleNormal(t);
    sum += normal.X + normal.Y + normal.Z;
    x[i] = normal.X;
    y[i] = normal.Y;
    z[i] = normal.Z;
    ++i;
    return false;
  });
  const double padding = std::numeric_limits<double>::quiet_NaN();
  for (; i < padded; ++i) x[i] = y[i] = z[i] = padding;
  record.NormalsFreeOfNaN = sum == sum;
}

// The dot products ni.nj of every pair of u's faces, as floats, row i for face i, kLanes
// faces j at a time: the same products and sums as the dot product of the float normals.
// The table is symmetric, so the products of one edge face with all faces are one row.
void ReductionWork::FillDotTable(CostingRecord& record) {
  const std::size_t faces = record.FaceCount, blocks = record.BlockCount;
  const auto* x = reinterpret_cast<const Double2*>(record.NormalX.data());
  const auto* y = reinterpret_cast<const Double2*>(record.NormalY.data());
  const auto* z = reinterpret_cast<const Double2*>(record.NormalZ.data());
  Float4* table = RoomFor(record.Dots, faces * blocks);
  for (std::size_t i = 0; i < faces; ++i) {
    const double xi = record.NormalX[i], yi = record.NormalY[i], zi = record.NormalZ[i];
    Float4* row = table + i * blocks;
    for (std::size_t b = 0; b < blocks; ++b) {
      Float2 low = __builtin_convertvector(xi * x[2 * b] + yi * y[2 * b] + zi * z[2 * b], Float2);
      Float2 high = __builtin_convertvector(
          xi * x[2 * b + 1] + yi * y[2 * b + 1] + zi * z[2 * b + 1], Float2);
      row[b] = __builtin_shufflevector(low, high, 0, 1, 2, 3);
    }
  }
}

// Sorts u's faces onto the edges to its neighbours in one pass over the faces, keeping the
// first two of each edge and counting them all. A corner that is not a neighbour (a vertex
// freed without a target leaves its triangles) has no edge.
void ReductionWork::CollectEdgeSides(std::int32_t u, CostingRecord& record) const {
  record.Neighbors = Lists.CopyTo(NeighborsOf(u), record.NeighborScratch);
  const std::size_t neighbors = record.Neighbors.size();
  const std::int32_t* listed = record.Neighbors.data();
  EdgeSides* edges = RoomFor(record.Edges, neighbors);
  for (std::size_t k = 0; k < neighbors; ++k) edges[k].Count = 0;
  const std::int32_t* others = record.OtherCorners.data();
  std::uint8_t* place = record.NeighborPlace.data();
  constexpr std::int32_t kPlaceMask = CostingRecord::kPlaces - 1;
  const std::size_t placed = std::min(neighbors, CostingRecord::kMostPlaced);
  for (std::size_t k = 0; k < placed; ++k) place[listed[k] & kPlaceMask] = std::uint8_t(k);
  for (std::size_t i = 0; i < 2 * record.FaceCount; ++i) {
    std::size_t k = place[others[i] & kPlaceMask];
    if (k >= neighbors || listed[k] != others[i])
      k = std::find(listed, listed + neighbors, others[i]) - listed;
    if (k < neighbors) {
      EdgeSides& edge = edges[k];
      edge.Face[std::min(edge.Count, 2)] = std::int32_t(i / 2);
      ++edge.Count;
    }
  }
}

// The largest, over u's faces in order, of the smallest curvature term between that face and
// the faces on the edge to neighbour w; 1 stands for "no edge face".
float ReductionWork::EdgeCurvatureInOrder(const CostingRecord& record, std::int32_t w) {
  const std::size_t count = record.FaceCount, blocks = record.BlockCount;
  const Float4* table = record.Dots.data();
  const std::int32_t* others = record.OtherCorners.data();
  float result = 0;
  for (std::size_t i = 0; i < count; ++i) {
    float minCurvature = 1.0f;
    for (std::size_t s = 0; s < count; ++s)
      if (others[2 * s] == w || others[2 * s + 1] == w)
        minCurvature = QvMinSingle(
            minCurvature, CurvatureTerm(table[s * blocks + i / kLanes][i % kLanes]));
    result = QvMaxSingle(result, minCurvature);
  }
  return result;
}

// The same for an edge inside a surface, by far the most common: two faces. The term falls
// as the product grows, so the largest of the smaller terms is the term of the smallest of
// the larger products, and with no NaN among them the products may be taken in any order:
// the two rows are walked side by side a block at a time, passing over the NaN padding.
float ReductionWork::EdgeCurvatureOfTwoSides(const CostingRecord& record,
                                             const EdgeSides& edge) {
  const std::size_t blocks = record.BlockCount;
  const Float4* first = record.Dots.data() + edge.Face[0] * blocks;
  const Float4* second = record.Dots.data() + edge.Face[1] * blocks;
  const float infinity = std::numeric_limits<float>::infinity();
  Float4 smallest = {infinity, infinity, infinity, infinity};
  for (std::size_t b = 0; b < blocks; ++b) {
    Float4 larger = first[b] > second[b] ? first[b] : second[b];
    smallest = larger < smallest ? larger : smallest;
  }
  Float4 swapped = __builtin_shufflevector(smallest, smallest, 2, 3, 0, 1);
  smallest = swapped < smallest ? swapped : smallest;
  swapped = __builtin_shufflevector(smallest, smallest, 1, 0, 3, 2);
  smallest = swapped < smallest ? swapped : smallest;
  return QvMaxSingle(0, QvMinSingle(1.0f, CurvatureTerm(smallest[0])));
}

// Edge length times how far the triangles around u turn away from those on the edge: 0 when
// each faces like one of them, 1 when one faces against all of them. Two edge faces and no
// NaN allow the products in any order.
float ReductionWork::EdgeCost(std::int32_t u, const CostingRecord& record,
                              std::size_t neighbor) const {
  std::int32_t w = record.Neighbors[neighbor];
  TQv3DPoint edge = QvVectorSub(Position[w], Position[u]);
  float length = float(QvArrayLength(&edge.X, 2));
  const EdgeSides& sides = record.Edges[neighbor];
  float curvature = record.NormalsFreeOfNaN && sides.Count == 2
                        ? EdgeCurvatureOfTwoSides(record, sides)
                        : EdgeCurvatureInOrder(record, w);
  return float(double(length) * curvature);
}

// Ties go to the neighbour listed first; edges costing kNoEdgeCost or more give no target.
Costing ReductionWork::UpdateVertexCost(std::int32_t v) {
  if (Lists.Count(NeighborsOf(v)) == 0) return {kIsolatedCost, kNoTarget};
  CostingRecord& record = Record;
  if (Lists.Count(FacesOf(v)) > kMostTabledFaces) return CostOfHighValenceVertex(v, record);
  CollectFaces(v, record);
  FillDotTable(record);
  CollectEdgeSides(v, record);
  Costing best{kNoEdgeCost, kNoTarget};
  for (std::size_t k = 0; k < record.Neighbors.size(); ++k) {
    float cost = EdgeCost(v, record, k);
    bool cheaper = cost < best.Cost;
    best.Target = cheaper ? record.Neighbors[k] : best.Target;
    best.Cost = cheaper ? cost : best.Cost;
  }
  return best;
}

// Costing a vertex of many faces, in memory linear in them.
//
// An edge's curvature is a fold, in face order, of the largest over u's faces of the smallest
// term over the edge's faces. Both folds keep the later value when either is NaN, so a NaN
// restarts them: the result is NaN when the last value is, and otherwise the plain maximum or
// minimum of the values after the last NaN (with the starting value when there is none). A
// NaN term comes only from a NaN normal, and the term falls as the dot product grows; so the
// edge's curvature is the term of the smallest, over the faces after the last NaN face, of
// the largest dot product with the edge's faces after its last NaN face. Faces of equal
// normals give equal products and count once, and no table of all pairs is needed.
//
// Each neighbour removed costs such a vertex again, after a change of only a few of its
// faces; so its last costing is remembered, and an edge none of whose faces changed starts
// from it. A costing then takes time linear in the faces, where costing every edge afresh
// takes the faces times the edges, which made a disc of a few thousand faces about one
// centre cost seconds.

static bool HasNaN(const TQv3DPoint& p) { return p.X != p.X || p.Y != p.Y || p.Z != p.Z; }

static float DotAsTabled(const TQv3DPoint& a, const TQv3DPoint& b) {
  return float(double(a.X) * double(b.X) + double(a.Y) * double(b.Y) + double(a.Z) * double(b.Z));
}

static bool SameBits(const TQv3DPoint& a, const TQv3DPoint& b) { return BitsOf(a) == BitsOf(b); }

static bool BitsBefore(const TQv3DPoint& a, const TQv3DPoint& b) {
  const NormalBits x = BitsOf(a), y = BitsOf(b);
  return std::tie(x.X, x.Y, x.Z) < std::tie(y.X, y.Y, y.Z);
}

// Sorts the normals and keeps one of each bit pattern.
static void KeepDistinct(std::vector<TQv3DPoint>& normals) {
  std::sort(normals.begin(), normals.end(), BitsBefore);
  normals.erase(std::unique(normals.begin(), normals.end(), SameBits), normals.end());
}

// u's faces' other corners and normals, and where the last NaN normal is.
void ReductionWork::CollectHighValenceFaces(std::int32_t u, CostingRecord& record) {
  CostingRecord::HighValenceScratch& h = record.HighValence;
  const auto faces = Lists.CopyTo(FacesOf(u), record.FaceScratch);
  const std::size_t count = record.FaceCount = faces.size();
  std::vector<std::int32_t>& others = record.OtherCorners;
  others.resize(2 * count);
  h.Normals.resize(count);
  h.HasNaN.resize(count);
  h.LastNaNFace = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t* corner = &Corners[3 * faces[i]];
    others[2 * i] = Unless(corner[0], u, corner[1]);
    others[2 * i + 1] = Unless(corner[2], u, corner[1]);
    h.Normals[i] = TriangleNormal(faces[i]);
    h.HasNaN[i] = HasNaN(h.Normals[i]);
    if (h.HasNaN[i]) h.LastNaNFace = std::ptrdiff_t(i);
  }
  h.LaterFaceNormalsReady = false;
}

// Each edge's faces in face order, found through each neighbour's edge number kept at the
// neighbour's vertex number for the while.
void ReductionWork::SortHighValenceSides(CostingRecord& record) {
  CostingRecord::HighValenceScratch& h = record.HighValence;
  const std::span<const std::int32_t> listed = record.Neighbors;
  const std::size_t neighbors = listed.size();
  if (h.EdgeOfVertex.empty()) h.EdgeOfVertex.assign(std::size_t(VertexCount), -1);
  for (std::size_t k = 0; k < neighbors; ++k) h.EdgeOfVertex[listed[k]] = std::int32_t(k);
  auto edgeOf = [&](std::int32_t corner) { return h.EdgeOfVertex[corner]; };
  h.SideStart.assign(neighbors + 1, 0);
  std::vector<std::int32_t>& edgeOfCorner = h.EdgeOfCorner;
  edgeOfCorner.resize(2 * record.FaceCount);
  for (std::size_t i = 0; i < 2 * record.FaceCount; ++i) {
    edgeOfCorner[i] = edgeOf(record.OtherCorners[i]);
    if (edgeOfCorner[i] >= 0) ++h.SideStart[edgeOfCorner[i] + 1];
  }
  for (std::size_t k = 0; k < neighbors; ++k) h.SideStart[k + 1] += h.SideStart[k];
  h.Sides.resize(h.SideStart[neighbors]);
  std::vector<std::int32_t>& next = h.NextSide;
  next.assign(h.SideStart.begin(), h.SideStart.end() - 1);
  for (std::size_t i = 0; i < 2 * record.FaceCount; ++i)
    if (edgeOfCorner[i] >= 0) h.Sides[next[edgeOfCorner[i]]++] = std::int32_t(i / 2);
  for (std::size_t k = 0; k < neighbors; ++k) h.EdgeOfVertex[listed[k]] = -1;
}

// Compares u's faces with its remembered costing, if it has one and its normals are free of
// NaN (otherwise it forgets it): the faces as they were, the normals that came to u and went
// from it altogether (the face counts of each normal kept up to date), the edges a face of
// which came or went (or changed its normal or corners), and each edge's place among the
// remembered ones.
const ReductionWork::RememberedCosting* ReductionWork::CompareWithRemembered(
    std::int32_t u, CostingRecord& record) {
  CostingRecord::HighValenceScratch& h = record.HighValence;
  h.AddedNormals.clear();
  h.RemovedNormals.clear();
  if (h.LastNaNFace >= 0) {
    RememberedCostings.erase(u);
    return nullptr;
  }
  auto found = RememberedCostings.find(u);
  if (found == RememberedCostings.end()) return nullptr;
  RememberedCosting& before = found->second;
  const std::span<const std::int32_t> faces(record.FaceScratch.data(), record.FaceCount);
  const std::int32_t* others = record.OtherCorners.data();
  const std::span<const std::int32_t> listed = record.Neighbors;
  if (h.FaceMark.empty()) h.FaceMark.assign(Corners.size() / 3, -1);
  for (std::size_t i = 0; i < faces.size(); ++i) h.FaceMark[faces[i]] = std::int32_t(i);
  for (std::size_t k = 0; k < listed.size(); ++k) h.EdgeOfVertex[listed[k]] = std::int32_t(k);
  h.EdgeChanged.assign(listed.size(), 0);
  auto changeEdgeTo = [&](std::int32_t corner) {
    const std::int32_t k = h.EdgeOfVertex[corner];
    if (k >= 0) h.EdgeChanged[k] = 1;
  };
  h.Unchanged.assign(faces.size(), 0);
  h.GoneFaces.clear();
  for (std::size_t j = 0; j < before.Faces.size(); ++j) {
    const std::int32_t i = h.FaceMark[before.Faces[j]];
    if (i >= 0 && SameBits(before.FaceNormals[j], h.Normals[i]) &&
        before.OtherCorners[2 * j] == others[2 * i] &&
        before.OtherCorners[2 * j + 1] == others[2 * i + 1]) {
      h.Unchanged[i] = 1;
      continue;
    }
    h.GoneFaces.push_back(std::int32_t(j));
    changeEdgeTo(before.OtherCorners[2 * j]);
    changeEdgeTo(before.OtherCorners[2 * j + 1]);
  }
  // Counting the faces that came before those that went lists a normal only when it came
  // to u or went from it altogether.
  for (std::size_t i = 0; i < faces.size(); ++i) {
    h.FaceMark[faces[i]] = -1;
    if (h.Unchanged[i]) continue;
    changeEdgeTo(others[2 * i]);
    changeEdgeTo(others[2 * i + 1]);
    if (before.FacesWithNormal.Add(h.Normals[i])) h.AddedNormals.push_back(h.Normals[i]);
  }
  for (std::int32_t j : h.GoneFaces) {
    if (before.FacesWithNormal.Remove(before.FaceNormals[j]))
      h.RemovedNormals.push_back(before.FaceNormals[j]);
  }
  std::sort(h.RemovedNormals.begin(), h.RemovedNormals.end(), BitsBefore);
  h.RememberedEdge.assign(listed.size(), -1);
  for (std::size_t j = 0; j < before.Neighbors.size(); ++j) {
    const std::int32_t k = h.EdgeOfVertex[before.Neighbors[j]];
    if (k >= 0) h.RememberedEdge[k] = std::int32_t(j);
  }
  for (std::size_t k = 0; k < listed.size(); ++k) h.EdgeOfVertex[listed[k]] = -1;
  return &before;
}

// Keeps u's costing, free of NaN normals, for the next one.
void ReductionWork::RememberCosting(std::int32_t u, const CostingRecord& record,
                                    bool countsKept) {
  const CostingRecord::HighValenceScratch& h = record.HighValence;
  const std::size_t count = record.FaceCount;
  RememberedCosting& kept = RememberedCostings[u];
  if (!countsKept) {
    kept.FacesWithNormal.Clear();
    for (std::size_t i = 0; i < count; ++i) kept.FacesWithNormal.Add(h.Normals[i]);
  }
  kept.Faces.assign(record.FaceScratch.begin(), record.FaceScratch.begin() + count);
  kept.FaceNormals.assign(h.Normals.begin(), h.Normals.begin() + count);
  kept.OtherCorners.assign(record.OtherCorners.begin(), record.OtherCorners.begin() + 2 * count);
  kept.Neighbors.assign(record.Neighbors.begin(), record.Neighbors.end());
  kept.Smallest.assign(h.Smallest.begin(), h.Smallest.end());
  kept.Giving.assign(h.Giving.begin(), h.Giving.end());
  kept.Lengths.assign(h.Lengths.begin(), h.Lengths.end());
}

// The smallest, over u's faces after its last NaN one, of the largest dot product with the
// edge's faces in sides. An edge none of whose faces changed since the remembered costing,
// and whose smallest came from a normal u still has, starts from that smallest and needs
// only the normals that came; any other edge takes every distinct normal.
float ReductionWork::SmallestLargestDot(CostingRecord& record, std::size_t neighbor,
                                        std::span<const std::int32_t> sides,
                                        const RememberedCosting* before) {
  CostingRecord::HighValenceScratch& h = record.HighValence;
  auto largestOver = [](const auto& sideNormals, const TQv3DPoint& face) {
    float largest = -std::numeric_limits<float>::infinity();
    for (const TQv3DPoint& side : sideNormals) largest = std::max(largest, DotAsTabled(side, face));
    return largest;
  };
  float smallest = std::numeric_limits<float>::infinity();
  TQv3DPoint giving{};
  const std::int32_t j = before ? h.RememberedEdge[neighbor] : -1;
  if (j >= 0 && !h.EdgeChanged[neighbor] && before->Smallest[j] == before->Smallest[j] &&
      !std::binary_search(h.RemovedNormals.begin(), h.RemovedNormals.end(), before->Giving[j],
                          BitsBefore)) {
    smallest = before->Smallest[j];
    giving = before->Giving[j];
    if (!h.AddedNormals.empty()) {
      h.SideNormals.clear();
      for (std::int32_t s : sides) h.SideNormals.push_back(h.Normals[s]);
      for (const TQv3DPoint& face : h.AddedNormals)
        if (float largest = largestOver(h.SideNormals, face); largest < smallest) {
          smallest = largest;
          giving = face;
        }
    }
  } else {
    h.SideNormals.clear();
    for (std::int32_t s : sides) h.SideNormals.push_back(h.Normals[s]);
    KeepDistinct(h.SideNormals);
    auto take = [&](const TQv3DPoint& face) {
      if (float largest = largestOver(h.SideNormals, face); largest < smallest) {
        smallest = largest;
        giving = face;
      }
    };
    // The remembered costing counts the faces of each normal u has now.
    if (before) {
      for (const TQv3DPoint& face : before->FacesWithNormal.Distinct()) take(face);
    } else {
      if (!h.LaterFaceNormalsReady) {
        h.LaterFaceNormals.assign(h.Normals.begin() + (h.LastNaNFace + 1),
                                  h.Normals.begin() + std::ptrdiff_t(record.FaceCount));
        KeepDistinct(h.LaterFaceNormals);
        h.LaterFaceNormalsReady = true;
      }
      for (const TQv3DPoint& face : h.LaterFaceNormals) take(face);
    }
  }
  h.Smallest[neighbor] = smallest;
  h.Giving[neighbor] = giving;
  return smallest;
}

float ReductionWork::HighValenceEdgeCurvature(CostingRecord& record, std::size_t neighbor,
                                              const RememberedCosting* before) {
  CostingRecord::HighValenceScratch& h = record.HighValence;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::size_t count = record.FaceCount;
  if (count == 0) return 0;
  const std::int32_t* first = h.Sides.data() + h.SideStart[neighbor];
  const std::int32_t* last = h.Sides.data() + h.SideStart[neighbor + 1];
  if (first == last) return 1;
  if (h.HasNaN[last[-1]] || h.LastNaNFace == std::ptrdiff_t(count) - 1) return nan;
  const std::int32_t* later = last;
  while (later != first && !h.HasNaN[later[-1]]) --later;
  const bool sidesFreeOfNaN = later == first;
  const float smallest =
      SmallestLargestDot(record, neighbor, {later, std::size_t(last - later)}, before);
  const float term = CurvatureTerm(smallest);
  const float smallestTerm = sidesFreeOfNaN ? QvMinSingle(1.0f, term) : term;
  return h.LastNaNFace < 0 ? QvMaxSingle(0, smallestTerm) : smallestTerm;
}

Costing ReductionWork::CostOfHighValenceVertex(std::int32_t u, CostingRecord& record) {
  CostingRecord::HighValenceScratch& h = record.HighValence;
  CollectHighValenceFaces(u, record);
  record.Neighbors = Lists.CopyTo(NeighborsOf(u), record.NeighborScratch);
  SortHighValenceSides(record);
  const RememberedCosting* before = CompareWithRemembered(u, record);
  const std::size_t neighbors = record.Neighbors.size();
  h.Smallest.assign(neighbors, std::numeric_limits<float>::quiet_NaN());
  h.Giving.resize(neighbors);
  h.Lengths.resize(neighbors);
  h.Costs.resize(neighbors);
  Costing best{kNoEdgeCost, kNoTarget};
  for (std::size_t k = 0; k < neighbors; ++k) {
    std::int32_t w = record.Neighbors[k];
    const std::int32_t remembered = before ? h.RememberedEdge[k] : -1;
    float length;
    if (remembered >= 0) {
      length = before->Lengths[remembered];
    } else {
      TQv3DPoint edge = QvVectorSub(Position[w], Position[u]);
      length = float(QvArrayLength(&edge.X, 2));
    }
    h.Lengths[k] = length;
    float cost = float(double(length) * HighValenceEdgeCurvature(record, k, before));
    h.Costs[k] = cost;
    if (cost < best.Cost) best = {cost, w};
  }
  if (h.LastNaNFace < 0) RememberCosting(u, record, before != nullptr);
  if (Check && before) [[unlikely]] CheckRecosting(u, record);
  return best;
}

// Once in CheckEvery costings made from a remembered one, costs u again from scratch, from
// its faces and edges as collected for that costing, and records every edge whose cost
// differs. It runs after the costing is remembered, so the next one starts from what the
// shortcut gave. The normal build only tests Check, once per costing of a high-valence vertex.
void ReductionWork::CheckRecosting(std::int32_t u, CostingRecord& record) {
  const CostingRecord::HighValenceScratch& h = record.HighValence;
  if (Check->Recostings++ % CheckEvery != 0) return;
  ++Check->Checked;
  for (std::size_t k = 0; k < record.Neighbors.size(); ++k) {
    const std::int32_t w = record.Neighbors[k];
    TQv3DPoint edge = QvVectorSub(Position[w], Position[u]);
    const float length = float(QvArrayLength(&edge.X, 2));
    const float cost = float(double(length) * HighValenceEdgeCurvature(record, k, nullptr));
    if (std::bit_cast<std::uint32_t>(cost) != std::bit_cast<std::uint32_t>(h.Costs[k]))
      Check->Mismatches.push_back({u, w, h.Costs[k], cost});
  }
}

// Reads what costing the vertices reads besides their own lists, all in one pass: the
// corners and cached normals of their faces and the corners' positions. These loads overlap
// one another, where costing one vertex after another would wait on each in turn; prefetches
// issued as the collapse starts left much of it unloaded on large meshes.
void ReductionWork::TouchCostInputs(std::span<const std::int32_t> vertices) {
  std::uint32_t sum = 0;
  for (std::int32_t v : vertices)
    Lists.VisitUntil(FacesOf(v), [&](std::int32_t t) {
      const std::int32_t* corner = &Corners[3 * t];
      sum += std::uint32_t(NormalCache[t & (kCachedNormals - 1)].Triangle);
      sum += std::bit_cast<std::uint32_t>(Position[corner[0]].X) ^
             std::bit_cast<std::uint32_t>(Position[corner[1]].X) ^
             std::bit_cast<std::uint32_t>(Position[corner[2]].X);
      return false;
    });
  Touched = sum;
}

// Starts loading what collapsing u reads first besides its own lists: the corners of its
// faces and the lists of its neighbours.
void ReductionWork::PrefetchNextCollapse(std::int32_t u) const {
  Lists.VisitUntil(FacesOf(u), [&](std::int32_t t) {
    __builtin_prefetch(&Corners[3 * t]);
    return false;
  });
  Lists.VisitUntil(NeighborsOf(u), [&](std::int32_t n) {
    Lists.Prefetch(NeighborsOf(n));
    return false;
  });
}

// Removes u: the triangles on edge u-w go, the others move from u to w, and u's former
// neighbours are costed again. Without a target u just leaves its neighbours; its triangles
// stay, and a removed vertex's cost no longer matters, so only live vertices are re-costed.
//
// Neighbour relations are symmetric and only ever leave in pairs, and no step of a collapse
// adds one with u. So instead of dropping u's pairs one by one as its triangles go, u leaves
// every former neighbour at once at the end: each list ends the same. Nothing reads u's own
// lists once they are copied, so their chunks, just read and so at hand, are given up first:
// the entries w and the others gain during the collapse go there.
void ReductionWork::CollapseVertex(std::int32_t u, std::int32_t w) {
  if (!RememberedCostings.empty()) RememberedCostings.erase(u);
  if (w == kNoTarget) {
    FreeVertex(u);
    return;
  }
  const auto former = Lists.CopyTo(NeighborsOf(u), FormerNeighbors);
  const auto faces = Lists.CopyTo(FacesOf(u), FormerFaces);
  Lists.Retire(FacesOf(u));
  Lists.Retire(NeighborsOf(u));
  PrefetchCollapse(former, faces);
  FreeTrianglesOnEdge(faces, u, w);
  // A triangle still on u has w as a corner only if it was just freed.
  for (auto t = faces.rbegin(); t != faces.rend(); ++t)
    if (!TriangleHasVertex(*t, w)) RetargetTriangle(*t, u, w);
  for (std::int32_t v : former) Lists.RemoveFirst(NeighborsOf(v), u);
  LoadCostingInputs(former);
  for (std::int32_t v : former)
    if (Queue.Contains(v)) Queue.Change(v, UpdateVertexCost(v));
}

// On large meshes what a collapse reads lies far apart in memory: the former neighbours'
// lists and heap places, the corners of u's faces. Asking for all of it first lets the loads
// overlap.
inline void ReductionWork::PrefetchCollapse(std::span<const std::int32_t> former,
                                            std::span<const std::int32_t> faces) const {
  for (std::int32_t v : former) {
    Lists.Prefetch(NeighborsOf(v));
    Queue.PrefetchPlace(v);
  }
  for (std::int32_t t : faces) __builtin_prefetch(&Corners[3 * t]);
}

// Before the former neighbours are costed again: their heap entries and the rest of their
// lists start loading, and so does what the next collapse reads first (its vertex's lists
// were asked for when u was taken); then what the costings read is read in one pass.
inline void ReductionWork::LoadCostingInputs(std::span<const std::int32_t> former) {
  for (std::int32_t v : former) {
    Queue.PrefetchEntry(v);
    Lists.PrefetchSecond(FacesOf(v));
    Lists.PrefetchSecond(NeighborsOf(v));
  }
  if (!Queue.Empty()) PrefetchNextCollapse(Queue.Cheapest());
  TouchCostInputs(former);
}

// Removal order fills positions from the top down; targets are recorded as vertex indices
// and turned into positions once every vertex has one.
void ReductionWork::Run(TDynamicIntArray& permutation, TDynamicIntArray& collapseMap) {
  collapseMap.assign(VertexCount, 0);
  while (!Queue.Empty()) {
    std::int32_t position = Queue.Size() - 1;
    std::int32_t cheapest = Queue.PopCheapest();
    std::int32_t target = Queue.TargetOf(cheapest);
    collapseMap[position] = target;
    // The next vertex to go is most likely the cheapest left now, or else one that is
    // about to be re-costed and so already at hand; its lists start loading meanwhile.
    if (!Queue.Empty()) Lists.Prefetch(FacesOf(Queue.Cheapest()));
    CollapseVertex(cheapest, target);
    Progress.Step();
  }
  Progress.Finish();
  permutation.resize(VertexCount);
  for (std::int32_t v = 0; v < VertexCount; ++v) permutation[v] = Queue.PositionOf(v);
  for (std::int32_t& target : collapseMap)
    target = target == kNoTarget ? 0 : permutation[target];
  assert(TablesFit(std::size_t(VertexCount), permutation, collapseMap));
}

void CalcReductionTable(const std::vector<TQv3DPoint>& vertices,
                        const std::vector<TQv3DTriangle>& triangles,
                        TDynamicIntArray& permutation, TDynamicIntArray& collapseMap,
                        const TQvProgress& progress) {
  ReductionWork work(vertices, triangles, progress);
  work.Run(permutation, collapseMap);
}

// ReduceVertices, step by step.

// The positions in removal order: the vertex at position p is the p-th from last removed.
std::vector<TQv3DPoint> PositionsInRemovalOrder(const std::vector<TQv3DPoint>& vertices,
                                                const TDynamicIntArray& permutation) {
  std::vector<TQv3DPoint> ordered(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) ordered[permutation[i]] = vertices[i];
  return ordered;
}

void MapCornersToBudget(std::vector<TQv3DTriangle>& triangles, const TDynamicIntArray& permutation,
                        const TDynamicIntArray& collapseMap, std::int32_t budget) {
  for (TQv3DTriangle& triangle : triangles)
    for (TQv3DCorner& corner : triangle.Corner)
      corner.Index = MapVertex(collapseMap, permutation[corner.Index], budget);
}

bool CollapsedAway(const TQv3DTriangle& triangle) {
  std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
               c = triangle.Corner[2].Index;
  return a == b || b == c || a == c;
}

// Packs the triangles whose mapped positions still differ to the front, in their order;
// only the corner indices are written, renumbered to the welded vertices.
void KeepSurvivingTriangles(std::vector<TQv3DTriangle>& triangles,
                            std::vector<TQv3DPoint>& ordered, qvclass::TQvHashList& welded) {
  std::size_t kept = 0;
  for (const TQv3DTriangle& triangle : triangles) {
    if (CollapsedAway(triangle)) continue;
    std::int32_t positions[3] = {triangle.Corner[0].Index, triangle.Corner[1].Index,
                                 triangle.Corner[2].Index};
    TQv3DTriangle& target = triangles[kept++];
    for (int k = 0; k < 3; ++k) {
      welded.MoveTo(&ordered[positions[k]]);
      target.Corner[k].Index = welded.GetIndex();
    }
  }
  triangles.resize(kept);
}

} // namespace

std::int32_t MapVertex(const TDynamicIntArray& CollapseMap, std::int32_t Index,
                       std::int32_t Budget) {
  while (Index >= Budget) Index = CollapseMap[Index];
  return Index;
}

bool ReductionTablesFit(const TQv3DObject& mesh) {
  return TablesFit(mesh.Vertices.size(), mesh.Permutation, mesh.CollapseMap);
}

TRecostingCheck CheckHighValenceRecosting(const std::vector<TQv3DPoint>& vertices,
                                          const std::vector<TQv3DTriangle>& triangles,
                                          TDynamicIntArray& permutation,
                                          TDynamicIntArray& collapseMap, std::int64_t every) {
  // A vertex is first costed in the constructor, with nothing remembered yet; every costing
  // from a remembered one comes during the run.
  const TQvProgress noProgress;
  TRecostingCheck check;
  ReductionWork work(vertices, triangles, noProgress);
  work.CheckRecostingInto(check, std::max<std::int64_t>(every, 1));
  work.Run(permutation, collapseMap);
  return check;
}

void TQv3DObject::BuildPolygonReductionTable(const TQvProgress& Progress) {
  CalcReductionTable(Vertices, Triangles, Permutation, CollapseMap, Progress);
}

void TQv3DObject::ReduceVertices(std::int32_t N, const TQvProgress& Progress) {
  std::size_t count = Vertices.size();
  if (N <= 0 || Permutation.empty() || !ReductionTablesFit(*this)) return;
  std::int32_t budget = std::min<std::int32_t>(N, static_cast<std::int32_t>(count));

  std::vector<TQv3DPoint> ordered = PositionsInRemovalOrder(Vertices, Permutation);
  MapCornersToBudget(Triangles, Permutation, CollapseMap, budget);
  qvclass::TQvHashList welded(qvclass::QvHashFunc3DPoint, qvclass::QvHashCmpFunc3DPoint, 16384,
                              qvclass::QvHashKeyFunc3DPoint);
  welded.Reserve(budget);
  for (std::int32_t p = 0; p < budget; ++p) welded.AddUnique(&ordered[p]);
  KeepSurvivingTriangles(Triangles, ordered, welded);
  Vertices = DistinctPositions(welded);
  BuildNormals();
  Permutation.clear();
  CollapseMap.clear();
  BuildPolygonReductionTable(Progress);
}

} // namespace qv3d
