// vcl::TForm: a top-level window that hosts controls; hidden until shown.
#pragma once

#include "win_control.h"

#include <string>

namespace vcl {

class TForm : public TWinControl {
public:
  // A hidden form of 320 x 240 pixels in the button-face colour.
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Showing makes the window (and the shown children's) and puts it on the screen.
  void SetVisible(bool visible) override;
  // Hides the form.
  void Close() { SetVisible(false); }
  // Whether the form's window is the active one, the one the user works in.
  bool Active();
  // How many WM_QUERYNEWPALETTE the form was given.
  int PaletteQueries() const { return paletteQueries_; }

  void WndProc(TMessage& message) override;

protected:
  void CreateParams(TCreateParams& params) override;
  // A control asks the form to realise its palette again. A true-colour display has no
  // palette to realise, so the form only counts the request; result 0, nothing realised.
  virtual void WMQueryNewPalette(TMessage& message);

private:
  std::string caption_;
  int paletteQueries_ = 0;
};

// The form control sits in (itself for a form), or null.
TForm* GetParentForm(TControl* control);

} // namespace vcl
