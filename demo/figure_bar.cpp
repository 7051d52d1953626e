// The figure strip's cells and what each does, and the figure view's start-up.
#include "figure_bar.h"

#include "figure_marker.h"
#include "strip_cells.h"

#include <vcl/dialogs.h>

#include <array>
#include <exception>
#include <utility>

namespace {

// The cell order is the order of Act's switch cases 0 to 4. Man and Woman come first because Paint
// marks the cell at index ManType() minus one.
constexpr std::array<const char*, 5> CellCaptions{"Man", "Woman", "Save", "Load", "Clear"};

constexpr double kMarkerSize = 0.0012;  // units at the markup depth: about 8 pixels here

} // namespace

TFigureBar::TFigureBar(vcl::TComponent* owner, qvman3d::TQv3DManView& view, std::string fileName)
    : vcl::TCustomControl(owner), view_(view), fileName_(std::move(fileName)) {
  SetColor(vcl::clBtnFace);
}

vcl::TRect TFigureBar::CellRect(int cell) const {
  return StripCellRect(ClientWidth(), ClientHeight(), static_cast<int>(CellCaptions.size()), cell);
}

void TFigureBar::Paint() {
  PaintStripCells(*Canvas(), ClientWidth(), ClientHeight(), CellCaptions, static_cast<int>(view_.ManType()) - 1);
}

// File errors are shown, not fatal: there is nothing to load before the first save.
void TFigureBar::Act(int cell) {
  try {
    switch (cell) {
    case 0: view_.SetManType(qvman3d::qvmMan); break;
    case 1: view_.SetManType(qvman3d::qvmWoman); break;
    case 2: view_.SaveToFile(fileName_); break;
    case 3: view_.LoadFromFile(fileName_); break;
    case 4: view_.ClearMarkups(); break;
    }
  } catch (const std::exception& e) {
    vcl::ShowMessage(e.what());
  }
  // Both controls repaint even after a failure, so the marked cell and the view show whatever
  // state the view was left in.
  view_.Invalidate();
  Invalidate();
}

void TFigureBar::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  vcl::TCustomControl::MouseDown(button, shift, x, y);
  // The click is tested against every cell's rectangle from StripCellRect, and any cell that
  // contains it acts.
  for (int cell = 0; cell < static_cast<int>(CellCaptions.size()); ++cell)
    if (CellRect(cell).Contains(x, y)) Act(cell);
}

void PrepareFigureView(qvman3d::TQv3DManView& view, const std::string& folder) {
  // The marker file is written again at every start and then loaded as the view's markup template.
  const std::string marker = folder + "/marker.3ds";
  WriteMarker3DS(marker);
  view.SetMarkupColor(0, vcl::clBlue);
  view.LoadMarkupAs3DS(marker);
  view.ScaleMarkup(0, kMarkerSize);
  view.SetMouseInteract(qv3d::qviInsertFixedObject);
  // The two starting markups are placed relative to the centre: one a quarter of the height above
  // it, one a fifth of the width right and a fifth of the height up. For example, a 300 x 600 view
  // gives (150, 150) and (210, 180).
  const int cx = view.ClientWidth() / 2, cy = view.ClientHeight() / 2;
  view.AddMarkup(cx, cy - view.ClientHeight() / 4);
  view.AddMarkup(cx + view.ClientWidth() / 5, cy - view.ClientHeight() / 5);
  view.SetMarkupColor(2, vcl::clRed);
}
