// vcl::TFormLoader: reads Qt forms (.ui files) that hold our components. Each of our components
// is made in a TComponentHost with csLoading set while the form's properties for it are read;
// once the whole form is read, the references between the components are resolved, every
// component's Loaded runs and the controls show, before the form is handed back.
#pragma once

#include <QUiLoader>

namespace vcl {

class TFormLoader : public QUiLoader {
public:
  explicit TFormLoader(QObject* parent = nullptr);

  // Reads the form from device into parent; null on failure, with errorString() saying why.
  QWidget* Load(QIODevice* device, QWidget* parent = nullptr);

  // Our components by their class name ("TQvPanel"); anything else as QUiLoader makes it.
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;
};

} // namespace vcl
