// The drawing strip and the panels that hold the demo's strips.
#include "panel_strips.h"

#include <array>

namespace {

constexpr std::array<const char*, 2> FillCaptions{"Filled", "Wireframe"};

} // namespace

TFillBar::TFillBar(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetColor(vcl::clBtnFace);
}

void TFillBar::SetFilled(bool filled) {
  filled_ = filled;
  Invalidate();
  if (OnChange) OnChange(filled);
}

vcl::TRect TFillBar::CellRect(int cell) const {
  const int width = ClientWidth() / static_cast<int>(FillCaptions.size());
  return {cell * width, 0, (cell + 1) * width, ClientHeight()};
}

void TFillBar::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  for (int cell = 0; cell < static_cast<int>(FillCaptions.size()); ++cell) {
    const bool current = (cell == 0) == filled_;
    const vcl::TRect rect = CellRect(cell);
    canvas.Brush()->SetColor(current ? vcl::clHighlight : vcl::clBtnFace);
    canvas.Pen()->SetColor(vcl::clBtnShadow);
    canvas.Rectangle(rect);
    canvas.Font()->SetColor(current ? vcl::clHighlightText : vcl::clBtnText);
    const std::string caption = FillCaptions[cell];
    canvas.TextOut(rect.Left + (rect.Width() - canvas.TextWidth(caption)) / 2,
                   (rect.Height() - canvas.TextHeight(caption)) / 2, caption);
  }
}

void TFillBar::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseDown(button, shift, x, y);
  for (int cell = 0; cell < static_cast<int>(FillCaptions.size()); ++cell)
    if (CellRect(cell).Contains(x, y)) SetFilled(cell == 0);
}

qvpan::TQvPanel* AddStripPanel(vcl::TForm& form, const char* caption) {
  auto* panel = new qvpan::TQvPanel(&form);
  panel->SetCaption(caption);
  panel->SetAlignment(vcl::taLeftJustify);
  panel->SetShadowSize(4);
  panel->CalcQVBX();
  const int frame = 2 * panel->BevelWidth();
  panel->SetBounds(0, 0, form.Width(),
                   frame + panel->ClientRect().Top + StripHeight + panel->ShadowSize());
  panel->SetAlign(vcl::alTop);
  panel->SetParent(&form);
  return panel;
}
