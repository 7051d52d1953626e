// The OpenGL control base: its context's life and the camera value setters.
#include "gl_base.h"

namespace qv3d {

// Only the size is set; the current position is kept. The flags let other controls be placed on
// this one and tell the framework the control covers its own area, so nothing is painted behind
// it.
TQv3DBase::TQv3DBase(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  ControlStyle = ControlStyle + vcl::TControlStyle{vcl::csAcceptsControls, vcl::csOpaque};
  SetBounds(Left(), Top(), 105, 105);
  FColor = 0xFFFFFF;
}

TQv3DBase::~TQv3DBase() { DestroyHandle(); }

void TQv3DBase::CreateParams(vcl::TCreateParams& params) {
  vcl::TCustomControl::CreateParams(params);
  // OpenGL needs both clip styles on the window it draws in. Without the class redraw styles, a
  // resize does not invalidate the whole window; WMSize repaints it instead.
  params.Style |= win::WS_CLIPCHILDREN | win::WS_CLIPSIBLINGS;
  params.WindowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

// The results of the pixel-format calls are not tested: without OpenGL the context stays null.
void TQv3DBase::CreateRC() {
  // The guard is reset in WMDestroy, so a recreated window gets a new context.
  if (ContextCreated) return;
  // Zeroing leaves every field that is not set below at 0.
  PixelFormatDescriptor = {};
  PixelFormatDescriptor.nSize = sizeof(win::PIXELFORMATDESCRIPTOR);
  PixelFormatDescriptor.nVersion = 1;
  PixelFormatDescriptor.dwFlags =
      win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL | win::PFD_DOUBLEBUFFER;
  PixelFormatDescriptor.iPixelType = win::PFD_TYPE_RGBA;
  PixelFormatDescriptor.cColorBits = 32;
  PixelFormatDescriptor.cDepthBits = 16;
  PixelFormatDescriptor.iLayerType = win::PFD_MAIN_PLANE;
  win::HDC dc = Canvas()->Handle();
  PixelFormat = win::ChoosePixelFormat(dc, &PixelFormatDescriptor);
  // This overwrites the request with what the chosen format really has, for example a depth other
  // than the 16 bits asked for.
  win::DescribePixelFormat(dc, PixelFormat, sizeof(win::PIXELFORMATDESCRIPTOR),
                           &PixelFormatDescriptor);
  win::SetPixelFormat(dc, PixelFormat, &PixelFormatDescriptor);
  // The context is not made current here.
  RenderingContext = win::wglCreateContext(dc);
  ContextCreated = true;
}

void TQv3DBase::DoStep() {}

void TQv3DBase::SetColor(vcl::TColor value) {
  FColor = value;
  Update();
  Invalidate();
}

void TQv3DBase::SetDistance(int value) {
  FDistance = value;
  Invalidate();
}

void TQv3DBase::SetTranslateXY(int index, int value) {
  switch (index) {
  case 0: FTranslateX = value; break;
  case 1: FTranslateY = value; break;
  default: break;
  }
  Invalidate();
}

// C++'s % truncates like the platform's mod: the remainder takes the sign of value.
void TQv3DBase::SetRotXYZ(int index, int value) {
  // For example, 370 gives 10, -370 gives -10 and 360 gives 0.
  value %= 360;
  switch (index) {
  case 0: FRotateX = value; break;
  case 1: FRotateY = value; break;
  case 2: FRotateZ = value; break;
  default: break;
  }
  Invalidate();
}

void TQv3DBase::WMCreate(vcl::TMessage& message) {
  // The default handling runs first so that the window and its device context exist before
  // CreateRC.
  DefaultHandler(message);
  CreateRC();
  Update();
}

void TQv3DBase::WMDestroy(vcl::TMessage& message) {
  ContextCreated = false;
  // This releases whatever context is current on this thread before the deletion.
  win::wglMakeCurrent(nullptr, nullptr);
  win::wglDeleteContext(RenderingContext);
  RenderingContext = nullptr;
  vcl::TCustomControl::WMDestroy(message);
}

void TQv3DBase::WMSize(vcl::TMessage& message) {
  vcl::TCustomControl::WMSize(message);
  Update();
  Paint();
}

void TQv3DBase::WMEraseBkgnd(vcl::TMessage& message) { message.Result = 0; }

} // namespace qv3d
