// Files dropped on a window: the local path of the first file of every drop is handed on.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QWidget;

class TFileDrop : public QObject {
public:
  // Makes window accept dropped files; onDrop gets each dropped file's path.
  TFileDrop(QWidget* window, std::function<void(const std::string&)> onDrop);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void(const std::string&)> onDrop_;
};
