// The mesh object: construction, world membership, copying and the vertex operations.
#include "mesh.h"

#include "points_private.h"
#include "world.h"

#include <gl/wgl.h>

#include <GL/gl.h>

namespace qv3d {

TQv3DObject::TQv3DObject(TQv3DWorld* owner) { SetOwner(owner); }

TQv3DObject::~TQv3DObject() {
  if (!FOwner) return;
  DeleteDisplayLists();
  // The world frees its meshes last first, so the mesh is found at the end at once.
  vcl::TList<TQv3DObject>& listed = FOwner->Objects;
  if (listed.Count() > 0 && listed.Last() == this) listed.Delete(listed.Count() - 1);
  else listed.Remove(this);
}

// The shared lists live in the first view's context, the world list in the private one;
// the private context is left current.
void TQv3DObject::DeleteDisplayLists() {
  if (TQv3DViewer* view = FOwner->GetValidView()) {
    win::wglMakeCurrent(view->GetDeviceContext(), view->GetRenderingContext());
    for (std::uint32_t list : {MaxList, RunList, BoxList})
      if (list != 0) glDeleteLists(list, 1);
  }
  win::wglMakeCurrent(FOwner->PrivateDC, FOwner->PrivateRC);
  if (WorldList != 0) glDeleteLists(WorldList, 1);
}

void TQv3DObject::SetOwner(TQv3DWorld* world) {
  if (FOwner) FOwner->Objects.Remove(this);
  FOwner = world;
  if (FOwner) FOwner->Objects.Add(this);
}

void TQv3DObject::Assign(const TQv3DObject& source) {
  Name = source.Name;
  Vertices = source.Vertices;
  Triangles = source.Triangles;
  CollapseMap = source.CollapseMap;
  Permutation = source.Permutation;
  Translate = source.Translate;
  RotateAngle = source.RotateAngle;
  Color = source.Color;
  Style = source.Style;
  SelectionColor = source.SelectionColor;
}

void TQv3DObject::CalcBox() {
  if (Vertices.empty()) return;
  BoxMin = BoxMax = Vertices[0];
  for (std::size_t i = 1; i < Vertices.size(); ++i) {
    const TQv3DPoint& v = Vertices[i];
    if (v.X < BoxMin.X) BoxMin.X = v.X;
    if (v.X > BoxMax.X) BoxMax.X = v.X;
    if (v.Y < BoxMin.Y) BoxMin.Y = v.Y;
    if (v.Y > BoxMax.Y) BoxMax.Y = v.Y;
    if (v.Z < BoxMin.Z) BoxMin.Z = v.Z;
    if (v.Z > BoxMax.Z) BoxMax.Z = v.Z;
  }
}

void TQv3DObject::CenterCoords() {
  CalcBox();
  TQv3DPoint centre{float((double(BoxMin.X) + BoxMax.X) / 2),
                    float((double(BoxMin.Y) + BoxMax.Y) / 2),
                    float((double(BoxMin.Z) + BoxMax.Z) / 2)};
  for (TQv3DPoint& v : Vertices) v = QvVectorSub(v, centre);
}

void TQv3DObject::ScaleCoords(float factor) {
  for (TQv3DPoint& v : Vertices) QvArrayScale(&v.X, 2, factor);
}

void TQv3DObject::TranslateCoords(float X, float Y, float Z) {
  for (TQv3DPoint& v : Vertices) v = QvVectorAdd(v, {X, Y, Z});
}

} // namespace qv3d
