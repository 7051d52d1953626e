// Placing and drawing the demo's strips of cells.
#include "strip_cells.h"

#include <string>

vcl::TRect StripCellRect(int width, int height, int count, int cell) {
  // Integer division: 705 pixels over 7 cells gives 100 each, leaving 5 pixels on the right in no
  // cell. Count must be above zero.
  const int cellWidth = width / count;
  return {cell * cellWidth, 0, (cell + 1) * cellWidth, height};
}

void PaintStripCells(vcl::TCanvas& canvas, int width, int height,
                     std::span<const char* const> captions, int current) {
  const int count = static_cast<int>(captions.size());
  for (int cell = 0; cell < count; ++cell) {
    // A current index outside 0 to count - 1, such as -1, matches no cell, so nothing is
    // highlighted.
    const bool highlighted = cell == current;
    const vcl::TRect rect = StripCellRect(width, height, count, cell);
    canvas.Brush()->SetColor(highlighted ? vcl::clHighlight : vcl::clBtnFace);
    canvas.Pen()->SetColor(vcl::clBtnShadow);
    canvas.Rectangle(rect);
    canvas.Font()->SetColor(highlighted ? vcl::clHighlightText : vcl::clBtnText);
    const std::string caption = captions[cell];
    // The text is centred both ways. The vertical offset needs no rect.Top, since every cell
    // starts at 0.
    canvas.TextOut(rect.Left + (rect.Width() - canvas.TextWidth(caption)) / 2,
                   (rect.Height() - canvas.TextHeight(caption)) / 2, caption);
  }
}
