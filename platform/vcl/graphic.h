// vcl::TGraphic: the root of the picture kinds (bitmap, icon, metafile): a size, a
// transparency flag, a palette with its modified mark, a change event, reading and writing
// itself from streams and files, and drawing itself onto a canvas.
#pragma once

#include "palette.h"
#include "types.h"

#include <rtl/exceptions.h>
#include <rtl/persistent.h>
#include <rtl/stream.h>

#include <memory>
#include <string>

namespace vcl {

class TCanvas;

// A picture that cannot be read or has an unknown kind.
class EInvalidGraphic : public Exception { using Exception::Exception; };
// An operation a kind of graphic does not allow, such as resizing an icon.
class EInvalidGraphicOperation : public Exception { using Exception::Exception; };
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

  // Replaces the graphic with the picture in the rest of stream (read to its end). Throws
  // EInvalidGraphic, and keeps the graphic as it was, when the bytes are no such picture.
  virtual void LoadFromStream(TStream& stream) = 0;
  // Writes the graphic to stream in its kind's file format.
  virtual void SaveToStream(TStream& stream) = 0;
  // LoadFromStream on the file; a missing file raises the stream's EFOpenError.
  void LoadFromFile(const std::string& fileName);
  // SaveToStream into the file, created or replaced; nothing is left behind when writing fails.
  void SaveToFile(const std::string& fileName);

  // Whether the parts of the graphic that are not drawn let the background show.
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);

  // The graphic's colour table, owned by the graphic; null for none (the base has none).
  virtual win::HPALETTE Palette() const { return nullptr; }
  // Hands the graphic a palette, which it owns from then on; the base frees it at once.
  virtual void SetPalette(win::HPALETTE palette);
  // Set when the palette changed and nobody has passed the change on yet.
  bool PaletteModified() const { return paletteModified_; }
  void SetPaletteModified(bool modified) { paletteModified_ = modified; }

  // Told after every change of size, content or transparency.
  TNotifyEvent OnChange;

protected:
  friend class TCanvas;

  // Draws the graphic stretched into rect on canvas.
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  void Changed();

private:
  bool transparent_ = false;
  bool paletteModified_ = false;
};

} // namespace vcl
