// TQv3DObject: one triangle mesh of a scene, with its placement, colours, style, reduction
// tables, bounding box and display-list names; and the records it is made of.
#pragma once

#include "colors.h"
#include "points.h"

#include <rtl/persistent.h>
#include <rtl/set.h>
#include <rtl/stream.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace qv3d {

class TQv3DWorld;

using TDynamicIntArray = std::vector<std::int32_t>;

// Told, now and then during a long piece of work, that Done of its Total steps are done.
using TQvProgress = std::function<void(std::int64_t Done, std::int64_t Total)>;

// One corner of a triangle: a vertex index into Vertices and the corner normal.
struct TQv3DCorner {
  std::int32_t Index = 0;
  TQv3DPoint Normal;
};

// Three corners in drawing order; 48 bytes, stored byte for byte in scene files.
struct TQv3DTriangle {
  TQv3DCorner Corner[3];
};
static_assert(sizeof(TQv3DTriangle) == 48 && std::is_standard_layout_v<TQv3DTriangle>);

enum class TQv3DObjectStyleItem : std::uint8_t {
  qvsFixed,  // drawn before the camera transform: stays in place on the screen
  qvsHide,   // neither drawn nor picked
};
using enum TQv3DObjectStyleItem;
using TQv3DObjectStyle = vcl::Set<TQv3DObjectStyleItem>;

// Render types, what a view's RenderScene hands every mesh's Render: which list to draw.
inline constexpr std::int32_t QvRenderMax = 0;    // full detail, MaxList
inline constexpr std::int32_t QvRenderRun = 1;    // running detail, RunList
inline constexpr std::int32_t QvRenderWorld = 2;  // the world's private context, WorldList

class TQv3DObject : public vcl::TObject {
public:
  // A mesh in owner's object list (appended), or free-standing when owner is null.
  explicit TQv3DObject(TQv3DWorld* owner);
  // Deletes its display lists (in the owner's first view with a context and in the owner's
  // private context, which stays current), then leaves the owner's list.
  ~TQv3DObject() override;
  TQv3DObject(const TQv3DObject&) = delete;
  TQv3DObject& operator=(const TQv3DObject&) = delete;

  TQv3DWorld* Owner() const { return FOwner; }
  // Leaves the current owner's list and joins the end of world's (none: free-standing).
  void SetOwner(TQv3DWorld* world);
  // Copies name, geometry, tables, placement, colours and style; keeps its own owner,
  // display-list names and bounding box.
  void Assign(const TQv3DObject& source);

  // Recomputes BoxMin and BoxMax from the vertices; an empty mesh keeps the old box.
  void CalcBox();
  // Moves the vertices so that the box centre is the origin; the box itself is not updated.
  void CenterCoords();
  // Multiplies every vertex coordinate by factor; normals stay as they are.
  void ScaleCoords(float factor);
  // Adds (X, Y, Z) to every vertex.
  void TranslateCoords(float X, float Y, float Z);

  // Compiles MaxList (and RunList, when the world has a running budget and the mesh has
  // tables) in the first view's context, BoxList, and WorldList in the world's private
  // context, which stays current. Needs an owner.
  void BuildList();
  // Draws the mesh with its placement and colour into the current context: render type
  // QvRenderMax MaxList, QvRenderRun RunList (MaxList when there is none), QvRenderWorld
  // WorldList, any other nothing; the box outline in SelectionColor when selected.
  void Render(std::int32_t renderType, bool selected) const;

  // Gives every corner the area-weighted smooth normal of its vertex; every corner index
  // must lie inside Vertices.
  void BuildNormals();

  // Builds Permutation and CollapseMap, the progressive edge-collapse table of the current
  // vertices and triangles; triangles with a repeated vertex index take no part. Progress,
  // when given, is told how many of the vertices have been removed each time another 1/256
  // of them has, and last with all of them.
  void BuildPolygonReductionTable(const TQvProgress& Progress = {});
  // Rewrites the mesh to its N-vertex form (N above the count counts as the count), welds
  // equal positions, rebuilds normals and the table; nothing happens for N <= 0 or when the
  // table does not match the vertices. Progress is told how the new table's build goes.
  void ReduceVertices(std::int32_t N, const TQvProgress& Progress = {});

  // Writes one mesh record in the form the owner's IOParams choose; needs an owner.
  void SaveToStream(vcl::TStream& stream) const;
  // Reads one mesh record into this mesh and sets the owner's Compressed and SaveNormals
  // from it; needs an owner. Bad input raises EReadError or EDecompressionError and leaves
  // the mesh empty.
  void LoadFromStream(vcl::TStream& stream);
  // Writes the 25-byte placement record.
  void SaveStateToStream(vcl::TStream& stream) const;
  // Reads a placement record; a version other than 0 consumes one byte and changes nothing.
  void LoadStateFromStream(vcl::TStream& stream);

  TDynamicIntArray CollapseMap;   // progressive-mesh collapse table, in collapse order
  TDynamicIntArray Permutation;   // each vertex's position in collapse order
  std::uint32_t MaxList = 0;      // the mesh at the world's MaxVertices, shared by the views
  std::uint32_t WorldList = 0;    // the same in the world's private context
  std::uint32_t RunList = 0;      // the mesh at the world's RunVertices
  std::uint32_t BoxList = 0;      // outline of the bounding box
  TQv3DPoint BoxMin;
  TQv3DPoint BoxMax;
  std::string Name;
  std::vector<TQv3DPoint> Vertices;
  std::vector<TQv3DTriangle> Triangles;
  TQv3DPoint Translate;
  TQv3DPoint RotateAngle;         // degrees about X, Y and Z
  TGLRGB Color{1, 1, 1};
  TGLRGB SelectionColor{1, 1, 1};
  TQv3DObjectStyle Style;

private:
  void DeleteDisplayLists();

  TQv3DWorld* FOwner = nullptr;
};

} // namespace qv3d
