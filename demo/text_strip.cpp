// The text strip's painting.
#include "text_strip.h"

namespace {
constexpr int kPadding = 6;  // pixels between the edge and the text
}

TTextStrip::TTextStrip(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetColor(vcl::clBtnFace);
}

void TTextStrip::SetText(const std::string& text) {
  // An unchanged text returns before Invalidate, so setting the same text again causes no repaint.
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

void TTextStrip::SetCentred(bool centred) {
  centred_ = centred;
  Invalidate();
}

void TTextStrip::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(Color());
  canvas.Pen()->SetColor(vcl::clBtnShadow);
  canvas.Rectangle({0, 0, ClientWidth(), ClientHeight()});
  canvas.Font()->SetColor(vcl::clBtnText);
  // Centred text starts at half the spare width: a strip 200 wide and text 80 wide give x = 60.
  // Text wider than the strip gets a negative x.
  const int x = centred_ ? (ClientWidth() - canvas.TextWidth(text_)) / 2 : kPadding;
  canvas.TextOut(x, (ClientHeight() - canvas.TextHeight(text_)) / 2, text_);
}
