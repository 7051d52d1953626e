// One class of the component palette as Qt Designer's widget box shows it: its page as the
// group, its palette image as the icon, its default size, and a host that makes the component
// in design mode.
#pragma once

#include <rtl/component_class.h>

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace qvdesigner {

class TPaletteWidget : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
  // The class of page, made once to learn its default size and whether it holds controls.
  TPaletteWidget(const vcl::TComponentClass& componentClass, const QString& page, QObject* parent);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QString domXml() const override;
  // In Qt Designer a host in design mode; in a plain form loader a host that loads.
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;

private:
  vcl::TComponentClass class_;
  QString page_;
  QSize defaultSize_;
  bool container_ = false;
  bool initialized_ = false;
};

} // namespace qvdesigner
