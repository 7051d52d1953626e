// The scene view's mouse work: pixel-to-eye conversions, OpenGL picking, and the press, drag
// and release of each mouse mode with the events that frame a change.
#include "scene_view.h"

#include <gl/wgl.h>
#include <gl/wingl.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>

namespace qv3d {

namespace {

// Room for 16 hit records of four words: the name stack always holds exactly one name.
constexpr GLsizei SelectBufferWords = 64;
constexpr int HitRecordWords = 4;

// The name of the hit record with the smallest minimum depth; the first one wins a tie.
GLuint NearestHitName(const std::array<GLuint, SelectBufferWords>& buffer, GLint hits) {
  int best = 0;
  for (int hit = 1; hit < hits; ++hit)
    if (buffer[hit * HitRecordWords + 1] < buffer[best * HitRecordWords + 1]) best = hit;
  return buffer[best * HitRecordWords + 3];
}

// The camera shift, in hundredths, that moves the point at the rotation centre's depth by a
// change of view direction.
std::int32_t ShiftForRay(float rayChange, std::int32_t distance) {
  return static_cast<std::int32_t>(std::trunc(rayChange * 100 * (distance / 100.0)));
}

} // namespace

void TQvCustom3DView::CompMouse(std::int32_t x, std::int32_t y, float& rayX, float& rayY) const {
  const std::int32_t width = ClientWidth(), height = ClientHeight();
  const float h = height / 2.0f;
  rayY = ((height - y) - h) * TanHalfFov / h;
  rayX = (x - width / 2.0f) * TanHalfFov / h;
}

void TQvCustom3DView::ConvMouseTo3D(std::int32_t x, std::int32_t y, float z, float& px,
                                    float& py) const {
  CompMouse(x, y, px, py);
  py = -py * z;
  px = -px * z;
}

std::int32_t TQvCustom3DView::GetSelectedObject(std::int32_t x, std::int32_t y) {
  win::wglMakeCurrent(GetDeviceContext(), RenderingContext);
  std::array<GLuint, SelectBufferWords> buffer{};
  glSelectBuffer(SelectBufferWords, buffer.data());
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glRenderMode(GL_SELECT);
  glLoadIdentity();
  gluPickMatrix(x, y, 2, 2, viewport);
  gluPerspective(FieldOfView, static_cast<double>(ClientWidth()) / ClientHeight(), 0.01, 400);
  glPolygonMode(GL_FRONT, GL_FILL);
  RenderScene(QvRenderRun);
  const GLint hits = glRenderMode(GL_RENDER);
  const std::int32_t result =
      hits > 0 ? static_cast<std::int32_t>(NearestHitName(buffer, hits)) - 1 : -1;
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return result;
}

void TQvCustom3DView::RecordPress(std::int32_t x, std::int32_t y) {
  StartX = x;
  StartY = y;
  StartRotateX = FRotateX;
  StartRotateY = FRotateY;
  StartRotateZ = FRotateZ;
  StartDistance = FDistance;
  StartTranslateX = FTranslateX;
  StartTranslateY = FTranslateY;
  Changed = false;
  CompMouse(x, y, StartRayX, StartRayY);
}

// A copy of the world's template, fixed to the camera under the press point at the
// template's own eye depth, becomes the selected mesh.
void TQvCustom3DView::InsertFixedObject() {
  auto* mesh = new TQv3DObject(FWorld);
  mesh->Assign(*FWorld->InsertTemplate);
  mesh->Style << qvsFixed;
  mesh->Translate.X = -StartRayX * mesh->Translate.Z;
  mesh->Translate.Y = -StartRayY * mesh->Translate.Z;
  StartObjectX = mesh->Translate.X;
  StartObjectY = mesh->Translate.Y;
  mesh->BuildList();
  SelectedIndex = FWorld->Objects.Count() - 1;
  MarkChanged();
}

void TQvCustom3DView::MarkChanged() {
  Changed = true;
  Dragging = true;
}

void TQvCustom3DView::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  TQv3DBase::MouseDown(button, shift, x, y);
  if (!FWorld) return;
  DoubleClicked = shift.Contains(vcl::ssDouble);
  RecordPress(x, y);
  if (button != vcl::mbLeft) return;
  if (FMouseInteract == qviTranslateObjectXY) {
    SelectedIndex = GetSelectedObject(x, ClientHeight() - y);
    if (SelectedIndex >= 0) {
      const TQv3DObject* mesh = FWorld->Objects[SelectedIndex];
      StartObjectX = mesh->Translate.X;
      StartObjectY = mesh->Translate.Y;
    }
  } else {
    SelectedIndex = -1;
  }
  if (FMouseInteract == qviInsertFixedObject) InsertFixedObject();
  if (Changed && OnBeginChanging) OnBeginChanging(this);
  Paint();
}

// Values go straight into the fields: no reduction modulo 360, no Invalidate, no Update.
void TQvCustom3DView::DragCamera(std::int32_t x, std::int32_t y) {
  switch (FMouseInteract) {
  case qviRotateSceneXY:
    FRotateY = StartRotateY + (x - StartX);
    FRotateX = StartRotateX + (y - StartY);
    break;
  case qviRotateSceneZ:
    FRotateZ = StartRotateZ + (StartX - x);
    break;
  case qviTranslateSceneXY: {
    float rayX, rayY;
    CompMouse(x, y, rayX, rayY);
    FTranslateX = StartTranslateX + ShiftForRay(rayX - StartRayX, FDistance);
    FTranslateY = StartTranslateY + ShiftForRay(rayY - StartRayY, FDistance);
    break;
  }
  case qviDistanceScene:
    FDistance = StartDistance + (y - StartY);
    break;
  default:
    return;
  }
  MarkChanged();
}

// Only a mesh fixed to the camera moves, keeping its depth so it stays under the mouse; the
// drag counts as a change either way.
void TQvCustom3DView::DragSelectedObject(std::int32_t x, std::int32_t y) {
  if (SelectedIndex < 0) return;
  TQv3DObject* mesh = FWorld->Objects[SelectedIndex];
  float rayX, rayY;
  CompMouse(x, y, rayX, rayY);
  if (mesh->Style.Contains(qvsFixed)) {
    mesh->Translate.X = StartObjectX - (rayX - StartRayX) * mesh->Translate.Z;
    mesh->Translate.Y = StartObjectY - (rayY - StartRayY) * mesh->Translate.Z;
  }
  MarkChanged();
}

void TQvCustom3DView::MouseMove(vcl::TShiftState shift, int x, int y) {
  TQv3DBase::MouseMove(shift, x, y);
  if (!FWorld || !shift.Contains(vcl::ssLeft) || DoubleClicked || !MouseCapture()) return;
  if (FMouseInteract == qviInsertFixedObject || FMouseInteract == qviTranslateObjectXY)
    DragSelectedObject(x, y);
  else
    DragCamera(x, y);
  Paint();
}

void TQvCustom3DView::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  TQv3DBase::MouseUp(button, shift, x, y);
  if (DoubleClicked) return;
  Dragging = false;
  if (Changed && OnEndChanging) OnEndChanging(this);
  Changed = false;
  Paint();
}

} // namespace qv3d
