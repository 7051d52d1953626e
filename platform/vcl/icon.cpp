// The icon's picture, files and drawing.
#include "icon.h"

#include "canvas.h"
#include "image_io.h"

#include <QImage>

namespace vcl {
namespace {

// Keeps the icon's pixels in one QImage that loading replaces, Assign and Clone copy, and Draw
// stretches whole into the target rectangle. Loading takes ICO or PNG bytes and converts them to
// premultiplied alpha. Loading and Assign call Changed, and resizing always throws.
bool iconFormat(const QByteArray& format) { return format == "ico" || format == "png"; }

} // namespace

// Sets the base flag directly, because TIcon's own SetTransparent ignores every call.
TIcon::TIcon() : image_(std::make_unique<QImage>()) { TGraphic::SetTransparent(true); }

TIcon::~TIcon() = default;

void TIcon::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TIcon*>(source);
  if (!other || other == this) return;
  *image_ = *other->image_;
  Changed();
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
  auto copy = std::make_unique<TIcon>();
  *copy->image_ = *image_;
  return copy;
}

int TIcon::Width() const { return image_->width(); }
int TIcon::Height() const { return image_->height(); }

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }
void TIcon::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }

bool TIcon::Empty() const { return image_->isNull(); }

void TIcon::LoadFromStream(TStream& stream) {
  // DecodeImage throws before image_ is touched, so a bad stream leaves the icon as it was.
  QImage loaded = DecodeImage(ReadToEnd(stream), iconFormat, "Icon image is not valid");
  *image_ = loaded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Changed();
}

void TIcon::SaveToStream(TStream& stream) { WriteImage(stream, *image_, "ico"); }

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
  canvas.DrawImage(rect, *image_, {0, 0, Width(), Height()});
}

} // namespace vcl
