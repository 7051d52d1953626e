// The scene container: its meshes, its views, its vertex budgets and its private context.
#include "world.h"

#include <gl/gdi.h>
#include <gl/wgl.h>

namespace qv3d {

TQv3DWorld::TQv3DWorld(vcl::TComponent* owner)
    : vcl::TComponent(owner), InsertTemplate(std::make_unique<TQv3DObject>(nullptr)) {
  CreatePrivateContext();
}

TQv3DWorld::~TQv3DWorld() {
  Destroying();
  FreeObjects();
  InsertTemplate.reset();
  DestroyPrivateContext();
}

void SetBitmapPixelFormat(win::HDC dc) {
  win::PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = win::PFD_DRAW_TO_BITMAP | win::PFD_SUPPORT_OPENGL;
  pfd.iPixelType = win::PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 16;
  pfd.iLayerType = win::PFD_MAIN_PLANE;
  int format = win::ChoosePixelFormat(dc, &pfd);
  win::DescribePixelFormat(dc, format, sizeof(pfd), &pfd);
  win::SetPixelFormat(dc, format, &pfd);
}

// A 2 x 2 32-bit bitmap in a memory context, with a draw-to-bitmap OpenGL format: the same
// format the views' bitmaps get, so the private context can render into those too.
void TQv3DWorld::CreatePrivateContext() {
  win::HDC screen = win::GetDC(nullptr);
  win::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = win::BI_RGB;
  info.bmiHeader.biSizeImage = 16;
  void* bits = nullptr;
  PrivateBitmap = win::CreateDIBSection(screen, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
  PrivateDC = win::CreateCompatibleDC(screen);
  win::SelectObject(PrivateDC, PrivateBitmap);
  win::ReleaseDC(nullptr, screen);

  SetBitmapPixelFormat(PrivateDC);
  PrivateRC = win::wglCreateContext(PrivateDC);
}

void TQv3DWorld::DestroyPrivateContext() {
  win::wglMakeCurrent(nullptr, nullptr);
  win::wglDeleteContext(PrivateRC);
  win::DeleteDC(PrivateDC);
  win::DeleteObject(PrivateBitmap);
  PrivateRC = nullptr;
  PrivateDC = nullptr;
  PrivateBitmap = nullptr;
}

// Each mesh's destructor takes it off the list; last first, each is found and taken off the
// end at once, where first first would search and shift the whole list for every mesh.
void TQv3DWorld::FreeObjects() {
  while (Objects.Count() > 0) delete Objects.Last();
}

void TQv3DWorld::Assign(vcl::TPersistent* source) {
  auto* world = dynamic_cast<TQv3DWorld*>(source);
  if (!world || world == this) return;
  FreeObjects();
  for (TQv3DObject* mesh : world->Objects) (new TQv3DObject(this))->Assign(*mesh);
  FMaxVertices = world->FMaxVertices;
  FRunVertices = world->FRunVertices;
  InsertTemplate->Assign(*world->InsertTemplate);
  Update();
}

void TQv3DWorld::Clear() {
  FreeObjects();
  Update();
}

void TQv3DWorld::Update() {
  for (TQv3DObject* mesh : Objects) mesh->BuildList();
  for (TQv3DViewer* view : Views) view->Update();
}

void TQv3DWorld::PaintViewers() {
  for (TQv3DViewer* view : Views) view->Paint();
}

void TQv3DWorld::InvalidateViewers() {
  for (TQv3DViewer* view : Views) view->Invalidate();
}

void TQv3DWorld::AddView(TQv3DViewer* view) {
  RemoveView(view);
  Views.Add(view);
  if (!view->GetRenderingContext()) return;
  for (TQv3DViewer* earlier : Views) {
    if (earlier == view) break;
    if (win::HGLRC lists = earlier->GetRenderingContext()) {
      win::wglShareLists(lists, view->GetRenderingContext());
      return;
    }
  }
  // The first view with a context: views listed before it without one (a form's views get
  // their world before their windows) compiled nothing, so everything is compiled now.
  Update();
}

void TQv3DWorld::RemoveView(TQv3DViewer* view) { Views.Remove(view); }

TQv3DViewer* TQv3DWorld::GetValidView() const {
  for (TQv3DViewer* view : Views)
    if (view->GetRenderingContext()) return view;
  return nullptr;
}

TQv3DObject* TQv3DWorld::GetObject(std::int32_t index) const {
  if (index < 0 || index >= Objects.Count()) return nullptr;
  return Objects[index];
}

void TQv3DWorld::SetMaxVertices(std::int32_t value) {
  FMaxVertices = value;
  Update();
}

void TQv3DWorld::SetRunVertices(std::int32_t value) {
  FRunVertices = value;
  Update();
}

void TQv3DWorld::SetMaxAndRunVertices(std::int32_t max, std::int32_t run) {
  FMaxVertices = max;
  FRunVertices = run;
  Update();
}

} // namespace qv3d
