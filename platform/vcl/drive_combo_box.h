// vcl::TDriveComboBox: the drive picker of the classic file dialogs. On Linux its "drives" are
// the roots a user starts from: the file system root, the home folder and the volumes mounted
// under /media, /mnt and /run/media. Picking one makes it the folder of the directory list
// box it drives; a folder chosen in that list shows the root it lies under.
#pragma once

#include "widget_control.h"

#include <string>
#include <vector>

class QComboBox;

namespace vcl {

class TDirectoryListBox;

class TDriveComboBox : public TWidgetControl {
public:
  // A 145 x 19 box showing the root of the current working folder.
  explicit TDriveComboBox(TComponent* owner);
  // Leaves the directory list box it drives.
  ~TDriveComboBox() override;

  // The roots offered, in the order shown.
  const std::vector<std::string>& Drives() const { return drives_; }
  // The chosen root.
  const std::string& Drive() const { return drive_; }
  // Chooses root (added to the roots when new) and makes it DirList's folder.
  void SetDrive(const std::string& root);
  // The directory list box this box drives; null for none.
  TDirectoryListBox* DirList() const { return dirList_; }
  void SetDirList(TDirectoryListBox* dirList);

  // Told after the chosen root changed.
  TNotifyEvent OnChange;

protected:
  QWidget* CreateWidget(QWidget* parent) override;

private:
  friend class TDirectoryListBox;

  QComboBox* Combo() const;
  // Shows the root dir lies under without changing the list's folder.
  void ShowRootOf(const std::string& dir);
  // Shows the roots in combo, the chosen one current.
  void ShowDrive(QComboBox* combo);

  std::vector<std::string> drives_;
  std::string drive_;
  TDirectoryListBox* dirList_ = nullptr;
  bool showing_ = false;
};

// The roots the drive box offers: "/", the home folder, then mounted volumes by mount point.
std::vector<std::string> AvailableDrives();

} // namespace vcl
