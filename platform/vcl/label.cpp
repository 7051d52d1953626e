// The label's size and painting.
#include "label.h"

#include "canvas.h"
#include "win_control.h"

#include <QFontMetrics>

namespace vcl {

// Fits the label's size to its caption in its font while AutoSize is on, and paints the caption
// left, centred or right on the parent's colour; caption and font changes both resize and repaint.
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  font_.OnChange = [this](TObject*) {
    AdjustSize();
    Invalidate();
  };
  AdjustSize();
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustSize();
  Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!autoSize_) return;
  QFontMetrics metrics(font_.ToQFont());
  // Keeps Left and Top, taking the caption's advance width and the font's line height.
  SetBounds(Left(), Top(), metrics.horizontalAdvance(QString::fromStdString(caption_)),
            metrics.height());
}

void TLabel::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Parent() ? Parent()->Color() : Color());
  canvas->FillRect(ClientRect());
  canvas->SetFont(&font_);
  int width = canvas->TextWidth(caption_);
  int x = 0;
  // A caption wider than the label gives a negative x: 40 pixels in a 30-pixel label starts at -5.
  if (alignment_ == taCenter) x = (Width() - width) / 2;
  if (alignment_ == taRightJustify) x = Width() - width;
  canvas->TextOut(x, 0, caption_);
}

} // namespace vcl
