// qvdemo: the program `make run` starts. One world of generated spheres with reduction tables,
// shown by two views from different sides, and on folding panels above them a strip choosing
// what a left-button drag does in both views (open) and one choosing filled or wireframe
// drawing (folded); beside the views a human figure view, where a click places a markup; all
// on a wallpaper of a tile the demo draws. With a display the form opens; without one it is
// rendered offscreen into demo.png in the build folder.
#include "figure_bar.h"
#include "mode_bar.h"
#include "panel_strips.h"
#include "text_show.h"
#include "wallpaper_tile.h"

#include <qv3d.h>
#include <vcl/vcl.h>
#include <vcl/window.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Turns every triangle of mesh so that its front (counter-clockwise) side faces away from
// centre, as culling and lighting expect.
void FaceOutwards(qv3d::TQv3DObject& mesh, const qv3d::TQv3DPoint& centre) {
  for (qv3d::TQv3DTriangle& t : mesh.Triangles) {
    const qv3d::TQv3DPoint& a = mesh.Vertices[t.Corner[0].Index];
    const qv3d::TQv3DPoint& b = mesh.Vertices[t.Corner[1].Index];
    const qv3d::TQv3DPoint& c = mesh.Vertices[t.Corner[2].Index];
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    const double outwards = (uy * vz - uz * vy) * (a.X - centre.X) +
                            (uz * vx - ux * vz) * (a.Y - centre.Y) +
                            (ux * vy - uy * vx) * (a.Z - centre.Z);
    if (outwards < 0) std::swap(t.Corner[1], t.Corner[2]);
  }
}

// A sphere of rings x segments quads around the origin, with smooth normals and its reduction
// table, moved to (x, y, z).
qv3d::TQv3DObject* AddSphere(qv3d::TQv3DWorld& world, float radius, int rings, int segments,
               qv3d::TGLRGB color, float x, float y, float z) {
  auto* mesh = new qv3d::TQv3DObject(&world);
  mesh->Name = "sphere";
  mesh->Vertices.push_back({0, radius, 0});
  for (int i = 1; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const double theta = std::numbers::pi * i / rings, phi = 2 * std::numbers::pi * j / segments;
      mesh->Vertices.push_back({static_cast<float>(radius * std::sin(theta) * std::cos(phi)),
                                static_cast<float>(radius * std::cos(theta)),
                                static_cast<float>(radius * std::sin(theta) * std::sin(phi))});
    }
  mesh->Vertices.push_back({0, -radius, 0});
  const int south = static_cast<int>(mesh->Vertices.size()) - 1;
  auto at = [&](int ring, int segment) { return 1 + (ring - 1) * segments + segment % segments; };
  auto add = [&](int a, int b, int c) { mesh->Triangles.push_back({{{a, {}}, {b, {}}, {c, {}}}}); };
  for (int j = 0; j < segments; ++j) {
    add(0, at(1, j), at(1, j + 1));
    add(south, at(rings - 1, j), at(rings - 1, j + 1));
    for (int i = 1; i + 1 < rings; ++i) {
      add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
  FaceOutwards(*mesh, {0, 0, 0});
  mesh->TranslateCoords(x, y, z);
  mesh->Color = color;
  mesh->SelectionColor = {1, 1, 0};
  mesh->BuildNormals();
  mesh->BuildPolygonReductionTable();
  return mesh;
}

constexpr int ModeBarHeight = 28;
constexpr int Margin = 12;  // where the wallpaper shows around the views
constexpr int TextShowHeight = 200;

void PlaceView(qv3d::TQv3DView& view, vcl::TWinControl& host, qv3d::TQv3DWorld& world, int left,
               int rotateX, int rotateY) {
  view.SetParent(&host);
  view.SetBounds(left, Margin, 320, 320 + ModeBarHeight);
  view.SetWorld(&world);
  view.SetDistance(600);
  view.SetRotateX(rotateX);
  view.SetRotateY(rotateY);
  view.SetVisibleSelection(true);
  view.SelectedIndex = 0;
}

// A change made by dragging in one view is drawn by the other once it is done.
void ShowChangesInEachOther(qv3d::TQv3DView& one, qv3d::TQv3DView& other) {
  one.OnEndChanging = [&other](vcl::TObject*) { other.Invalidate(); };
  other.OnEndChanging = [&one](vcl::TObject*) { one.Invalidate(); };
}

void PlaceModeBar(TModeBar& bar, vcl::TWinControl& panel, qv3d::TQv3DView& one,
                  qv3d::TQv3DView& other) {
  bar.SetParent(&panel);
  bar.SetAlign(vcl::alClient);
  bar.OnChange = [&one, &other](qv3d::TQv3DViewMouseInteract mode) {
    one.SetMouseInteract(mode);
    other.SetMouseInteract(mode);
  };
  bar.SetMode(qv3d::qviRotateSceneXY);
}

} // namespace

int main() {
  if (!HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vcl::Application->Initialize();
  qv3d::TQv3DWorld world(nullptr);

  vcl::TForm form(nullptr);
  form.SetCaption("qvcomp demo: two views of one world, a human figure and 3-D text");
  form.SetBounds(0, 0, 960 + 4 * Margin, 320 + ModeBarHeight);
  qvpan::TQvPanel* modePanel = AddStripPanel(form, "Mouse mode");
  qvpan::TQvPanel* drawPanel = AddStripPanel(form, "Drawing");
  vcl::TCustomPanel viewHost(nullptr);
  viewHost.SetBevelOuter(vcl::bvNone);
  viewHost.SetParent(&form);
  viewHost.SetAlign(vcl::alClient);
  form.SetHeight(modePanel->Height() + drawPanel->ClosedHeight() + 320 + ModeBarHeight +
                 TextShowHeight + 3 * Margin);
  qvwallp::TQvWallPaper wallpaper(nullptr);
  PlaceWallPaper(wallpaper, viewHost, MakeWallpaperTile().get());
  qv3d::TQv3DView front(nullptr), side(nullptr);
  PlaceView(front, viewHost, world, Margin, 20, 0);
  PlaceView(side, viewHost, world, 320 + 2 * Margin, 30, 70);
  ShowChangesInEachOther(front, side);
  TModeBar modes(nullptr);
  PlaceModeBar(modes, *modePanel, front, side);
  TFillBar fill(nullptr);
  fill.SetParent(drawPanel);
  fill.SetAlign(vcl::alClient);
  fill.OnChange = [&front, &side](bool filled) {
    front.SetRenderFilled(filled);
    side.SetRenderFilled(filled);
  };
  drawPanel->ImSetOpen(false);
  const std::string folder =
      QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toStdString();
  vcl::TCustomPanel figureHost(nullptr);
  figureHost.SetBevelOuter(vcl::bvNone);
  figureHost.SetParent(&viewHost);
  figureHost.SetBounds(640 + 3 * Margin, Margin, 320, 320 + ModeBarHeight);
  qvman3d::TQv3DManView figure(nullptr);
  TFigureBar figureBar(nullptr, figure, folder + "/figure.qvm");
  figureBar.SetParent(&figureHost);
  figureBar.SetBounds(0, 0, 320, ModeBarHeight);
  figureBar.SetAlign(vcl::alTop);
  figure.SetParent(&figureHost);
  figure.SetAlign(vcl::alClient);
  TTextShow texts(viewHost, Margin, 320 + ModeBarHeight + 2 * Margin, (960 + Margin) / 2,
                  TextShowHeight);
  form.Show();
  PrepareFigureView(figure, folder);
  AddSphere(world, 1.0f, 24, 48, {0.9f, 0.2f, 0.2f}, -0.9f, 0, 0);
  AddSphere(world, 0.7f, 16, 32, {0.2f, 0.5f, 0.9f}, 1.0f, 0.3f, -0.5f);
  AddSphere(world, 0.5f, 12, 24, {0.3f, 0.8f, 0.3f}, 0.2f, -0.6f, 1.0f);
  qv3d::TQv3DObject* marker = AddSphere(world, 0.15f, 6, 12, {1, 1, 1}, 0, 0, 0);
  world.InsertTemplate->Assign(*marker);
  world.InsertTemplate->Translate.Z = -4;  // inserted markers float four units before the eye
  delete marker;
  // Setting the budget updates the world, which compiles the meshes now that the views have
  // their contexts.
  world.SetRunVertices(60);
  vcl::Application->ProcessMessages();
  if (HasDisplay()) {
    vcl::Application->Run();
    return 0;
  }
  const QString path = QDir(QCoreApplication::applicationDirPath() + "/..").absoluteFilePath("demo.png");
  if (!form.Handle()->grab().toImage().save(path)) {
    std::fprintf(stderr, "qvdemo: cannot write %s\n", qPrintable(path));
    return 1;
  }
  std::printf("qvdemo: no display, rendered the demo form into %s\n", qPrintable(path));
  return 0;
}
