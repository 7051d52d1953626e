// The literal build: every record and list exactly as the algorithm describes them.
#include "literal_reduction.h"

#include <points_private.h>

#include <algorithm>
#include <vector>

namespace literal {

using namespace qv3d;

namespace {

struct TTriangle;

// A vertex of the working mesh. Neighbors holds each vertex that shares a live triangle with it,
// once each, and Faces holds each live triangle it is a corner of.
struct TVertex {
  TQv3DPoint Position;
  std::int32_t Id = 0;
  std::vector<TVertex*> Neighbors;
  std::vector<TTriangle*> Faces;
  // Cost and CollapseTo are set by UpdateVertexCost: the cheapest neighbour to merge into, and
  // what that merge costs.
  float Cost = 0;
  TVertex* CollapseTo = nullptr;
};

struct TTriangle {
  TVertex* Vertex[3];
  TQv3DPoint Normal;
};

// The stores own the records, and pointers into them are kept. The Live lists hold what the
// reduction has not yet removed, in input order.
struct TEnv {
  std::vector<TVertex*> LiveVertices;
  std::vector<TVertex> VertexStore;
  std::vector<TTriangle*> LiveTriangles;
  std::vector<TTriangle> TriangleStore;
};

template <class T>
bool Has(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void RemoveFirst(std::vector<T*>& list, const T* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

template <class T>
void AppendUnlessThere(std::vector<T*>& list, T* item) {
  if (!Has(list, item)) list.push_back(item);
}

TQv3DPoint UnitNormal(const TTriangle& t) {
  return QvReduceToUnit(
      QvFaceNormal(t.Vertex[0]->Position, t.Vertex[1]->Position, t.Vertex[2]->Position));
}

bool TriangleHasVertex(const TTriangle* t, const TVertex* v) {
  return t->Vertex[0] == v || t->Vertex[1] == v || t->Vertex[2] == v;
}

// Removes w from u's neighbours only once no face of u still has w as a corner. Callers take the
// face out of the face lists first, or it would keep the pair adjacent.
void DropIfNotAdjacent(TVertex* u, TVertex* w) {
  if (!Has(u->Neighbors, w)) return;
  for (TTriangle* f : u->Faces)
    if (TriangleHasVertex(f, w)) return;
  RemoveFirst(u->Neighbors, w);
}

// Unlinks v from every neighbour on both sides and drops it from the live list; its Faces list is
// not touched.
void FreeVertex(TEnv& env, TVertex* v) {
  while (!v->Neighbors.empty()) {
    TVertex* w = v->Neighbors.front();
    RemoveFirst(w->Neighbors, v);
    RemoveFirst(v->Neighbors, w);
  }
  RemoveFirst(env.LiveVertices, v);
}

// The triangle leaves every face list before its three edges are checked, so a pair of corners
// stays neighbours only through some other face.
void FreeTriangle(TEnv& env, TTriangle* t) {
  RemoveFirst(env.LiveTriangles, t);
  for (TVertex* corner : t->Vertex) RemoveFirst(corner->Faces, t);
  for (int k = 0; k < 3; ++k) {
    int k2 = (k + 1) % 3;
    DropIfNotAdjacent(t->Vertex[k], t->Vertex[k2]);
    DropIfNotAdjacent(t->Vertex[k2], t->Vertex[k]);
  }
}

// Expects t to have oldVertex as a corner, since the last branch takes Vertex[2]. Moves t's face
// entry, drops oldVertex's links to corners it no longer shares a face with, links the new corners
// pairwise and recomputes the unit normal.
void RetargetTriangle(TTriangle* t, TVertex* oldVertex, TVertex* newVertex) {
  if (t->Vertex[0] == oldVertex) t->Vertex[0] = newVertex;
  else if (t->Vertex[1] == oldVertex) t->Vertex[1] = newVertex;
  else t->Vertex[2] = newVertex;
  RemoveFirst(oldVertex->Faces, t);
  newVertex->Faces.push_back(t);
  for (int k = 0; k < 3; ++k) {
    DropIfNotAdjacent(oldVertex, t->Vertex[k]);
    DropIfNotAdjacent(t->Vertex[k], oldVertex);
  }
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      if (j != k) AppendUnlessThere(t->Vertex[k]->Neighbors, t->Vertex[j]);
  t->Normal = UnitNormal(*t);
}

// The cost of merging u into w is edge length times curvature. For each face of u, take the
// smallest (1 - dot) / 2 between its normal and those of the faces holding both u and w; curvature
// is the largest of these. Coplanar faces give dot 1 and so 0, and a face at right angles to every
// side gives 0.5. With no shared face, every face of u scores 1.
float EdgeCost(TVertex* u, TVertex* w) {
  float length = QvVectorLength(QvVectorSub(w->Position, u->Position));
  std::vector<TTriangle*> sides;
  for (TTriangle* f : u->Faces)
    if (TriangleHasVertex(f, w)) sides.push_back(f);
  float curvature = 0;
  for (TTriangle* f : u->Faces) {
    float minCurv = 1.0f;
    for (TTriangle* s : sides) {
      float d = float(QvDotProduct(f->Normal, s->Normal));
      minCurv = QvMinSingle(minCurv, float((1.0 - d) / 2.0));
    }
    curvature = QvMaxSingle(curvature, minCurv);
  }
  return float(double(length) * curvature);
}

// A vertex with no neighbours costs -0.01, below any length times curvature, so isolated vertices
// go first. Otherwise the strict < keeps the earliest of equally cheap neighbours, and a vertex
// whose every edge costs 1000000 or more keeps CollapseTo null.
void UpdateVertexCost(TVertex* v) {
  if (v->Neighbors.empty()) {
    v->CollapseTo = nullptr;
    v->Cost = -0.01f;
    return;
  }
  v->Cost = 1000000.0f;
  v->CollapseTo = nullptr;
  for (TVertex* w : v->Neighbors) {
    float c = EdgeCost(v, w);
    if (c < v->Cost) {
      v->CollapseTo = w;
      v->Cost = c;
    }
  }
}

// Needs at least one live vertex. The strict < returns the earliest of equal costs, and since
// erasing keeps the list's order, that is the lowest Id.
TVertex* CheapestVertex(TEnv& env) {
  TVertex* best = env.LiveVertices.front();
  for (TVertex* v : env.LiveVertices)
    if (v->Cost < best->Cost) best = v;
  return best;
}

void CollapseVertex(TEnv& env, TVertex* u, TVertex* w) {
  if (!w) {
    FreeVertex(env, u);
    return;
  }
  // Neighbours are copied first because the steps below rewrite u's lists; each of them is
  // re-costed once u is gone.
  std::vector<TVertex*> former = u->Neighbors;
  // Both loops run backwards because FreeTriangle and RetargetTriangle erase u->Faces[i], which
  // shifts only the entries after i. Triangles on edge u-w are freed first, so no retargeted
  // triangle ends up with w twice.
  for (int i = int(u->Faces.size()) - 1; i >= 0; --i)
    if (TriangleHasVertex(u->Faces[i], w)) FreeTriangle(env, u->Faces[i]);
  for (int i = int(u->Faces.size()) - 1; i >= 0; --i) RetargetTriangle(u->Faces[i], u, w);
  FreeVertex(env, u);
  for (TVertex* v : former) UpdateVertexCost(v);
}

} // namespace

// Triangles with a repeated index are skipped, and indices are not range-checked.
void CalcReductionTable(const std::vector<TQv3DPoint>& vertices,
                        const std::vector<TQv3DTriangle>& triangles,
                        TDynamicIntArray& permutation, TDynamicIntArray& collapseMap) {
  TEnv env;
  env.VertexStore.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    env.VertexStore[i].Position = vertices[i];
    env.VertexStore[i].Id = std::int32_t(i);
    env.LiveVertices.push_back(&env.VertexStore[i]);
  }
  // Reserving first keeps emplace_back from reallocating, which would leave the stored triangle
  // pointers dangling.
  env.TriangleStore.reserve(triangles.size());
  for (const TQv3DTriangle& source : triangles) {
    const TQv3DCorner* c = source.Corner;
    if (c[0].Index == c[1].Index || c[1].Index == c[2].Index || c[0].Index == c[2].Index)
      continue;
    TTriangle& t = env.TriangleStore.emplace_back();
    for (int k = 0; k < 3; ++k) t.Vertex[k] = &env.VertexStore[c[k].Index];
    t.Normal = UnitNormal(t);
    env.LiveTriangles.push_back(&t);
    for (int k = 0; k < 3; ++k) {
      t.Vertex[k]->Faces.push_back(&t);
      for (int j = 0; j < 3; ++j)
        if (j != k) AppendUnlessThere(t.Vertex[k]->Neighbors, t.Vertex[j]);
    }
  }
  for (TVertex* v : env.LiveVertices) UpdateVertexCost(v);
  permutation.assign(vertices.size(), 0);
  collapseMap.assign(vertices.size(), 0);
  // Each pass removes the cheapest live vertex and gives it position live - 1, so the first
  // removed gets the last position and the last removed gets 0. collapseMap at that position
  // records the target's Id, or -1 if there is none. For the single triangle all costs are 0:
  // vertex 0 takes position 2 with target 1, then vertices 1 and 2, now isolated, take positions 1
  // and 0.
  while (!env.LiveVertices.empty()) {
    TVertex* m = CheapestVertex(env);
    std::int32_t live = std::int32_t(env.LiveVertices.size());
    permutation[m->Id] = live - 1;
    collapseMap[live - 1] = m->CollapseTo ? m->CollapseTo->Id : -1;
    CollapseVertex(env, m, m->CollapseTo);
  }
  // Ids become positions and -1 becomes 0; a target outlives its vertex, so its position is lower.
  // The triangle's map ends as {0, 0, 1}.
  for (std::int32_t& target : collapseMap) target = target == -1 ? 0 : permutation[target];
}

} // namespace literal
