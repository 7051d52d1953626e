// TQv3DBase: the windowed control every OpenGL control of the library derives from. It owns
// an OpenGL rendering context on its own window, made on WM_CREATE and deleted on WM_DESTROY,
// keeps the camera values its descendants show, and offers the step an animation thread runs.
// It draws nothing itself.
#pragma once

#include <gl/wgl.h>
#include <vcl/custom_control.h>

namespace qv3d {

class TQv3DBase : public vcl::TCustomControl {
public:
  // 105 x 105 pixels, white, distance 100, no translation or rotation, no context yet.
  explicit TQv3DBase(vcl::TComponent* owner);
  // Destroys the window here, so that WM_DESTROY still reaches this class and frees the context.
  ~TQv3DBase() override;

  // Makes the rendering context for the current window, once per window.
  void CreateRC();
  // One animation step; nothing in the base. Runs on the main thread only.
  virtual void DoStep();

  // Stores the background colour, then Update (which carries it into OpenGL), then Invalidate.
  void SetColor(vcl::TColor value) override;
  int Distance() const { return FDistance; }
  // Stores, then invalidates.
  void SetDistance(int value);
  int TranslateX() const { return FTranslateX; }
  int TranslateY() const { return FTranslateY; }
  // Index 0 stores into TranslateX, 1 into TranslateY, others nothing; invalidates in every case.
  void SetTranslateXY(int index, int value);
  int RotateX() const { return FRotateX; }
  int RotateY() const { return FRotateY; }
  int RotateZ() const { return FRotateZ; }
  // Reduces value modulo 360 (sign of value), then index 0, 1, 2 stores into RotateX, RotateY,
  // RotateZ, others nothing; invalidates in every case.
  void SetRotXYZ(int index, int value);
  void SetTranslateX(int value) { SetTranslateXY(0, value); }
  void SetTranslateY(int value) { SetTranslateXY(1, value); }
  void SetRotateX(int value) { SetRotXYZ(0, value); }
  void SetRotateY(int value) { SetRotXYZ(1, value); }
  void SetRotateZ(int value) { SetRotXYZ(2, value); }

  // The index of the pixel format the window's device context received.
  int PixelFormat = 0;
  // The format request, overwritten with the description of the chosen format.
  win::PIXELFORMATDESCRIPTOR PixelFormatDescriptor{};
  // True once CreateRC has run for the current window.
  bool ContextCreated = false;
  // The context; null without a window or when none could be made.
  win::HGLRC RenderingContext = nullptr;

protected:
  // Adds WS_CLIPCHILDREN and WS_CLIPSIBLINGS; removes CS_HREDRAW and CS_VREDRAW.
  void CreateParams(vcl::TCreateParams& params) override;
  // Default handling, CreateRC, Update.
  void WMCreate(vcl::TMessage& message) override;
  // Releases and deletes the context, then the default handling.
  void WMDestroy(vcl::TMessage& message) override;
  // The framework's handling, Update, then Paint at once.
  void WMSize(vcl::TMessage& message) override;
  // Answers 0: the window is never erased.
  void WMEraseBkgnd(vcl::TMessage& message) override;

  int FDistance = 100;
  int FTranslateX = 0;
  int FTranslateY = 0;
  int FRotateX = 0;
  int FRotateY = 0;
  int FRotateZ = 0;
};

} // namespace qv3d
