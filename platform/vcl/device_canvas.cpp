// The table of device contexts and the canvases selected into them.
#include "device_canvas.h"

#include <unordered_map>

namespace vcl {
namespace {

std::unordered_map<win::HDC, TCanvas*>& selections() {
  static std::unordered_map<win::HDC, TCanvas*> table;
  return table;
}

} // namespace

void SelectCanvas(win::HDC dc, TCanvas* canvas) {
  if (dc) selections()[dc] = canvas;
}

TCanvas* CanvasOfDC(win::HDC dc) {
  auto found = selections().find(dc);
  return found == selections().end() ? nullptr : found->second;
}

void ForgetCanvas(TCanvas* canvas) {
  std::erase_if(selections(), [canvas](const auto& entry) { return entry.second == canvas; });
}

} // namespace vcl
