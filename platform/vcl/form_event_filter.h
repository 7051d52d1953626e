// vcl::TFormEventFilter: watches a form's window for what the form acts on beyond the
// messages of every control: its activation (OnActivate) and Enter and Escape, which no
// control took, as dialog keys for the form's buttons.
#pragma once

#include <QObject>

namespace vcl {

class TForm;

class TFormEventFilter : public QObject {
public:
  // Watches window (form's window, which owns the filter from then on).
  TFormEventFilter(TForm* form, QObject* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TForm* form_;
};

} // namespace vcl
