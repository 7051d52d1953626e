// TQv3DView: defaults, OpenGL state for a zero-height window, which detail a paint draws, the
// two drawing passes, the selection box, attaching to and losing a world, bitmaps.
#include "shown_view.h"

#include <GL/gl.h>

#include <QImage>

#include <functional>

using namespace qv3d;
using namespace viewtest;

namespace {

// Checks the state of a view built with no parent, world or event handlers.
TEST(SceneView, NewViewHasTheDefaults) {
  TQv3DView view(nullptr);
  EXPECT_EQ(view.FieldOfView, 45.0f);
  EXPECT_NEAR(view.TanHalfFov, 0.41398, 1e-5);
  EXPECT_EQ(view.SelectedIndex, -1);
  EXPECT_TRUE(view.UseMaxVertices());
  EXPECT_TRUE(view.RenderFilled());
  EXPECT_FALSE(view.VisibleSelection());
  EXPECT_FALSE(view.Dragging);
  EXPECT_EQ(view.MouseInteract(), qviNone);
  EXPECT_EQ(view.World(), nullptr);
  EXPECT_FALSE(view.OnBeginChanging);
  EXPECT_FALSE(view.OnEndChanging);
}

TEST_F(ShownView, UpdateOfAZeroHeightViewSetsEverythingButViewportAndProjection) {
  view.SetBounds(0, 0, 50, 0);
  // The view's rendering context is made current so the gl calls below read and set its state.
  win::wglMakeCurrent(view.GetDeviceContext(), view.RenderingContext);
  glViewport(1, 2, 3, 4);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHT0);
  // SetColor leads to an update: with height 0 the depth test, culling, lighting and colour
  // material come back and the clear colour is set, but the viewport stays at 1, 2, 3, 4.
  view.SetColor(vcl::clBlue);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{1, 2, 3, 4}));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  // vcl::clBlue reads back as OpenGL's normalized RGBA 0, 0, 1, 1.
  EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0, 0, 1, 1}));
}

// The settings for one paint and the single log entry that paint must leave.
struct DetailCase {
  const char* name;
  bool useMaxVertices;
  bool dragging;
  std::int32_t runVertices;
  std::string drawn;
};
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class PaintDetail : public ShownView, public testing::WithParamInterface<DetailCase> {};

TEST_P(PaintDetail, DrawsRunningDetailOnlyWhileDraggingWithABudgetOrWithMaxDetailOff) {
  AddFlatMesh(world, 0.2f, true);
  world.SetRunVertices(GetParam().runVertices);
  view.SetWorld(&world);
  view.SetUseMaxVertices(GetParam().useMaxVertices);
  view.Dragging = GetParam().dragging;
  // Cleared after attaching, so the only entry left is the RenderScene of the paint below, whose
  // type shows the detail chosen.
  view.log.clear();
  EXPECT_TRUE(IsLitRed(PaintedCentre()));
  EXPECT_EQ(view.log, std::vector<std::string>{GetParam().drawn});
}

// Type 1 is expected only while dragging with a nonzero run budget, or with UseMaxVertices off; a
// budget of 0 makes a drag draw full detail.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintDetail,
    testing::Values(DetailCase{"FullAtRest", true, false, 3, "RenderScene(0)"},
                    DetailCase{"RunningWhileDragging", true, true, 3, "RenderScene(1)"},
                    DetailCase{"FullWhileDraggingWithoutRunBudget", true, true, 0, "RenderScene(0)"},
                    DetailCase{"RunningWithMaxDetailOff", false, false, 0, "RenderScene(1)"}),
    [](const testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

// A mesh style, a camera change made after attaching, and whether the centre pixel shows the red
// mesh.
struct PassCase {
  const char* name;
  TQv3DObjectStyle style;
  std::function<void(TQv3DView&)> moveCamera;
  bool drawnAtCentre;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class Passes : public ShownView, public testing::WithParamInterface<PassCase> {};

// The mesh sits where the default camera sees it in the middle, whether fixed or not.
TEST_P(Passes, FixedMeshesStayWithTheCameraAndHiddenOnesAreNotDrawn) {
  TQv3DObject* mesh = AddFlatMesh(world, 0.2f, true);
  mesh->Style = GetParam().style;
  // A fixed mesh at z -1.01 sits where a scene mesh at the origin appears to the default camera,
  // so both kinds start at the centre.
  if (mesh->Style.Contains(qvsFixed)) mesh->Translate = {0, 0, -1.01f};
  view.SetWorld(&world);
  GetParam().moveCamera(view);
  vcl::TColor centre = PaintedCentre();
  if (GetParam().drawnAtCentre) {
    EXPECT_TRUE(IsLitRed(centre));
  } else {
    // A mesh that is not drawn leaves the centre white.
    EXPECT_EQ(centre, vcl::clWhite);
  }
}

// The camera changes: none, a translation of 100 that moves the scene one unit sideways, a
// distance beyond the far plane, and a quarter turn about Y that shows the flat mesh edge on.
const auto stay = [](TQv3DView&) {};
const auto shift = [](TQv3DView& v) { v.SetTranslateX(100); };
const auto beyondFarPlane = [](TQv3DView& v) { v.SetDistance(50000); };
const auto turn = [](TQv3DView& v) { v.SetRotateY(90); };

// Scene meshes leave the centre under every camera change while fixed meshes stay through all
// three; qvsHide hides both kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, Passes,
    testing::Values(PassCase{"SceneMeshAtRest", {}, stay, true},
                    PassCase{"SceneMeshShifted", {}, shift, false},
                    PassCase{"SceneMeshBeyondFarPlane", {}, beyondFarPlane, false},
                    PassCase{"SceneMeshTurned", {}, turn, false},
                    PassCase{"FixedMeshShifted", {qvsFixed}, shift, true},
                    PassCase{"FixedMeshBeyondFarPlane", {qvsFixed}, beyondFarPlane, true},
                    PassCase{"FixedMeshTurned", {qvsFixed}, turn, true},
                    PassCase{"HiddenMesh", {qvsHide}, stay, false},
                    PassCase{"HiddenFixedMesh", {qvsFixed, qvsHide}, stay, false}),
    [](const testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// Masks off the alpha byte of each QRgb so only RGB is compared; rgb itself must carry no alpha.
int CountPixels(const QImage& image, QRgb rgb) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == rgb;
  return count;
}

// Whether the selection is visible, whether the picture comes from a copied bitmap or a grab of
// the window, and whether green is expected.
struct BoxCase {
  const char* name;
  bool visibleSelection;
  bool throughBitmap;
  bool boxDrawn;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class SelectionBox : public ShownView, public testing::WithParamInterface<BoxCase> {};

// The triangle leaves half its bounding box empty, so the green outline shows there.
TEST_P(SelectionBox, IsDrawnOnlyWithVisibleSelection) {
  // The mesh is red and only its selection colour green, so every green pixel belongs to the box.
  AddFlatMesh(world, 0.2f, false)->SelectionColor = {0, 1, 0};
  view.SetWorld(&world);
  view.SelectedIndex = 0;
  view.SetVisibleSelection(GetParam().visibleSelection);
  QImage picture;
  vcl::TBitmap bitmap;
  if (GetParam().throughBitmap) {
    // The bitmap has the window's 105 by 105 size, so both routes draw the same picture.
    view.CopyToBitmap(bitmap, 105, 105);
    picture = bitmap.Image();
  } else {
    view.Paint();
    // Messages are processed so the paint reaches the widget before grab reads it.
    vcl::Application->ProcessMessages();
    picture = view.Handle()->grab().toImage();
  }
  // More than 40 green pixels count as a box and none at all as no box, so a stray or partial
  // outline fails both ways.
  EXPECT_EQ(CountPixels(picture, 0x00FF00) > 40, GetParam().boxDrawn);
  EXPECT_EQ(CountPixels(picture, 0x00FF00) == 0, !GetParam().boxDrawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionBox,
    testing::Values(BoxCase{"InWindow", true, false, true},
                    BoxCase{"NotInWindowWithoutVisibleSelection", false, false, false},
                    BoxCase{"InBitmap", true, true, true},
                    BoxCase{"NotInBitmapWithoutVisibleSelection", false, true, false}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A second SetWorld with the same world must neither update nor render, and the world still lists
// the view once.
TEST_F(ShownView, SettingTheAttachedWorldAgainDoesNothing) {
  view.SetWorld(&world);
  view.log.clear();
  view.SetWorld(&world);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(world.Views.Count(), 1);
}

TEST_F(ShownView, ChangingWorldMovesTheViewToTheNewOne) {
  TQv3DWorld other(nullptr);
  AddFlatMesh(other, 0.2f, true);
  view.SetWorld(&world);
  view.log.clear();
  view.SetWorld(&other);
  // The new world compiles its lists in the view's fresh context and updates it, then the
  // view updates itself.
  EXPECT_EQ(view.log, (std::vector<std::string>{"Update", "Update"}));
  // The old world no longer lists the view and the new one names it as its valid view, so the new
  // world's mesh paints at the centre.
  EXPECT_EQ(world.Views.Count(), 0);
  EXPECT_EQ(other.GetValidView(), &view);
  EXPECT_TRUE(IsLitRed(PaintedCentre()));
}

TEST_F(ShownView, AFreedWorldLeavesTheViewPaintingItsColour) {
  auto* doomed = new TQv3DWorld(nullptr);
  AddFlatMesh(*doomed, 0.2f, true);
  view.SetWorld(doomed);
  view.SetColor(vcl::clYellow);
  ASSERT_TRUE(IsLitRed(PaintedCentre()));
  // Deleting the world detaches it from the view, which then paints only its colour.
  delete doomed;
  EXPECT_EQ(view.World(), nullptr);
  EXPECT_EQ(PaintedCentre(), vcl::clYellow);
}

TEST_F(ShownView, InDesignModeTheViewPaintsOnlyItsColour) {
  AddFlatMesh(world, 0.2f, true);
  view.SetWorld(&world);
  view.SetColor(vcl::clYellow);
  // In design mode the paint skips the world even though one with a mesh is attached.
  view.SetDesigning(true);
  EXPECT_EQ(PaintedCentre(), vcl::clYellow);
}

// Two views share the world; deleting one removes only that one from the world's list.
TEST_F(ShownView, DestroyingTheViewLeavesTheWorld) {
  auto* doomed = new RecordingView(nullptr);
  doomed->SetParent(&form);
  doomed->SetWorld(&world);
  view.SetWorld(&world);
  delete doomed;
  EXPECT_EQ(world.Views.Count(), 1);
  EXPECT_EQ(world.GetValidView(), &view);
}

// Measures the red run through the middle of the bitmap along a row and along a column.
int RedRun(vcl::TBitmap& bitmap, bool alongRow) {
  // Counts every lit red pixel on the middle line, so it equals the square's width or height only
  // while the square is the only red there.
  int run = 0;
  const int length = alongRow ? bitmap.Width() : bitmap.Height();
  for (int i = 0; i < length; ++i)
    run += IsLitRed(alongRow ? bitmap.Canvas()->Pixels(i, bitmap.Height() / 2)
                             : bitmap.Canvas()->Pixels(bitmap.Width() / 2, i));
  return run;
}

// A square shows as a square only when the projection's aspect is the bitmap's, 2.
TEST_F(ShownView, CopyToBitmapGivesA24BitPictureWithTheBitmapsAspect) {
  AddFlatMesh(world, 0.2f, true);
  view.SetWorld(&world);
  view.SetColor(vcl::clAqua);
  vcl::TBitmap bitmap;
  // 200 by 100 has aspect 2; the corner shows the aqua background.
  view.CopyToBitmap(bitmap, 200, 100);
  EXPECT_EQ(bitmap.Width(), 200);
  EXPECT_EQ(bitmap.Height(), 100);
  EXPECT_EQ(bitmap.PixelFormat(), vcl::pf24bit);
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), vcl::clAqua);
  const int across = RedRun(bitmap, true), down = RedRun(bitmap, false);
  // The square must be over 30 pixels tall so two tiny runs cannot pass, and its width must match
  // its height within one pixel.
  EXPECT_GT(down, 30);
  EXPECT_NEAR(across, down, 1);
}

// Without a world the bitmap still gets the requested size and format, and both opposite corners
// show the colour.
TEST_F(ShownView, CopyToBitmapWithoutWorldFillsTheRequestedSizeWithColour) {
  view.SetColor(vcl::clFuchsia);
  vcl::TBitmap bitmap;
  view.CopyToBitmap(bitmap, 30, 20);
  EXPECT_EQ(bitmap.Width(), 30);
  EXPECT_EQ(bitmap.Height(), 20);
  EXPECT_EQ(bitmap.PixelFormat(), vcl::pf24bit);
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), vcl::clFuchsia);
  EXPECT_EQ(bitmap.Canvas()->Pixels(29, 19), vcl::clFuchsia);
}

} // namespace
