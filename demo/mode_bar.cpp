// The mode chooser's cells, their painting and the click that picks one.
#include "mode_bar.h"

#include <array>

namespace {

constexpr std::array<const char*, 7> CellCaptions{
    "None", "Shift", "Distance", "Turn", "Turn Z", "Insert", "Move mesh"};

} // namespace

TModeBar::TModeBar(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetColor(vcl::clBtnFace);
}

void TModeBar::SetMode(qv3d::TQv3DViewMouseInteract mode) {
  mode_ = mode;
  Invalidate();
  if (OnChange) OnChange(mode);
}

vcl::TRect TModeBar::CellRect(int cell) const {
  const int width = ClientWidth() / static_cast<int>(CellCaptions.size());
  return {cell * width, 0, (cell + 1) * width, ClientHeight()};
}

void TModeBar::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  for (int cell = 0; cell < static_cast<int>(CellCaptions.size()); ++cell) {
    const bool current = cell == static_cast<int>(mode_);
    const vcl::TRect rect = CellRect(cell);
    canvas.Brush()->SetColor(current ? vcl::clHighlight : vcl::clBtnFace);
    canvas.Pen()->SetColor(vcl::clBtnShadow);
    canvas.Rectangle(rect);
    canvas.Font()->SetColor(current ? vcl::clHighlightText : vcl::clBtnText);
    const std::string caption = CellCaptions[cell];
    canvas.TextOut(rect.Left + (rect.Width() - canvas.TextWidth(caption)) / 2,
                   (rect.Height() - canvas.TextHeight(caption)) / 2, caption);
  }
}

void TModeBar::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseDown(button, shift, x, y);
  for (int cell = 0; cell < static_cast<int>(CellCaptions.size()); ++cell)
    if (CellRect(cell).Contains(x, y)) SetMode(static_cast<qv3d::TQv3DViewMouseInteract>(cell));
}
