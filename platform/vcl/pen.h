// vcl::TPen: colour, width and style of the lines a canvas draws.
#pragma once

#include <rtl/color.h>
#include <rtl/persistent.h>

#include <cstdint>

namespace vcl {

enum class TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
using enum TPenStyle;

class TPen : public TPersistent {
public:
  // Copies another pen's colour, width and style, then tells OnChange.
  void Assign(TPersistent* source) override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);

  // Told after every change.
  TNotifyEvent OnChange;

private:
  void Changed();

  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

} // namespace vcl
