// vcl::TDirectoryListBox: the folder picker of the classic file dialogs. It shows the chosen
// folder as an indented list of its parents from the root down, each with an open-folder
// icon, followed by its subfolders one step further in, each with a closed one. Opening a
// line (double click or Enter) makes that folder the chosen one.
#pragma once

#include "widget_control.h"

#include <string>
#include <vector>

class QListWidget;

namespace vcl {

class TDriveComboBox;

class TDirectoryListBox : public TWidgetControl {
public:
  // A 145 x 97 list showing the current working folder.
  explicit TDirectoryListBox(TComponent* owner);
  // Leaves the drive box that drives this list.
  ~TDirectoryListBox() override;

  // The chosen folder: an absolute path without a trailing "/" (the root is "/").
  const std::string& Directory() const { return directory_; }
  // Chooses dir (made absolute and plain), lists it and tells OnChange; a folder that does
  // not exist is chosen all the same and shows no subfolders.
  void SetDirectory(const std::string& dir);
  // The height of one line, in pixels.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  int ItemCount() const { return static_cast<int>(lines_.size()); }
  // The text of line index: a folder's name, or "/" for the root.
  std::string Items(int index) const;
  // The full path of the folder of line index.
  std::string GetItemPath(int index) const;
  // The selected line; -1 with none.
  int ItemIndex() const { return selected_; }
  void SetItemIndex(int index);
  // Makes the selected line's folder the chosen one.
  void OpenCurrent();

  // Told after the chosen folder changed.
  TNotifyEvent OnChange;

protected:
  QWidget* CreateWidget(QWidget* parent) override;

private:
  friend class TDriveComboBox;

  // One line: a folder, its indentation and whether it is a parent of the chosen folder.
  struct Line {
    std::string name;
    std::string path;
    int level = 0;
    bool open = false;
  };

  QListWidget* List() const;
  void ReadLines();
  // Shows the lines in list, the selected one current.
  void FillList(QListWidget* list);

  std::string directory_;
  std::vector<Line> lines_;
  int itemHeight_ = 16;
  int selected_ = -1;
  TDriveComboBox* driveComboBox_ = nullptr;
};

// The folder dir made absolute and plain: no ".", "..", doubled or trailing "/".
std::string ExpandDirectoryName(const std::string& dir);

} // namespace vcl
