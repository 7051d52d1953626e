// The folder list: its lines, read from the file system, and the Qt list that shows them.
#include "directory_list_box.h"

#include "drive_combo_box.h"

#include <rtl/find_file.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <filesystem>
#include <strings.h>

namespace vcl {
namespace {

// Builds the folder list in two stages. ReadLines turns directory_ into lines_: the root, each
// path component as an open ancestor, then the sorted subfolders one level deeper. It also sets
// selected_ to the chosen folder's line. FillList copies lines_ into the Qt list, which may not
// exist yet. CreateWidget installs IndentDelegate, which reads each line's level from kLevelRole.
// Activating a row calls OpenCurrent and so SetDirectory, which rereads, refills and tells the
// drive box and OnChange. kIndent is the pixels of indentation per level.
constexpr int kIndent = 10;
constexpr int kLevelRole = Qt::UserRole + 1;

// Draws a line moved right by its level's indentation, at the list's line height.
class IndentDelegate : public QStyledItemDelegate {
public:
  // Holds a reference to the list box's itemHeight_, so each sizeHint call sees its current value
  // without a new delegate.
  IndentDelegate(const int& itemHeight, QObject* parent)
      : QStyledItemDelegate(parent), itemHeight_(itemHeight) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Example: a line at level 3 starts 30 pixels right of the row's left edge.
    indented.rect.setLeft(option.rect.left() + index.data(kLevelRole).toInt() * kIndent);
    QStyledItemDelegate::paint(painter, indented, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width includes the indentation; the height is always the list's line height, whatever
    // the style suggests.
    return {size.width() + index.data(kLevelRole).toInt() * kIndent, itemHeight_};
  }

private:
  const int& itemHeight_;
};

// The folders directly inside folder, hidden ones left out, sorted by name regardless of case.
std::vector<std::string> subfolders(const std::string& folder) {
  std::vector<std::string> names;
  TSearchRec rec;
  std::string mask = (folder == "/" ? "" : folder) + "/*";
  // FindFirst and FindNext return 0 while a match is found, so the loop stops at the first nonzero
  // result.
  for (int found = FindFirst(mask, faDirectory, rec); found == 0; found = FindNext(rec))
    if ((rec.Attr & faDirectory) && rec.Name != "." && rec.Name != "..") names.push_back(rec.Name);
  FindClose(rec);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

std::string childPath(const std::string& folder, const std::string& name) {
  return (folder == "/" ? "" : folder) + "/" + name;
}

} // namespace

std::string ExpandDirectoryName(const std::string& dir) {
  // An empty name means the working folder. lexically_normal drops ".", ".." and doubled
  // separators without touching the disk, so a missing folder is still accepted.
  std::filesystem::path path = std::filesystem::absolute(dir.empty() ? "." : dir).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

TDirectoryListBox::TDirectoryListBox(TComponent* owner) : TWidgetControl(owner) {
  SetBounds(0, 0, 145, 97);
  directory_ = ExpandDirectoryName(".");
  ReadLines();
}

TDirectoryListBox::~TDirectoryListBox() {
  // Clears the drive box's back-pointer so it no longer reaches this list once it is destroyed.
  if (driveComboBox_) driveComboBox_->dirList_ = nullptr;
}

QListWidget* TDirectoryListBox::List() const { return static_cast<QListWidget*>(Widget()); }

void TDirectoryListBox::SetDirectory(const std::string& dir) {
  directory_ = ExpandDirectoryName(dir);
  ReadLines();
  // Before the widget exists only lines_ change; CreateWidget fills the list later.
  if (List()) FillList(List());
  if (driveComboBox_) driveComboBox_->ShowRootOf(directory_);
  if (OnChange) OnChange(this);
}

void TDirectoryListBox::SetItemHeight(int height) {
  itemHeight_ = height;
  if (List()) FillList(List());
}

std::string TDirectoryListBox::Items(int index) const {
  // at throws std::out_of_range for a bad index, including -1.
  return lines_.at(static_cast<std::size_t>(index)).name;
}

std::string TDirectoryListBox::GetItemPath(int index) const {
  return lines_.at(static_cast<std::size_t>(index)).path;
}


void TDirectoryListBox::SetItemIndex(int index) {
  selected_ = index;
  if (List()) List()->setCurrentRow(index);
}

void TDirectoryListBox::OpenCurrent() {
  int index = ItemIndex();
  if (index >= 0 && index < ItemCount()) SetDirectory(GetItemPath(index));
}

void TDirectoryListBox::ReadLines() {
  lines_.clear();
  lines_.push_back({"/", "/", 0, true});
  std::string path;
  for (const auto& part : std::filesystem::path(directory_).relative_path()) {
    path += "/" + part.string();
    // Each ancestor's level equals its line index: for "/usr/lib", usr is line and level 1 and lib
    // is line and level 2.
    lines_.push_back({part.string(), path, static_cast<int>(lines_.size()), true});
  }
  // The chosen folder is the last ancestor line, so it starts selected.
  selected_ = static_cast<int>(lines_.size()) - 1;
  // Subfolders sit one level past the chosen folder: "/usr/lib" gives three ancestor lines, so its
  // subfolders get level 3.
  int level = static_cast<int>(lines_.size());
  for (const std::string& name : subfolders(directory_))
    lines_.push_back({name, childPath(directory_, name), level, false});
}

void TDirectoryListBox::FillList(QListWidget* list) {
  QIcon open = list->style()->standardIcon(QStyle::SP_DirOpenIcon);
  QIcon closed = list->style()->standardIcon(QStyle::SP_DirClosedIcon);
  // Copied first because clear() emits currentRowChanged(-1), which the lambda connected in
  // CreateWidget writes into selected_.
  int selected = selected_;
  list->clear();
  for (const Line& line : lines_) {
    auto* item = new QListWidgetItem(line.open ? open : closed, QString::fromStdString(line.name));
    item->setData(kLevelRole, line.level);
    list->addItem(item);
  }
  list->setCurrentRow(selected);
  list->scrollToItem(list->currentItem());
}

QWidget* TDirectoryListBox::CreateWidget(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setItemDelegate(new IndentDelegate(itemHeight_, list));
  list->setIconSize(QSize(itemHeight_ - 2, itemHeight_ - 2));
  list->setUniformItemSizes(true);
  // OpenCurrent reads selected_, which the currentRowChanged connection keeps in step with the
  // list's current row.
  QObject::connect(list, &QListWidget::itemActivated, list, [this] { OpenCurrent(); });
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) { selected_ = row; });
  FillList(list);
  return list;
}

} // namespace vcl
