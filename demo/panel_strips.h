// The demo's folding panels across the top of the form: "Mouse mode" holds the strip choosing
// what a drag does, "Drawing" a strip choosing filled or wireframe drawing. Both lie on the
// form aligned to the top, so the views below grow when a panel folds.
#pragma once

#include "mode_bar.h"

#include <qv3d.h>
#include <qvpan.h>
#include <vcl/vcl.h>

#include <functional>

// Two cells, "Filled" and "Wireframe"; clicking one reports its choice.
class TFillBar : public vcl::TCustomControl {
public:
  explicit TFillBar(vcl::TComponent* owner);

  bool Filled() const { return filled_; }
  // Stores, repaints and reports the change.
  void SetFilled(bool filled);

  std::function<void(bool filled)> OnChange;

protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
  vcl::TRect CellRect(int cell) const;

  bool filled_ = true;
};

// Height of the strips inside the panels.
inline constexpr int StripHeight = 28;

// A folding panel with caption on form, aligned to the top, sized to hold a strip.
qvpan::TQvPanel* AddStripPanel(vcl::TForm& form, const char* caption);
