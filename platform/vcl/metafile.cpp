// The metafile's document: checking it, rendering it, and its files.
#include "metafile.h"

#include "canvas.h"
#include "image_io.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace vcl {
namespace {

// The message for content that is not a usable SVG document; the reference checks use their own
// message.
constexpr const char* InvalidMetafile = "Metafile is not valid";

// A reference that stays inside the document: a fragment or inline data.
bool insideReference(QStringView reference) {
  // Whitespace is ignored, so an href of only spaces counts as empty and therefore as inside.
  QStringView trimmed = reference.trimmed();
  return trimmed.isEmpty() || trimmed.startsWith(u'#') ||
         trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

// Throws unless document is well-formed XML with an svg root whose references (href
// attributes, style sheets named in processing instructions) all stay inside it.
void checkDocument(const QByteArray& document) {
  // Walks every token of the document once, before Qt's SVG renderer sees it.
  QXmlStreamReader reader(document);
  bool root = true;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement:
      // Only the first start element must be svg; root is cleared here so later elements are not
      // checked by name.
      if (root && reader.name() != u"svg") throw EInvalidGraphic(InvalidMetafile);
      root = false;
      // name() is the attribute's local name, so both href and xlink:href are checked; every
      // element's attributes are checked, not only the root's.
      for (const QXmlStreamAttribute& attribute : reader.attributes())
        if (attribute.name() == u"href" && !insideReference(attribute.value()))
          throw EInvalidGraphic("Metafile refers to something outside itself");
      break;
    case QXmlStreamReader::ProcessingInstruction:
      // Any xml-stylesheet instruction is refused, whatever it names.
      if (reader.processingInstructionTarget() == u"xml-stylesheet")
        throw EInvalidGraphic("Metafile refers to something outside itself");
      break;
    default:
      break;
    }
  }
  // root still true means no element was read at all, such as for empty input.
  if (reader.hasError() || root) throw EInvalidGraphic(InvalidMetafile);
}

} // namespace

// The base class's SetTransparent is called by name because this class's override ignores every
// call.
TMetafile::TMetafile() { TGraphic::SetTransparent(true); }

TMetafile::~TMetafile() = default;

void TMetafile::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TMetafile*>(source);
  // A non-metafile source or self-assignment changes nothing and sends no Changed.
  if (!other || other == this) return;
  document_ = other->document_;
  // A new renderer is built from the copied text rather than shared; a source with no renderer
  // leaves this one without one too, so it is Empty.
  renderer_ = other->renderer_
                  ? std::make_unique<QSvgRenderer>(QByteArray::fromStdString(document_))
                  : nullptr;
  // The sizes are copied as they stand, so a size set on the source carries over instead of the
  // document's natural size.
  width_ = other->width_;
  height_ = other->height_;
  Changed();
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
  auto copy = std::make_unique<TMetafile>();
  // Assign takes a non-const pointer; it only reads from its source.
  copy->Assign(const_cast<TMetafile*>(this));
  return copy;
}

void TMetafile::SetWidth(int width) {
  // Setting the current width again sends no Changed.
  if (width == width_) return;
  width_ = width;
  Changed();
}

void TMetafile::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

// Empty with no loaded document, or when either side is zero or negative, such as after
// SetWidth(0).
bool TMetafile::Empty() const { return !renderer_ || width_ <= 0 || height_ <= 0; }

void TMetafile::LoadFromStream(TStream& stream) {
  // Everything is read and checked into locals first; members change only after every check
  // passed, so a throw leaves the metafile as it was.
  QByteArray document = ReadToEnd(stream);
  checkDocument(document);
  auto renderer = std::make_unique<QSvgRenderer>(document);
  if (!renderer->isValid()) throw EInvalidGraphic(InvalidMetafile);
  QSize size = renderer->defaultSize();
  // The size limit is applied to the document's natural size before anything is stored.
  CheckPictureSize(size.width(), size.height());
  document_ = document.toStdString();
  renderer_ = std::move(renderer);
  // Negative sizes from the renderer are stored as 0, which makes Empty true.
  width_ = std::max(size.width(), 0);
  height_ = std::max(size.height(), 0);
  Changed();
}

void TMetafile::SaveToStream(TStream& stream) {
  // The text kept from LoadFromStream is written byte for byte; an empty metafile writes zero
  // bytes.
  stream.WriteBuffer(document_.data(), static_cast<std::int64_t>(document_.size()));
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) {
  canvas.DrawWithPainter([&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The document is scaled to fill rect, whatever its width and height; antialiasing smooths the
    // edges.
    renderer_->render(&painter, QRectF(rect.Left, rect.Top, rect.Width(), rect.Height()));
  });
}

} // namespace vcl
