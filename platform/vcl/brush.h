// vcl::TBrush: colour and style with which a canvas fills areas.
#pragma once

#include <rtl/color.h>
#include <rtl/persistent.h>

#include <cstdint>

namespace vcl {

enum class TBrushStyle : std::uint8_t { bsSolid, bsClear };
using enum TBrushStyle;

class TBrush : public TPersistent {
public:
  // Copies another brush's colour and style, then tells OnChange.
  void Assign(TPersistent* source) override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);

  // Told after every change.
  TNotifyEvent OnChange;

private:
  void Changed();

  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

} // namespace vcl
