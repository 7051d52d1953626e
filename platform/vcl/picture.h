// vcl::TPicture: a container holding one graphic of any registered kind (bitmap, icon,
// metafile, or a kind an application registers), copied in and owned, with a change event.
#pragma once

#include "bitmap.h"
#include "graphic.h"
#include "icon.h"
#include "metafile.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

// Makes an empty graphic of one kind: NewGraphic<TBitmap>.
using TGraphicClass = std::unique_ptr<TGraphic> (*)();
template <class T>
std::unique_ptr<TGraphic> NewGraphic() {
  return std::make_unique<T>();
}

// A registered kind of picture file.
struct TFileFormat {
  std::string Extension;  // lower case, without the dot: "bmp"
  std::string Description;
  TGraphicClass GraphicClass;
};

class TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;

  // Copies a picture's graphic, or a graphic itself; a null source empties the picture.
  void Assign(TPersistent* source) override;

  // The graphic held, or null.
  TGraphic* Graphic() const { return graphic_.get(); }
  // Holds a copy of graphic (null: none).
  void SetGraphic(TGraphic* graphic);
  // The graphic as a bitmap, icon or metafile; a graphic of another kind (or none) is first
  // replaced by an empty one of that kind.
  TBitmap* Bitmap() { return As<TBitmap>(); }
  TIcon* Icon() { return As<TIcon>(); }
  TMetafile* Metafile() { return As<TMetafile>(); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Reads a picture file into a new graphic of the kind registered for its extension.
  // Throws EInvalidGraphic for an unknown extension or a file that is no such picture, and
  // the stream's EFOpenError for a missing file; the picture then stays as it was.
  void LoadFromFile(const std::string& fileName);
  // Reads the rest of stream into a new graphic of the kind its first bytes show; throws as
  // LoadFromFile.
  void LoadFromStream(TStream& stream);
  // Writes the graphic in its own kind's format; an empty picture writes nothing.
  void SaveToFile(const std::string& fileName);
  void SaveToStream(TStream& stream);

  // Makes the pictures of files with extension (with or without the dot, any case) graphics
  // of graphicClass, in place of any kind registered for it before.
  static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                 TGraphicClass graphicClass);
  // The registered kinds: bitmap for every raster format Qt reads, icon for "ico", metafile
  // for "svg", and what applications registered.
  static std::vector<TFileFormat> FileFormats();

  // Told whenever the graphic is replaced or changes.
  TNotifyEvent OnChange;

private:
  template <class T>
  T* As() {
    if (!dynamic_cast<T*>(graphic_.get())) Hold(std::make_unique<T>());
    return static_cast<T*>(graphic_.get());
  }
  void Hold(std::unique_ptr<TGraphic> graphic);
  void Changed();

  std::unique_ptr<TGraphic> graphic_;
};

} // namespace vcl
