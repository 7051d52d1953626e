// The font's settings and their Qt form.
#include "font.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

TFont::TFont() = default;

void TFont::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TFont*>(source);
  // A source that is not a font leaves this font unchanged and OnChange untold.
  if (!other) return;
  name_ = other->name_;
  height_ = other->height_;
  color_ = other->color_;
  style_ = other->style_;
  Changed();
}

void TFont::SetName(const std::string& name) {
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  height_ = height;
  Changed();
}

int TFont::Size() const {
  // Height -11 at 96 pixels per inch: -11 * 72 / 96 = -8.25, rounds to -8, negated to 8 points.
  return -static_cast<int>(std::lround(height_ * 72.0 / PixelsPerInch));
}

void TFont::SetSize(int points) {
  // 8 points: 8 * 96 / 72 = 10.67, rounds to 11, stored negative as a character height of -11.
  SetHeight(-static_cast<int>(std::lround(points * static_cast<double>(PixelsPerInch) / 72.0)));
}

void TFont::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  style_ = style;
  Changed();
}

QFont TFont::ToQFont() const {
  QFont font(QString::fromStdString(name_));
  // Qt takes only positive pixel sizes, so the sign of Height is dropped and 0 becomes 1.
  font.setPixelSize(std::max(1, std::abs(height_)));
  font.setBold(style_.Contains(fsBold));
  font.setItalic(style_.Contains(fsItalic));
  font.setUnderline(style_.Contains(fsUnderline));
  font.setStrikeOut(style_.Contains(fsStrikeOut));
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
