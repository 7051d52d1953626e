// The picture's graphic, its change notification, and the registry of picture file kinds.
#include "picture.h"

#include "image_io.h"

#include <rtl/memory_stream.h>

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vcl {
namespace {

// Lower-cases byte by byte; the unsigned char parameter keeps bytes above 127 from reaching
// tolower as negative values.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The kinds every program knows: each raster format Qt reads is a bitmap, except the icon
// formats; vector pictures are metafiles.
std::vector<TFileFormat> builtInFormats() {
  // The three fixed kinds come first, so the duplicate check below keeps them over Qt's own
  // entries.
  std::vector<TFileFormat> formats = {
      {"bmp", "Bitmaps", NewGraphic<TBitmap>},
      {"ico", "Icons", NewGraphic<TIcon>},
      {"svg", "Scalable vector graphics", NewGraphic<TMetafile>},
  };
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    std::string extension = lowerCase(format.toStdString());
    // "cur" and "svgz" get no entry, and names already listed are skipped, so "ico" stays an icon
    // and "svg" a metafile.
    if (extension == "cur" || extension == "svgz" ||
        std::any_of(formats.begin(), formats.end(),
                    [&](const TFileFormat& f) { return f.Extension == extension; }))
      continue;
    // Any other format is a bitmap named after Qt's format, such as "png" described as "PNG
    // images".
    formats.push_back({extension, format.toUpper().toStdString() + " images", NewGraphic<TBitmap>});
  }
  return formats;
}

std::vector<TFileFormat>& registry() {
  // Built once on first use; RegisterFileFormat edits this same vector afterwards.
  static std::vector<TFileFormat> formats = builtInFormats();
  return formats;
}

// The kind registered for extension (without the dot), or null.
TGraphicClass graphicClassFor(const std::string& extension) {
  // The first entry with an exactly equal (lower-case) extension wins.
  for (const TFileFormat& format : registry())
    if (format.Extension == extension) return format.GraphicClass;
  return nullptr;
}

// The name of the kind the first bytes of a picture show: Qt's format name, or "svg" for an
// XML document whose root is svg.
std::string contentKind(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // Qt recognises the format from the buffer's content, not from any file name.
  std::string format = lowerCase(QImageReader::imageFormat(&buffer).toStdString());
  // Only when Qt names no format are the first 4096 bytes searched for "<svg".
  if (format.empty() && bytes.left(4096).contains("<svg")) format = "svg";
  // "jpg" is answered as "jpeg", so JPEG content looks up the "jpeg" entry.
  return format == "jpg" ? "jpeg" : format;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* source) {
  // A null source empties the picture; a source that is neither picture nor graphic changes
  // nothing.
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    // Another picture's graphic is cloned; an empty source picture empties this one.
    SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  }
}

// The picture always owns a clone, never the caller's graphic.
void TPicture::SetGraphic(TGraphic* graphic) { Hold(graphic ? graphic->Clone() : nullptr); }

void TPicture::LoadFromFile(const std::string& fileName) {
  // extension() keeps the dot: "Photo.PNG" gives ".png", looked up as "png".
  std::string extension = lowerCase(std::filesystem::path(fileName).extension().string());
  // A name without an extension looks up "".
  TGraphicClass graphicClass = graphicClassFor(extension.empty() ? "" : extension.substr(1));
  if (!graphicClass)
    throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");
  // The new graphic loads completely before Hold, so a throw leaves the old graphic in place.
  std::unique_ptr<TGraphic> graphic = graphicClass();
  graphic->LoadFromFile(fileName);
  Hold(std::move(graphic));
}

void TPicture::LoadFromStream(TStream& stream) {
  // The whole rest of the stream is read once to recognise its kind, then replayed from the start
  // through a memory stream for the graphic.
  QByteArray bytes = ReadToEnd(stream);
  std::string kind = contentKind(bytes);
  TGraphicClass graphicClass = kind.empty() ? nullptr : graphicClassFor(kind);
  if (!graphicClass) throw EInvalidGraphic("Unknown picture format");
  TMemoryStream content;
  content.WriteBuffer(bytes.constData(), bytes.size());
  content.SetPosition(0);
  std::unique_ptr<TGraphic> graphic = graphicClass();
  graphic->LoadFromStream(content);
  Hold(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) {
  // With no graphic nothing is written, and no file is opened.
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::SaveToStream(TStream& stream) {
  if (graphic_) graphic_->SaveToStream(stream);
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TGraphicClass graphicClass) {
  // ".PNG" and "png" both register as "png".
  std::string name = lowerCase(extension.starts_with('.') ? extension.substr(1) : extension);
  std::vector<TFileFormat>& formats = registry();
  // Any earlier entry for the extension goes, and the new one is placed last.
  std::erase_if(formats, [&](const TFileFormat& f) { return f.Extension == name; });
  formats.push_back({name, description, graphicClass});
}

// A copy, so callers cannot change the registry through it.
std::vector<TFileFormat> TPicture::FileFormats() { return registry(); }

void TPicture::Hold(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // Every change of the held graphic is passed on as the picture's own change.
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  // Told once for the replacement itself, including when the picture becomes empty.
  Changed();
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

} // namespace vcl
