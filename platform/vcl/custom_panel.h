// vcl::TCustomPanel: a windowed container with 3-D bevels, a border and a caption drawn in
// its middle. Children are laid out inside the bevels and the border.
#pragma once

#include "alignment.h"
#include "bidi_mode.h"
#include "custom_control.h"
#include "font.h"

#include <string>

namespace vcl {

enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;
using TPanelBevel = TBevelCut;

class TCustomPanel : public TCustomControl {
public:
  // A 185 x 41 panel in the button-face colour with a raised outer bevel one pixel wide and
  // its caption centred; it accepts children and paints all of its surface.
  explicit TCustomPanel(TComponent* owner);
  ~TCustomPanel() override;

  TPanelBevel BevelInner() const { return bevelInner_; }
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  int BevelWidth() const { return bevelWidth_; }
  int BorderWidth() const { return borderWidth_; }
  // Each stores, lays the children out again and repaints.
  void SetBevelInner(TPanelBevel bevel);
  void SetBevelOuter(TPanelBevel bevel);
  void SetBevelWidth(int width);
  void SetBorderWidth(int width);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The font of the caption; changing it repaints.
  TFont* Font() { return &font_; }
  void SetFont(TFont* font) { font_.Assign(font); }
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode mode);
  // Whether a resize repaints the whole panel; the window here always does.
  bool FullRepaint() const { return fullRepaint_; }
  void SetFullRepaint(bool fullRepaint) { fullRepaint_ = fullRepaint; }
  // Whether an embedded server may replace the panel; kept for forms that set it.
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }

  // The DrawText flags of this control's text, adjusted for its reading order.
  win::UINT DrawTextBiDiModeFlags(win::UINT flags) const {
    return vcl::DrawTextBiDiModeFlags(biDiMode_, flags);
  }

  // The bevels, the border, the body in Color and the caption centred vertically.
  void Paint() override;

protected:
  // Takes the border and the bevels off the area where children are laid out.
  void AdjustClientRect(TRect& rect) override;

private:
  void Changed();

  TPanelBevel bevelInner_ = bvNone;
  TPanelBevel bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TAlignment alignment_ = taCenter;
  std::string caption_;
  TFont font_;
  TBiDiMode biDiMode_ = bdLeftToRight;
  bool fullRepaint_ = true;
  bool locked_ = false;
};

// The top and bottom colours of a bevel: lowered bevels are lit from below.
void BevelColors(TPanelBevel bevel, TColor& topColor, TColor& bottomColor);

} // namespace vcl
