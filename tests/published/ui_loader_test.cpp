// A .ui form read by QUiLoader sets the published properties by their Qt names and types:
// enumerations and sets by key, colours, fonts, strings, string lists and references.
#include "published_fixture.h"

#include <vcl/qt_published_properties.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QUiLoader>
#include <QWidget>

#include <cstring>

using namespace publishedtest;

namespace {

// A widget answering Qt's meta-object calls for a component; its objectName becomes the
// component's Name.
class Host : public QWidget {
public:
  // Holds the component and its published class table by reference, so both must outlive the host.
  // The loader only builds a Host for a class name that FindPublishedClass knows, which is why the
  // table pointer is dereferenced at once.
  Host(vcl::TComponent& component, QWidget* parent)
      : QWidget(parent), component_(component), table_(*vcl::PublishedClassOf(component)) {}
  // Qt's property system, which QUiLoader uses to apply each property element, reads from this
  // meta-object. It is built from the published table with QWidget's meta-object as its
  // superclass, so the published properties come after QWidget's own.
  const QMetaObject* metaObject() const override {
    return vcl::PublishedMetaObject(table_, &QWidget::staticMetaObject);
  }
  // Answers a cast to the published class name with this widget and leaves every other name to
  // QWidget.
  void* qt_metacast(const char* className) override {
    if (std::strcmp(className, table_.ClassName().c_str()) == 0) return this;
    return QWidget::qt_metacast(className);
  }
  int qt_metacall(QMetaObject::Call call, int id, void** args) override {
    // QWidget handles ids inside its own range and returns the id less its own count. A negative
    // result means the call was fully handled there.
    id = QWidget::qt_metacall(call, id, args);
    if (id < 0) return id;
    // Only the remaining id, counted from the start of the published part, reaches the component's
    // records.
    return vcl::PublishedMetaCall(component_, table_, call, id, args);
  }

private:
  vcl::TComponent& component_;
  const vcl::TPublishedClass& table_;
};

// Makes the published classes' components on form, loading while their properties are read.
class Loader : public QUiLoader {
public:
  explicit Loader(vcl::TForm& form) : form_(form) {}
  // Names without a published class fall through to QUiLoader's own widgets, so the root "Form" is
  // a plain QWidget and parents the hosts.
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    if (!vcl::FindPublishedClass(className.toStdString()))
      return QUiLoader::createWidget(className, parent, name);
    vcl::TComponent* component = NewComponent(className.toStdString(), form_);
    component->SetName(name.toStdString());
    // Loading is switched on before any property arrives, so View1's World can name World2, which
    // is created later in the .ui text.
    component->SetLoading(true);
    // Records components in creation order, which follows the .ui text: View1, Panel1, Text1,
    // World2. The test indexes them in that order.
    components.push_back(component);
    auto* host = new Host(*component, parent);
    host->setObjectName(name);
    return host;
  }
  std::vector<vcl::TComponent*> components;

private:
  vcl::TForm& form_;
};

// World names a widget declared after View1, so that reference can only be resolved once loading
// ends. The colour, font, string-list and set elements use Qt's .ui value forms.
const char* const form = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="TQv3DView" name="View1">
   <property name="World"><string>World2</string></property>
   <property name="MouseInteract"><enum>qviRotateSceneXY</enum></property>
   <property name="Distance"><number>250</number></property>
   <property name="RenderFilled"><bool>false</bool></property>
  </widget>
  <widget class="TQvPanel" name="Panel1">
   <property name="ShadowType"><enum>qvsSolid</enum></property>
   <property name="Options"><set>qvpCaption</set></property>
   <property name="Color"><color><red>18</red><green>52</green><blue>86</blue></color></property>
   <property name="Caption"><string>Gr&#252;&#223;e</string></property>
   <property name="CaptionFont"><font><family>Courier New</family><pointsize>12</pointsize><bold>true</bold></font></property>
  </widget>
  <widget class="TQv3DText" name="Text1">
   <property name="Text"><stringlist><string>Caf&#233;</string><string>two</string></stringlist></property>
   <property name="Effect"><set>qvRotateY|qvSWars</set></property>
   <property name="MainEffect"><enum>qvZoomIn</enum></property>
  </widget>
  <widget class="TQv3DWorld" name="World2"/>
 </widget>
</ui>
)";

TEST(UiLoader, SetsThePublishedPropertiesOfAForm) {
  vcl::TForm owner(nullptr);
  Loader loader(owner);
  QByteArray bytes(form);
  QBuffer buffer(&bytes);
  // The root widget parents every host, so the unique_ptr frees them all with it. The components
  // belong to owner.
  std::unique_ptr<QWidget> widget(loader.load(&buffer));
  // On a failed load, the loader's own error text is printed.
  ASSERT_TRUE(widget) << loader.errorString().toStdString();
  // ResolvePendingReferences returns one entry per name it could not find. An empty result means
  // World2 was found. Loading is switched off only after this call, and not before.
  EXPECT_EQ(vcl::ResolvePendingReferences(loader.components), std::vector<std::string>{});
  for (vcl::TComponent* component : loader.components) component->SetLoading(false);

  auto* view = dynamic_cast<qv3d::TQv3DView*>(loader.components.at(0));
  auto* panel = dynamic_cast<qvpan::TQvPanel*>(loader.components.at(1));
  auto* text = dynamic_cast<qv3dtext::TQv3DText*>(loader.components.at(2));
  auto* world = dynamic_cast<qv3d::TQv3DWorld*>(loader.components.at(3));
  ASSERT_TRUE(view && panel && text && world);

  EXPECT_EQ(view->World(), world);
  EXPECT_EQ(view->MouseInteract(), qv3d::qviRotateSceneXY);
  EXPECT_EQ(view->Distance(), 250);
  EXPECT_FALSE(view->RenderFilled());
  // The comparison depends on order. The expected order is not the order of the .ui text, and
  // properties that were never written must not appear.
  EXPECT_EQ(vcl::NonDefaultProperties(*view, *vcl::PublishedClassOf(*view)),
            (std::vector<std::string>{"Distance", "World", "MouseInteract", "RenderFilled"}));

  EXPECT_EQ(panel->ShadowType(), qvpan::qvsSolid);
  EXPECT_EQ(panel->Options(), qvpan::TQvPanelOptions{qvpan::qvpCaption});
  EXPECT_EQ(panel->Color(), vcl::RGBColor(18, 52, 86));
  // The XML character references in the .ui text decode to these two characters, written here as
  // universal character names.
  EXPECT_EQ(panel->Caption(), "Gr\u00fc\u00dfe");
  EXPECT_EQ(panel->CaptionFont()->Name(), "Courier New");
  EXPECT_EQ(panel->CaptionFont()->Size(), 12);
  EXPECT_EQ(panel->CaptionFont()->Style(), vcl::TFontStyles{vcl::fsBold});

  ASSERT_EQ(text->Text()->Count(), 2);
  EXPECT_EQ(text->Text()->Strings(0), "Caf\xe9");
  // The '|'-joined keys of one set element give a set of both members.
  EXPECT_EQ(text->Effect(), (qv3dtext::TQv3DEffect{qv3dtext::qvRotateY, qv3dtext::qvSWars}));
  EXPECT_EQ(text->MainEffect(), qv3dtext::qvZoomIn);
}

} // namespace
