// The root picker: the roots read from the home folder and the mount table, and the Qt combo
// box that shows them.
#include "drive_combo_box.h"

#include "directory_list_box.h"

#include <QComboBox>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vcl {
namespace {

// Compares only the first prefix.size() characters of text, so a text shorter than prefix compares
// unequal.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Whether dir is root or lies below it.
bool liesUnder(const std::string& dir, const std::string& root) {
  // The "/" case is needed because root + "/" would be "//", which no expanded folder starts with;
  // the trailing "/" keeps "/mnt/disk2" from lying under "/mnt/disk".
  return root == "/" || dir == root || startsWith(dir, root + "/");
}

// The mount table writes a blank in a mount point as "\040".
std::string unescapeMountPoint(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Takes the three octal digits after the backslash, e.g. "\040" gives 32, a blank, then skips
    // past them.
    if (text[i] == '\\' && i + 3 < text.size()) {
      plain += static_cast<char>(std::strtol(text.substr(i + 1, 3).c_str(), nullptr, 8));
      i += 3;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// Mount points under the folders where volumes are mounted for users.
std::vector<std::string> mountedVolumes() {
  std::vector<std::string> volumes;
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    fields >> device >> mountPoint;
    mountPoint = unescapeMountPoint(mountPoint);
    for (const char* folder : {"/media/", "/mnt/", "/run/media/"})
      if (startsWith(mountPoint, folder)) volumes.push_back(mountPoint);
  }
  // Sorting first lets unique, which drops only adjacent repeats, remove a mount point listed more
  // than once.
  std::sort(volumes.begin(), volumes.end());
  volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
  return volumes;
}

} // namespace

std::vector<std::string> AvailableDrives() {
  std::vector<std::string> drives{"/"};
  // HOME is skipped when unset, empty, or already "/", which is always the first root.
  if (const char* home = std::getenv("HOME"); home && *home && ExpandDirectoryName(home) != "/")
    drives.push_back(ExpandDirectoryName(home));
  for (const std::string& volume : mountedVolumes()) drives.push_back(volume);
  return drives;
}

TDriveComboBox::TDriveComboBox(TComponent* owner) : TWidgetControl(owner) {
  SetBounds(0, 0, 145, 19);
  drives_ = AvailableDrives();
  // Starts from "/", which is always in drives_, so ShowRootOf has a fallback; Combo() may still
  // be null here, and then nothing is shown.
  drive_ = "/";
  ShowRootOf(ExpandDirectoryName("."));
}

TDriveComboBox::~TDriveComboBox() {
  // Clears the list box's back pointer so it never refers to a destroyed box.
  if (dirList_) dirList_->driveComboBox_ = nullptr;
}

QComboBox* TDriveComboBox::Combo() const { return static_cast<QComboBox*>(Widget()); }

void TDriveComboBox::SetDrive(const std::string& root) {
  std::string drive = ExpandDirectoryName(root);
  // Keeps the invariant that drive_ is always one of drives_, which ShowDrive relies on to find a
  // valid index.
  if (std::find(drives_.begin(), drives_.end(), drive) == drives_.end()) drives_.push_back(drive);
  bool changed = drive != drive_;
  drive_ = drive;
  if (Combo()) ShowDrive(Combo());
  if (dirList_) dirList_->SetDirectory(drive_);
  // OnChange fires only when the root differs, but the list box is told the folder every time.
  if (changed && OnChange) OnChange(this);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* dirList) {
  // Both sides of any old pairing are unlinked first, so one box and one list stay linked
  // one-to-one.
  if (dirList_) dirList_->driveComboBox_ = nullptr;
  dirList_ = dirList;
  if (!dirList) return;
  if (dirList->driveComboBox_) dirList->driveComboBox_->dirList_ = nullptr;
  dirList->driveComboBox_ = this;
  ShowRootOf(dirList->Directory());
}

// The deepest root that holds dir.
void TDriveComboBox::ShowRootOf(const std::string& dir) {
  std::string best = "/";
  for (const std::string& drive : drives_)
    if (liesUnder(dir, drive) && drive.size() > best.size()) best = drive;
  drive_ = best;
  if (Combo()) ShowDrive(Combo());
}

void TDriveComboBox::ShowDrive(QComboBox* combo) {
  // Suppresses the currentIndexChanged handler while items are rebuilt and selected, so showing a
  // root never re-enters SetDrive.
  showing_ = true;
  // Items are rebuilt only when the count differs, as after SetDrive added a new root.
  if (combo->count() != static_cast<int>(drives_.size())) {
    combo->clear();
    QIcon icon = combo->style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const std::string& drive : drives_) combo->addItem(icon, QString::fromStdString(drive));
  }
  auto at = std::find(drives_.begin(), drives_.end(), drive_);
  combo->setCurrentIndex(static_cast<int>(at - drives_.begin()));
  showing_ = false;
}

QWidget* TDriveComboBox::CreateWidget(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int index) {
    // The range check drops the -1 index that Qt reports while the box is cleared.
    if (!showing_ && index >= 0 && index < static_cast<int>(drives_.size()))
      SetDrive(drives_[static_cast<std::size_t>(index)]);
  });
  ShowDrive(combo);
  return combo;
}

} // namespace vcl
