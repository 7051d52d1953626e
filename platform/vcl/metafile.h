// vcl::TMetafile: a vector picture, held as an SVG document and drawn by Qt's SVG renderer.
// It is transparent where the document draws nothing, has the document's natural size until
// given another, and is drawn scaled to whatever size it is drawn at.
#pragma once

#include "graphic.h"

#include <memory>
#include <string>

class QSvgRenderer;

namespace vcl {

class TMetafile : public TGraphic {
public:
  // An empty metafile.
  TMetafile();
  ~TMetafile() override;

  // Copies another metafile; other sources are ignored.
  void Assign(TPersistent* source) override;
  std::unique_ptr<TGraphic> Clone() const override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The size Draw gives the picture; it starts as the document's own.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool Empty() const override;

  // A metafile keeps its own transparency: the flag stays on.
  void SetTransparent(bool) override {}

  // Reads an SVG document. Throws EInvalidGraphic, keeping the metafile as it was, for bytes
  // that are no SVG document, one larger than the picture size limit, or one that refers to
  // files or addresses outside itself (a picture from outside must not read other files).
  void LoadFromStream(TStream& stream) override;
  // Writes the SVG document as it was read.
  void SaveToStream(TStream& stream) override;

protected:
  void Draw(TCanvas& canvas, const TRect& rect) override;

private:
  std::string document_;
  std::unique_ptr<QSvgRenderer> renderer_;
  int width_ = 0;
  int height_ = 0;
};

} // namespace vcl
