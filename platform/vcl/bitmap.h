// vcl::TBitmap: a device-independent bitmap section (24 or 32 bits a pixel, top-down rows)
// shown by its own memory device context, with a canvas drawing into the same pixels. OpenGL
// rendering into the canvas's device context therefore lands in the bitmap.
#pragma once

#include "graphic.h"

#include <gl/win_types.h>

#include <memory>
#include <string>

class QImage;

namespace vcl {

enum class TPixelFormat : std::uint8_t { pfDevice, pf24bit, pf32bit };
using enum TPixelFormat;

class TBitmap : public TGraphic {
public:
  // An empty bitmap (0 x 0) of the device's format, 32 bits a pixel.
  TBitmap();
  ~TBitmap() override;

  // Copies another bitmap's size, format and pixels; other sources are ignored.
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
  TCanvas* Canvas();
  // The bitmap section; null while the bitmap is empty.
  win::HBITMAP Handle() const { return section_; }
  // The pixels as a Qt image over the section's memory (null image while empty).
  const QImage& Image() const { return *image_; }

  // Reads a picture file that Qt can decode (BMP among them) into this bitmap; throws
  // EInvalidGraphic when it cannot.
  void LoadFromFile(const std::string& fileName);
  // Reads the bitmap resource name (a BMP file's bytes) of module instance; throws
  // EResNotFound when instance has no such resource, EInvalidGraphic when it cannot be decoded.
  void LoadFromResourceName(win::HINSTANCE instance, const std::string& name);

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  class BitmapCanvas;
  void Reallocate(int width, int height, TPixelFormat format);
  void LoadFromImage(const QImage& loaded);

  int width_ = 0;
  int height_ = 0;
  TPixelFormat pixelFormat_ = pfDevice;
  win::HDC dc_ = nullptr;
  win::HGDIOBJ stock_ = nullptr;
  win::HBITMAP section_ = nullptr;
  std::unique_ptr<QImage> image_;
  std::unique_ptr<BitmapCanvas> canvas_;
};

} // namespace vcl
