// A scene view on a shown form with its own world, meshes made to measure, and pixel helpers.
// The view records its Update calls and the render types of its scene drawings.
#pragma once

#include <qv3d/qv3d.h>
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewtest {

class RecordingView : public qv3d::TQv3DView {
public:
  using TQv3DView::TQv3DView;

  std::vector<std::string> log;

  void Update() override {
    log.push_back("Update");
    TQv3DView::Update();
  }
  void RenderScene(std::int32_t renderType) override {
    log.push_back("RenderScene(" + std::to_string(renderType) + ")");
    TQv3DView::RenderScene(renderType);
  }
};

// A flat mesh facing the camera in the plane z = 0: the square of half-size half centred on
// the origin, or its lower-left half (a triangle whose bounding box reaches beyond it).
inline qv3d::TQv3DObject* AddFlatMesh(qv3d::TQv3DWorld& world, float half, bool wholeSquare,
                                      qv3d::TGLRGB color = {1, 0, 0}) {
  auto* mesh = new qv3d::TQv3DObject(&world);
  mesh->Vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
  const qv3d::TQv3DPoint up{0, 0, 1};
  mesh->Triangles.push_back({{{0, up}, {1, up}, {3, up}}});
  if (wholeSquare) mesh->Triangles.push_back({{{1, up}, {2, up}, {3, up}}});
  mesh->Color = color;
  return mesh;
}

// Whether c (0x00BBGGRR) is the lit red of the test meshes.
inline bool IsLitRed(vcl::TColor c) {
  const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
  return r > 128 && g < 64 && b < 64;
}

struct ShownView : testing::Test {
  ShownView() : world(nullptr), form(nullptr), view(nullptr) {
    view.SetParent(&form);
    view.SetBounds(0, 0, 105, 105);
    form.Show();
    vcl::Application->ProcessMessages();
  }
  // The colour of pixel (x, y) of the view's window after an immediate paint.
  vcl::TColor PaintedPixel(int x, int y) {
    view.Paint();
    return view.Canvas()->Pixels(x, y);
  }
  vcl::TColor PaintedCentre() { return PaintedPixel(52, 52); }

  qv3d::TQv3DWorld world;
  vcl::TForm form;
  RecordingView view;
};

} // namespace viewtest
