// vcl::TIcon: a small picture with its own see-through parts (an alpha channel), read from
// ICO files, or from PNG files whose alpha it keeps. An icon is always transparent and has the
// size of its picture.
#pragma once

#include "graphic.h"

#include <memory>

class QImage;

namespace vcl {

class TIcon : public TGraphic {
public:
  // An empty icon.
  TIcon();
  ~TIcon() override;

  // Copies another icon; other sources are ignored.
  void Assign(TPersistent* source) override;
  std::unique_ptr<TGraphic> Clone() const override;

  int Width() const override;
  int Height() const override;
  // An icon's size is that of its picture: both throw EInvalidGraphicOperation.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool Empty() const override;

  // An icon keeps its own transparency: the flag stays on.
  void SetTransparent(bool) override {}

  // Reads the first picture of an ICO file, or a PNG file; throws EInvalidGraphic ("Icon
  // image is not valid") for anything else, keeping the icon as it was.
  void LoadFromStream(TStream& stream) override;
  // Writes an ICO file.
  void SaveToStream(TStream& stream) override;

  // The pixels, premultiplied by their alpha (null image while empty).
  const QImage& Image() const { return *image_; }

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  std::unique_ptr<QImage> image_;
};

} // namespace vcl
