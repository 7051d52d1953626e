// The scene view under real mouse events: the camera arithmetic of each mode, inserting and
// dragging meshes, the events that frame a change, double clicks, and the pixel conversions.
#include "shown_view.h"

#include <QTest>

#include <algorithm>
#include <functional>

using namespace qv3d;
using namespace viewtest;

namespace {

struct Interaction : ShownView {
  Interaction() {
    view.SetBounds(0, 0, 200, 200);
    view.SetWorld(&world);
    // Messages are processed before the handlers are attached and the log is cleared, so the
    // paints from resizing and attaching show up neither in events nor in Paints.
    vcl::Application->ProcessMessages();
    view.OnBeginChanging = [this](vcl::TObject* sender) { Record("Begin", sender); };
    view.OnEndChanging = [this](vcl::TObject* sender) { Record("End", sender); };
    view.OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
      events.push_back("MouseDown");
    };
    view.OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
      events.push_back("MouseUp");
    };
    view.log.clear();
  }
  // Marks an event whose sender is not this view, so a comparison with a plain "Begin" or "End"
  // fails if the view passes another object.
  void Record(const char* event, vcl::TObject* sender) {
    events.push_back(std::string(event) + (sender == &view ? "" : " from a stranger"));
  }

  QWidget* widget() { return view.Handle(); }
  // Presses go straight to the widget with no modifier keys, at widget pixels with y growing
  // downward.
  void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(widget(), button, {}, QPoint(x, y));
  }
  void Move(int x, int y) { QTest::mouseMove(widget(), QPoint(x, y)); }
  void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(widget(), button, {}, QPoint(x, y));
  }
  // Counts only render types 0 and 2, so a paint drawn with type 1 is left out; the constructor
  // clears the log, so each test starts from zero.
  int Paints() const {
    return static_cast<int>(std::count_if(view.log.begin(), view.log.end(), [](auto& entry) {
      return entry == "RenderScene(0)" || entry == "RenderScene(2)";
    }));
  }

  std::vector<std::string> events;
};

// The six camera integers compared as one value, so a failure prints all of them through PrintTo.
struct CameraState {
  int rotateX, rotateY, rotateZ, distance, translateX, translateY;
  bool operator==(const CameraState&) const = default;
};
void PrintTo(const CameraState& s, std::ostream* os) {
  *os << "rotate " << s.rotateX << "," << s.rotateY << "," << s.rotateZ << " distance "
      << s.distance << " translate " << s.translateX << "," << s.translateY;
}
CameraState CameraOf(const TQv3DView& view) {
  return {view.RotateX(), view.RotateY(), view.RotateZ(), view.Distance(), view.TranslateX(),
          view.TranslateY()};
}

struct CameraDragCase {
  const char* name;
  TQv3DViewMouseInteract mode;
  QPoint from, to;
  CameraState expected;  // from rotations 0, distance 100, no shift
};
void PrintTo(const CameraDragCase& c, std::ostream* os) { *os << c.name; }

class CameraDrag : public Interaction, public testing::WithParamInterface<CameraDragCase> {};

// The drag passes through the midpoint, and the camera is checked before and after the release, so
// the new value must already be stored during the drag and the release must leave it alone.
TEST_P(CameraDrag, StoresTheModesChangeFromThePressAndFramesItWithTheEvents) {
  const CameraDragCase& c = GetParam();
  view.SetMouseInteract(c.mode);
  Press(c.from.x(), c.from.y());
  Move((c.from.x() + c.to.x()) / 2, (c.from.y() + c.to.y()) / 2);
  Move(c.to.x(), c.to.y());
  EXPECT_EQ(CameraOf(view), c.expected);
  // Every mode other than qviNone counts as a change: Dragging is set and the release adds "End";
  // no camera mode fires "Begin".
  const bool changes = c.mode != qviNone;
  EXPECT_EQ(view.Dragging, changes);
  Release(c.to.x(), c.to.y());
  EXPECT_FALSE(view.Dragging);
  EXPECT_EQ(CameraOf(view), c.expected);
  std::vector<std::string> expected{"MouseDown", "MouseUp"};
  if (changes) expected.push_back("End");
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Paints(), 4);  // press, two moves, release: every mode repaints
}

// Read against rotations 0 and distance 100: in RotateXY the 30 pixels right land in RotateY and
// the 10 down in RotateX; in DistanceDown 15 pixels down raise 100 to 115; a 100 pixel translation
// gives 41, with upward movement positive in TranslateY.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraDrag,
    testing::Values(
        CameraDragCase{"RotateXY", qviRotateSceneXY, {50, 50}, {80, 60}, {10, 30, 0, 100, 0, 0}},
        CameraDragCase{"RotateXYBeyond360", qviRotateSceneXY, {0, 10}, {190, 10}, {0, 190, 0, 100, 0, 0}},
        CameraDragCase{"RotateZLeft", qviRotateSceneZ, {100, 50}, {80, 90}, {0, 0, 20, 100, 0, 0}},
        CameraDragCase{"DistanceDown", qviDistanceScene, {100, 50}, {140, 65}, {0, 0, 0, 115, 0, 0}},
        CameraDragCase{"TranslateRight", qviTranslateSceneXY, {50, 100}, {150, 100}, {0, 0, 0, 100, 41, 0}},
        CameraDragCase{"TranslateUp", qviTranslateSceneXY, {100, 150}, {100, 50}, {0, 0, 0, 100, 0, 41}},
        CameraDragCase{"None", qviNone, {50, 50}, {80, 60}, {0, 0, 0, 100, 0, 0}}),
    [](const testing::TestParamInfo<CameraDragCase>& info) { return std::string(info.param.name); });

// The drag adds to the stored field without the setters' reduction: 300 plus 100 pixels right
// gives 400, and distance 10 with 20 pixels up gives -10.
TEST_F(Interaction, CameraFieldsTakeValuesTheSettersWouldReduce) {
  view.SetMouseInteract(qviRotateSceneXY);
  view.SetRotateY(300);
  Press(10, 10);
  Move(110, 10);
  EXPECT_EQ(view.RotateY(), 400);
  Release(110, 10);

  view.SetMouseInteract(qviDistanceScene);
  view.SetDistance(10);
  Press(10, 150);
  Move(10, 130);
  EXPECT_EQ(view.Distance(), -10);
  Release(10, 130);
}

// Only the left button picks, inserts, paints or starts a drag; other buttons still reach
// OnMouseDown and OnMouseUp.
TEST_F(Interaction, OtherButtonsRecordThePressButNeitherPickInsertNorPaint) {
  AddFlatMesh(world, 0.2f, true);
  view.SetMouseInteract(qviTranslateObjectXY);
  view.SelectedIndex = 0;
  view.log.clear();
  Press(100, 100, Qt::RightButton);
  EXPECT_EQ(view.SelectedIndex, 0);
  EXPECT_EQ(Paints(), 0);
  // The mode is switched while the right button is held, so the move is ignored because of the
  // button and not because of the mode.
  view.SetMouseInteract(qviRotateSceneXY);
  Move(150, 150);  // the right button held, not the left
  EXPECT_EQ(CameraOf(view), (CameraState{0, 0, 0, 100, 0, 0}));
  Release(150, 150, Qt::RightButton);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "MouseUp"}));

  view.SetMouseInteract(qviInsertFixedObject);
  Press(100, 100, Qt::MiddleButton);
  EXPECT_EQ(world.Objects.Count(), 1);
  Release(100, 100, Qt::MiddleButton);
}

// Moves before any press, and a move after the capture is dropped, leave the camera alone; the one
// paint comes from the press.
TEST_F(Interaction, MovesWithoutTheLeftButtonOrTheCaptureNeitherChangeNorPaint) {
  view.SetMouseInteract(qviRotateSceneXY);
  Move(50, 50);
  Move(70, 70);
  Press(70, 70);
  // Drops the capture the press took while the button stays down.
  view.SetMouseCapture(false);
  Move(90, 90);
  EXPECT_EQ(CameraOf(view), (CameraState{0, 0, 0, 100, 0, 0}));
  EXPECT_EQ(Paints(), 1);  // the press
}

// The template carries a triangle, an offset and a red colour; two rounds show that every press
// appends one more copy and selects the newest.
TEST_F(Interaction, EachInsertPressAppendsAFixedCopyUnderTheMouseAndSelectsIt) {
  world.InsertTemplate->Vertices = {{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0, 0.1f, 0}};
  world.InsertTemplate->Triangles.push_back({{{0, {0, 0, 1}}, {1, {0, 0, 1}}, {2, {0, 0, 1}}}});
  world.InsertTemplate->Translate = {5, 5, -2};
  world.InsertTemplate->Color = {1, 0, 0};
  view.SetMouseInteract(qviInsertFixedObject);
  for (int round = 1; round <= 2; ++round) {
    events.clear();
    Press(150, 50);
    ASSERT_EQ(world.Objects.Count(), round);
    const TQv3DObject* mesh = world.Objects[round - 1];
    EXPECT_EQ(view.SelectedIndex, round - 1);
    EXPECT_TRUE(mesh->Style.Contains(qvsFixed));
    EXPECT_EQ(mesh->Vertices.size(), 3u);
    EXPECT_NE(mesh->MaxList, 0u);
    // The copy's X and Y are the mouse ray scaled by the depth 2 taken from the template's Z of
    // -2, so the template's own X and Y of 5 are not kept.
    float rayX, rayY;
    view.CompMouse(150, 50, rayX, rayY);
    EXPECT_FLOAT_EQ(mesh->Translate.X, rayX * 2);
    EXPECT_FLOAT_EQ(mesh->Translate.Y, rayY * 2);
    EXPECT_EQ(mesh->Translate.Z, -2);
    // The insert counts as a change: "Begin" fires on the press and "End" after MouseUp, and the
    // copy is drawn at once under the mouse.
    EXPECT_TRUE(view.Dragging);
    EXPECT_TRUE(IsLitRed(view.Canvas()->Pixels(150, 50)));
    Release(150, 50);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "Begin", "MouseUp", "End"}));
    EXPECT_FALSE(view.Dragging);
  }
  // Only the copies become fixed; the template keeps its style.
  EXPECT_FALSE(world.InsertTemplate->Style.Contains(qvsFixed));
}

// A fixed mesh at depth -1 must end exactly where ConvMouseTo3D puts the pixel at that depth, so
// its picture follows the pointer and leaves the pressed pixel.
TEST_F(Interaction, ADraggedFixedMeshStaysUnderTheMouse) {
  TQv3DObject* mesh = AddFlatMesh(world, 0.05f, true);
  mesh->Style << qvsFixed;
  mesh->Translate = {0, 0, -1};
  world.Update();
  view.SetMouseInteract(qviTranslateObjectXY);
  Press(100, 100);
  ASSERT_EQ(view.SelectedIndex, 0);
  Move(160, 40);
  float px, py;
  view.ConvMouseTo3D(160, 40, -1, px, py);
  EXPECT_FLOAT_EQ(mesh->Translate.X, px);
  EXPECT_FLOAT_EQ(mesh->Translate.Y, py);
  EXPECT_TRUE(IsLitRed(view.Canvas()->Pixels(160, 40)));
  EXPECT_FALSE(IsLitRed(view.Canvas()->Pixels(100, 100)));
  Release(160, 40);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "MouseUp", "End"}));
  EXPECT_EQ(view.SelectedIndex, 0);  // the selection outlives the release
}

// A mesh without qvsFixed is picked but not moved in this mode; the drag still sets Dragging, so
// the release fires "End", while the press fires no "Begin".
TEST_F(Interaction, ASceneMeshIsSelectedButNotMovedAndItsDragStillCountsAsAChange) {
  TQv3DObject* mesh = AddFlatMesh(world, 0.2f, true);
  world.Update();
  view.SetMouseInteract(qviTranslateObjectXY);
  Press(100, 100);
  EXPECT_EQ(view.SelectedIndex, 0);
  EXPECT_EQ(events, std::vector<std::string>{"MouseDown"});
  Move(130, 100);
  EXPECT_EQ(mesh->Translate, (TQv3DPoint{0, 0, 0}));
  EXPECT_TRUE(view.Dragging);
  Release(130, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "MouseUp", "End"}));
}

// The 0.05 square covers only the centre, so (10, 10) misses it: the old selection is cleared and
// the drag neither sets Dragging nor fires "End".
TEST_F(Interaction, APressOnTheBackgroundSelectsNothingAndItsDragFiresNoEvent) {
  AddFlatMesh(world, 0.05f, true);
  world.Update();
  view.SetMouseInteract(qviTranslateObjectXY);
  view.SelectedIndex = 0;
  Press(10, 10);
  EXPECT_EQ(view.SelectedIndex, -1);
  Move(100, 100);
  EXPECT_FALSE(view.Dragging);
  Release(100, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "MouseUp"}));
}

// The world is empty, so even an index with no mesh behind it is cleared by a left press in a mode
// that does not pick.
TEST_F(Interaction, AnyLeftPressOutsideThePickingModesClearsTheSelection) {
  view.SelectedIndex = 3;
  view.SetMouseInteract(qviRotateSceneZ);
  Press(10, 10);
  EXPECT_EQ(view.SelectedIndex, -1);
  Release(10, 10);
}

// The double click's second press inserts a second copy and fires a second "Begin", with no
// MouseUp or End after it; a later move and release leave that copy in place and fire only
// MouseUp.
TEST_F(Interaction, TheSecondPressOfADoubleClickInsertsButItsDragAndReleaseAreIgnored) {
  view.SetMouseInteract(qviInsertFixedObject);
  QTest::mouseDClick(widget(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(world.Objects.Count(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "Begin", "MouseUp", "End",
                                              "MouseDown", "Begin"}));
  const TQv3DPoint placed = world.Objects[1]->Translate;
  Move(150, 150);
  Release(150, 150);
  EXPECT_EQ(world.Objects[1]->Translate, placed);
  EXPECT_EQ(events.back(), "MouseUp");
  EXPECT_TRUE(view.Dragging);  // until the next ordinary release

  // An ordinary press and release in mode qviNone clear the Dragging left set above, without
  // firing "End".
  view.SetMouseInteract(qviNone);
  Press(100, 100);
  Release(100, 100);
  EXPECT_FALSE(view.Dragging);
  EXPECT_EQ(events.back(), "MouseUp");  // that press changed nothing
}

// With no world the press neither clears the selection nor rotates, but the release still clears a
// Dragging set by hand, fires no "End" and leaves the window showing the view's colour.
TEST_F(Interaction, WithoutAWorldAPressRecordsNothingButTheReleaseEndsTheDrag) {
  view.SetWorld(nullptr);
  view.SetMouseInteract(qviRotateSceneXY);
  view.Dragging = true;
  view.SelectedIndex = 2;
  Press(10, 10);
  Move(50, 50);
  EXPECT_EQ(view.RotateY(), 0);
  EXPECT_EQ(view.SelectedIndex, 2);
  view.Canvas()->Pixels(0, 0);
  Release(50, 50);
  EXPECT_FALSE(view.Dragging);
  EXPECT_EQ(events, (std::vector<std::string>{"MouseDown", "MouseUp"}));
  EXPECT_EQ(view.Canvas()->Pixels(0, 0), vcl::ColorToRGB(view.Color()));
}

// On a 300 by 200 view the centre (150, 100) gives a zero ray; offsets are divided by half the
// height, 100, and scaled by TanHalfFov, so (250, 0), 100 right and 100 up, gives TanHalfFov for
// both, y positive upward.
TEST_F(Interaction, PixelsConvertToEyeDirectionsScaledByHalfTheHeight) {
  view.SetBounds(0, 0, 300, 200);
  float rayX, rayY;
  view.CompMouse(150, 100, rayX, rayY);
  EXPECT_EQ(rayX, 0);
  EXPECT_EQ(rayY, 0);
  view.CompMouse(250, 0, rayX, rayY);
  EXPECT_FLOAT_EQ(rayX, view.TanHalfFov);
  EXPECT_FLOAT_EQ(rayY, view.TanHalfFov);
  float px, py;
  // The ray is then multiplied by the distance of depth -2: (50, 200) is 100 left and 100 down, so
  // both coordinates are -2 times TanHalfFov.
  view.ConvMouseTo3D(50, 200, -2, px, py);
  EXPECT_FLOAT_EQ(px, -2 * view.TanHalfFov);
  EXPECT_FLOAT_EQ(py, -2 * view.TanHalfFov);
}

} // namespace
