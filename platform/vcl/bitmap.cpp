// The bitmap's section, memory context, Qt image view and canvas.
#include "bitmap.h"

#include "canvas.h"
#include "picture.h"

#include <gl/gdi.h>
#include <gl/resources.h>
#include <rtl/resource_stream.h>

#include <QImage>
#include <QPainter>

namespace vcl {

class TBitmap::BitmapCanvas : public TCanvas {
public:
  explicit BitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

protected:
  QImage* Surface() override { return bitmap_.Empty() ? nullptr : bitmap_.image_.get(); }
  win::HDC SurfaceDC() override { return bitmap_.dc_; }

private:
  TBitmap& bitmap_;
};

namespace {

QImage::Format imageFormat(TPixelFormat format) {
  return format == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

} // namespace

TBitmap::TBitmap()
    : dc_(win::CreateCompatibleDC(nullptr)), image_(std::make_unique<QImage>()),
      canvas_(std::make_unique<BitmapCanvas>(*this)) {}

TBitmap::~TBitmap() {
  if (stock_) win::SelectObject(dc_, stock_);
  win::DeleteDC(dc_);
  if (section_) win::DeleteObject(section_);
}

void TBitmap::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TBitmap*>(source);
  if (!other || other == this) return;
  Reallocate(0, 0, other->pixelFormat_);
  Reallocate(other->width_, other->height_, other->pixelFormat_);
  if (!Empty()) {
    QPainter painter(image_.get());
    painter.drawImage(0, 0, *other->image_);
  }
  SetTransparent(other->Transparent());
  Changed();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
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

void TBitmap::LoadFromFile(const std::string& fileName) {
  LoadFromImage(QImage(QString::fromStdString(fileName)));
}

void TBitmap::LoadFromResourceName(win::HINSTANCE instance, const std::string& name) {
  TResourceStream resource(instance, name, win::RT_BITMAP);
  LoadFromImage(QImage::fromData(resource.Memory(), static_cast<int>(resource.Size()), "BMP"));
}

void TBitmap::LoadFromImage(const QImage& loaded) {
  if (loaded.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
  Reallocate(0, 0, pixelFormat_);
  Reallocate(loaded.width(), loaded.height(), pixelFormat_);
  QPainter painter(image_.get());
  painter.drawImage(0, 0, loaded);
  painter.end();
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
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
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = format == pf24bit ? 24 : 32;
    info.bmiHeader.biCompression = win::BI_RGB;
    void* bits = nullptr;
    section = win::CreateDIBSection(dc_, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) throw EOutOfResources("Out of system resources");
    int bitsPerPixel = format == pf24bit ? 24 : 32;
    auto stride = static_cast<qsizetype>((static_cast<long long>(width) * bitsPerPixel + 31) / 32 * 4);
    image = std::make_unique<QImage>(static_cast<uchar*>(bits), width, height, stride,
                                     imageFormat(format));
    image->fill(Qt::white);
    if (!Empty()) {
      QPainter painter(image.get());
      painter.drawImage(0, 0, *image_);
    }
  }
  win::HGDIOBJ previous = win::SelectObject(dc_, section ? section : stock_);
  if (!stock_) stock_ = previous;
  if (section_) win::DeleteObject(section_);
  section_ = section;
  image_ = std::move(image);
  width_ = section ? width : 0;
  height_ = section ? height : 0;
  pixelFormat_ = format;
}

} // namespace vcl
