// The mesh's display lists: compiling them into the views' shared list space and the world's
// private context, and drawing a mesh with its placement, colour and selection box.
#include "mesh.h"

#include "emit_mesh.h"
#include "world.h"

#include <gl/wgl.h>

#include <GL/gl.h>

namespace qv3d {

namespace {

void IssueMesh(const TQv3DObject& mesh, std::int32_t budget) {
  std::vector<TQvEmittedCorner> corners = EmitMesh(mesh, budget);
  glMatrixMode(GL_MODELVIEW);
  glBegin(GL_TRIANGLES);
  for (const TQvEmittedCorner& corner : corners) {
    glNormal3fv(&corner.Normal.X);
    glVertex3fv(&corner.Vertex.X);
  }
  glEnd();
}

// The twelve edges of the box as four closed strips: bottom, top, left and right faces.
void IssueBox(const TQv3DPoint& m, const TQv3DPoint& M) {
  const TQv3DPoint strips[4][5] = {
      {{m.X, m.Y, m.Z}, {M.X, m.Y, m.Z}, {M.X, M.Y, m.Z}, {m.X, M.Y, m.Z}, {m.X, m.Y, m.Z}},
      {{m.X, m.Y, M.Z}, {M.X, m.Y, M.Z}, {M.X, M.Y, M.Z}, {m.X, M.Y, M.Z}, {m.X, m.Y, M.Z}},
      {{m.X, m.Y, m.Z}, {m.X, m.Y, M.Z}, {m.X, M.Y, M.Z}, {m.X, M.Y, m.Z}, {m.X, m.Y, m.Z}},
      {{M.X, m.Y, m.Z}, {M.X, m.Y, M.Z}, {M.X, M.Y, M.Z}, {M.X, M.Y, m.Z}, {M.X, m.Y, m.Z}},
  };
  for (const auto& strip : strips) {
    glBegin(GL_LINE_STRIP);
    for (const TQv3DPoint& point : strip) glVertex3fv(&point.X);
    glEnd();
  }
}

// Deletes the list, if any; name 0 draws nothing.
void DropList(std::uint32_t& list) {
  if (list != 0) glDeleteLists(list, 1);
  list = 0;
}

// Deletes the old list, if any, and compiles a fresh one with a new name.
template <class Issue>
void RebuildList(std::uint32_t& list, Issue issue) {
  if (list != 0) glDeleteLists(list, 1);
  list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  issue();
  glEndList();
}

} // namespace

// A mesh with nothing to draw gets no lists: a scene of many empty meshes would otherwise
// hold kilobytes of driver memory for each.
void TQv3DObject::BuildList() {
  const std::int32_t maxVertices = FOwner->MaxVertices();
  const std::int32_t runVertices = FOwner->RunVertices();
  const bool drawsTriangles = !Triangles.empty();
  if (TQv3DViewer* view = FOwner->GetValidView()) {
    win::wglMakeCurrent(view->GetDeviceContext(), view->GetRenderingContext());
    if (drawsTriangles) RebuildList(MaxList, [&] { IssueMesh(*this, maxVertices); });
    else DropList(MaxList);
    if (drawsTriangles && runVertices > 0 && !CollapseMap.empty() && !Permutation.empty())
      RebuildList(RunList, [&] { IssueMesh(*this, runVertices); });
  }
  CalcBox();
  if (!Vertices.empty()) RebuildList(BoxList, [&] { IssueBox(BoxMin, BoxMax); });
  else DropList(BoxList);
  if (FOwner->PrivateRC && win::wglMakeCurrent(FOwner->PrivateDC, FOwner->PrivateRC)) {
    if (drawsTriangles) RebuildList(WorldList, [&] { IssueMesh(*this, maxVertices); });
    else DropList(WorldList);
  }
}

void TQv3DObject::Render(std::int32_t renderType, bool selected) const {
  glPushMatrix();
  glTranslatef(Translate.X, Translate.Y, Translate.Z);
  glRotatef(RotateAngle.Z, 0, 0, 1);
  glRotatef(RotateAngle.Y, 0, 1, 0);
  glRotatef(RotateAngle.X, 1, 0, 0);
  glColor3fv(&Color.R);
  if (RunList == 0 && renderType == QvRenderRun) renderType = QvRenderMax;
  switch (renderType) {
    case QvRenderMax: glCallList(MaxList); break;
    case QvRenderRun: glCallList(RunList); break;
    case QvRenderWorld: glCallList(WorldList); break;
    default: break;
  }
  if (selected) {
    GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    glColor3fv(&SelectionColor.R);
    glCallList(BoxList);
    if (lighting) glEnable(GL_LIGHTING);
  }
  glPopMatrix();
}

} // namespace qv3d
