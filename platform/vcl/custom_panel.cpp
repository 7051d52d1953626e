// The panel's frame, layout area and caption.
#include "custom_panel.h"

#include "frame3d.h"

namespace vcl {

// Paints the panel and sizes the area its children use. Each bevel or border setter stores its
// value and calls Changed, which lays the children out again and repaints. AdjustClientRect takes
// off the same widths that Paint draws, so children sit inside the frames. Paint draws the outer
// bevel, then the border, then the inner bevel, each nested inside the last, fills the rest and
// centres the caption in it.
void BevelColors(TPanelBevel bevel, TColor& topColor, TColor& bottomColor) {
  topColor = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
  bottomColor = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // The style set is replaced whole, not added to, so any default this list leaves out is dropped.
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                  csOpaque,          csDoubleClicks, csReplicatable};
  FColor = clBtnFace;
  SetBounds(0, 0, 185, 41);
  // A font change only repaints; it changes no inset, so nothing is laid out again.
  font_.OnChange = [this](TObject*) { Invalidate(); };
}

TCustomPanel::~TCustomPanel() = default;

void TCustomPanel::Changed() {
  // Realign runs first so the children take their new places inside the changed insets before the
  // repaint.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel bevel) {
  bevelInner_ = bevel;
  Changed();
}

void TCustomPanel::SetBevelOuter(TPanelBevel bevel) {
  bevelOuter_ = bevel;
  Changed();
}

void TCustomPanel::SetBevelWidth(int width) {
  bevelWidth_ = width;
  Changed();
}

void TCustomPanel::SetBorderWidth(int width) {
  borderWidth_ = width;
  Changed();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TCustomPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Invalidate();
}

void TCustomPanel::SetBiDiMode(TBiDiMode mode) {
  biDiMode_ = mode;
  Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& rect) {
  TCustomControl::AdjustClientRect(rect);
  // Example: border 2 with both bevels on at width 1 gives an inset of 4, so a base rectangle (0,
  // 0, 185, 41) becomes (4, 4, 181, 37).
  int inset = borderWidth_;
  if (bevelOuter_ != bvNone) inset += bevelWidth_;
  if (bevelInner_ != bvNone) inset += bevelWidth_;
  rect = {rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
}

void TCustomPanel::Paint() {
  // The table is indexed by alignment_'s underlying value, so its order must match TAlignment's
  // left, right, centre.
  static constexpr win::UINT alignments[] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};
  TRect rect = ClientRect();
  TColor top, bottom;
  if (bevelOuter_ != bvNone) {
    BevelColors(bevelOuter_, top, bottom);
    Frame3D(Canvas(), rect, top, bottom, bevelWidth_);
  }
  // The border is a frame in the body colour, so it shows as a plain margin between the bevels.
  Frame3D(Canvas(), rect, Color(), Color(), borderWidth_);
  if (bevelInner_ != bvNone) {
    BevelColors(bevelInner_, top, bottom);
    Frame3D(Canvas(), rect, top, bottom, bevelWidth_);
  }
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(rect);
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->SetFont(&font_);
  const int fontHeight = Canvas()->TextHeight("W");
  // Example: a rect from 4 to 37 with a 13-pixel font gives Top = (37 + 4 - 13) / 2 = 14 and
  // Bottom = 27.
  rect.Top = (rect.Bottom + rect.Top - fontHeight) / 2;
  rect.Bottom = rect.Top + fontHeight;
  const win::UINT flags = DrawTextBiDiModeFlags(
      win::DT_EXPANDTABS | win::DT_VCENTER | alignments[static_cast<int>(alignment_)]);
  win::DrawText(Canvas()->Handle(), caption_.c_str(), -1, &rect, flags);
}

} // namespace vcl
