// The form loader: our classes are those with published properties.
#include "form_loader.h"

#include "component_host.h"

#include <vcl/published_properties.h>


namespace vcl {

TFormLoader::TFormLoader(QObject* parent) : QUiLoader(parent) {}

QWidget* TFormLoader::Load(QIODevice* device, QWidget* parent) {
  QWidget* form = load(device, parent);
  // FinishLoading runs only after load returns, so every host made while reading has its form
  // properties set before references resolve and Loaded runs.
  FinishLoading();
  return form;
}

QWidget* TFormLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
  std::optional<TComponentClass> componentClass =
      FindPublishedComponentClass(className.toStdString());
  if (!componentClass) return QUiLoader::createWidget(className, parent, name);
  // Made with hmLoading, so the component keeps csLoading and its control stays hidden until
  // FinishLoading.
  auto* host = new TComponentHost(*componentClass, parent, hmLoading);
  host->setObjectName(name);
  return host;
}

} // namespace vcl
