// vcl::TFont: face name, height, style and colour of the text a canvas draws.
#pragma once

#include <rtl/color.h>
#include <rtl/persistent.h>
#include <rtl/set.h>

#include <string>

class QFont;

namespace vcl {

enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = Set<TFontStyle>;

class TFont : public TPersistent {
public:
  // Screen resolution assumed for point sizes.
  static constexpr int PixelsPerInch = 96;

  // The framework's default font: "MS Sans Serif", 8 points, window-text colour, no style.
  TFont();

  // Copies another font's face, height, style and colour, then tells OnChange.
  void Assign(TPersistent* source) override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Negative: character height without internal leading, in pixels; positive: cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  // Size in points (from Height at PixelsPerInch).
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  // The Qt font of these settings, without anti-aliasing so that text pixels are exact.
  QFont ToQFont() const;

  // Told after every change.
  TNotifyEvent OnChange;

private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
};

} // namespace vcl
