// vcl::TForm: a top-level window that hosts controls; hidden until shown.
#pragma once

#include "win_control.h"

#include <string>

namespace vcl {

// The frame around a form: resizable with all buttons, or a dialog frame of fixed size with
// only the system menu (the close button).
enum class TFormBorderStyle : std::uint8_t { bsSizeable, bsDialog };
using enum TFormBorderStyle;
// Where a form shows: at its Left and Top, or centred on the screen.
enum class TPosition : std::uint8_t { poDesigned, poScreenCenter };
using enum TPosition;

class TForm : public TWinControl {
public:
  // A hidden form of 320 x 240 pixels in the button-face colour.
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Showing makes the window (and the shown children's) and puts it on the screen.
  void SetVisible(bool visible) override;
  // Moves and sizes the window; a dialog frame keeps the new size fixed.
  void SetBounds(int left, int top, int width, int height) override;
  // Hides the form; closing the last window of the program ends its event loop.
  void Close();
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // Whether the form's window is the active one, the one the user works in.
  bool Active();
  // How many WM_QUERYNEWPALETTE the form was given.
  int PaletteQueries() const { return paletteQueries_; }

  void WndProc(TMessage& message) override;

  // Told each time the form becomes the active window.
  TNotifyEvent OnActivate;

protected:
  void CreateParams(TCreateParams& params) override;
  // Lets the window tell the form of its activation and of the dialog keys.
  void WMCreate(TMessage& message) override;
  // Fires OnActivate.
  virtual void Activate();
  // A control asks the form to realise its palette again. A true-colour display has no
  // palette to realise, so the form only counts the request; result 0, nothing realised.
  virtual void WMQueryNewPalette(TMessage& message);

private:
  friend class TFormEventFilter;
  // Gives the window the frame of BorderStyle.
  void ApplyBorderStyle();

  std::string caption_;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  int paletteQueries_ = 0;
};

// The form control sits in (itself for a form), or null.
TForm* GetParentForm(TControl* control);

} // namespace vcl
