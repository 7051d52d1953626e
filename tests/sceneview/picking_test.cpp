// Picking: the nearest visible mesh under a pixel, ties to the mesh drawn first, fixed meshes
// pickable and hidden ones not, filled polygons in a wire-frame view, and a full hit buffer.
#include "shown_view.h"

using namespace qv3d;
using namespace viewtest;

namespace {

struct Picking : ShownView {
  Picking() { view.SetWorld(&world); }

  // A square of half-size 0.1 centred on the view's axis at eye depth, drawn as a scene mesh
  // (the camera is 1.01 away) or fixed to the camera.
  TQv3DObject* AddSquareAtDepth(float eyeDepth, bool fixed = false) {
    TQv3DObject* mesh = AddFlatMesh(world, 0.1f, true);
    if (fixed) {
      mesh->Style << qvsFixed;
      mesh->Translate = {0, 0, -eyeDepth};
    } else {
      mesh->Translate = {0, 0, 1.01f - eyeDepth};
    }
    return mesh;
  }
  std::int32_t PickCentre() {
    world.Update();
    return view.GetSelectedObject(52, 52);
  }
};

TEST_F(Picking, TheNearestMeshWinsWhateverItsPlaceInTheList) {
  AddSquareAtDepth(1.0f);
  AddSquareAtDepth(0.5f);
  AddSquareAtDepth(0.8f);
  EXPECT_EQ(PickCentre(), 1);
}

TEST_F(Picking, AtEqualDepthTheMeshDrawnFirstWins) {
  AddSquareAtDepth(0.5f);
  AddSquareAtDepth(0.5f, true);
  AddSquareAtDepth(0.5f, true);
  EXPECT_EQ(PickCentre(), 1);  // fixed meshes are drawn before the scene, in list order
}

TEST_F(Picking, HiddenMeshesCannotBePickedButFixedOnesCan) {
  AddSquareAtDepth(0.9f);
  AddSquareAtDepth(0.5f)->Style << qvsHide;
  AddSquareAtDepth(0.7f, true);
  EXPECT_EQ(PickCentre(), 2);
}

TEST_F(Picking, NothingUnderThePixelGivesMinusOne) {
  AddSquareAtDepth(0.9f);
  world.Update();
  EXPECT_EQ(view.GetSelectedObject(2, 2), -1);
}

TEST_F(Picking, AWireFrameViewStillPicksTheInsideOfItsPolygons) {
  AddSquareAtDepth(0.9f);
  view.SetRenderFilled(false);
  EXPECT_EQ(PickCentre(), 0);
}

TEST_F(Picking, PickingUsesTheCamera) {
  AddSquareAtDepth(0.9f);
  view.SetTranslateX(100);  // the scene moves one unit right, out from under the centre
  EXPECT_EQ(PickCentre(), -1);
}

TEST_F(Picking, SixteenHitsFitTheBufferAndASeventeenthOverflowsIt) {
  for (int i = 0; i < 16; ++i) AddSquareAtDepth(0.9f - i * 0.01f);
  EXPECT_EQ(PickCentre(), 15);
  AddSquareAtDepth(0.1f);
  EXPECT_EQ(PickCentre(), -1);
}

} // namespace
