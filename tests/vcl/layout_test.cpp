// Layout of controls: size constraints on every resize, children aligned inside a panel's
// bevels and border, and AutoSize fitting a container to its children.
#include "recording_control.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(SizeConstraints, ClampEveryResizeAndApplyAtOnceWhenChanged) {
  TCustomPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 50);
  panel.Constraints()->SetMinHeight(30);
  panel.Constraints()->SetMaxWidth(80);
  EXPECT_EQ(panel.Width(), 80);
  panel.SetHeight(10);
  EXPECT_EQ(panel.Height(), 30);
  panel.SetBounds(0, 0, 200, 500);
  EXPECT_EQ(panel.Width(), 80);
  EXPECT_EQ(panel.Height(), 500);
  panel.Constraints()->SetMaxHeight(20);  // below the minimum: the minimum wins
  EXPECT_EQ(panel.Height(), 30);
}

struct Child : TCustomControl {
  explicit Child(TComponent* owner) : TCustomControl(owner) {}
};

TEST(Align, ChildrenAreLaidOutInsideTheBevelsAndTheBorder) {
  TCustomPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 60);
  panel.SetBevelInner(bvLowered);
  panel.SetBevelWidth(2);
  panel.SetBorderWidth(3);
  auto* top = new Child(&panel);
  top->SetHeight(10);
  top->SetAlign(alTop);
  top->SetParent(&panel);
  auto* client = new Child(&panel);
  client->SetAlign(alClient);
  client->SetParent(&panel);
  EXPECT_EQ(top->BoundsRect(), Rect(7, 7, 93, 17));
  EXPECT_EQ(client->BoundsRect(), Rect(7, 17, 93, 53));
  panel.SetBevelOuter(bvNone);
  EXPECT_EQ(client->BoundsRect(), Rect(5, 15, 95, 55));
  panel.SetHeight(80);
  EXPECT_EQ(client->BoundsRect(), Rect(5, 15, 95, 75));
}

TEST(AutoSize, AContainerFitsItsVisibleChildrenWhenSwitchedOn) {
  TCustomPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 60);
  auto* child = new Child(&panel);
  child->SetBounds(5, 5, 30, 20);
  child->SetParent(&panel);
  panel.SetAutoSize(true);
  // The bevel of one pixel stays around the children.
  EXPECT_EQ(panel.Width(), 36);
  EXPECT_EQ(panel.Height(), 26);
  panel.SetAutoSize(false);
  panel.SetHeight(90);
  EXPECT_EQ(panel.Height(), 90);
}

} // namespace
