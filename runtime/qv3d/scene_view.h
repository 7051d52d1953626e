// TQvCustom3DView and TQv3DView: an OpenGL control that shows the meshes of one world with its
// own camera and light, lets the left mouse button turn, shift and zoom the camera or insert,
// pick and drag meshes, keeps its camera as a 30-byte view-state record and renders the scene
// into bitmaps through the world's private context.
#pragma once

#include "gl_base.h"
#include "viewer.h"
#include "world.h"

#include <rtl/stream.h>
#include <vcl/bitmap.h>

#include <cstdint>

namespace qv3d {

// What a left-button drag in a view does.
enum class TQv3DViewMouseInteract : std::uint8_t {
  qviNone,
  qviTranslateSceneXY,
  qviDistanceScene,
  qviRotateSceneXY,
  qviRotateSceneZ,
  qviInsertFixedObject,
  qviTranslateObjectXY,
};
using enum TQv3DViewMouseInteract;

class TQvCustom3DView : public TQv3DBase, public TQv3DViewer {
public:
  // No world, field of view 45 degrees, no selection, full detail, filled polygons.
  explicit TQvCustom3DView(vcl::TComponent* owner);
  // Leaves the world's view list; the world itself stays.
  ~TQvCustom3DView() override;

  TQv3DWorld* World() const { return FWorld; }
  // Leaves the old world (taking a fresh context free of its lists), joins value, then
  // Update; setting the world already attached does nothing.
  void SetWorld(TQv3DWorld* value);
  bool VisibleSelection() const { return FVisibleSelection; }
  // Stores, then invalidates.
  void SetVisibleSelection(bool value);
  bool UseMaxVertices() const { return FUseMaxVertices; }
  // Stores, then invalidates.
  void SetUseMaxVertices(bool value);
  bool RenderFilled() const { return FRenderFilled; }
  // Stores, then invalidates.
  void SetRenderFilled(bool value);
  TQv3DViewMouseInteract MouseInteract() const { return FMouseInteract; }
  // Stores what a drag does from now on.
  void SetMouseInteract(TQv3DViewMouseInteract value) { FMouseInteract = value; }

  // The view's context (null without a window); the world compiles lists through it.
  win::HGLRC GetRenderingContext() const override { return RenderingContext; }
  // The device context of the view's window.
  win::HDC GetDeviceContext() const override;
  // Re-applies the OpenGL state for the client size when there is a context, then invalidates.
  void Update() override;
  // Draws the world into the window and swaps; without world, context or outside design mode
  // only fills the client area with Color.
  void Paint() override;
  // Asks for a repaint later.
  void Invalidate() override;

  // Sets viewport and projection (only for a positive height), depth test, culling, light,
  // material and clear colour of the current context for a surface of that size.
  void SetupRC(int width, int height);
  // Draws the world into the current context: camera-fixed meshes, then the camera transform,
  // then the others; renderType is handed to every mesh's Render.
  virtual void RenderScene(std::int32_t renderType);
  // Writes the 30-byte view-state record at stream's position.
  virtual void SaveViewStateToStream(vcl::TStream& stream) const;
  // Reads a view-state record into the camera without the setters, then invalidates. A first
  // byte other than 0 consumes that byte only and changes nothing; a short record or an
  // unknown mouse mode raises EReadError and changes nothing.
  virtual void LoadViewStateFromStream(vcl::TStream& stream);
  // Renders the scene into bitmap, resized to width x height and left at 24 bits a pixel,
  // through the world's private context; without a world the bitmap is filled with Color.
  void CopyToBitmap(vcl::TBitmap& bitmap, int width, int height);

  // The eye-space direction of client pixel (x, y), Y from the top, at unit depth: the point
  // (rayX, rayY, -1) lies under the pixel.
  void CompMouse(std::int32_t x, std::int32_t y, float& rayX, float& rayY) const;
  // The eye-space X and Y of the point at eye depth z (negative in front) under client pixel
  // (x, y).
  void ConvMouseTo3D(std::int32_t x, std::int32_t y, float z, float& px, float& py) const;
  // The index of the nearest visible mesh under pixel (x, y), Y from the bottom, or -1 for none
  // and for more hits than the selection buffer holds. Leaves the back buffer cleared.
  std::int32_t GetSelectedObject(std::int32_t x, std::int32_t y);

  const float FieldOfView = 45.0f;  // vertical field of view in degrees
  const float TanHalfFov;           // pixel-to-direction factor, tan(FieldOfView / 2) with pi 3.14
  bool Dragging = false;            // a drag is changing the scene: draw running detail
  std::int32_t SelectedIndex = -1;  // the selected mesh's index in the world, -1 for none
  vcl::TNotifyEvent OnBeginChanging; // a press or drag starts changing the scene
  vcl::TNotifyEvent OnEndChanging;   // the release after a change

protected:
  // The press: records the camera and the press point, then picks or inserts for the left
  // button and paints.
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  // A left-button drag with the capture: applies the mode's change from the press, paints.
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  // Ends the drag, fires OnEndChanging when something changed, paints at full detail; ignored
  // after the second press of a double click.
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

  // TQv3DBase's handling, then joins the world again so the new context gets its lists.
  void WMCreate(vcl::TMessage& message) override;
  // Forgets the world when it is freed (it has already let go of this view).
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  void PaintColor(vcl::TCanvas& canvas, int width, int height);
  void ReplaceRenderingContext();
  std::int32_t PaintRenderType() const;
  void RenderPass(std::int32_t renderType, bool fixed);
  void RenderInto(vcl::TBitmap& bitmap, int width, int height);
  void RecordPress(std::int32_t x, std::int32_t y);
  void InsertFixedObject();
  void DragCamera(std::int32_t x, std::int32_t y);
  void DragSelectedObject(std::int32_t x, std::int32_t y);
  void MarkChanged();

  TQv3DViewMouseInteract FMouseInteract = qviNone;
  bool FUseMaxVertices = true;
  bool FRenderFilled = true;
  bool FVisibleSelection = false;
  TQv3DWorld* FWorld = nullptr;

  // The press that started the current drag.
  std::int32_t StartX = 0, StartY = 0;
  std::int32_t StartRotateX = 0, StartRotateY = 0, StartRotateZ = 0;
  std::int32_t StartTranslateX = 0, StartTranslateY = 0;
  std::int32_t StartDistance = 0;
  float StartRayX = 0, StartRayY = 0;
  float StartObjectX = 0, StartObjectY = 0;  // the dragged mesh's Translate.X, .Y
  bool Changed = false;        // the current press has changed something: the events fire
  bool DoubleClicked = false;  // the second press of a double click: its drag is ignored
};

// The view that applications place on a form; all its behaviour is TQvCustom3DView's.
class TQv3DView : public TQvCustom3DView {
public:
  using TQvCustom3DView::TQvCustom3DView;
};

} // namespace qv3d
