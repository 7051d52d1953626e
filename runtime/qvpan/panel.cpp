// The panel's behaviour: opening and closing with the sliding animation, hiding the children,
// the window region, the client area, and the mouse, focus and size handling.
#include "panel.h"

#include <vcl/application.h>
#include <vcl/kernel.h>
#include <vcl/user.h>
#include <vcl/window.h>

#include <algorithm>
#include <cmath>

namespace qvpan {
namespace {

// Length of one animation frame. Close and Reopen also divide by a literal 50.0 to get their
// steps, so the two values have to change together.
constexpr int kFrameMilliseconds = 50;

// A double truncated towards zero to whole pixels, never below 0.
int pixels(double value) { return std::max(0, static_cast<int>(std::trunc(value))); }

} // namespace

TQvPanel::TQvPanel(vcl::TComponent* owner)
    : TCustomPanel(owner), FButtonType(qvbArrowDownRight), FOpen(true), CaptionHeight(0),
      FAnimationTime(200), SavedAutoSize(false), RealignPending(false),
      FOptions{qvpCaption, qvpUserOpenClose}, Busy(false), FShadowSize(8),
      FShadowType(qvsSmooth), Region(nullptr), ButtonDown(false), FHotCaption(true),
      FCaptionFont(std::make_unique<vcl::TFont>()) {
  // The caption font starts as a copy of the control's font, differing only in colour.
  FCaptionFont->Assign(Font());
  FCaptionFont->SetColor(vcl::clCaptionText);
}

TQvPanel::~TQvPanel() = default;

void TQvPanel::SetOptions(TQvPanelOptions value) {
  FOptions = value;
  Update();
}

void TQvPanel::SetShadowType(TQvShadowType value) {
  FShadowType = value;
  Update();
}

void TQvPanel::SetButtonType(TQvButtonType value) {
  FButtonType = value;
  DrawButton(Canvas());
}

void TQvPanel::SetCaptionFont(vcl::TFont* font) {
  FCaptionFont->Assign(font);
  Realign();
  Update();
}

void TQvPanel::SetShadowSize(std::int32_t value) {
  FShadowSize = value;
  if (!ComponentState().Contains(vcl::csDesigning)) {
    // The double toggle first flips the state and then flips it back, with ClosedHeight recomputed
    // from the new shadow size. An open panel folds and reopens to the height it saved. A folded
    // panel unfolds and then folds to its new closed height. Nothing happens while an animation is
    // busy.
    ImSetOpen(!FOpen);
    ImSetOpen(!FOpen);
  }
  Update();
}

void TQvPanel::CalcQVBX() {
  if (!FOptions.Contains(qvpCaption)) {
    CaptionHeight = 0;
    return;
  }
  Canvas()->SetFont(FCaptionFont.get());
  // For example, a "W" 13 pixels high gives a CaptionHeight of 15.
  CaptionHeight = Canvas()->TextHeight("W") + 2;
}

int TQvPanel::ClosedHeight() const {
  // For example, BevelWidth 1, CaptionHeight 15 and shadow 8 give 2 + 15 + 8 = 25, unless the
  // constraints ask for more. The const_cast is needed only to reach Constraints.
  return std::max(2 * BevelWidth() + CaptionHeight + FShadowSize,
                  const_cast<TQvPanel*>(this)->Constraints()->MinHeight());
}

// The caption height follows the caption font, so it is measured again whenever the client
// area is asked for.
vcl::TRect TQvPanel::GetClientRect() const {
  vcl::TRect rect = TCustomPanel::GetClientRect();
  // CalcQVBX updates CaptionHeight, so the const method measures through a const_cast.
  const_cast<TQvPanel*>(this)->CalcQVBX();
  rect.Top += CaptionHeight;
  rect.Right -= FShadowSize;
  rect.Bottom -= FShadowSize;
  return rect;
}

void TQvPanel::SetOpen(bool value) {
  // ProcessMessages runs inside the animation loops, so Busy keeps a click or a double click from
  // starting a second fold in the middle of one.
  if (Busy || value == FOpen) return;
  RealignPending = true;
  CalcQVBX();
  const int closedHeight = ClosedHeight();
  // Any component state (loading, designing and so on) skips the animation. In design mode only
  // the flag changes and the height stays as it is; in the other states the panel jumps at once.
  if (!ComponentState().Empty()) {
    if (ComponentState().Contains(vcl::csDesigning))
      FOpen = value;
    else
      ImSetOpen(value);
  } else {
    // FOpen is still true throughout Close and already true throughout Reopen. As a result Update,
    // which WMSize calls on every frame, leaves the window region off while either animation runs.
    if (!value) Close(closedHeight);
    FOpen = value;
    if (value) Reopen(closedHeight);
  }
  Update();
}

// With the default 200 ms this allows 200 / 50 + 2 = 6 frames.
int TQvPanel::MaxFrames() const { return FAnimationTime / kFrameMilliseconds + 2; }

void TQvPanel::SlideFrame(vcl::TBitmap& picture, int closedHeight) {
  // The band copied ends at the bottom of the picture, so the lowest part of the body stays
  // visible at the panel's foot while the top appears to slide under the caption bar.
  Canvas()->CopyRect(vcl::Rect(0, closedHeight - FShadowSize, Width(), Height()), picture.Canvas(),
                     vcl::Rect(0, OpenHeight - Height() + closedHeight, Width(), OpenHeight));
  ShowDrawn();
}

// The body slides up under the caption bar, one frame every 50 ms, with the children hidden.
void TQvPanel::Close(int closedHeight) {
  Busy = true;
  SavedAutoSize = AutoSize();
  SetAutoSize(false);
  OpenHeight = Height();
  if (FAnimationTime > 0) {
    std::unique_ptr<vcl::TBitmap> picture = CreatePanelBitmapClose();
    HideControls();
    // For example, an open height of 200, a closed height of 25 and 200 ms give 4 steps of 43.75.
    // The heights are then 156, 112, 68 and 25, after which the loop condition ends the animation.
    const double step = (OpenHeight - closedHeight) / (FAnimationTime / 50.0);
    double h = Height();
    for (int frame = 0; closedHeight < Height() && frame < MaxFrames(); ++frame) {
      h -= step;
      // h accumulates in double, so the truncation does not carry its error from one frame to the
      // next.
      SetHeight(pixels(h));
      SlideFrame(*picture, closedHeight);
      win::Sleep(kFrameMilliseconds);
      vcl::Application->ProcessMessages();
    }
  } else {
    HideControls();
  }
  // The exact closed height is set whatever the rounding or the frame cap left.
  SetHeight(closedHeight);
  Busy = false;
}

// The body slides down out of the caption bar, then the children come back.
void TQvPanel::Reopen(int closedHeight) {
  Busy = true;
  // Covers AutoSize turned on again while the panel was folded, so the animation's SetHeight calls
  // are not refitted.
  if (AutoSize()) {
    SavedAutoSize = true;
    SetAutoSize(false);
  }
  if (FAnimationTime > 0) {
    std::unique_ptr<vcl::TBitmap> picture = CreatePanelBitmapOpen();
    // Steps from the current height, which can be more than ClosedHeight, for example when the
    // constraints have grown.
    const double step = (OpenHeight - Height()) / (FAnimationTime / 50.0);
    double h = Height();
    for (int frame = 0; Height() < OpenHeight && frame < MaxFrames(); ++frame) {
      h += step;
      SetHeight(pixels(h));
      // Skips the copy once the source band would begin above the picture's top edge.
      if (OpenHeight - Height() + closedHeight > 0) SlideFrame(*picture, closedHeight);
      win::Sleep(kFrameMilliseconds);
      vcl::Application->ProcessMessages();
    }
  }
  SetHeight(OpenHeight);
  // The children come back only at full height, and AutoSize is restored after them.
  RestControls();
  SetAutoSize(SavedAutoSize);
  Busy = false;
}

void TQvPanel::ImSetOpen(bool value) {
  if (Busy || value == FOpen) return;
  RealignPending = true;
  CalcQVBX();
  const int closedHeight = ClosedHeight();
  if (FOpen) {
    // A fold saves the open height. An unfold returns to the height saved by the last fold.
    SavedAutoSize = AutoSize();
    SetAutoSize(false);
    OpenHeight = Height();
    SetHeight(closedHeight);
  }
  FOpen = value;
  if (value) {
    if (AutoSize()) {
      SavedAutoSize = true;
      SetAutoSize(false);
    }
    SetHeight(OpenHeight);
    SetAutoSize(SavedAutoSize);
  }
}

void TQvPanel::HideControls() {
  // Visibility is stored by child index.
  SavedVisible.assign(static_cast<std::size_t>(ControlCount()), false);
  for (int i = 0; i < ControlCount(); ++i) {
    SavedVisible[static_cast<std::size_t>(i)] = Controls(i)->Visible();
    Controls(i)->SetVisible(false);
  }
}

void TQvPanel::RestControls() {
  // Children added or removed since HideControls are clamped by taking the smaller count.
  const int count = std::min(ControlCount(), static_cast<int>(SavedVisible.size()));
  for (int i = 0; i < count; ++i) Controls(i)->SetVisible(SavedVisible[static_cast<std::size_t>(i)]);
  SavedVisible.clear();
}

// The outline of the body with its shadow: the corner right of the body above the right
// shadow and the corner below the body left of the bottom shadow are cut away.
void TQvPanel::Update() {
  if (HandleAllocated()) {
    if (Region) {
      // Once a region has been set the system owns it, so only the handle is dropped here.
      win::SetWindowRgn(Handle(), nullptr, win::FALSE);
      Region = nullptr;
    }
    if (!(Busy && FOpen)) {
      const int w = Width(), h = Height(), s = FShadowSize;
      // With w = 100, h = 80 and s = 8, the notches are the strip from (92, 0) to (100, 9) and the
      // strip from (0, 72) to (9, 80).
      const win::POINT outline[] = {{0, 0},     {w - s, 0}, {w - s, s + 1}, {w, s + 1},
                                    {w, h},     {s + 1, h}, {s + 1, h - s}, {0, h - s}};
      Region = win::CreatePolygonRgn(outline, 8, win::ALTERNATE);
      win::SetWindowRgn(Handle(), Region, win::TRUE);
    }
  }
  // Invalidates even without a window handle.
  Invalidate();
}

void TQvPanel::AdjustSize() {
  if (FOpen) {
    TCustomPanel::AdjustSize();
    return;
  }
  SavedAutoSize = AutoSize();
  SetAutoSize(false);
}

void TQvPanel::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (Busy) return;
  if (CanFocus()) SetFocus();
  // A press is recorded only when the user may fold. Clicks anywhere else just pass through to the
  // inherited handler.
  if (FOptions.Contains(qvpUserOpenClose) && ButtonRect.Contains(x, y)) {
    ButtonDown = true;
    DrawButton(Canvas());
  }
  TCustomPanel::MouseDown(button, shift, x, y);
}

void TQvPanel::MouseMove(vcl::TShiftState shift, int x, int y) {
  TCustomPanel::MouseMove(shift, x, y);
  // Without the capture, moving over the button changes nothing.
  if (!MouseCapture()) return;
  if (FOptions.Contains(qvpUserOpenClose) && shift.Contains(vcl::ssLeft))
    ButtonDown = ButtonRect.Contains(x, y);
  DrawButton(Canvas());
}

// A release that arrives while an animation runs finds the panel busy: SetOpen ignores it,
// yet the event is raised.
void TQvPanel::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  TCustomPanel::MouseUp(button, shift, x, y);
  if (!ButtonDown) return;
  ButtonDown = false;
  DrawButton(Canvas());
  // The toggle goes through SetOpen and so animates. OnUserChange follows even if SetOpen ignored
  // the toggle.
  SetOpen(!FOpen);
  if (OnUserChange) OnUserChange(this);
}

void TQvPanel::WMLButtonDblClk(vcl::TMessage& message) {
  TCustomPanel::WMLButtonDblClk(message);
  if (!Busy && FOptions.Contains(qvpUserOpenClose)) SetOpen(!FOpen);
}

void TQvPanel::CMMouseEnter(vcl::TMessage& message) {
  TCustomPanel::CMMouseEnter(message);
  // No hot effect is drawn while any window holds the mouse capture, such as during a press on the
  // button.
  if (!FHotCaption || win::GetCapture()) return;
  DrawCaption(Canvas(), true);
  DrawButton(Canvas());
  ShowDrawn();
}

void TQvPanel::CMMouseLeave(vcl::TMessage& message) {
  TCustomPanel::CMMouseLeave(message);
  if (!FHotCaption || win::GetCapture()) return;
  DrawCaption(Canvas(), false);
  DrawButton(Canvas());
  ShowDrawn();
}

void TQvPanel::WMSetFocus(vcl::TMessage& message) {
  TCustomPanel::WMSetFocus(message);
  Update();
}

void TQvPanel::WMKillFocus(vcl::TMessage& message) {
  TCustomPanel::WMKillFocus(message);
  Update();
}

void TQvPanel::WMSize(vcl::TMessage& message) {
  TCustomPanel::WMSize(message);
  Update();
}

void TQvPanel::WMEraseBkgnd(vcl::TMessage& message) { message.Result = 0; }

void TQvPanel::ShowDrawn() {
  if (HandleAllocated()) Handle()->update();
}

} // namespace qvpan
