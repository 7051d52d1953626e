// vcl::TPicture: a container holding one graphic of any kind, copied in and owned.
#pragma once

#include "bitmap.h"
#include "graphic.h"

#include <memory>
#include <string>

namespace vcl {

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
  // The graphic as a bitmap; any other graphic is first replaced by an empty bitmap.
  TBitmap* Bitmap();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Reads a picture file; ".bmp" gives a bitmap. Throws EInvalidGraphic for other kinds.
  void LoadFromFile(const std::string& fileName);

  // Told whenever the graphic is replaced or changes.
  TNotifyEvent OnChange;

private:
  void Hold(std::unique_ptr<TGraphic> graphic);
  void Changed();

  std::unique_ptr<TGraphic> graphic_;
};

} // namespace vcl
