// The collapsible panel's behaviour: folding and unfolding with and without animation, the
// children, the closed height, AutoSize, the caption button and double clicks, loading and
// design mode.
#include "panel_fixture.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

using namespace qvpan;
using namespace qvpantest;

namespace {

// The panel fixture: a ProbePanel of 160 x 120 on a shown 320 x 260 form, with helpers for
// children and for the caption button.
struct Panel : testing::Test, PanelOnForm {
  // A child control at the top of the panel's body.
  vcl::TCustomControl* addChild(bool visible = true) {
    // The form owns the child and frees it; the panel is only its parent.
    auto* child = new vcl::TCustomControl(&form);
    child->SetBounds(10, 30, 20, 20);
    child->SetVisible(visible);
    child->SetParent(panel);
    return child;
  }
  void clickButton() {
    // Clicks two pixels inside the button's top-left corner, then processes messages so the click
    // and any fold run.
    const vcl::TRect r = panel->ButtonRect;
    QTest::mouseClick(panel->Handle(), Qt::LeftButton, {}, QPoint(r.Left + 2, r.Top + 2));
    processMessages();
  }
};

TEST_F(Panel, StartsOpenWithTheDefaults) {
  EXPECT_TRUE(panel->Open());
  EXPECT_EQ(panel->AnimationTime(), 200);
  EXPECT_EQ(panel->Options(), (TQvPanelOptions{qvpCaption, qvpUserOpenClose}));
  EXPECT_EQ(panel->ShadowSize(), 8);
  EXPECT_EQ(panel->ShadowType(), qvsSmooth);
  EXPECT_EQ(panel->ButtonType(), qvbArrowDownRight);
  EXPECT_TRUE(panel->HotCaption());
  EXPECT_EQ(panel->CaptionFont()->Color(), vcl::clCaptionText);
  EXPECT_EQ(panel->CaptionFont()->Name(), panel->Font()->Name());
  EXPECT_EQ(panel->Color(), vcl::clBtnFace);
  EXPECT_EQ(panel->BevelOuter(), vcl::bvRaised);
  EXPECT_EQ(panel->Alignment(), vcl::taCenter);
}

// The closed height is 2 for the one-pixel bevel at top and bottom, plus the caption bar, plus 8
// for the shadow; a "W" 13 pixels high gives a caption of 15 and a closed height of 25.
TEST_F(Panel, ClosedHeightIsBevelsCaptionAndShadow) {
  panel->CalcQVBX();
  EXPECT_EQ(panel->CaptionHeight, panel->Canvas()->TextHeight("W") + 2);
  EXPECT_EQ(panel->ClosedHeight(), 2 + panel->CaptionHeight + 8);
  // The client area starts below the caption bar and ends at 152 and 112: the 160 x 120 panel less
  // the 8-pixel shadow.
  EXPECT_EQ(panel->GetClientRect(), vcl::Rect(0, panel->CaptionHeight, 152, 112));
}

struct AnimationCase {
  const char* name;
  int animationTime;
  int startHeight;       // 0: the panel's 120
  int frames;            // heights passed through before the closed height
  bool overshoots;       // the single frame lands below the closed height
};
// Lets gtest print a failing case by its name.
void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

struct Animation : Panel, testing::WithParamInterface<AnimationCase> {};

// Heights the panel passes through while folding, and that it ends folded with the children
// hidden; unfolding gives the height and the children back.
TEST_P(Animation, FoldsThroughItsFramesAndBack) {
  const AnimationCase& c = GetParam();
  vcl::TControl* child = addChild();
  panel->SetAnimationTime(c.animationTime);
  if (c.startHeight) panel->SetHeight(c.startHeight);
  // Kept so the test can check that unfolding restores this same height.
  const int openHeight = panel->Height();
  // Clears the log so that only the fold's heights are counted.
  panel->heights.clear();
  panel->SetOpen(false);
  const int closed = panel->ClosedHeight();
  EXPECT_FALSE(panel->Open());
  EXPECT_EQ(panel->Height(), closed);
  EXPECT_FALSE(child->Visible());
  std::vector<int> frames = panel->heights;
  // The trailing closed height is dropped only when the log holds more entries than expected, so a
  // case whose one frame is the closed height keeps it.
  if (!frames.empty() && frames.back() == closed && c.frames < static_cast<int>(frames.size()))
    frames.pop_back();  // the final setting to the closed height
  ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << testing::PrintToString(panel->heights);
  // The frames must shrink strictly, each lower than the one before.
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i], frames[i - 1]);
  if (c.overshoots) {
    // With 30 the single frame goes past the target, below the closed height, before the height is
    // set back.
    EXPECT_LT(frames.front(), closed);
  }
  panel->SetOpen(true);
  EXPECT_TRUE(panel->Open());
  EXPECT_EQ(panel->Height(), openHeight);
  EXPECT_TRUE(child->Visible());
  // Busy must be cleared once the unfold ends.
  EXPECT_FALSE(panel->Busy);
}

// Each case's test name is its name field, so the names must be valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Times, Animation,
    testing::Values(AnimationCase{"DefaultFourFrames", 200, 0, 4, false},
                    AnimationCase{"ZeroInOneStep", 0, 0, 1, false},
                    AnimationCase{"NegativeInOneStep", -100, 0, 1, false},
                    AnimationCase{"BelowFiftyOvershootsInOneFrame", 30, 0, 1, true},
                    AnimationCase{"AlreadyAtTheClosedHeight", 200, 20, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A minimum of 60 is above the bare closed height, so the fold stops at 60; unfolding restores
// 120.
TEST_F(Panel, AMinimumHeightConstraintIsTheClosedHeight) {
  panel->Constraints()->SetMinHeight(60);
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  EXPECT_EQ(panel->Height(), 60);
  panel->SetOpen(true);
  EXPECT_EQ(panel->Height(), 120);
}

TEST_F(Panel, WithoutCaptionTheClosedHeightIsBevelsAndShadowAndNoButtonIsHit) {
  panel->SetOptions({qvpUserOpenClose});
  repaint();
  // Without a caption the button rectangle is empty, its right and bottom lying before its left
  // and top, so a press at (3, 3) hits nothing and the panel stays open.
  EXPECT_EQ(panel->ButtonRect, vcl::Rect(2, 2, 0, 0));
  QTest::mouseClick(panel->Handle(), Qt::LeftButton, {}, QPoint(3, 3));
  processMessages();
  EXPECT_TRUE(panel->Open());
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  // Two for the bevels and 8 for the shadow with no caption bar, and the client area starts at the
  // top.
  EXPECT_EQ(panel->Height(), 2 + 8);
  EXPECT_EQ(panel->GetClientRect().Top, 0);
}

// Without qvpUserOpenClose, neither the button nor a double click in the body folds the panel;
// SetOpen still does.
TEST_F(Panel, WithoutUserOpenCloseOnlyCodeFolds) {
  panel->SetOptions({qvpCaption});
  panel->SetAnimationTime(0);
  repaint();
  clickButton();
  EXPECT_TRUE(panel->Open());
  QTest::mouseDClick(panel->Handle(), Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseRelease(panel->Handle(), Qt::LeftButton, {}, QPoint(60, 60));
  processMessages();
  EXPECT_TRUE(panel->Open());
  panel->SetOpen(false);
  EXPECT_FALSE(panel->Open());
}

// A button click folds the panel and raises OnUserChange once, with the panel as sender; SetOpen
// and a double click in the body both toggle the panel without raising it.
TEST_F(Panel, TheButtonTogglesAndRaisesOnUserChangeCodeAndDoubleClicksDoNot) {
  int changes = 0;
  panel->OnUserChange = [&](vcl::TObject* sender) {
    EXPECT_EQ(sender, panel);
    ++changes;
  };
  panel->SetAnimationTime(0);
  clickButton();
  EXPECT_FALSE(panel->Open());
  EXPECT_EQ(changes, 1);
  panel->SetOpen(true);
  EXPECT_EQ(changes, 1);
  QTest::mouseDClick(panel->Handle(), Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseRelease(panel->Handle(), Qt::LeftButton, {}, QPoint(60, 60));
  processMessages();
  // The double click folded the panel again, yet changes stays 1.
  EXPECT_FALSE(panel->Open());
  EXPECT_EQ(changes, 1);
}

TEST_F(Panel, ThePressedLookFollowsTheMouseWhileTheButtonIsHeld) {
  const vcl::TRect r = panel->ButtonRect;
  QTest::mousePress(panel->Handle(), Qt::LeftButton, {}, QPoint(r.Left + 2, r.Top + 2));
  EXPECT_TRUE(panel->ButtonDown);
  // A move with the left button held, sent directly so that ButtonDown can be checked right after.
  QMouseEvent away(QEvent::MouseMove, QPointF(80, 80), QPointF(80, 80), Qt::NoButton,
                   Qt::LeftButton, {});
  QCoreApplication::sendEvent(panel->Handle(), &away);
  EXPECT_FALSE(panel->ButtonDown);
  QTest::mouseRelease(panel->Handle(), Qt::LeftButton, {}, QPoint(80, 80));
  processMessages();
  // Releasing the mouse away from the button does not toggle the panel.
  EXPECT_TRUE(panel->Open());
}

TEST_F(Panel, PressesRaiseOnMouseDownAndGiveTheFocus) {
  int downs = 0;
  panel->OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++downs; };
  // A right click in the body still raises OnMouseDown and gives the panel the focus.
  QTest::mouseClick(panel->Handle(), Qt::RightButton, {}, QPoint(60, 60));
  processMessages();
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(panel->Focused());
}

// The release reaches the panel from the message processing between animation frames.
TEST_F(Panel, AReleaseDuringAnAnimationIsIgnoredButStillRaisesOnUserChange) {
  int changes = 0;
  panel->OnUserChange = [&](vcl::TObject*) { ++changes; };
  const vcl::TRect r = panel->ButtonRect;
  QTest::mousePress(panel->Handle(), Qt::LeftButton, {}, QPoint(r.Left + 2, r.Top + 2));
  ASSERT_TRUE(panel->ButtonDown);
  // Posted rather than sent, so the release waits in the queue until the fold's animation
  // processes messages.
  QCoreApplication::postEvent(
      panel->Handle(), new QMouseEvent(QEvent::MouseButtonRelease, QPointF(r.Left + 2, r.Top + 2),
                                       QPointF(r.Left + 2, r.Top + 2), Qt::LeftButton,
                                       Qt::NoButton, {}));
  // With the default animation time this fold runs through frames, and the queued release arrives
  // during them; it does not toggle the panel back, yet OnUserChange is raised once.
  panel->SetOpen(false);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(panel->Open());
  // ButtonDown ends false once the fold has finished.
  EXPECT_FALSE(panel->ButtonDown);
}

TEST_F(Panel, ChildrenHiddenByTheUserStayHiddenAndChildrenShownWhileFoldedAreHiddenAgain) {
  vcl::TControl* shown = addChild(true);
  vcl::TControl* hidden = addChild(false);
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  hidden->SetVisible(true);  // by code, while folded
  // The paint hides the child that code showed while the panel was folded.
  repaint();
  EXPECT_FALSE(hidden->Visible());
  EXPECT_FALSE(shown->Visible());
  panel->SetOpen(true);
  // Unfolding shows only the children that were visible before the fold.
  EXPECT_TRUE(shown->Visible());
  EXPECT_FALSE(hidden->Visible());
}

TEST_F(Panel, ShadowSizeChangedWhileFoldedKeepsItFoldedAtTheNewClosedHeight) {
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  // Changing the shadow while folded refolds the panel at the new closed height: 2, plus the
  // caption, plus 3.
  panel->SetShadowSize(3);
  EXPECT_FALSE(panel->Open());
  EXPECT_EQ(panel->Height(), 2 + panel->CaptionHeight + 3);
  panel->SetOpen(true);
  EXPECT_EQ(panel->Height(), 120);
  // While the panel is open, a new shadow size leaves the height at 120.
  panel->SetShadowSize(5);
  EXPECT_TRUE(panel->Open());
  EXPECT_EQ(panel->Height(), 120);
}

TEST_F(Panel, AutoSizeSwitchedOnWhileFoldedWaitsUntilUnfolded) {
  addChild();
  panel->SetAnimationTime(0);
  panel->SetOpen(false);
  const int closed = panel->Height();
  // AutoSize set while folded reads false and does not resize the panel; it takes effect once the
  // panel unfolds.
  panel->SetAutoSize(true);
  EXPECT_FALSE(panel->AutoSize());
  EXPECT_EQ(panel->Height(), closed);
  panel->SetOpen(true);
  EXPECT_TRUE(panel->AutoSize());
}

// An alignment that fixes the height: each frame's height is put back by the parent's layout.
TEST_F(Panel, AFoldWithAFixedHeightEndsWithinItsFrameBound) {
  // With alLeft the form's layout sets the height, so it undoes the height of each frame.
  panel->SetAlign(vcl::alLeft);
  const int fixed = panel->Height();
  panel->heights.clear();
  panel->SetOpen(false);
  EXPECT_FALSE(panel->Open());
  EXPECT_EQ(panel->Height(), fixed);
  // A bound of 14 sizes: two per frame for up to 200/50 + 2 = 6 frames, plus 2, so the fold must
  // end rather than loop.
  EXPECT_LE(panel->heights.size(), 2u * (200 / 50 + 2) + 2);
  EXPECT_FALSE(panel->Busy);
}

TEST_F(Panel, CallsForTheCurrentStateOrDuringATransitionAreIgnored) {
  panel->heights.clear();
  // Opening a panel that is already open logs no height.
  panel->SetOpen(true);
  panel->ImSetOpen(true);
  EXPECT_TRUE(panel->heights.empty());
  // With Busy set, both calls are ignored and the panel stays open.
  panel->Busy = true;
  panel->SetOpen(false);
  panel->ImSetOpen(false);
  panel->Busy = false;
  EXPECT_TRUE(panel->Open());
}

TEST_F(Panel, ImSetOpenFoldsAtOnceLeavingTheChildrenToThePaint) {
  vcl::TControl* child = addChild();
  // ImSetOpen sets the closed height at once but leaves the children visible until the next paint.
  panel->ImSetOpen(false);
  EXPECT_EQ(panel->Height(), panel->ClosedHeight());
  EXPECT_TRUE(child->Visible());
  repaint();
  EXPECT_FALSE(child->Visible());
  panel->SetOpen(true);
  EXPECT_TRUE(child->Visible());
  EXPECT_EQ(panel->Height(), 120);
}

TEST(PanelState, LoadingFoldsAtOnceAndDesignModeOnlyRecordsTheFlag) {
  TQvPanel loading(nullptr);
  loading.SetBounds(0, 0, 100, 90);
  // Folding while loading happens without animation, and once loading ends the panel reads closed
  // at a smaller height.
  loading.SetLoading(true);
  loading.SetOpen(false);
  loading.SetLoading(false);
  EXPECT_FALSE(loading.Open());
  EXPECT_LT(loading.Height(), 90);

  TQvPanel designed(nullptr);
  designed.SetBounds(0, 0, 100, 90);
  // In design mode SetOpen only records the flag; neither the fold nor a shadow change alters the
  // height.
  designed.SetDesigning(true);
  designed.SetOpen(false);
  EXPECT_FALSE(designed.Open());
  EXPECT_EQ(designed.Height(), 90);
  designed.SetShadowSize(2);
  EXPECT_EQ(designed.Height(), 90);
}

} // namespace
