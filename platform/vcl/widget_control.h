// vcl::TWidgetControl: a windowed control whose window holds one Qt widget that does the
// control's work (a push button, a combo box, a list). The widget fills the client area, is
// made with the window and goes with it, and takes the control's font and the classic
// system colours.
// The window hands the keyboard focus on to the widget, so Focused and SetFocus concern it.
#pragma once

#include "font.h"
#include "win_control.h"

#include <QPointer>
#include <QWidget>

namespace vcl {

class TWidgetControl : public TWinControl {
public:
  explicit TWidgetControl(TComponent* owner);
  // Cuts the widget's signals, since the window and its widget may outlive the control briefly.
  ~TWidgetControl() override;

  // The font of the control's text.
  TFont* Font() { return &font_; }
  // The widget inside the window; null without a window.
  QWidget* Widget() const { return widget_; }

protected:
  // Makes the Qt widget as a child of parent, connects its signals and fills it from the
  // control's state.
  virtual QWidget* CreateWidget(QWidget* parent) = 0;

  void WMCreate(TMessage& message) override;
  void WMSize(TMessage& message) override;

private:
  void ApplyFont();

  TFont font_;
  QPointer<QWidget> widget_;
};

// Qt's palette of the classic system colours, for widgets inside controls.
QPalette ClassicPalette();

} // namespace vcl
