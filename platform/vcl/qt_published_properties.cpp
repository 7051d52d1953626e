// Qt's property system over the published-property tables: the meta-objects built from a table
// with QMetaObjectBuilder, and the conversions between the tables' values and Qt's types.
#include "qt_published_properties.h"

#include "canvas.h"
#include "windows_1252.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtCore/private/qmetaobjectbuilder_p.h>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace vcl {

namespace {

// ---- Which table properties are Qt properties ------------------------------------------------

bool IsQtProperty(const TPublishedProperty& property) { return property.Kind != pkEvent; }

// The table property behind Qt property id (counted from the first), or null past the last.
const TPublishedProperty* QtProperty(const TPublishedClass& table, int id) {
  for (const TPublishedProperty& property : table.Properties())
    if (IsQtProperty(property) && id-- == 0) return &property;
  return nullptr;
}

// ---- Building the meta-object ----------------------------------------------------------------

// The Qt type of each kind; enumerations and sets are named after their type.
QByteArray QtTypeName(const TPublishedProperty& property) {
  switch (property.Kind) {
  case pkInteger: return "int";
  case pkBoolean: return "bool";
  case pkColor: return "QColor";
  case pkEnumeration:
  case pkSet: return QByteArray::fromStdString(property.Type.Name);
  case pkString: return "QString";
  case pkStringList: return "QStringList";
  case pkFont: return "QFont";
  case pkPicture: return "QPixmap";
  case pkEvent: break;
  case pkComponent: return "QString";
  }
  return {};
}

QMetaType QtMetaType(const TPublishedProperty& property) {
  switch (property.Kind) {
  case pkInteger:
  case pkEnumeration:
  case pkSet: return QMetaType::fromType<int>();
  case pkBoolean: return QMetaType::fromType<bool>();
  case pkColor: return QMetaType::fromType<QColor>();
  case pkString:
  case pkComponent: return QMetaType::fromType<QString>();
  case pkStringList: return QMetaType::fromType<QStringList>();
  case pkFont: return QMetaType::fromType<QFont>();
  case pkPicture: return QMetaType::fromType<QPixmap>();
  case pkEvent: break;
  }
  return {};
}

// An enumerator per enumeration or set type, keyed by its members (a set's member i is 1 << i).
void AddEnumerator(QMetaObjectBuilder& builder, const TPublishedProperty& property) {
  QMetaEnumBuilder enumerator = builder.addEnumerator(QByteArray::fromStdString(property.Type.Name));
  enumerator.setIsFlag(property.Kind == pkSet);
  int i = 0;
  for (const std::string& member : property.Type.Members) {
    enumerator.addKey(QByteArray::fromStdString(member), property.Kind == pkSet ? 1 << i : i);
    ++i;
  }
}

bool IsEnumOrFlag(const TPublishedProperty& property) {
  return property.Kind == pkEnumeration || property.Kind == pkSet;
}

// Qt finds a property's enumerator by the property's type name, which it keeps only while the
// builder knows no meta-type for it; the values themselves are ints. So enumerations and sets
// are built without a meta-type and given int's afterwards, in the meta-object's own table.
void GiveEnumerationsIntType(QMetaObject& meta, const TPublishedClass& table) {
  auto** types = const_cast<const QtPrivate::QMetaTypeInterface**>(meta.d.metaTypes);
  int index = 0;
  for (const TPublishedProperty& property : table.Properties()) {
    if (!IsQtProperty(property)) continue;
    if (IsEnumOrFlag(property)) types[index] = QMetaType::fromType<int>().iface();
    ++index;
  }
}

QMetaObject* BuildMetaObject(const TPublishedClass& table, const QMetaObject* super) {
  QMetaObjectBuilder builder;
  builder.setClassName(QByteArray::fromStdString(table.ClassName()));
  builder.setSuperClass(super);
  std::set<std::string> enumerators;
  for (const TPublishedProperty& property : table.Properties()) {
    if (!IsQtProperty(property)) continue;
    bool enumOrFlag = IsEnumOrFlag(property);
    if (enumOrFlag && enumerators.insert(property.Type.Name).second) AddEnumerator(builder, property);
    QMetaPropertyBuilder qtProperty = builder.addProperty(
        QByteArray::fromStdString(property.Name), QtTypeName(property),
        enumOrFlag ? QMetaType() : QtMetaType(property));
    qtProperty.setReadable(true);
    qtProperty.setWritable(true);
    qtProperty.setResettable(true);
    qtProperty.setDesignable(true);
    qtProperty.setScriptable(true);
    qtProperty.setStored(true);
    qtProperty.setEnumOrFlag(enumOrFlag);
  }
  QMetaObject* meta = builder.toMetaObject();
  GiveEnumerationsIntType(*meta, table);
  return meta;
}

struct TFreeMetaObject {
  void operator()(QMetaObject* meta) const { std::free(meta); }
};
using TMetaObjectKey = std::pair<const TPublishedClass*, const QMetaObject*>;
using TMetaObjects = std::map<TMetaObjectKey, std::unique_ptr<QMetaObject, TFreeMetaObject>>;
// Never destroyed, like the registry: packages forget their tables' meta-objects as they unload.
TMetaObjects& MetaObjects() {
  static auto* metaObjects = new TMetaObjects;
  return *metaObjects;
}

// ---- Values between the tables and Qt ----------------------------------------------------------

QString ToQString(const std::string& text, TTextEncoding encoding) {
  if (encoding == teUtf8) return QString::fromStdString(text);
  QString result;
  for (unsigned char code : text) result.append(QChar(win::Windows1252ToUnicode(code)));
  return result;
}

// A character the code page has no code for becomes "?".
std::string FromQString(const QString& text, TTextEncoding encoding) {
  if (encoding == teUtf8) return text.toStdString();
  std::string result;
  for (char32_t character : text.toUcs4())
    result.push_back(static_cast<char>(win::UnicodeToWindows1252(character).value_or('?')));
  return result;
}

QColor ToQColor(TColor color) {
  TColor rgb = ColorToRGB(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The colour of c; a colour that shows as current already (a system colour) stays as it is.
TColor FromQColor(const QColor& c, TColor current) {
  TColor rgb = RGBColor(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                        static_cast<std::uint8_t>(c.blue()));
  return ColorToRGB(current) == rgb ? current : rgb;
}

// Face, size in points and style; the colour is not part of a Qt font.
QFont ToQFont(const TFont& font) {
  QFont result(QString::fromStdString(font.Name()));
  result.setPointSize(std::max(1, font.Size()));
  result.setBold(font.Style().Contains(fsBold));
  result.setItalic(font.Style().Contains(fsItalic));
  result.setUnderline(font.Style().Contains(fsUnderline));
  result.setStrikeOut(font.Style().Contains(fsStrikeOut));
  return result;
}

// The current font with face, size and style of qtFont; its colour stays.
void ApplyQFont(const QFont& qtFont, TFont& font) {
  font.SetName(qtFont.family().toStdString());
  if (qtFont.pointSize() > 0)
    font.SetSize(qtFont.pointSize());
  else if (qtFont.pixelSize() > 0)
    font.SetHeight(-qtFont.pixelSize());
  TFontStyles style;
  if (qtFont.bold()) style << fsBold;
  if (qtFont.italic()) style << fsItalic;
  if (qtFont.underline()) style << fsUnderline;
  if (qtFont.strikeOut()) style << fsStrikeOut;
  font.SetStyle(style);
}

QStringList ToQStringList(const TStringList& lines, TTextEncoding encoding) {
  QStringList result;
  for (int i = 0; i < lines.Count(); ++i) result.append(ToQString(lines[i], encoding));
  return result;
}

QPixmap ToQPixmap(const TPicture& picture) {
  TGraphic* graphic = picture.Graphic();
  if (!graphic || graphic->Empty()) return {};
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) return QPixmap::fromImage(bitmap->Image());
  TBitmap drawn;
  drawn.SetSize(graphic->Width(), graphic->Height());
  drawn.Canvas()->Draw(0, 0, graphic);
  return QPixmap::fromImage(drawn.Image());
}

// A picture holding a bitmap of pixmap's pixels (alpha laid onto white); empty for a null pixmap.
std::unique_ptr<TPicture> FromQPixmap(const QPixmap& pixmap) {
  auto picture = std::make_unique<TPicture>();
  if (pixmap.isNull()) return picture;
  TBitmap bitmap;
  bitmap.SetSize(pixmap.width(), pixmap.height());
  QImage image = pixmap.toImage();
  bitmap.Canvas()->DrawImage(TRect{0, 0, image.width(), image.height()}, image,
                             TRect{0, 0, image.width(), image.height()});
  picture->SetGraphic(&bitmap);
  return picture;
}

// Stores property's value of component into value, an object of the property's Qt type.
void ReadQt(TComponent& component, const TPublishedProperty& property, void* value) {
  TPropertyValue v = ReadProperty(component, property);
  switch (property.Kind) {
  case pkInteger:
  case pkEnumeration:
  case pkSet:
    *static_cast<int*>(value) = std::get<std::int32_t>(v);
    break;
  case pkBoolean:
    *static_cast<bool*>(value) = std::get<bool>(v);
    break;
  case pkColor:
    *static_cast<QColor*>(value) = ToQColor(std::get<std::int32_t>(v));
    break;
  case pkString:
    *static_cast<QString*>(value) = ToQString(std::get<std::string>(v), property.Encoding);
    break;
  case pkStringList:
    *static_cast<QStringList*>(value) =
        ToQStringList(*static_cast<TStringList*>(std::get<TPersistent*>(v)), property.Encoding);
    break;
  case pkFont:
    *static_cast<QFont*>(value) = ToQFont(*static_cast<TFont*>(std::get<TPersistent*>(v)));
    break;
  case pkPicture:
    *static_cast<QPixmap*>(value) = ToQPixmap(*static_cast<TPicture*>(std::get<TPersistent*>(v)));
    break;
  case pkComponent:
    *static_cast<QString*>(value) = QString::fromStdString(ReadReferenceName(component, property));
    break;
  case pkEvent:
    break;
  }
}

// Writes value, an object of the property's Qt type, into component's property.
void WriteQt(TComponent& component, const TPublishedProperty& property, const void* value) {
  switch (property.Kind) {
  case pkInteger:
  case pkEnumeration:
  case pkSet:
    WriteProperty(component, property, std::int32_t{*static_cast<const int*>(value)});
    break;
  case pkBoolean:
    WriteProperty(component, property, *static_cast<const bool*>(value));
    break;
  case pkColor: {
    TColor current = std::get<std::int32_t>(ReadProperty(component, property));
    WriteProperty(component, property, FromQColor(*static_cast<const QColor*>(value), current));
    break;
  }
  case pkString:
    WriteProperty(component, property,
                  FromQString(*static_cast<const QString*>(value), property.Encoding));
    break;
  case pkStringList: {
    TStringList lines;
    for (const QString& line : *static_cast<const QStringList*>(value))
      lines.Add(FromQString(line, property.Encoding));
    WriteProperty(component, property, static_cast<TPersistent*>(&lines));
    break;
  }
  case pkFont: {
    TFont font;
    font.Assign(std::get<TPersistent*>(ReadProperty(component, property)));
    ApplyQFont(*static_cast<const QFont*>(value), font);
    WriteProperty(component, property, static_cast<TPersistent*>(&font));
    break;
  }
  case pkPicture: {
    std::unique_ptr<TPicture> picture = FromQPixmap(*static_cast<const QPixmap*>(value));
    WriteProperty(component, property, static_cast<TPersistent*>(picture.get()));
    break;
  }
  case pkComponent:
    WriteReferenceName(component, property, static_cast<const QString*>(value)->toStdString());
    break;
  case pkEvent:
    break;
  }
}

// Qt's write call passes a status, -1 unless a handler says otherwise; 0 reports a refusal.
void ReportRefusal(QMetaObject::Call call, void** args, const Exception& error) {
  qWarning("%s", error.what());
  if (call == QMetaObject::WriteProperty && args[2]) *static_cast<int*>(args[2]) = 0;
}

} // namespace

void ForgetPublishedMetaObjects(const TPublishedClass& table) {
  std::erase_if(MetaObjects(), [&](const auto& entry) { return entry.first.first == &table; });
}

const QMetaObject* PublishedMetaObject(const TPublishedClass& table, const QMetaObject* super) {
  auto& metaObjects = MetaObjects();
  auto& meta = metaObjects[{&table, super}];
  if (!meta) meta.reset(BuildMetaObject(table, super));
  return meta.get();
}

int PublishedQtPropertyCount(const TPublishedClass& table) {
  return static_cast<int>(std::ranges::count_if(table.Properties(), IsQtProperty));
}

int PublishedMetaCall(TComponent& component, const TPublishedClass& table,
                      QMetaObject::Call call, int id, void** args) {
  switch (call) {
  case QMetaObject::ReadProperty:
  case QMetaObject::WriteProperty:
  case QMetaObject::ResetProperty:
  case QMetaObject::RegisterPropertyMetaType:
  case QMetaObject::BindableProperty:
    break;
  default:
    return id;
  }
  const TPublishedProperty* property = QtProperty(table, id);
  if (!property) return id - PublishedQtPropertyCount(table);
  try {
    switch (call) {
    case QMetaObject::ReadProperty:
      ReadQt(component, *property, args[0]);
      break;
    case QMetaObject::WriteProperty:
      WriteQt(component, *property, args[0]);
      break;
    case QMetaObject::ResetProperty:
      ResetProperty(component, *property);
      break;
    case QMetaObject::RegisterPropertyMetaType:
      *static_cast<int*>(args[0]) = QtMetaType(*property).id();
      break;
    default:
      break;
    }
  } catch (const Exception& error) {
    ReportRefusal(call, args, error);
  }
  return id - PublishedQtPropertyCount(table);
}

} // namespace vcl
