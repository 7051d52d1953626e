// Accepting drags that carry local files, and the drop.
#include "file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// The local file a drag carries first, or an empty string.
QString FirstLocalFile(const QMimeData* data) {
  // Null data, or data with no URLs, gives an empty result. Non-local URLs are skipped, and only
  // the first local one is returned.
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

} // namespace

TFileDrop::TFileDrop(QWidget* window, std::function<void(const std::string&)> onDrop)
    : QObject(window), onDrop_(std::move(onDrop)) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool TFileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::DragEnter: {
    auto* drag = static_cast<QDragEnterEvent*>(event);
    // The enter event is consumed either way, but it is accepted only when a local file is
    // present, so other drags are refused.
    if (!FirstLocalFile(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
    return true;
  }
  case QEvent::Drop: {
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = FirstLocalFile(drop->mimeData());
    // A drop with no local file is swallowed without acceptance, and onDrop_ is not called.
    if (path.isEmpty()) return true;
    drop->acceptProposedAction();
    onDrop_(path.toStdString());
    return true;
  }
  default:
    // Every other event passes to the base filter unchanged.
    return QObject::eventFilter(watched, event);
  }
}
