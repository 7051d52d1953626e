// win::Window: the Qt widget behind a windowed control (what HWND points to). It owns the
// window's image, which is also its device context, and turns Qt's events into the control's
// messages and mouse operations.
#pragma once

#include <gl/win_types.h>
#include <rtl/color.h>

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {
class TControl;
class TWinControl;
}

namespace win {

struct Region;

struct Window : public QWidget {
public:
  // A window for control, a child of parent's window (null: a top-level window).
  Window(vcl::TWinControl* control, QWidget* parent);
  ~Window() override;

  vcl::TWinControl* Control() const { return control_; }
  // Cuts the tie to the control, for a window that goes while it handles an event.
  void Detach() { control_ = nullptr; }
  // True while the window handles one of Qt's events.
  bool InEvent() const { return eventDepth_ > 0; }

  QImage& Image() { return image_; }
  HDC DC() const { return dc_; }
  // Gives the image the new client size, keeping what fits of the old content.
  void ResizeImage(int width, int height);
  // Fills the whole image with color.
  void Fill(vcl::TColor color);

  // Marks the window for painting (and erasing) and asks Qt for a paint event.
  void InvalidateAll(bool erase);
  // Nothing is left to paint.
  void Validate() { invalid_ = erase_ = false; }
  bool Invalid() const { return invalid_; }
  // Whether the next paint erases first; clears the request.
  bool TakeErase();

  // Hands the window a region (null: none); the window owns it from then on.
  void SetRegion(Region* region, bool redraw);
  Region* GetRegion() const { return region_.get(); }

protected:
  bool event(QEvent* event) override;

private:
  // The windowless child under local, else this window's control; position gets local in
  // that control's client coordinates.
  vcl::TControl* ControlAt(QPoint local, QPoint& position) const;
  void PaintEvent();
  void MouseEvent(QEvent* event);
  void DoubleClickEvent(QEvent* event);
  void ResizeEvent();
  // SwapBuffers filled the image: show it (a paint in progress shows it anyway).
  void Presented();

  vcl::TWinControl* control_;
  std::vector<std::uint32_t> pixels_;
  QImage image_;
  HDC dc_ = nullptr;
  bool invalid_ = false;
  bool erase_ = false;
  bool painting_ = false;
  bool leftReleasedLast_ = false;
  int eventDepth_ = 0;
  std::unique_ptr<Region> region_;
};

} // namespace win
