// TQvPanel: a container panel with a caption bar and a small button that folds the panel up
// to its caption bar and unfolds it again, sliding a picture of its body; a solid or smooth
// drop shadow runs along its right and bottom edges, and a window region lets the parent show
// through the two corners the shadow leaves free.
#pragma once

#include <vcl/bitmap.h>
#include <vcl/custom_panel.h>
#include <vcl/region.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qvpan {

// How the drop shadow is drawn.
enum class TQvShadowType : std::uint8_t { qvsSolid, qvsSmooth };
using enum TQvShadowType;

// Which glyph the caption button shows (the frame control drawn for each is in panel_paint).
enum class TQvButtonType : std::uint8_t {
  qvbArrowDownRight, qvbArrowDownUp, qvbCheck, qvbPush, qvbRadio, qvbClose, qvbHelp, qvbMinMax
};
using enum TQvButtonType;

enum class TQvPanelOption : std::uint8_t { qvpCaption, qvpUserOpenClose };
using enum TQvPanelOption;
// The panel's options, one byte: a caption bar; the user may fold and unfold.
using TQvPanelOptions = vcl::Set<TQvPanelOption>;

class TQvPanel : public vcl::TCustomPanel {
public:
  // Open, 200 ms animation, caption and user folding on, an 8-pixel smooth shadow, the
  // arrow button, hot caption; the caption font is the control's font in clCaptionText.
  explicit TQvPanel(vcl::TComponent* owner);
  // Frees the caption font; the window region goes with the window.
  ~TQvPanel() override;

  std::int32_t AnimationTime() const { return FAnimationTime; }
  // Duration of a fold or unfold in milliseconds; 0 or less folds in one step.
  void SetAnimationTime(std::int32_t value) { FAnimationTime = value; }
  TQvPanelOptions Options() const { return FOptions; }
  // Stores, then Update.
  void SetOptions(TQvPanelOptions value);
  std::int32_t ShadowSize() const { return FShadowSize; }
  // Stores; outside design mode folds and unfolds at once (or the other way round), so that
  // a folded panel takes its new closed height; then Update.
  void SetShadowSize(std::int32_t value);
  TQvShadowType ShadowType() const { return FShadowType; }
  // Stores, then Update.
  void SetShadowType(TQvShadowType value);
  TQvButtonType ButtonType() const { return FButtonType; }
  // Stores and redraws the button.
  void SetButtonType(TQvButtonType value);
  bool Open() const { return FOpen; }
  // Folds (false) or unfolds (true) with the animation; see the algorithm in panel.cpp.
  void SetOpen(bool value);
  bool HotCaption() const { return FHotCaption; }
  // Whether the caption bar lights up while the mouse is over the panel.
  void SetHotCaption(bool value) { FHotCaption = value; }
  vcl::TFont* CaptionFont() const { return FCaptionFont.get(); }
  // Copies font into the caption font, lays the children out again, then Update.
  void SetCaptionFont(vcl::TFont* font);
  // Raised after the user toggled the panel with the caption button.
  vcl::TNotifyEvent OnUserChange;

  // Folds or unfolds at once, without animation, leaving the children alone and without
  // Update.
  void ImSetOpen(bool value);
  // Hides every child, remembering which were visible; RestControls gives that back.
  void HideControls();
  void RestControls();
  // Sets CaptionHeight from the caption font (selected into the control's canvas): the
  // height of "W" plus 2, or 0 without the caption option.
  void CalcQVBX();
  // The height of the folded panel: 2 x BevelWidth + CaptionHeight + ShadowSize, at least the
  // minimum height of Constraints (CaptionHeight as last computed by CalcQVBX).
  int ClosedHeight() const;

  // Rebuilds the window region and invalidates; does not paint.
  void Update() override;
  // The client area below the caption bar and clear of the shadow.
  vcl::TRect GetClientRect() const override;

  // Painting (panel_paint.cpp). Paint: nothing while busy; otherwise hides children shown on
  // a folded panel, does a pending realign of the parent, then Draw on the own canvas.
  void Paint() override;
  // Paints the whole panel for an outer size w x h on canvas.
  void Draw(vcl::TCanvas* canvas, int w, int h);
  // Paints the caption bar into CaptionRect in the active or inactive caption colour.
  void DrawCaption(vcl::TCanvas* canvas, bool active);
  // Paints the caption button into ButtonRect, always on the control's own canvas.
  void DrawButton(vcl::TCanvas* canvas);
  // The shadow bands; the four integers are the band's bounding box.
  void RightShadow(vcl::TCanvas* canvas, int left, int top, int right, int bottom);
  void BottomShadow(vcl::TCanvas* canvas, int left, int top, int right, int bottom);
  // New bitmaps for the animation, owned by the caller: the panel drawn off-screen at
  // Width x OpenHeight (opening), and a copy of what the panel shows now (closing).
  std::unique_ptr<vcl::TBitmap> CreatePanelBitmapOpen();
  std::unique_ptr<vcl::TBitmap> CreatePanelBitmapClose();

protected:
  // Presses give the panel the focus and press the caption button when over it; then
  // OnMouseDown.
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  // While the capture is held, the button shows pressed only while the mouse is over it.
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  // Releasing the pressed button toggles the panel and raises OnUserChange.
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  // While folded AutoSize is held off (remembered in SavedAutoSize) instead of fitting.
  void AdjustSize() override;

  void WMSetFocus(vcl::TMessage& message) override;
  void WMKillFocus(vcl::TMessage& message) override;
  void WMSize(vcl::TMessage& message) override;
  // The panel paints all of its surface: no erasing, result 0.
  void WMEraseBkgnd(vcl::TMessage& message) override;
  // Anywhere on the panel a double click toggles it, when the user may.
  void WMLButtonDblClk(vcl::TMessage& message) override;
  void CMMouseEnter(vcl::TMessage& message) override;
  void CMMouseLeave(vcl::TMessage& message) override;

  TQvButtonType FButtonType;
  bool FOpen;
  std::int32_t OpenHeight = 0;
  std::int32_t CaptionHeight;
  std::int32_t FAnimationTime;
  std::vector<bool> SavedVisible;
  bool SavedAutoSize;
  bool RealignPending;
  TQvPanelOptions FOptions;
  bool Busy;
  std::int32_t FShadowSize;
  TQvShadowType FShadowType;
  win::HRGN Region;
  bool ButtonDown;
  vcl::TRect ButtonRect;
  vcl::TRect CaptionRect;
  bool FHotCaption;
  std::unique_ptr<vcl::TFont> FCaptionFont;

private:
  void Close(int closedHeight);
  void Reopen(int closedHeight);
  // Copies the band of picture below the caption bar onto the panel at the current height.
  void SlideFrame(vcl::TBitmap& picture, int closedHeight);
  // Shows on screen what was drawn on the canvas outside a paint.
  void ShowDrawn();
  // The frame bound of one animation, for heights the framework refuses to change.
  int MaxFrames() const;
};

} // namespace qvpan
