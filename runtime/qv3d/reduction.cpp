// Progressive polygon reduction: the edge-collapse table (Permutation, CollapseMap), the walk
// down it to a budget, and baking a mesh down to a budget.
//
// Vertices go one at a time, always the one whose cheapest edge costs least (ties: lowest
// index), and its triangles move to that edge's other end. Neighbour and face lists keep the
// order in which entries were added, because that order breaks ties between equal edges and
// decides where moved triangles land. The cheapest vertex comes from an indexed heap, the
// lists live in one pooled array, and face normals are recomputed from the corners when a
// cost needs them rather than stored per triangle, to save memory on large meshes.
#include "reduction.h"

#include "hash_list.h"
#include "points_private.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>
#include <cstdio>

namespace qv3d {

namespace {

constexpr float kIsolatedCost = -0.01f;
constexpr float kNoEdgeCost = 1000000.0f;
constexpr std::int32_t kNoTarget = -1;

// Ordered lists of 32-bit entries in one pool. Blocks come in size classes of about 1.5
// times each other; a list that outgrows its block moves to a larger one and leaves the old
// block to the next list of that class.
class ListPool {
public:
  struct List {
    std::uint32_t Offset = 0;
    std::uint32_t Count = 0;
    std::uint32_t Class = 0;  // 0: no block
  };

  void Reserve(std::size_t entries) { Pool.reserve(entries); }
  void Allocate(List& list, std::uint32_t capacity) {
    std::uint32_t cls = ClassFor(capacity);
    list = {cls ? TakeBlock(cls) : 0, 0, cls};
  }
  void Release(List& list) {
    if (list.Class) FreeBlocks[list.Class].push_back(list.Offset);
    list = {};
  }
  std::int32_t* Begin(const List& list) { return Pool.data() + list.Offset; }
  std::int32_t* End(const List& list) { return Begin(list) + list.Count; }
  std::int32_t IndexOf(const List& list, std::int32_t value) {
    const std::int32_t* first = Begin(list);
    const std::int32_t* last = first + list.Count;
    const std::int32_t* found = std::find(first, last, value);
    return found == last ? -1 : static_cast<std::int32_t>(found - first);
  }
  bool Contains(const List& list, std::int32_t value) { return IndexOf(list, value) >= 0; }
  void Append(List& list, std::int32_t value) {
    if (list.Count == Capacity(list.Class)) Grow(list);
    Pool[list.Offset + list.Count++] = value;
  }
  void EraseAt(List& list, std::int32_t index) {
    std::int32_t* at = Begin(list) + index;
    std::memmove(at, at + 1, (list.Count - index - 1) * sizeof(std::int32_t));
    --list.Count;
  }
  void RemoveFirst(List& list, std::int32_t value) {
    std::int32_t index = IndexOf(list, value);
    if (index >= 0) EraseAt(list, index);
  }

private:
  // Class c >= 1 holds 2, 3, 4, 6, 8, 12, 16, ... entries.
  static std::uint32_t Capacity(std::uint32_t cls) {
    if (cls == 0) return 0;
    std::uint32_t k = cls - 1;
    return (k % 2 == 0 ? 2u : 3u) << (k / 2);
  }
  static std::uint32_t ClassFor(std::uint32_t entries) {
    std::uint32_t cls = 0;
    while (Capacity(cls) < entries) ++cls;
    return cls;
  }
  std::uint32_t TakeBlock(std::uint32_t cls) {
    if (FreeBlocks.size() <= cls) FreeBlocks.resize(cls + 1);
    if (!FreeBlocks[cls].empty()) {
      std::uint32_t offset = FreeBlocks[cls].back();
      FreeBlocks[cls].pop_back();
      return offset;
    }
    std::size_t offset = Pool.size();
    std::size_t needed = offset + Capacity(cls);
    if (needed > Pool.capacity()) Pool.reserve(needed + needed / 4);
    Pool.resize(needed);
    return static_cast<std::uint32_t>(offset);
  }
  void Grow(List& list) {
    List larger{TakeBlock(list.Class + 1), list.Count, list.Class + 1};
    std::memmove(Begin(larger), Begin(list), list.Count * sizeof(std::int32_t));
    Release(list);
    list = larger;
  }

  std::vector<std::int32_t> Pool;
  std::vector<std::vector<std::uint32_t>> FreeBlocks;
};

// What a table build keeps per vertex, together so that visiting a vertex touches one place.
struct VertexRecord {
  ListPool::List Neighbors;  // in the order they were added
  ListPool::List Faces;      // in the order they were added
  float Cost = 0;
  std::int32_t CollapseTo = kNoTarget;
};

// The live vertices ordered by (cost, index), with the place of every vertex in the heap so
// that a changed cost can be repaired where it sits.
class VertexQueue {
public:
  explicit VertexQueue(const std::vector<VertexRecord>& vertex) : Vertex(vertex) {}

  void Fill(std::int32_t count) {
    Heap.resize(count);
    Slot.resize(count);
    for (std::int32_t v = 0; v < count; ++v) Heap[v] = Slot[v] = v;
    for (std::int32_t i = count / 2 - 1; i >= 0; --i) SiftDown(i);
  }
  bool Empty() const { return Heap.empty(); }
  std::int32_t Size() const { return static_cast<std::int32_t>(Heap.size()); }
  bool Contains(std::int32_t v) const { return Slot[v] >= 0; }
  std::int32_t PopCheapest() {
    std::int32_t cheapest = Heap[0];
    Place(0, Heap.back());
    Heap.pop_back();
    Slot[cheapest] = -1;
    if (!Heap.empty()) SiftDown(0);
    return cheapest;
  }
  void CostChanged(std::int32_t v) {
    std::int32_t i = SiftUp(Slot[v]);
    SiftDown(i);
  }

private:
  bool Before(std::int32_t a, std::int32_t b) const {
    float costA = Vertex[a].Cost, costB = Vertex[b].Cost;
    return costA < costB || (costA == costB && a < b);
  }
  void Place(std::int32_t i, std::int32_t v) {
    Heap[i] = v;
    Slot[v] = i;
  }
  std::int32_t SiftUp(std::int32_t i) {
    std::int32_t v = Heap[i];
    while (i > 0) {
      std::int32_t parent = (i - 1) / 2;
      if (!Before(v, Heap[parent])) break;
      Place(i, Heap[parent]);
      i = parent;
    }
    Place(i, v);
    return i;
  }
  void SiftDown(std::int32_t i) {
    std::int32_t v = Heap[i];
    std::int32_t count = Size();
    for (;;) {
      std::int32_t child = 2 * i + 1;
      if (child >= count) break;
      if (child + 1 < count && Before(Heap[child + 1], Heap[child])) ++child;
      if (!Before(Heap[child], v)) break;
      Place(i, Heap[child]);
      i = child;
    }
    Place(i, v);
  }

  const std::vector<VertexRecord>& Vertex;
  std::vector<std::int32_t> Heap;
  std::vector<std::int32_t> Slot;  // place in Heap, -1 once removed
};

// Everything one table build works on. Vertex v is the object's vertex v; triangle t is the
// t-th object triangle whose corners are three different vertices.
class ReductionWork {
public:
  ReductionWork(const std::vector<TQv3DPoint>& vertices,
                const std::vector<TQv3DTriangle>& triangles);
  void Run(TDynamicIntArray& permutation, TDynamicIntArray& collapseMap);

private:
  using List = ListPool::List;

  void MakeTriangles(const std::vector<TQv3DTriangle>& triangles);
  void MakeFaceLists();
  void MakeNeighborLists();
  void CostAllVertices();

  bool TriangleHasVertex(std::int32_t t, std::int32_t v) const;
  TQv3DPoint TriangleNormal(std::int32_t t) const;
  void DropIfNotAdjacent(std::int32_t u, std::int32_t w);
  void FreeVertex(std::int32_t v);
  void FreeTriangle(std::int32_t t);
  void RetargetTriangle(std::int32_t t, std::int32_t oldVertex, std::int32_t newVertex);
  void CollectFaceCurvatures(std::int32_t u);
  float EdgeCost(std::int32_t u, std::int32_t w);
  void UpdateVertexCost(std::int32_t v);
  void CollapseVertex(std::int32_t u, std::int32_t w);

  const std::vector<TQv3DPoint>& Position;
  std::int32_t VertexCount;
  std::vector<std::int32_t> Corners;  // three per working triangle
  ListPool Lists;
  std::vector<VertexRecord> Vertex;
  VertexQueue Queue;
  // Scratch of one collapse and one costing, kept to avoid allocating per vertex.
  std::vector<std::int32_t> FormerNeighbors;
  std::vector<TQv3DPoint> FaceNormals;
  std::vector<float> Curvature;  // for faces i, j of one vertex: (1 - ni.nj) / 2
  std::vector<std::int32_t> Sides;
};

ReductionWork::ReductionWork(const std::vector<TQv3DPoint>& vertices,
                             const std::vector<TQv3DTriangle>& triangles)
    : Position(vertices), VertexCount(static_cast<std::int32_t>(vertices.size())),
      Vertex(vertices.size()), Queue(Vertex) {
  MakeTriangles(triangles);
  MakeFaceLists();
  MakeNeighborLists();
  CostAllVertices();
}

// A triangle with a repeated vertex would make a vertex its own neighbour and its own
// collapse target, and walks down the table would never end; such triangles stay out.
void ReductionWork::MakeTriangles(const std::vector<TQv3DTriangle>& triangles) {
  Corners.reserve(3 * triangles.size());
  for (const TQv3DTriangle& triangle : triangles) {
    std::int32_t a = triangle.Corner[0].Index, b = triangle.Corner[1].Index,
                 c = triangle.Corner[2].Index;
    if (a == b || b == c || a == c) continue;
    Corners.insert(Corners.end(), {a, b, c});
  }
}

// Each vertex lists its triangles in triangle order, in a block just large enough.
void ReductionWork::MakeFaceLists() {
  std::vector<std::uint32_t> faceCount(VertexCount, 0);
  for (std::int32_t v : Corners) ++faceCount[v];
  // Neighbours number about as many as faces. Lists that grow later take fresh blocks; the
  // room reserved for them costs address space only until they are written.
  Lists.Reserve(4 * Corners.size());
  for (std::int32_t v = 0; v < VertexCount; ++v) Lists.Allocate(Vertex[v].Faces, faceCount[v]);
  std::int32_t triangleCount = static_cast<std::int32_t>(Corners.size() / 3);
  for (std::int32_t t = 0; t < triangleCount; ++t)
    for (int k = 0; k < 3; ++k) Lists.Append(Vertex[Corners[3 * t + k]].Faces, t);
}

// Added triangle by triangle, for each corner the other corners in ascending corner order,
// each once; so a vertex's neighbours follow from its own faces in order.
void ReductionWork::MakeNeighborLists() {
  constexpr std::int32_t kUnseen = std::numeric_limits<std::int32_t>::min();
  std::vector<std::int32_t> seen(VertexCount, kUnseen);  // v when counted, ~v when listed
  for (std::int32_t v = 0; v < VertexCount; ++v) {
    std::uint32_t count = 0;
    const ListPool::List& faces = Vertex[v].Faces;
    for (const std::int32_t* f = Lists.Begin(faces); f != Lists.End(faces); ++f)
      for (int j = 0; j < 3; ++j) {
        std::int32_t w = Corners[3 * *f + j];
        if (w != v && seen[w] != v) {
          seen[w] = v;
          ++count;
        }
      }
    Lists.Allocate(Vertex[v].Neighbors, count);
    for (std::uint32_t i = 0; i < Vertex[v].Faces.Count; ++i) {
      std::int32_t t = Lists.Begin(Vertex[v].Faces)[i];
      for (int j = 0; j < 3; ++j) {
        std::int32_t w = Corners[3 * t + j];
        if (w != v && seen[w] != ~v) {
          seen[w] = ~v;
          Lists.Append(Vertex[v].Neighbors, w);
        }
      }
    }
  }
}

void ReductionWork::CostAllVertices() {
  for (std::int32_t v = 0; v < VertexCount; ++v) UpdateVertexCost(v);
  Queue.Fill(VertexCount);
}

bool ReductionWork::TriangleHasVertex(std::int32_t t, std::int32_t v) const {
  return Corners[3 * t] == v || Corners[3 * t + 1] == v || Corners[3 * t + 2] == v;
}

// The unit normal of the triangle's current corners.
TQv3DPoint ReductionWork::TriangleNormal(std::int32_t t) const {
  return QvReduceToUnit(QvFaceNormal(Position[Corners[3 * t]], Position[Corners[3 * t + 1]],
                                     Position[Corners[3 * t + 2]]));
}

static long gDrop2;
void ReductionWork::DropIfNotAdjacent(std::int32_t u, std::int32_t w) {
  std::int32_t index = Lists.IndexOf(Vertex[u].Neighbors, w);
  if (index < 0) return;
  for (const std::int32_t* f = Lists.Begin(Vertex[u].Faces); f != Lists.End(Vertex[u].Faces); ++f)
    if (TriangleHasVertex(*f, w)) return;
  Lists.EraseAt(Vertex[u].Neighbors, index);
}

// Its triangles stay where they are; only the neighbour relations go.
void ReductionWork::FreeVertex(std::int32_t v) {
  for (const std::int32_t* w = Lists.Begin(Vertex[v].Neighbors); w != Lists.End(Vertex[v].Neighbors); ++w)
    Lists.RemoveFirst(Vertex[*w].Neighbors, v);
  Vertex[v].Neighbors.Count = 0;
}

void ReductionWork::FreeTriangle(std::int32_t t) {
  const std::int32_t* corner = &Corners[3 * t];
  for (int k = 0; k < 3; ++k) Lists.RemoveFirst(Vertex[corner[k]].Faces, t);
  for (int k = 0; k < 3; ++k) {
    int k2 = (k + 1) % 3;
    DropIfNotAdjacent(corner[k], corner[k2]);
    DropIfNotAdjacent(corner[k2], corner[k]);
  }
}

void ReductionWork::RetargetTriangle(std::int32_t t, std::int32_t oldVertex,
                                     std::int32_t newVertex) {
  std::int32_t* corner = &Corners[3 * t];
  if (corner[0] == oldVertex) corner[0] = newVertex;
  else if (corner[1] == oldVertex) corner[1] = newVertex;
  else corner[2] = newVertex;
  Lists.RemoveFirst(Vertex[oldVertex].Faces, t);
  Lists.Append(Vertex[newVertex].Faces, t);
  for (int k = 0; k < 3; ++k) {
    DropIfNotAdjacent(oldVertex, corner[k]);
    DropIfNotAdjacent(corner[k], oldVertex);
  }
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      if (j != k && !Lists.Contains(Vertex[corner[k]].Neighbors, corner[j]))
        Lists.Append(Vertex[corner[k]].Neighbors, corner[j]);
}

// The curvature term of every pair of u's faces, computed once for all of u's edges.
void ReductionWork::CollectFaceCurvatures(std::int32_t u) {
  FaceNormals.clear();
  for (const std::int32_t* f = Lists.Begin(Vertex[u].Faces); f != Lists.End(Vertex[u].Faces); ++f)
    FaceNormals.push_back(TriangleNormal(*f));
  std::size_t count = FaceNormals.size();
  Curvature.resize(count * count);
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = i; j < count; ++j) {
      float d = float(QvDotProduct(FaceNormals[i], FaceNormals[j]));
      Curvature[i * count + j] = Curvature[j * count + i] = float((1.0 - d) / 2.0);
    }
}

// Edge length times how far the triangles around u turn away from those on the edge: 0 when
// each faces like one of them, 1 when one faces against all of them. Needs u's curvatures.
float ReductionWork::EdgeCost(std::int32_t u, std::int32_t w) {
  float length = QvVectorLength(QvVectorSub(Position[w], Position[u]));
  std::size_t count = Vertex[u].Faces.Count;
  const std::int32_t* faces = Lists.Begin(Vertex[u].Faces);
  Sides.clear();
  for (std::size_t i = 0; i < count; ++i)
    if (TriangleHasVertex(faces[i], w)) Sides.push_back(std::int32_t(i));
  float curvature = 0;
  for (std::size_t i = 0; i < count; ++i) {
    float minCurvature = 1.0f;
    for (std::int32_t side : Sides)
      minCurvature = QvMinSingle(minCurvature, Curvature[i * count + side]);
    curvature = QvMaxSingle(curvature, minCurvature);
  }
  return float(double(length) * curvature);
}

// Ties go to the neighbour listed first; edges costing kNoEdgeCost or more give no target.
static long gUpd,gF,gN,gF2,gMaxF,gColl,gRet,gFree,gDrop; struct Pr{~Pr(){fprintf(stderr,"upd %ld avgF %.2f avgN %.2f avgF2 %.2f maxF %ld coll %ld ret %ld free %ld drop %ld\n",gUpd,double(gF)/gUpd,double(gN)/gUpd,double(gF2)/gUpd,gMaxF,gColl,gRet,gFree,gDrop);}} gPr;
void ReductionWork::UpdateVertexCost(std::int32_t v) {
  ++gUpd; gF+=Vertex[v].Faces.Count; gN+=Vertex[v].Neighbors.Count; gF2+=long(Vertex[v].Faces.Count)*Vertex[v].Faces.Count; gMaxF=std::max<long>(gMaxF,Vertex[v].Faces.Count);
  if (Vertex[v].Neighbors.Count == 0) {
    Vertex[v].Cost = kIsolatedCost;
    Vertex[v].CollapseTo = kNoTarget;
    return;
  }
  CollectFaceCurvatures(v);
  Vertex[v].Cost = kNoEdgeCost;
  Vertex[v].CollapseTo = kNoTarget;
  for (std::uint32_t i = 0; i < Vertex[v].Neighbors.Count; ++i) {
    std::int32_t w = Lists.Begin(Vertex[v].Neighbors)[i];
    float c = EdgeCost(v, w);
    if (c < Vertex[v].Cost) {
      Vertex[v].CollapseTo = w;
      Vertex[v].Cost = c;
    }
  }
}

// Removes u: the triangles on edge u-w go, the others move from u to w, and u's former
// neighbours are costed again. Without a target u just leaves its neighbours; its triangles
// stay, and a removed vertex's cost no longer matters, so only live vertices are re-costed.
void ReductionWork::CollapseVertex(std::int32_t u, std::int32_t w) {
  if (w == kNoTarget) {
    FreeVertex(u);
    return;
  }
  FormerNeighbors.assign(Lists.Begin(Vertex[u].Neighbors), Lists.End(Vertex[u].Neighbors));
  for (std::int32_t i = static_cast<std::int32_t>(Vertex[u].Faces.Count) - 1; i >= 0; --i) {
    std::int32_t t = Lists.Begin(Vertex[u].Faces)[i];
    if (TriangleHasVertex(t, w)) FreeTriangle(t);
  }
  while (Vertex[u].Faces.Count > 0) RetargetTriangle(Lists.End(Vertex[u].Faces)[-1], u, w);
  FreeVertex(u);
  // No triangle refers to u any more, so its lists are never touched again.
  Lists.Release(Vertex[u].Faces);
  Lists.Release(Vertex[u].Neighbors);
  for (std::int32_t v : FormerNeighbors)
    if (Queue.Contains(v)) {
      UpdateVertexCost(v);
      Queue.CostChanged(v);
    }
}

// Removal order fills positions from the top down; targets are recorded as vertex indices
// and turned into positions once every vertex has one.
void ReductionWork::Run(TDynamicIntArray& permutation, TDynamicIntArray& collapseMap) {
  permutation.assign(VertexCount, 0);
  collapseMap.assign(VertexCount, 0);
  while (!Queue.Empty()) {
    std::int32_t live = Queue.Size();
    std::int32_t cheapest = Queue.PopCheapest();
    permutation[cheapest] = live - 1;
    collapseMap[live - 1] = Vertex[cheapest].CollapseTo;
    CollapseVertex(cheapest, Vertex[cheapest].CollapseTo);
  }
  for (std::int32_t& target : collapseMap)
    target = target == kNoTarget ? 0 : permutation[target];
}

void CalcReductionTable(const std::vector<TQv3DPoint>& vertices,
                        const std::vector<TQv3DTriangle>& triangles,
                        TDynamicIntArray& permutation, TDynamicIntArray& collapseMap) {
  ReductionWork work(vertices, triangles);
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

std::vector<TQv3DPoint> DistinctPositions(qvclass::TQvHashList& welded) {
  std::vector<TQv3DPoint> positions;
  positions.reserve(welded.Count);
  welded.First();
  for (std::int32_t i = 0; i < welded.Count; ++i) {
    positions.push_back(*static_cast<TQv3DPoint*>(welded.GetItem()));
    welded.Next();
  }
  return positions;
}

} // namespace

std::int32_t MapVertex(const TDynamicIntArray& CollapseMap, std::int32_t Index,
                       std::int32_t Budget) {
  while (Index >= Budget) Index = CollapseMap[Index];
  return Index;
}

void TQv3DObject::BuildPolygonReductionTable() {
  CalcReductionTable(Vertices, Triangles, Permutation, CollapseMap);
}

void TQv3DObject::ReduceVertices(std::int32_t N) {
  std::size_t count = Vertices.size();
  if (N <= 0 || Permutation.empty()) return;
  if (Permutation.size() != count || CollapseMap.size() != count) return;
  std::int32_t budget = std::min<std::int32_t>(N, static_cast<std::int32_t>(count));

  std::vector<TQv3DPoint> ordered = PositionsInRemovalOrder(Vertices, Permutation);
  MapCornersToBudget(Triangles, Permutation, CollapseMap, budget);
  qvclass::TQvHashList welded(qvclass::QvHashFunc3DPoint, qvclass::QvHashCmpFunc3DPoint, 16384,
                              qvclass::QvHashKeyFunc3DPoint);
  for (std::int32_t p = 0; p < budget; ++p) welded.AddUnique(&ordered[p]);
  KeepSurvivingTriangles(Triangles, ordered, welded);
  Vertices = DistinctPositions(welded);
  BuildNormals();
  Permutation.clear();
  CollapseMap.clear();
  BuildPolygonReductionTable();
}

} // namespace qv3d
