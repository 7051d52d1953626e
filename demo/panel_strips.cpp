// The folding panels that hold the demo's strips.
#include "panel_strips.h"

qvpan::TQvPanel* AddStripPanel(vcl::TForm& form, const char* caption) {
  auto* panel = new qvpan::TQvPanel(&form);
  panel->SetCaption(caption);
  panel->SetAlignment(vcl::taLeftJustify);
  panel->SetShadowSize(4);
  panel->CalcQVBX();
  const int frame = 2 * panel->BevelWidth();
  // Height is both bevels, the caption area above the client rect, the strip and the shadow: bevel
  // 1 and client top 20 give 2 + 20 + 28 + 4 = 54.
  panel->SetBounds(0, 0, form.Width(),
                   frame + panel->ClientRect().Top + StripHeight + panel->ShadowSize());
  panel->SetAlign(vcl::alTop);
  panel->SetParent(&form);
  return panel;
}
