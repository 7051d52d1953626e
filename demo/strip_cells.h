// The demo's strips of labelled cells (mouse modes, figure actions): where a cell lies and how
// the strip is drawn, the current cell highlighted.
#pragma once

#include <vcl/vcl.h>

#include <span>

// Cell `cell` of `count` equal cells side by side in a control of width x height.
vcl::TRect StripCellRect(int width, int height, int count, int cell);
// Draws the cells with their captions; `current` (or none, when outside) is highlighted.
void PaintStripCells(vcl::TCanvas& canvas, int width, int height,
                     std::span<const char* const> captions, int current);
