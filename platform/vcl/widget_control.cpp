// The Qt widget inside a windowed control.
#include "widget_control.h"

#include "canvas.h"
#include "window.h"

#include <QPalette>

namespace vcl {

// Builds the Qt widget inside a windowed control's window when WM_CREATE arrives, keeps it sized
// to the client area on each WM_SIZE, and gives it the control's font whenever that font changes.
// ClassicPalette maps the classic system colours onto Qt's palette roles for these widgets.
QPalette ClassicPalette() {
  // Converts a framework colour, system colours included, to an opaque QColor by way of
  // ColorToQRgb.
  auto color = [](TColor c) { return QColor::fromRgb(ColorToQRgb(c)); };
  QPalette palette;
  palette.setColor(QPalette::Window, color(clBtnFace));
  palette.setColor(QPalette::WindowText, color(clWindowText));
  palette.setColor(QPalette::Button, color(clBtnFace));
  palette.setColor(QPalette::ButtonText, color(clBtnText));
  palette.setColor(QPalette::Base, color(clWindow));
  palette.setColor(QPalette::Text, color(clWindowText));
  palette.setColor(QPalette::Highlight, color(clHighlight));
  palette.setColor(QPalette::HighlightedText, color(clHighlightText));
  palette.setColor(QPalette::Light, color(clBtnHighlight));
  palette.setColor(QPalette::Midlight, color(cl3DLight));
  palette.setColor(QPalette::Mid, color(clBtnShadow));
  palette.setColor(QPalette::Dark, color(clBtnShadow));
  palette.setColor(QPalette::Shadow, color(cl3DDkShadow));
  // Only the text roles get a disabled colour; other roles keep their active colours when the
  // widget is disabled.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, color(clGrayText));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, color(clGrayText));
  palette.setColor(QPalette::Disabled, QPalette::Text, color(clGrayText));
  return palette;
}

TWidgetControl::TWidgetControl(TComponent* owner) : TWinControl(owner) {
  // A font change made before any widget exists is dropped by ApplyFont, and WMCreate applies the
  // font once the widget is made.
  font_.OnChange = [this](TObject*) { ApplyFont(); };
}

TWidgetControl::~TWidgetControl() {
  // widget_ is a QPointer, so it is null here if the widget has already gone with its window.
  if (widget_) QObject::disconnect(widget_, nullptr, nullptr, nullptr);
}

void TWidgetControl::WMCreate(TMessage& message) {
  // The base handler runs first, so the window is fully set up before the subclass builds its
  // widget on Handle().
  TWinControl::WMCreate(message);
  QWidget* widget = CreateWidget(Handle());
  widget->setPalette(ClassicPalette());
  widget->setGeometry(0, 0, ClientWidth(), ClientHeight());
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->show();
  // The window passes keyboard focus on to the widget, so focusing the control focuses the widget.
  Handle()->setFocusProxy(widget);
  widget_ = widget;
  // widget_ is assigned before this call, since ApplyFont does nothing while widget_ is null.
  ApplyFont();
}

void TWidgetControl::WMSize(TMessage& message) {
  TWinControl::WMSize(message);
  // Runs after the base handler, which has already realigned the children; the QPointer check
  // skips a widget that has been deleted.
  if (widget_) widget_->setGeometry(0, 0, ClientWidth(), ClientHeight());
}

void TWidgetControl::ApplyFont() {
  if (!widget_) return;
  widget_->setFont(font_.ToQFont());
}

} // namespace vcl
