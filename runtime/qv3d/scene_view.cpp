// The scene view: attaching to a world, its OpenGL state, drawing the scene into its window
// and into bitmaps.
#include "scene_view.h"

#include <gl/wgl.h>
#include <gl/wingl.h>
#include <vcl/user.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace qv3d {

namespace {

// The field of view's half-angle tangent, with pi taken as 3.14 as the component always did.
float HalfFovTangent(float fieldOfView) {
  return static_cast<float>(std::tan(fieldOfView / 2 * 3.14 / 180));
}

void SetPolygonMode(bool filled) { glPolygonMode(GL_FRONT, filled ? GL_FILL : GL_LINE); }

void SetLightAndMaterial() {
  const GLfloat ambient[] = {0.12f, 0.12f, 0.12f, 1.0f};
  const GLfloat diffuse[] = {0.6f, 0.6f, 0.6f, 1.0f};
  const GLfloat specular[] = {0.14f, 0.14f, 0.14f, 1.0f};
  const GLfloat shine[] = {0.7f, 0.7f, 0.7f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glMaterialfv(GL_FRONT, GL_SPECULAR, shine);
  glMateriali(GL_FRONT, GL_SHININESS, 100);
}

} // namespace

TQvCustom3DView::TQvCustom3DView(vcl::TComponent* owner)
    : TQv3DBase(owner), TanHalfFov(HalfFovTangent(FieldOfView)) {}

TQvCustom3DView::~TQvCustom3DView() {
  if (FWorld) FWorld->RemoveView(this);
}

win::HDC TQvCustom3DView::GetDeviceContext() const {
  return const_cast<TQvCustom3DView*>(this)->Canvas()->Handle();
}

void TQvCustom3DView::SetWorld(TQv3DWorld* value) {
  if (value == FWorld) return;
  if (FWorld) {
    FWorld->RemoveView(this);
    if (RenderingContext) ReplaceRenderingContext();
  }
  FWorld = value;
  if (FWorld) {
    FWorld->FreeNotification(this);
    FWorld->AddView(this);
  }
  Update();
}

// A fresh context carries none of the old world's lists.
void TQvCustom3DView::ReplaceRenderingContext() {
  win::wglMakeCurrent(nullptr, nullptr);
  win::wglDeleteContext(RenderingContext);
  RenderingContext = win::wglCreateContext(GetDeviceContext());
}

void TQvCustom3DView::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TQv3DBase::Notification(component, operation);
  if (operation == vcl::opRemove && component == FWorld) FWorld = nullptr;
}

void TQvCustom3DView::WMCreate(vcl::TMessage& message) {
  TQv3DBase::WMCreate(message);
  if (FWorld) FWorld->AddView(this);
}

void TQvCustom3DView::SetVisibleSelection(bool value) {
  FVisibleSelection = value;
  Invalidate();
}

void TQvCustom3DView::SetUseMaxVertices(bool value) {
  FUseMaxVertices = value;
  Invalidate();
}

void TQvCustom3DView::SetRenderFilled(bool value) {
  FRenderFilled = value;
  Invalidate();
}

// Replaces the framework's update, which would paint only what is invalid.
void TQvCustom3DView::Update() {
  if (RenderingContext) {
    win::wglMakeCurrent(GetDeviceContext(), RenderingContext);
    SetupRC(ClientWidth(), ClientHeight());
  }
  Invalidate();
}

void TQvCustom3DView::Invalidate() { TQv3DBase::Invalidate(); }

void TQvCustom3DView::SetupRC(int width, int height) {
  if (height > 0) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(FieldOfView, static_cast<double>(width) / height, 0.01, 400);
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SetLightAndMaterial();
  TGLRGB background = TColor2GLRGB(Color());
  glClearColor(background.R, background.G, background.B, 1.0f);
}

// Draws the meshes of one pass in list order; a mesh's selection name is its index plus 1.
void TQvCustom3DView::RenderPass(std::int32_t renderType, bool fixed) {
  for (std::int32_t i = 0; i < FWorld->Objects.Count(); ++i) {
    const TQv3DObject* mesh = FWorld->Objects[i];
    if (mesh->Style.Contains(qvsHide) || mesh->Style.Contains(qvsFixed) != fixed) continue;
    glLoadName(static_cast<GLuint>(i + 1));
    mesh->Render(renderType, FVisibleSelection && i == SelectedIndex);
  }
}

void TQvCustom3DView::RenderScene(std::int32_t renderType) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Placed while the model-view matrix is the identity, so the light moves with the camera.
  const GLfloat lightPosition[] = {0, 0, 1, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
  glInitNames();
  glPushName(0);
  if (FWorld) RenderPass(renderType, true);
  glTranslatef(FTranslateX / 100.0f, FTranslateY / 100.0f, -FDistance / 100.0f - 0.01f);
  glRotatef(static_cast<GLfloat>(FRotateX), 1, 0, 0);
  glRotatef(static_cast<GLfloat>(FRotateY), 0, 1, 0);
  glRotatef(static_cast<GLfloat>(FRotateZ), 0, 0, 1);
  if (FWorld) RenderPass(renderType, false);
  glPopMatrix();
  glFlush();
}

void TQvCustom3DView::PaintColor(vcl::TCanvas& canvas, int width, int height) {
  canvas.Brush()->SetColor(Color());
  canvas.Brush()->SetStyle(vcl::bsSolid);
  canvas.FillRect({0, 0, width, height});
}

// Running detail while a drag changes the scene (when there is a running budget), or always
// when full detail is switched off.
std::int32_t TQvCustom3DView::PaintRenderType() const {
  if ((Dragging && FWorld->RunVertices() != 0) || !FUseMaxVertices) return QvRenderRun;
  return QvRenderMax;
}

void TQvCustom3DView::Paint() {
  if (ComponentState().Contains(vcl::csDesigning) || !RenderingContext || !FWorld) {
    PaintColor(*Canvas(), ClientWidth(), ClientHeight());
    return;
  }
  win::HDC dc = GetDeviceContext();
  win::wglMakeCurrent(dc, RenderingContext);
  glEnable(GL_LIGHTING);
  SetPolygonMode(FRenderFilled);
  RenderScene(PaintRenderType());
  glDisable(GL_LIGHTING);
  win::SwapBuffers(dc);
  win::ValidateRect(Handle(), nullptr);
}

// The private context draws straight into the bitmap; releasing it hands the pixels over.
void TQvCustom3DView::RenderInto(vcl::TBitmap& bitmap, int width, int height) {
  win::HDC dc = bitmap.Canvas()->Handle();
  SetBitmapPixelFormat(dc);
  win::wglMakeCurrent(dc, FWorld->PrivateRC);
  SetupRC(width, height);
  glEnable(GL_LIGHTING);
  SetPolygonMode(FRenderFilled);
  RenderScene(QvRenderWorld);
  glDisable(GL_LIGHTING);
  glFinish();
  win::wglMakeCurrent(nullptr, nullptr);
}

void TQvCustom3DView::CopyToBitmap(vcl::TBitmap& bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  bitmap.SetPixelFormat(vcl::pf32bit);
  if (FWorld && FWorld->PrivateRC)
    RenderInto(bitmap, width, height);
  else
    PaintColor(*bitmap.Canvas(), width, height);
  bitmap.SetPixelFormat(vcl::pf24bit);
}

} // namespace qv3d
