// Reading pictures within the size limit, and writing them.
#include "image_io.h"

#include "graphic.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vcl {
namespace {

// Allowing 8 bytes a pixel lets Qt decode into any of its formats, 16-bit channels included.
constexpr long long BytesPerPixelAllowed = 8;
constexpr long long Megabyte = 1024 * 1024;

int allocationLimitMegabytes(long long pixels) {
  return static_cast<int>(pixels * BytesPerPixelAllowed / Megabyte + 1);
}

std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

long long rowBytes(long long width, long long bitCount) { return (width * bitCount + 31) / 32 * 4; }

// Whether count blocks of blockBytes fit in the size bytes after offset; divided, not
// multiplied, so that no header value can overflow it.
bool fits(long long offset, long long count, long long blockBytes, long long size) {
  if (offset > size) return false;
  return count == 0 || blockBytes <= (size - offset) / count;
}

// Whether a BMP file holds all the pixel bytes its header promises: every row of an
// uncompressed picture, or the stated size of a compressed one.
bool wholeBmp(const QByteArray& bytes) {
  if (bytes.size() < 26) return false;
  const long long offset = littleEndian(bytes, 10, 4);
  if (littleEndian(bytes, 14, 4) == 12) {  // the old 12-byte core header
    long long width = littleEndian(bytes, 18, 2), height = littleEndian(bytes, 20, 2);
    return fits(offset, height, rowBytes(width, littleEndian(bytes, 24, 2)), bytes.size());
  }
  if (bytes.size() < 38) return false;
  auto signedField = [&](qsizetype at) {
    return static_cast<long long>(static_cast<std::int32_t>(littleEndian(bytes, at, 4)));
  };
  long long width = std::abs(signedField(18)), height = std::abs(signedField(22));
  std::uint32_t compression = littleEndian(bytes, 30, 4);
  if (compression == 0 || compression == 3)  // plain rows, or rows with bit fields
    return fits(offset, height, rowBytes(width, littleEndian(bytes, 28, 2)), bytes.size());
  return fits(offset, 1, littleEndian(bytes, 34, 4), bytes.size());
}

// Qt's BMP, PNG and JPEG readers take a picture cut short and make up what is missing; the
// picture's own lengths and end markers tell whether all of it is there.
bool whole(const QByteArray& bytes, const QByteArray& format) {
  if (format == "bmp") return wholeBmp(bytes);
  if (format == "png") return bytes.contains(QByteArray("IEND\xAE\x42\x60\x82", 8));
  if (format == "jpeg" || format == "jpg") return bytes.lastIndexOf("\xFF\xD9") > 2;
  return true;
}

} // namespace

QByteArray ReadToEnd(TStream& stream) {
  QByteArray bytes;
  std::int64_t remaining = stream.Size() - stream.Position();
  if (remaining > 0) bytes.reserve(remaining);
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
  if (!reader.canRead() || !accepted(reader.format()) || !whole(bytes, reader.format()))
    throw EInvalidGraphic(invalid);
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
  if (!writer.write(image))
    throw EInvalidGraphic("Cannot write the picture as " + std::string(format));
  stream.WriteBuffer(buffer.data().constData(), buffer.data().size());
}

} // namespace vcl
