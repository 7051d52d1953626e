// A palette class in Qt Designer: what the widget box and the form editor ask of it.
#include "palette_widget.h"

#include <forms/component_host.h>
#include <forms/palette_icon.h>
#include <vcl/custom_panel.h>

#include <QIcon>
#include <QPixmap>

#include <memory>

namespace qvdesigner {

namespace {

// A component that is not a control takes the size of its design tile.
constexpr QSize tileSize(28, 28);

} // namespace

TPaletteWidget::TPaletteWidget(const vcl::TComponentClass& componentClass, const QString& page,
                               QObject* parent)
    : QObject(parent), class_(componentClass), page_(page), defaultSize_(tileSize) {
  // A throwaway instance with no owner is made only to read its size and kind; unique_ptr destroys
  // it when the constructor ends.
  std::unique_ptr<vcl::TComponent> sample(class_.Create(nullptr));
  // The sample's size at construction becomes the geometry that domXml writes.
  if (auto* control = dynamic_cast<vcl::TControl*>(sample.get()))
    defaultSize_ = QSize(control->Width(), control->Height());
  // Only TCustomPanel descendants count as containers, which isContainer reports.
  container_ = dynamic_cast<vcl::TCustomPanel*>(sample.get()) != nullptr;
}

QString TPaletteWidget::name() const { return QString::fromStdString(class_.ClassName()); }
QString TPaletteWidget::group() const { return page_; }
QString TPaletteWidget::toolTip() const { return name(); }
QString TPaletteWidget::whatsThis() const { return name(); }
QString TPaletteWidget::includeFile() const { return "forms/component_host.h"; }
QIcon TPaletteWidget::icon() const { return QIcon(QPixmap::fromImage(vcl::PaletteIcon(class_))); }
bool TPaletteWidget::isContainer() const { return container_; }

QString TPaletteWidget::domXml() const {
  // The object name is the class name without its first letter, with its new first letter
  // lower-cased: TQvPanel gives qvPanel.
  QString objectName = name().mid(1);
  objectName[0] = objectName[0].toLower();
  return QString(R"(<ui language="c++"><widget class="%1" name="%2">)"
                 R"(<property name="geometry"><rect><x>0</x><y>0</y>)"
                 R"(<width>%3</width><height>%4</height></rect></property></widget></ui>)")
      .arg(name(), objectName)
      .arg(defaultSize_.width())
      .arg(defaultSize_.height());
}

QWidget* TPaletteWidget::createWidget(QWidget* parent) {
  // Widgets made before initialize has run are hosted in loading mode, and later ones in designing
  // mode.
  return new vcl::TComponentHost(class_, parent, initialized_ ? vcl::hmDesigning : vcl::hmLoading);
}

bool TPaletteWidget::isInitialized() const { return initialized_; }
void TPaletteWidget::initialize(QDesignerFormEditorInterface* core) {
  (void)core;
  initialized_ = true;
}

} // namespace qvdesigner
