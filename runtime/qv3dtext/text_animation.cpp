// One animation step: the effects in their fixed order, each advancing its value and wrapping
// at the end of its cycle; a wrap of the main effect moves to the next line.
#include "text_control.h"

#include <functional>

namespace qv3dtext {

// A turn completes at 360 degrees; a negative step never completes one.
bool TQv3DText::Turn(std::int32_t& angle) {
  angle += FAnimationStep;
  if (angle < 360) return false;
  angle %= 360;
  return true;
}

bool TQv3DText::ZoomIn() {
  SetDistance(FDistance - FAnimationStep);
  if (FDistance >= 0) return false;
  SetDistance(1000);
  return true;
}

bool TQv3DText::ZoomOut() {
  SetDistance(FDistance + FAnimationStep);
  if (FDistance <= 1000) return false;
  SetDistance(0);
  return true;
}

// The block of lines recedes only while the crawl is the main effect, and starts over near
// without moving on to another line.
bool TQv3DText::Crawl() {
  if (FMainEffect != qvSWars) return false;
  SetDistance(FDistance + FAnimationStep);
  if (FDistance > 1000) SetDistance(0);
  return false;
}

void TQv3DText::NextLine() {
  if (FText->Count() == 0) return;
  FCurrentLine = (FCurrentLine + 1) % FText->Count();
  DoReset();
}

void TQv3DText::DoStep() {
  // Effect, and its step answering whether it completed a cycle, in the order they apply.
  const struct {
    TQv3DEffectItem effect;
    std::function<bool()> step;
  } effects[] = {
      {qvRotateY, [this] { return Turn(FRotateY); }},
      {qvRotateX, [this] { return Turn(FRotateX); }},
      {qvRotateZ, [this] { return Turn(FRotateZ); }},
      {qvZoomIn, [this] { return ZoomIn(); }},
      {qvZoomOut, [this] { return ZoomOut(); }},
      {qvSWars, [this] { return Crawl(); }},
  };
  for (const auto& row : effects)
    if (FEffect.Contains(row.effect) && row.step() && row.effect == FMainEffect) NextLine();
  Paint();
}

} // namespace qv3dtext
