// A control's window: made when the control shows in a parent window, with its messages in
// the platform's order; destroyed on leaving the parent, on re-creation and with the control.
#include "recording_control.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using vcltest::RecordingControl;

namespace {

using Log = std::vector<std::string>;

TEST(WindowLife, NoWindowUntilTheControlShowsInAParentWindow) {
  TForm form(nullptr);
  // Declared after the form, so it is destroyed before the form.
  RecordingControl control(nullptr);
  control.SetParent(&form);
  // Giving the control a parent creates no window by itself, neither for the form nor for the
  // control.
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(control.HandleAllocated());
  EXPECT_EQ(control.Canvas()->Handle(), nullptr);
  form.Show();
  EXPECT_TRUE(control.HandleAllocated());
  // Showing the form creates the child's window at once: a create, then one size message with the
  // constructor's bounds.
  EXPECT_EQ(control.log, (Log{"WM_CREATE", "WM_SIZE 40x30"}));
  EXPECT_NE(control.Canvas()->Handle(), nullptr);
  // The canvas image takes the control's client size.
  EXPECT_EQ(win::DCWidth(control.Canvas()->Handle()), 40);
  EXPECT_EQ(win::DCHeight(control.Canvas()->Handle()), 30);
}

TEST(WindowLife, FirstPaintErasesThenPaints) {
  TForm form(nullptr);
  RecordingControl control(nullptr);
  control.SetParent(&form);
  form.Show();
  vcltest::processMessages();
  // WMPaint logs before calling its base handler, so the erase and Paint after it are steps of
  // that one paint.
  EXPECT_EQ(control.log, (Log{"WM_CREATE", "WM_SIZE 40x30", "WM_PAINT", "WM_ERASEBKGND", "Paint"}));
  control.log.clear();
  control.Invalidate();
  // Update paints at once, so the invalidation is used up here and the later message pass finds
  // nothing to do.
  control.Update();
  EXPECT_EQ(control.log, (Log{"WM_PAINT", "WM_ERASEBKGND", "Paint"}));
  control.log.clear();
  vcltest::processMessages();
  EXPECT_EQ(control.log, Log{});
}

TEST(WindowLife, AHiddenControlGetsNoWindowUntilShown) {
  TForm form(nullptr);
  form.Show();
  RecordingControl control(nullptr);
  // Hidden before it gets a parent, so joining an already shown form creates no window.
  control.Hide();
  control.SetParent(&form);
  EXPECT_FALSE(control.HandleAllocated());
  control.Show();
  EXPECT_TRUE(control.HandleAllocated());
}

TEST(WindowLife, AWindowWithoutParentWindowIsAnError) {
  RecordingControl control(nullptr);
  // Asking for the handle forces a window, and a control without a parent window cannot have one.
  EXPECT_THROW(control.Handle(), EInvalidOperation);
}

TEST(WindowLife, ChangingTheParentDestroysAndRecreatesTheWindow) {
  TForm first(nullptr), second(nullptr);
  first.Show();
  second.Show();
  RecordingControl control(nullptr);
  control.SetParent(&first);
  // Drops the create messages from joining the first form, so only the move is logged.
  control.log.clear();
  control.SetParent(&second);
  EXPECT_EQ(control.log, (Log{"WM_DESTROY", "WM_CREATE", "WM_SIZE 40x30"}));
  // The new window is a child of the second form's window.
  EXPECT_EQ(control.Handle()->parentWidget(), second.Handle());
}

TEST(WindowLife, RecreateWndSendsDestroyThenCreate) {
  TForm form(nullptr);
  form.Show();
  RecordingControl control(nullptr);
  control.SetParent(&form);
  control.log.clear();
  control.RecreateWnd();
  EXPECT_EQ(control.log, (Log{"WM_DESTROY", "WM_CREATE", "WM_SIZE 40x30"}));
}

TEST(WindowLife, ResizingSendsSizeWithTheImageAlreadyResized) {
  TForm form(nullptr);
  form.Show();
  RecordingControl control(nullptr);
  control.SetParent(&form);
  control.log.clear();
  control.SetBounds(0, 0, 70, 50);
  // Only the size message is logged, and it reports the new size.
  EXPECT_EQ(control.log, (Log{"WM_SIZE 70x50"}));
  // The canvas image follows the new size.
  EXPECT_EQ(win::DCWidth(control.Canvas()->Handle()), 70);
  control.log.clear();
  // A move that keeps the size sends no WM_SIZE.
  control.SetLeft(5);
  EXPECT_EQ(control.log, Log{});
}

// The parent frees its children, whoever owns them; each child's window goes first.
TEST(WindowLife, DestroyingTheFormDestroysTheChildWindowsAndControls) {
  // Copies its log out in its destructor, because the control is gone by the time the test checks.
  class Watched : public RecordingControl {
  public:
    Watched(Log& record) : RecordingControl(nullptr), record_(record) {}
    ~Watched() override {
      record_ = log;
      record_.push_back("deleted");
    }
    Log& record_;
  };
  Log record;
  auto form = std::make_unique<TForm>(nullptr);
  form->Show();
  // No owner, so only the form, as parent, can free it; the record shows that it did.
  auto* control = new Watched(record);
  control->SetParent(form.get());
  control->log.clear();
  form.reset();
  // The window's WM_DESTROY arrives while the control still exists, and the deletion follows it.
  EXPECT_EQ(record, (Log{"WM_DESTROY", "deleted"}));
}

} // namespace
