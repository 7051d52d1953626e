// Reading pictures within the size limit, and writing them.
#include "image_io.h"

#include "graphic.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace vcl {
namespace {

// Allowing 8 bytes a pixel lets Qt decode into any of its formats, 16-bit channels included.
constexpr long long BytesPerPixelAllowed = 8;
constexpr long long Megabyte = 1024 * 1024;

int allocationLimitMegabytes(long long pixels) {
  return static_cast<int>(pixels * BytesPerPixelAllowed / Megabyte + 1);
}

} // namespace

QByteArray ReadToEnd(TStream& stream) {
  QByteArray bytes;
  constexpr std::int64_t chunk = 64 * 1024;
  for (;;) {
    qsizetype before = bytes.size();
    bytes.resize(before + chunk);
    std::int64_t read = stream.Read(bytes.data() + before, chunk);
    bytes.resize(before + std::max<std::int64_t>(read, 0));
    if (read <= 0) return bytes;
  }
}

void CheckPictureSize(long long width, long long height) {
  if (width > 0 && height > 0 && width * height > MaxPicturePixels)
    throw EInvalidGraphic("Picture of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels is too large");
}

QImage DecodeImage(const QByteArray& bytes, const TImageFormatFilter& accepted,
                   const std::string& invalid) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (!reader.canRead() || !accepted(reader.format())) throw EInvalidGraphic(invalid);
  QSize size = reader.size();
  if (size.isValid()) CheckPictureSize(size.width(), size.height());
  long long pixels = size.isValid() ? static_cast<long long>(size.width()) * size.height()
                                    : MaxPicturePixels;
  reader.setAllocationLimit(allocationLimitMegabytes(pixels));
  QImage image = reader.read();
  if (image.isNull()) throw EInvalidGraphic(invalid);
  CheckPictureSize(image.width(), image.height());
  return image;
}

void WriteImage(TStream& stream, const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) throw EInvalidGraphic("Cannot write the picture as " + std::string(format));
  stream.WriteBuffer(buffer.data().constData(), buffer.data().size());
}

} // namespace vcl
