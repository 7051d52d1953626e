// The published properties through Qt's property system: a widget that answers Qt for a real
// component, as a designer's or form loader's host widget does, reads and writes them by name
// and through the components' own setters.
#include "published_fixture.h"

#include <vcl/qt_published_properties.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <cstring>

using namespace publishedtest;

namespace {

// Answers Qt's meta-object calls for component's published properties.
class Host : public QWidget {
public:
  // Dereferences the table for the component's class straight away, so that class must have one.
  // Both the component and its table are held by reference and must outlive the host; the form
  // owns the component.
  explicit Host(vcl::TComponent& component)
      : component_(component), table_(*vcl::PublishedClassOf(component)) {}
  // Builds the meta-object from the table, with QWidget's as its superclass, so Qt sees QWidget's
  // members first and the published properties after them. The test below shows that repeated
  // calls with the same table return the same pointer.
  const QMetaObject* metaObject() const override {
    return vcl::PublishedMetaObject(table_, &QWidget::staticMetaObject);
  }
  // Answers a cast to the table's class name, such as "TQvPanel", with this widget. Every other
  // name goes to QWidget, so casts to QWidget and QObject still succeed.
  void* qt_metacast(const char* className) override {
    if (std::strcmp(className, table_.ClassName().c_str()) == 0) return this;
    return QWidget::qt_metacast(className);
  }
  // Follows Qt's chaining rule. QWidget handles its own ids and returns the id less its own member
  // count, and a negative result means the call is done. What remains is an index among the
  // published properties, which PublishedMetaCall reads or writes on the component.
  int qt_metacall(QMetaObject::Call call, int id, void** args) override {
    id = QWidget::qt_metacall(call, id, args);
    if (id < 0) return id;
    return vcl::PublishedMetaCall(component_, table_, call, id, args);
  }

private:
  vcl::TComponent& component_;
  const vcl::TPublishedClass& table_;
};

// Each test gets its own form, which owns every component made in it, and the world "World1" that
// references can name.
struct QtProperties : testing::Test, FormWithWorld {
  template <class T>
  T* make(const char* className) {
    // The cast assumes className names T. NewComponent returns null for a name it does not know.
    return static_cast<T*>(NewComponent(className, form));
  }
  // For an unknown name, indexOfProperty gives -1 and property(-1) is an invalid QMetaProperty,
  // which the Types test catches with isValid.
  static QMetaProperty metaProperty(const QObject& host, const char* name) {
    return host.metaObject()->property(host.metaObject()->indexOfProperty(name));
  }
};

TEST_F(QtProperties, MetaObjectIsTheTablesBelowTheSuperclassBuiltOnce) {
  auto* panel = make<qvpan::TQvPanel>("TQvPanel");
  Host host(*panel);
  const QMetaObject* meta = host.metaObject();
  EXPECT_STREQ(meta->className(), "TQvPanel");
  EXPECT_EQ(meta->superClass(), &QWidget::staticMetaObject);
  EXPECT_EQ(meta, vcl::PublishedMetaObject(*vcl::FindPublishedClass("TQvPanel"), &QWidget::staticMetaObject));
  // propertyOffset is the number of properties inherited from QWidget. The difference is therefore
  // only what the table adds.
  EXPECT_EQ(meta->propertyCount() - meta->propertyOffset(), 27);  // 33 less the 6 events
  EXPECT_EQ(meta->indexOfProperty("OnClick"), -1);
  EXPECT_EQ(meta->indexOfProperty("OnUserChange"), -1);
  EXPECT_EQ(host.qt_metacast("TQvPanel"), &host);
  // QWidget's own properties still answer.
  host.setProperty("toolTip", "tip");
  EXPECT_EQ(host.toolTip(), "tip");
}

// One published property and what Qt must report for it. Enumerations and sets are carried as Int,
// so for them the name checked is the enumerator's rather than the type's.
struct TypeCase {
  const char* className;
  const char* property;
  const char* typeName;  // an enumeration's or set's: its enumerator's
  QMetaType::Type type;
  bool isEnum;
  bool isFlag;
};
// Failure messages name the case as, for example, "TQvPanel.Options".
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.className << "." << c.property; }

// One property for each kind that maps to its own Qt type. A component reference such as World
// travels as its name, in a QString.
const TypeCase typeCases[] = {
  {"TQvPanel", "AnimationTime", "int", QMetaType::Int, false, false},
  {"TQvPanel", "Open", "bool", QMetaType::Bool, false, false},
  {"TQvPanel", "Color", "QColor", QMetaType::QColor, false, false},
  {"TQvPanel", "ShadowType", "TQvShadowType", QMetaType::Int, true, false},
  {"TQvPanel", "Options", "TQvPanelOptions", QMetaType::Int, true, true},
  {"TQvPanel", "Caption", "QString", QMetaType::QString, false, false},
  {"TQvPanel", "CaptionFont", "QFont", QMetaType::QFont, false, false},
  {"TQv3DText", "Text", "QStringList", QMetaType::QStringList, false, false},
  {"TQv3DText", "Effect", "TQv3DEffect", QMetaType::Int, true, true},
  {"TQvWallPaper", "Picture", "QPixmap", QMetaType::QPixmap, false, false},
  {"TQv3DView", "World", "QString", QMetaType::QString, false, false},
};

// Parameterised on the QtProperties fixture, so each case gets a fresh form and world.
struct Types : QtProperties, testing::WithParamInterface<TypeCase> {};

TEST_P(Types, EachKindHasItsQtType) {
  const TypeCase& c = GetParam();
  Host host(*NewComponent(c.className, form));
  QMetaProperty property = metaProperty(host, c.property);
  ASSERT_TRUE(property.isValid());
  // For an enumeration or set, typeName is compared with the enumerator's name, such as
  // "TQvShadowType". For any other kind it is compared with the property's type name.
  EXPECT_STREQ(c.isEnum ? property.enumerator().name() : property.typeName(), c.typeName);
  EXPECT_EQ(property.metaType().id(), c.type);
  EXPECT_EQ(property.isEnumType(), c.isEnum);
  EXPECT_EQ(property.isFlagType(), c.isFlag);
  // Every published property must be writable, resettable and designable, whatever its kind.
  EXPECT_TRUE(property.isWritable());
  EXPECT_TRUE(property.isResettable());
  EXPECT_TRUE(property.isDesignable());
  // Reading through the host must produce a variant of the advertised type, not just declare it.
  EXPECT_EQ(host.property(c.property).metaType().id(), c.type);
}

// Test names become "TQvPanel_Options". gtest allows only letters, digits and underscores here, so
// a dotted name such as "Constraints.MaxHeight" could not be a case.
INSTANTIATE_TEST_SUITE_P(Kinds, Types, testing::ValuesIn(typeCases), [](const auto& info) {
  return std::string(info.param.className) + "_" + info.param.property;
});

TEST_F(QtProperties, EnumeratorsAreKeyedByTheMemberNames) {
  Host host(*make<qvpan::TQvPanel>("TQvPanel"));
  QMetaEnum buttons = metaProperty(host, "ButtonType").enumerator();
  ASSERT_TRUE(buttons.isValid());
  EXPECT_STREQ(buttons.name(), "TQvButtonType");
  // Keys follow the members' order and values are their positions: qvbRadio, the fifth key, reads
  // as 4.
  ASSERT_EQ(buttons.keyCount(), 8);
  EXPECT_STREQ(buttons.key(0), "qvbArrowDownRight");
  EXPECT_STREQ(buttons.key(7), "qvbMinMax");
  EXPECT_EQ(buttons.keyToValue("qvbRadio"), 4);
  QMetaEnum options = metaProperty(host, "Options").enumerator();
  EXPECT_TRUE(options.isFlag());
  // A set's enumerator is a flag. qvpCaption reads as 1 and qvpUserOpenClose as 2, so the two
  // joined read as 3.
  EXPECT_EQ(options.keysToValue("qvpCaption|qvpUserOpenClose"), 3);
  EXPECT_EQ(options.keyToValue("qvpUserOpenClose"), 2);
  // The two bevels share one enumerator.
  EXPECT_EQ(metaProperty(host, "BevelInner").enumerator().enclosingMetaObject(),
            metaProperty(host, "BevelOuter").enumerator().enclosingMetaObject());
  // The third member is at value 2.
  EXPECT_STREQ(metaProperty(host, "BevelOuter").enumerator().key(2), "bvRaised");
}

TEST_F(QtProperties, PanelOpenFalseFoldsThroughTheSetter) {
  auto* panel = make<qvpan::TQvPanel>("TQvPanel");
  panel->SetBounds(10, 10, 160, 120);
  // Unlike the other tests, the form is shown here; its handle is destroyed again at the end.
  form.Show();
  Host host(*panel);
  EXPECT_EQ(host.property("Open"), QVariant(true));
  // With no animation time, the check straight after the write can expect the height already at
  // ClosedHeight.
  panel->SetAnimationTime(0);
  EXPECT_TRUE(host.setProperty("Open", false));
  EXPECT_FALSE(panel->Open());
  // The height change proves the write went through the panel's setter and not just into a stored
  // flag.
  EXPECT_EQ(panel->Height(), panel->ClosedHeight());
  EXPECT_EQ(host.property("Open"), QVariant(false));
  form.DestroyHandle();
}

TEST_F(QtProperties, EnumerationsAndSetsAreWrittenByKeyOrValue) {
  auto* man = make<qvman3d::TQv3DManView>("TQv3DManView");
  Host manHost(*man);
  EXPECT_TRUE(manHost.setProperty("ManType", "qvmWoman"));
  EXPECT_EQ(man->ManType(), qvman3d::qvmWoman);
  EXPECT_EQ(manHost.property("ManType").toInt(), 2);
  // An unknown key makes setProperty return false and leaves the previous value in place.
  EXPECT_FALSE(manHost.setProperty("ManType", "qvmAlien"));
  EXPECT_EQ(man->ManType(), qvman3d::qvmWoman);
  // A plain integer is taken as the member's position: 1 selects qvmMan.
  EXPECT_TRUE(manHost.setProperty("ManType", 1));
  EXPECT_EQ(man->ManType(), qvman3d::qvmMan);

  auto* panel = make<qvpan::TQvPanel>("TQvPanel");
  Host panelHost(*panel);
  EXPECT_TRUE(panelHost.setProperty("Options", "qvpUserOpenClose"));
  EXPECT_EQ(panel->Options(), qvpan::TQvPanelOptions{qvpan::qvpUserOpenClose});
  EXPECT_EQ(panelHost.property("Options").toInt(), 2);
  // A value past the members is refused by the table and leaves the set as it was.
  EXPECT_FALSE(panelHost.setProperty("Options", 8));
  EXPECT_EQ(panel->Options(), qvpan::TQvPanelOptions{qvpan::qvpUserOpenClose});
  EXPECT_FALSE(panelHost.setProperty("ShadowType", 5));
  // 5 is past the shadow types, so the panel keeps qvsSmooth, the value a fresh panel has.
  EXPECT_EQ(panel->ShadowType(), qvpan::qvsSmooth);
}

TEST_F(QtProperties, ColoursAreQColorsAndSystemColoursStayWhenShownUnchanged) {
  auto* panel = make<qvpan::TQvPanel>("TQvPanel");
  Host host(*panel);
  // clBtnFace is shown as its current grey, 0xC0C0C0.
  EXPECT_EQ(host.property("Color").value<QColor>(), QColor(0xC0, 0xC0, 0xC0));  // button face
  EXPECT_TRUE(host.setProperty("Color", QColor(0xC0, 0xC0, 0xC0)));
  // Writing back the very colour that was shown keeps the system colour rather than fixing it as
  // RGB.
  EXPECT_EQ(panel->Color(), vcl::clBtnFace);
  EXPECT_TRUE(host.setProperty("Color", QColor(0x12, 0x34, 0x56)));
  EXPECT_EQ(panel->Color(), vcl::RGBColor(0x12, 0x34, 0x56));
  EXPECT_EQ(host.property("Color").value<QColor>(), QColor(0x12, 0x34, 0x56));
}

TEST_F(QtProperties, FontsKeepTheirColourAndTakeFaceSizeAndStyle) {
  auto* panel = make<qvpan::TQvPanel>("TQvPanel");
  Host host(*panel);
  QFont font = host.property("CaptionFont").value<QFont>();
  EXPECT_EQ(font.family(), "MS Sans Serif");
  EXPECT_EQ(font.pointSize(), 8);
  font.setFamily("Courier New");
  font.setPointSize(12);
  font.setBold(true);
  font.setItalic(true);
  EXPECT_TRUE(host.setProperty("CaptionFont", font));
  EXPECT_EQ(panel->CaptionFont()->Name(), "Courier New");
  EXPECT_EQ(panel->CaptionFont()->Size(), 12);
  // 12 points scaled by 96/72 gives 16 pixels, stored as a negative height.
  EXPECT_EQ(panel->CaptionFont()->Height(), -16);
  EXPECT_EQ(panel->CaptionFont()->Style(), (vcl::TFontStyles{vcl::fsBold, vcl::fsItalic}));
  // QFont carries no colour, so the caption colour is left as it was.
  EXPECT_EQ(panel->CaptionFont()->Color(), vcl::clCaptionText);
  QFont back = host.property("CaptionFont").value<QFont>();
  EXPECT_EQ(back.family(), "Courier New");
  EXPECT_EQ(back.pointSize(), 12);
  EXPECT_TRUE(back.bold() && back.italic() && !back.underline());
}

// The text's lines are Windows-1252 bytes; Qt sees Unicode.
TEST_F(QtProperties, StringListsConvertWindows1252Lines) {
  auto* text = make<qv3dtext::TQv3DText>("TQv3DText");
  Host host(*text);
  EXPECT_EQ(host.property("Text").toStringList(), QStringList{"Ardex"});
  // In Windows-1252, U+00E9 is byte E9 and U+20AC is byte 80; U+4E2D has no byte there.
  EXPECT_TRUE(host.setProperty("Text", QStringList{"Caf\u00e9", "\u20ac 5", "\u4e2d"}));
  ASSERT_EQ(text->Text()->Count(), 3);
  EXPECT_EQ(text->Text()->Strings(0), "Caf\xe9");
  EXPECT_EQ(text->Text()->Strings(1), "\x80 5");
  EXPECT_EQ(text->Text()->Strings(2), "?");  // no code for it in the code page
  // The round trip loses the character that had no code: it comes back as "?", not as the
  // original.
  EXPECT_EQ(host.property("Text").toStringList(), (QStringList{"Caf\u00e9", "\u20ac 5", "?"}));
}

TEST_F(QtProperties, StringsAreUtf8WhereTheClassKeepsUtf8) {
  auto* panel = make<qvpan::TQvPanel>("TQvPanel");
  Host host(*panel);
  // Caption keeps UTF-8, so U+4E2D survives here, unlike in Text.
  EXPECT_TRUE(host.setProperty("Caption", QString("Gr\u00fc\u00dfe \u4e2d")));
  EXPECT_EQ(panel->Caption(), "Gr\u00fc\u00dfe \u4e2d");
  EXPECT_EQ(host.property("Caption").toString(), QString("Gr\u00fc\u00dfe \u4e2d"));
}

TEST_F(QtProperties, WallpaperPictureIsAPixmap) {
  auto* wallpaper = make<qvwallp::TQvWallPaper>("TQvWallPaper");
  Host host(*wallpaper);
  // An empty picture reads as a null pixmap.
  EXPECT_TRUE(host.property("Picture").value<QPixmap>().isNull());
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  image.setPixel(2, 1, qRgb(250, 0, 5));
  EXPECT_TRUE(host.setProperty("Picture", QPixmap::fromImage(image)));
  ASSERT_NE(dynamic_cast<vcl::TBitmap*>(wallpaper->Picture()->Graphic()), nullptr);
  EXPECT_EQ(wallpaper->Picture()->Width(), 3);
  EXPECT_EQ(wallpaper->Picture()->Height(), 2);
  QImage back = host.property("Picture").value<QPixmap>().toImage();
  ASSERT_EQ(back.size(), QSize(3, 2));
  // Alpha is masked off, so only the RGB channels are compared.
  EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, qRgb(10, 200, 30) & 0xFFFFFF);
  EXPECT_EQ(back.pixel(2, 1) & 0xFFFFFF, qRgb(250, 0, 5) & 0xFFFFFF);
  // Writing a null pixmap clears the picture's graphic.
  EXPECT_TRUE(host.setProperty("Picture", QPixmap()));
  EXPECT_EQ(wallpaper->Picture()->Graphic(), nullptr);
}

TEST_F(QtProperties, ReferencesAreNamesAndARefusedNameFailsTheWrite) {
  auto* view = make<qv3d::TQv3DView>("TQv3DView");
  Host host(*view);
  // A view with no world reads as an empty name.
  EXPECT_EQ(host.property("World").toString(), "");
  EXPECT_TRUE(host.setProperty("World", "World1"));
  EXPECT_EQ(view->World(), world);
  EXPECT_EQ(host.property("World").toString(), "World1");
  // A name that matches no component fails the write and keeps the old reference.
  EXPECT_FALSE(host.setProperty("World", "NoSuchWorld"));
  EXPECT_EQ(view->World(), world);
  // While loading, any name is accepted and kept pending, and reading gives it back unresolved.
  view->SetLoading(true);
  EXPECT_TRUE(host.setProperty("World", "Later"));
  EXPECT_EQ(host.property("World").toString(), "Later");
  // Resolving over the view gives one entry, for its one pending name, "Later".
  EXPECT_EQ(vcl::ResolvePendingReferences({view}).size(), 1u);
}

TEST_F(QtProperties, ResetWritesTheDefaultThroughTheSetter) {
  auto* text = make<qv3dtext::TQv3DText>("TQv3DText");
  Host host(*text);
  // Quality and Text are changed first so that resetting them has something to undo. Font is reset
  // unchanged.
  host.setProperty("Quality", 3);
  host.setProperty("Text", QStringList{"a", "b"});
  const QMetaObject* meta = host.metaObject();
  for (const char* name : {"Quality", "Text", "Font"})
    EXPECT_TRUE(meta->property(meta->indexOfProperty(name)).reset(&host)) << name;
  // Reset writes through the setters: Quality returns to 10 and Text to its one default line.
  EXPECT_EQ(text->Quality(), 10);
  EXPECT_EQ(text->Text()->Count(), 1);
  EXPECT_EQ(vcl::NonDefaultProperties(*text, *vcl::PublishedClassOf(*text)), std::vector<std::string>{});
}

} // namespace
