// vcl::TBitmap: a device-independent bitmap section (24 or 32 bits a pixel, top-down rows)
// shown by its own memory device context, with a canvas drawing into the same pixels. OpenGL
// rendering into the canvas's device context therefore lands in the bitmap. It reads every
// picture file Qt decodes (BMP, PNG, JPEG, GIF, ...); an indexed picture keeps its colour
// table as the bitmap's palette, while its pixels are held at full colour so that canvases
// can draw on them. A transparent bitmap leaves out the pixels of its transparent colour.
#pragma once

#include "graphic.h"

#include <gl/win_types.h>
#include <rtl/color.h>

#include <memory>
#include <string>

class QImage;

namespace vcl {

enum class TPixelFormat : std::uint8_t { pfDevice, pf24bit, pf32bit };
using enum TPixelFormat;

// Where a transparent bitmap's transparent colour comes from: its bottom-left pixel, or a
// colour set for it.
enum class TTransparentMode : std::uint8_t { tmAuto, tmFixed };
using enum TTransparentMode;

class TBitmap : public TGraphic {
public:
  // An empty bitmap (0 x 0) of the device's format, 32 bits a pixel.
  TBitmap();
  ~TBitmap() override;

  // Copies another bitmap's size, format, pixels, palette and transparency; other sources
  // are ignored.
  void Assign(TPersistent* source) override;
  std::unique_ptr<TGraphic> Clone() const override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int width) override { SetSize(width, height_); }
  void SetHeight(int height) override { SetSize(width_, height); }
  // Resizes, keeping the pixels that still fit at the top left; new pixels are white.
  void SetSize(int width, int height);
  bool Empty() const override { return width_ <= 0 || height_ <= 0; }
  TPixelFormat PixelFormat() const { return pixelFormat_; }
  // Changes the bits a pixel (pfDevice is 32), keeping the picture.
  void SetPixelFormat(TPixelFormat format);

  // The canvas drawing into the bitmap; its Handle is the bitmap's memory device context.
  // Every drawing on it is a change of the bitmap.
  TCanvas* Canvas();
  // The bitmap section; null while the bitmap is empty.
  win::HBITMAP Handle() const { return section_; }
  // The pixels as a Qt image over the section's memory (null image while empty).
  const QImage& Image() const { return *image_; }

  // Reads any picture Qt decodes except vector pictures (an alpha channel is laid onto
  // white); throws EInvalidGraphic ("Bitmap image is not valid") when it cannot, keeping the
  // bitmap as it was.
  void LoadFromStream(TStream& stream) override;
  // Writes a BMP file.
  void SaveToStream(TStream& stream) override;

  win::HPALETTE Palette() const override { return palette_; }
  // Owns palette from then on (the old one is freed) and marks the palette modified.
  void SetPalette(win::HPALETTE palette) override;

  // The colour a transparent bitmap leaves out.
  TColor TransparentColor() const;
  // Fixes the transparent colour (the mode becomes tmFixed).
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);
  // Reads the bitmap resource name (a BMP file's bytes) of module instance; throws
  // EResNotFound when instance has no such resource, EInvalidGraphic when it cannot be decoded.
  void LoadFromResourceName(win::HINSTANCE instance, const std::string& name);

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  class BitmapCanvas;
  void Reallocate(int width, int height, TPixelFormat format);
  // Frees the old palette and owns palette, marking it modified when there is one.
  void HoldPalette(win::HPALETTE palette);
  // The pixels of the bitmap with the transparent colour made see-through.
  QImage WithoutTransparentColor() const;

  int width_ = 0;
  int height_ = 0;
  TPixelFormat pixelFormat_ = pfDevice;
  win::HDC dc_ = nullptr;
  win::HGDIOBJ stock_ = nullptr;
  win::HBITMAP section_ = nullptr;
  std::unique_ptr<QImage> image_;
  std::unique_ptr<BitmapCanvas> canvas_;
  win::HPALETTE palette_ = nullptr;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
};

} // namespace vcl
