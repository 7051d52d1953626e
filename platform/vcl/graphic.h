// vcl::TGraphic: the root of the picture kinds (bitmap, and later icon and metafile): a size,
// a transparency flag, a change event, and drawing itself onto a canvas.
#pragma once

#include "types.h"

#include <rtl/exceptions.h>
#include <rtl/persistent.h>

#include <memory>

namespace vcl {

class TCanvas;

// A picture that cannot be read or has an unknown kind.
class EInvalidGraphic : public Exception { using Exception::Exception; };
// The window system could not provide a bitmap.
class EOutOfResources : public Exception { using Exception::Exception; };

class TGraphic : public TPersistent {
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  // True when there is nothing to draw.
  virtual bool Empty() const = 0;
  // A new graphic of the same kind holding a copy of this one.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  // Whether the parts of the graphic that are not drawn let the background show.
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);

  // Told after every change of size, content or transparency.
  TNotifyEvent OnChange;

protected:
  friend class TCanvas;

  // Draws the graphic stretched into rect on canvas.
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  void Changed();

private:
  bool transparent_ = false;
};

} // namespace vcl
