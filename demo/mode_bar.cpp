// The mode chooser's cells, their painting and the click that picks one.
#include "mode_bar.h"

#include "strip_cells.h"

#include <array>

namespace {

// Order matters: MouseDown casts a cell's index straight to TQv3DViewMouseInteract, and Paint
// highlights the cell whose index equals the mode's value.
constexpr std::array<const char*, 7> CellCaptions{
    "None", "Shift", "Distance", "Turn", "Turn Z", "Insert", "Move mesh"};

} // namespace

TModeBar::TModeBar(vcl::TComponent* owner) : vcl::TCustomControl(owner) {
  SetColor(vcl::clBtnFace);
}

// The mode is not compared with the current one, so clicking the highlighted cell still repaints
// and calls OnChange.
void TModeBar::SetMode(qv3d::TQv3DViewMouseInteract mode) {
  mode_ = mode;
  Invalidate();
  if (OnChange) OnChange(mode);
}

vcl::TRect TModeBar::CellRect(int cell) const {
  return StripCellRect(ClientWidth(), ClientHeight(), static_cast<int>(CellCaptions.size()), cell);
}

void TModeBar::Paint() {
  PaintStripCells(*Canvas(), ClientWidth(), ClientHeight(), CellCaptions, static_cast<int>(mode_));
}

void TModeBar::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseDown(button, shift, x, y);
  // Clicks right of the last cell, in the pixels the integer cell width leaves over, pick no mode.
  for (int cell = 0; cell < static_cast<int>(CellCaptions.size()); ++cell)
    if (CellRect(cell).Contains(x, y)) SetMode(static_cast<qv3d::TQv3DViewMouseInteract>(cell));
}
