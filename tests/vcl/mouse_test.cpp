// Real mouse events (QTest) reaching the controls: buttons and shift state, the double-click
// sequence, click events, the capture, windowless children, enter and leave.
#include "recording_control.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

using namespace vcl;
using vcltest::RecordingControl;

namespace {

using Log = std::vector<std::string>;

// A 200 x 150 form with one RecordingControl shown on it; the log is cleared after showing, so
// tests see only their own events.
struct MouseFixture : testing::Test {
  MouseFixture() : form(nullptr), control(nullptr) {
    form.SetBounds(0, 0, 200, 150);
    control.SetParent(&form);
    form.Show();
    vcltest::processMessages();
    control.log.clear();
  }
  // The control's window, which QTest targets; positions given to it are in the control's
  // coordinates.
  QWidget* widget() { return control.Handle(); }
  // The log without paints and plain moves.
  Log buttons() const {
    // rfind at position 0 matches only at the start, so this keeps the entries that begin with
    // MouseDown or MouseUp.
    Log kept;
    for (const std::string& entry : control.log)
      if (entry.rfind("MouseDown", 0) == 0 || entry.rfind("MouseUp", 0) == 0) kept.push_back(entry);
    return kept;
  }

  TForm form;
  RecordingControl control;
};

struct ButtonCase {
  const char* name;
  // Drives QTest on the control's window; expected is the button log the gesture must leave.
  std::function<void(QWidget*)> send;
  Log expected;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class MouseButtons : public MouseFixture, public testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtons, ReachTheControlWithShiftStateAndDoubleFlag) {
  GetParam().send(widget());
  vcltest::processMessages();
  EXPECT_EQ(buttons(), GetParam().expected);
}

// The point (5,6), in the control's coordinates, used by every button case.
const QPoint at(5, 6);

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseButtons,
    testing::Values(
        ButtonCase{"LeftClick",
                   [](QWidget* w) {
                     // Entries give the button, the shift state and then x,y. The press lists the
                     // held button in the shift state and the release does not.
                     QTest::mousePress(w, Qt::LeftButton, {}, at);
                     QTest::mouseRelease(w, Qt::LeftButton, {}, at);
                   },
                   {"MouseDown L [Left] 5,6", "MouseUp L [] 5,6"}},
        ButtonCase{"RightWithShiftAndCtrl",
                   [](QWidget* w) {
                     // Modifiers come before the button in the shift state, as in "[Shift Ctrl
                     // Right]".
                     auto keys = Qt::ShiftModifier | Qt::ControlModifier;
                     QTest::mousePress(w, Qt::RightButton, keys, at);
                     QTest::mouseRelease(w, Qt::RightButton, keys, at);
                   },
                   {"MouseDown R [Shift Ctrl Right] 5,6", "MouseUp R [Shift Ctrl] 5,6"}},
        ButtonCase{"MiddleWithAlt",
                   [](QWidget* w) {
                     QTest::mousePress(w, Qt::MiddleButton, Qt::AltModifier, at);
                     QTest::mouseRelease(w, Qt::MiddleButton, Qt::AltModifier, at);
                   },
                   {"MouseDown M [Alt Middle] 5,6", "MouseUp M [Alt] 5,6"}},
        // QTest sends the double click alone and leaves the button down.
        ButtonCase{"DoubleClickAsQTestSendsIt",
                   [](QWidget* w) {
                     // Both double-click cases must leave the same four entries, with only the
                     // second press marked Double.
                     QTest::mouseDClick(w, Qt::LeftButton, {}, at);
                     QTest::mouseRelease(w, Qt::LeftButton, {}, at);
                   },
                   {"MouseDown L [Left] 5,6", "MouseUp L [] 5,6", "MouseDown L [Left Double] 5,6",
                    "MouseUp L [] 5,6"}},
        // A real double click: press, release, double click, release.
        ButtonCase{"DoubleClickAsTheWindowSystemSendsIt",
                   [](QWidget* w) {
                     QTest::mousePress(w, Qt::LeftButton, {}, at);
                     QTest::mouseRelease(w, Qt::LeftButton, {}, at);
                     QTest::mouseDClick(w, Qt::LeftButton, {}, at);
                     QTest::mouseRelease(w, Qt::LeftButton, {}, at);
                   },
                   {"MouseDown L [Left] 5,6", "MouseUp L [] 5,6", "MouseDown L [Left Double] 5,6",
                    "MouseUp L [] 5,6"}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(MouseFixture, ClickAndDoubleClickEventsFireOncePerGesture) {
  int clicks = 0, doubleClicks = 0;
  control.OnClick = [&](TObject*) { ++clicks; };
  control.OnDblClick = [&](TObject*) { ++doubleClicks; };
  // A double-click gesture fires OnClick once and OnDblClick once.
  QTest::mouseDClick(widget(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget(), Qt::LeftButton, {}, at);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(MouseFixture, ReleaseOutsideTheControlIsNoClick) {
  int clicks = 0;
  control.OnClick = [&](TObject*) { ++clicks; };
  QTest::mousePress(widget(), Qt::LeftButton, {}, at);
  // The release at (100,100) lies beyond the control, so the press does not complete a click.
  QTest::mouseRelease(widget(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(clicks, 0);
}

TEST_F(MouseFixture, TheControlHoldsTheCaptureWhileAButtonIsDown) {
  std::vector<bool> captured;
  control.OnMouseMove = [&](TObject*, TShiftState, int, int) {
    captured.push_back(control.MouseCapture());
  };
  // A press gives the mouse capture to the control's window.
  QTest::mousePress(widget(), Qt::LeftButton, {}, at);
  EXPECT_EQ(win::GetCapture(), control.Handle());
  // The log is cleared after the press, so its first entry is the move.
  control.log.clear();
  // The move and the release go to the form's window at (150,120), yet they reach the captured
  // control in its own coordinates: (150 - 10, 120 - 20) = (140,100), since the control lies at
  // (10,20) on the form.
  QTest::mouseMove(form.Handle(), QPoint(150, 120));
  QTest::mouseRelease(form.Handle(), Qt::LeftButton, {}, QPoint(150, 120));
  EXPECT_FALSE(control.MouseCapture());
  EXPECT_EQ(win::GetCapture(), nullptr);
  ASSERT_FALSE(captured.empty());
  // The OnMouseMove handler saw MouseCapture still true while the button was down.
  EXPECT_TRUE(captured.back());
  EXPECT_EQ(control.log.front(), "MouseMove [Left] 140,100");
  EXPECT_EQ(buttons(), Log{"MouseUp L [] 140,100"});
}

TEST_F(MouseFixture, ADisabledControlGetsNoMouse) {
  control.SetEnabled(false);
  QTest::mouseClick(widget(), Qt::LeftButton, {}, at);
  EXPECT_EQ(buttons(), Log{});
}

TEST_F(MouseFixture, EnterAndLeaveReachTheControl) {
  // Moving away first and then clearing the log makes the control start outside the mouse.
  QTest::mouseMove(form.Handle(), QPoint(150, 120));
  control.log.clear();
  QTest::mouseMove(widget(), at);
  QTest::mouseMove(form.Handle(), QPoint(150, 120));
  Log crossings;
  for (const std::string& entry : control.log)
    if (entry.rfind("CM_", 0) == 0) crossings.push_back(entry);
  // One move in and one move out give exactly one enter and one leave.
  EXPECT_EQ(crossings, (Log{"CM_MOUSEENTER", "CM_MOUSELEAVE"}));
}

TEST_F(MouseFixture, FocusMovesWithSetFocus) {
  RecordingControl other(nullptr);
  other.SetParent(&form);
  // Placed at x 100 so the two controls sit apart on the form.
  other.SetLeft(100);
  control.SetFocus();
  vcltest::processMessages();
  EXPECT_TRUE(control.Focused());
  other.SetFocus();
  vcltest::processMessages();
  EXPECT_FALSE(control.Focused());
  EXPECT_TRUE(other.Focused());
  Log focus;
  // Keeps only the WM_ entries with FOCUS in them: the control gets WM_SETFOCUS, then WM_KILLFOCUS
  // when other takes the focus.
  for (const std::string& entry : control.log)
    if (entry.rfind("WM_", 0) == 0 && entry.find("FOCUS") != std::string::npos) focus.push_back(entry);
  EXPECT_EQ(focus, (Log{"WM_SETFOCUS", "WM_KILLFOCUS"}));
}

// A windowless control that records where the mouse reached it.
class Spot : public TGraphicControl {
public:
  explicit Spot(TComponent* owner) : TGraphicControl(owner) {}
  Log log;

protected:
  // Records presses in the same text form as RecordingControl.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    log.push_back("MouseDown " + RecordingControl::Describe(button, shift, x, y));
  }
  // Logs the double-click message, then lets the base class turn it into a press marked Double.
  void WMLButtonDblClk(TMessage& message) override {
    log.push_back("WM_LBUTTONDBLCLK");
    TGraphicControl::WMLButtonDblClk(message);
  }
};

TEST_F(MouseFixture, WindowlessChildrenGetTheMouseInTheirOwnCoordinates) {
  Spot spot(nullptr);
  // The spot covers form pixels 100..119 across and 80..99 down.
  spot.SetBounds(100, 80, 20, 20);
  spot.SetParent(&form);
  // The form point (103,84) reaches the spot as (103 - 100, 84 - 80) = (3,4).
  QTest::mouseDClick(form.Handle(), Qt::LeftButton, {}, QPoint(103, 84));
  QTest::mouseRelease(form.Handle(), Qt::LeftButton, {}, QPoint(103, 84));
  // The double-click message is logged before the Double press that the base class makes from it;
  // Spot records no releases.
  EXPECT_EQ(spot.log, (Log{"MouseDown L [Left] 3,4", "WM_LBUTTONDBLCLK",
                           "MouseDown L [Left Double] 3,4"}));
}

} // namespace
