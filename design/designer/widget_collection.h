// The component palette as a Qt Designer plugin: loading it loads the design-time package, runs
// its Register, and offers every registered class, page by page in palette order.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace qvdesigner {

class TWidgetCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
  explicit TWidgetCollection(QObject* parent = nullptr);
  QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
  QList<QDesignerCustomWidgetInterface*> widgets_;
};

} // namespace qvdesigner
