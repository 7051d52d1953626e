// The demo's folding panels across the top of the form, each holding a strip ("Mouse mode",
// "Human figure"). They lie on the form aligned to the top, so the views below grow when a
// panel folds.
#pragma once

#include <qvpan/qvpan.h>
#include <vcl/vcl.h>

// Height of the strips inside the panels.
inline constexpr int StripHeight = 28;

// A folding panel with caption on form, aligned to the top, sized to hold a strip.
qvpan::TQvPanel* AddStripPanel(vcl::TForm& form, const char* caption);
