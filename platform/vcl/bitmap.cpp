// The bitmap's section, memory context, Qt image view and canvas.
#include "bitmap.h"

#include "canvas.h"
#include "image_io.h"

#include <gl/gdi.h>
#include <gl/resources.h>
#include <rtl/resource_stream.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace vcl {

// Draws onto the bitmap's own image through the Surface and SurfaceDC overrides below, so canvas
// drawing lands directly in the bitmap's pixels.
class TBitmap::BitmapCanvas : public TCanvas {
public:
  explicit BitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

protected:
  // While the bitmap has no pixels there is no surface, so the canvas has nothing to draw on.
  QImage* Surface() override { return bitmap_.Empty() ? nullptr : bitmap_.image_.get(); }
  win::HDC SurfaceDC() override { return bitmap_.dc_; }

private:
  TBitmap& bitmap_;
};

namespace {

// pf24bit maps to BGR888 because a 24-bit section stores each pixel blue first. Every other format
// uses a 32-bit section, which RGB32 matches.
QImage::Format imageFormat(TPixelFormat format) {
  return format == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

// A bitmap reads every raster picture; vector pictures are the metafile's.
bool rasterFormat(const QByteArray& format) { return format != "svg" && format != "svgz"; }

// A palette of entries (null for none).
win::HPALETTE paletteOf(const std::vector<win::PALETTEENTRY>& entries) {
  if (entries.empty()) return nullptr;
  // LOGPALETTE already holds one entry, so the block only adds room for the rest. For example, 16
  // entries need the header plus 15 more entries.
  std::vector<unsigned char> block(sizeof(win::LOGPALETTE) +
                                   (entries.size() - 1) * sizeof(win::PALETTEENTRY));
  auto* palette = reinterpret_cast<win::LOGPALETTE*>(block.data());
  palette->palVersion = win::PALVERSION;
  palette->palNumEntries = static_cast<win::WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), palette->palPalEntry);
  return win::CreatePalette(palette);
}

// A palette holding an indexed picture's colour table; null for a picture without one.
win::HPALETTE paletteOf(const QImage& image) {
  QList<QRgb> table = image.colorTable();
  std::vector<win::PALETTEENTRY> entries;
  // Colour tables longer than 256 entries are cut at 256, and each entry's flags byte is 0.
  for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), 256); ++i)
    entries.push_back({static_cast<win::BYTE>(qRed(table[i])),
                       static_cast<win::BYTE>(qGreen(table[i])),
                       static_cast<win::BYTE>(qBlue(table[i])), 0});
  return paletteOf(entries);
}

// A copy of palette (null: none).
win::HPALETTE copyOf(win::HPALETTE palette) {
  // The first call, with no buffer, asks only for the entry count. An empty count makes paletteOf
  // return null.
  std::vector<win::PALETTEENTRY> entries(win::GetPaletteEntries(palette, 0, 0, nullptr));
  win::GetPaletteEntries(palette, 0, static_cast<win::UINT>(entries.size()), entries.data());
  return paletteOf(entries);
}

} // namespace

TBitmap::TBitmap()
    : dc_(win::CreateCompatibleDC(nullptr)), image_(std::make_unique<QImage>()),
      canvas_(std::make_unique<BitmapCanvas>(*this)) {
  // Drawing on the canvas reports the bitmap itself as changed.
  canvas_->OnChange = [this](TObject*) { Changed(); };
}

TBitmap::~TBitmap() {
  // Putting the context's original object back deselects the section before the context and the
  // section are deleted.
  if (stock_) win::SelectObject(dc_, stock_);
  win::DeleteDC(dc_);
  if (section_) win::DeleteObject(section_);
  win::DeleteObject(palette_);
}

void TBitmap::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TBitmap*>(source);
  if (!other || other == this) return;
  // Emptying first means the second Reallocate has no old picture to copy. The new section starts
  // plain white before the other bitmap is drawn onto it.
  Reallocate(0, 0, other->pixelFormat_);
  Reallocate(other->width_, other->height_, other->pixelFormat_);
  if (!Empty()) {
    QPainter painter(image_.get());
    painter.drawImage(0, 0, *other->image_);
  }
  transparentMode_ = other->transparentMode_;
  transparentColor_ = other->transparentColor_;
  // Each bitmap owns its own palette copy. HoldPalette marks it modified, and the next line then
  // takes the source's flag instead.
  HoldPalette(copyOf(other->palette_));
  SetPaletteModified(other->PaletteModified());
  SetTransparent(other->Transparent());
  Changed();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  // Assign takes a non-const pointer but only reads its source.
  copy->Assign(const_cast<TBitmap*>(this));
  return copy;
}

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  Reallocate(width, height, pixelFormat_);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pixelFormat_) return;
  Reallocate(width_, height_, format);
  Changed();
}

TCanvas* TBitmap::Canvas() { return canvas_.get(); }

void TBitmap::LoadFromResourceName(win::HINSTANCE instance, const std::string& name) {
  TResourceStream resource(instance, name, win::RT_BITMAP);
  LoadFromStream(resource);
}

void TBitmap::LoadFromStream(TStream& stream) {
  QImage loaded = DecodeImage(ReadToEnd(stream), rasterFormat, "Bitmap image is not valid");
  // Emptying first keeps the old picture out of the new section, as in Assign.
  Reallocate(0, 0, pixelFormat_);
  Reallocate(loaded.width(), loaded.height(), pixelFormat_);
  QPainter painter(image_.get());
  painter.drawImage(0, 0, loaded);
  // Painting ends before the palette is set and listeners hear of the change.
  painter.end();
  HoldPalette(paletteOf(loaded));
  Changed();
}

void TBitmap::SaveToStream(TStream& stream) {
  WriteImage(stream, *image_, "bmp");
}

void TBitmap::SetPalette(win::HPALETTE palette) {
  if (palette == palette_) return;
  HoldPalette(palette);
  Changed();
}

// The bitmap takes ownership of palette and deletes the one it held before. It is marked modified
// exactly when a palette is held.
void TBitmap::HoldPalette(win::HPALETTE palette) {
  win::DeleteObject(palette_);
  palette_ = palette;
  SetPaletteModified(palette != nullptr);
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) return transparentColor_;
  if (Empty()) return clDefault;
  // Outside tmFixed, the bottom-left pixel gives the colour; for example, with height 10 that is
  // pixel (0, 9).
  QRgb pixel = image_->pixel(0, height_ - 1);
  return RGBColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void TBitmap::SetTransparentColor(TColor color) {
  transparentColor_ = color;
  transparentMode_ = tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) return;
  transparentMode_ = mode;
  Changed();
}

QImage TBitmap::WithoutTransparentColor() const {
  // ARGB32 gives every pixel an alpha channel, so setting a pixel to 0 makes it fully transparent.
  QImage image = image_->convertToFormat(QImage::Format_ARGB32);
  QRgb clear = ColorToQRgb(TransparentColor());
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (row[x] == clear) row[x] = 0;
  }
  return image;
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (Transparent())
    canvas.DrawImage(rect, WithoutTransparentColor(), {0, 0, width_, height_});
  else
    canvas.DrawImage(rect, *image_, {0, 0, width_, height_});
}

// A new section replaces the old one in the memory context; what fits is copied over.
void TBitmap::Reallocate(int width, int height, TPixelFormat format) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  win::HBITMAP section = nullptr;
  auto image = std::make_unique<QImage>();
  if (width > 0 && height > 0) {
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so its first row is the top row, as QImage
    // expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = format == pf24bit ? 24 : 32;
    info.bmiHeader.biCompression = win::BI_RGB;
    void* bits = nullptr;
    section = win::CreateDIBSection(dc_, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) throw EOutOfResources("Out of system resources");
    int bitsPerPixel = format == pf24bit ? 24 : 32;
    // Section rows are padded to whole 32-bit words. For width 3 at 24 bits: (72 + 31) / 32 * 4
    // gives 12 bytes per row, of which 9 are used.
    auto stride = static_cast<qsizetype>((static_cast<long long>(width) * bitsPerPixel + 31) / 32 * 4);
    // The image wraps the section's bits, so painting on it changes what the memory context shows.
    image = std::make_unique<QImage>(static_cast<uchar*>(bits), width, height, stride,
                                     imageFormat(format));
    // Areas beyond the old picture's size stay white.
    image->fill(Qt::white);
    if (!Empty()) {
      QPainter painter(image.get());
      painter.drawImage(0, 0, *image_);
    }
  }
  // With no new section, the original stock object goes back in, so the old section is deselected
  // before it is deleted. The first select records that stock object.
  win::HGDIOBJ previous = win::SelectObject(dc_, section ? section : stock_);
  if (!stock_) stock_ = previous;
  if (section_) win::DeleteObject(section_);
  section_ = section;
  image_ = std::move(image);
  // A failed or zero-size allocation leaves the bitmap empty, with both dimensions 0.
  width_ = section ? width : 0;
  height_ = section ? height : 0;
  pixelFormat_ = format;
}

} // namespace vcl
