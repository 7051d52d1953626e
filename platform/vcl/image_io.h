// Picture bytes through Qt's image readers and writers, for the graphic kinds. A reader is
// told the picture's size from its header before it decodes a pixel, and refuses a picture
// larger than MaxPicturePixels, so that a small file cannot ask for a huge allocation.
#pragma once

#include <rtl/stream.h>

#include <QByteArray>
#include <QImage>

#include <functional>
#include <string>

namespace vcl {

// The most pixels a picture may have: 256 megapixels (1 GiB at 32 bits a pixel).
inline constexpr long long MaxPicturePixels = 256LL * 1024 * 1024;

// The rest of stream, read to its end.
QByteArray ReadToEnd(TStream& stream);
// Throws EInvalidGraphic when a picture of width x height would be over MaxPicturePixels.
void CheckPictureSize(long long width, long long height);
// Which of Qt's picture formats (by Qt's name, such as "bmp") a graphic kind takes.
using TImageFormatFilter = std::function<bool(const QByteArray& format)>;
// Decodes the first picture in bytes when its format passes accepted. Throws EInvalidGraphic
// with invalid as the message when the bytes are no such picture or are cut short, and with a
// message of its own when the picture is too large.
QImage DecodeImage(const QByteArray& bytes, const TImageFormatFilter& accepted,
                   const std::string& invalid);
// Writes image to stream in format (Qt's name, such as "bmp").
void WriteImage(TStream& stream, const QImage& image, const char* format);

} // namespace vcl
