// The setup form: its pages and controls, the page changes, the walk and the copy.
#include "umain.h"

#include <rtl/copy_file.h>
#include <rtl/find_file.h>
#include <rtl/system_directory.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <strings.h>

using namespace vcl;

TForm1* Form1 = nullptr;

namespace {

// The buffer the system directory is first read into; a longer path is read again.
constexpr win::UINT kPathBuffer = 260;

// Joins with one slash only when dir lacks a trailing one: ("/a", "b") and ("/a/", "b") both give
// "/a/b", and an empty dir gives "b" alone.
std::string joinPath(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// When path has no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is the name:
// "/a/x.bpl" gives "x.bpl", and "x.bpl" stays "x.bpl".
std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The extension of path's file name from its last ".", dot included, in lower case.
std::string lowerExtension(const std::string& path) {
  std::string name = fileName(path);
  // The dot is searched in the file name only, so a dot in a folder name is never taken:
  // "/v1.2/Lib.BPL" gives ".bpl", "/v1.2/Makefile" gives "".
  std::size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  // The cast to unsigned char keeps tolower defined for bytes above 127, which a plain char would
  // pass as negative.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Compares the lower-cased extension, so "Qv.BPL" and "qv.Dpl" count while "qv.bpl.bak" does not.
bool isPackageFile(const std::string& path) {
  std::string extension = lowerExtension(path);
  return extension == ".bpl" || extension == ".dpl";
}

// The running program's full path, as the walk would spell it.
const std::string& programPath() {
  // Read once, on first use, and kept for the program's life; with the error_code overload a
  // failed read gives an empty path instead of throwing.
  static const std::string path = [] {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
  }();
  return path;
}

// Creates the control with owner, puts it on parent and sets left, top, width and height in one
// step; the caller keeps the returned pointer in a field.
template <class Control>
Control* place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
  auto* control = new Control(owner);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// Labels get only a position and no size; Label4 sets its bounds later, after turning AutoSize
// off.
TLabel* placeLabel(TComponent* owner, TWinControl* parent, int left, int top,
                   const std::string& caption) {
  auto* label = new TLabel(owner);
  label->SetParent(parent);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetCaption(caption);
  return label;
}

TButton* placeButton(TComponent* owner, TWinControl* parent, int left, int top, int width,
                     int height, const std::string& caption) {
  auto* button = place<TButton>(owner, parent, left, top, width, height);
  button->SetCaption(caption);
  return button;
}

TTabSheet* addPage(TComponent* owner, TPageControl* pageControl, const std::string& caption) {
  auto* page = new TTabSheet(owner);
  page->SetPageControl(pageControl);
  page->SetCaption(caption);
  return page;
}

} // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientSize(326, 332);
  SetCaption("Qvcomp Setup");
  SetColor(clBtnFace);
  // Each activation runs FormActivate, which points the system directory list at the system
  // directory again and resets the tab visibility.
  OnActivate = [this](TObject* sender) { FormActivate(sender); };

  PageControl1 = place<TPageControl>(this, this, 8, 16, 305, 265);
  PageControl1->SetMultiLine(true);
  TabSheet1 = addPage(this, PageControl1, "Components directory");
  TabSheet2 = addPage(this, PageControl1, "System directory");
  TabSheet3 = addPage(this, PageControl1, "Setup!");

  Label3 = placeLabel(this, TabSheet1, 8, 8, "Please select Qvcomp installation directory:");
  DriveComboBox1 = place<TDriveComboBox>(this, TabSheet1, 8, 40, 283, 19);
  DirectoryListBox1 = place<TDirectoryListBox>(this, TabSheet1, 8, 64, 283, 129);
  DirectoryListBox1->SetItemHeight(16);
  // Linking the drive box to its list lets a drive change move the list onto that drive.
  DriveComboBox1->SetDirList(DirectoryListBox1);
  Button3 = placeButton(this, TabSheet1, 216, 208, 75, 25, "Next >>");
  Button7 = placeButton(this, TabSheet1, 8, 208, 75, 25, "Cancel");
  // Cancel makes Escape press this button, so Escape closes the form from page 1; Button6 and
  // Button5 do the same on their pages.
  Button7->SetCancel(true);

  Label5 = placeLabel(this, TabSheet2, 8, 8, "Please select Windows System directory:");
  DriveComboBox2 = place<TDriveComboBox>(this, TabSheet2, 8, 40, 283, 19);
  DirectoryListBox2 = place<TDirectoryListBox>(this, TabSheet2, 8, 64, 283, 129);
  DirectoryListBox2->SetItemHeight(16);
  DriveComboBox2->SetDirList(DirectoryListBox2);
  Button1 = placeButton(this, TabSheet2, 135, 208, 75, 25, "<< Back");
  Button11 = placeButton(this, TabSheet2, 216, 208, 75, 25, "Next >>");
  Button6 = placeButton(this, TabSheet2, 8, 208, 75, 25, "Cancel");
  Button6->SetCancel(true);

  Button4 = placeButton(this, TabSheet3, 10, 115, 279, 46, "Run setup!");
  Button4->Font()->SetStyle({fsBold});
  // Default makes Enter press "Run setup!" on page 3.
  Button4->SetDefault(true);
  Label4 = placeLabel(this, TabSheet3, 8, 172, "-");
  // With AutoSize off the label keeps the full 281-pixel width, so the centred path in the
  // progress line has room to spread both ways.
  Label4->SetAutoSize(false);
  Label4->SetBounds(8, 172, 281, 13);
  Label4->SetAlignment(taCenter);
  Button2 = placeButton(this, TabSheet3, 135, 208, 75, 25, "<< Back");
  Button5 = placeButton(this, TabSheet3, 216, 208, 75, 25, "Quit");
  Button5->SetCancel(true);
  // Quit stays disabled until Button4Click has finished a run.
  Button5->SetEnabled(false);

  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
  // Back on page 3 reuses Button3Click because both lead to page 2; likewise three buttons share
  // Button5Click to close.
  Button2->OnClick = [this](TObject* sender) { Button3Click(sender); };
  Button11->OnClick = [this](TObject* sender) { Button11Click(sender); };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };
  Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
  Button6->OnClick = [this](TObject* sender) { Button5Click(sender); };
  Button7->OnClick = [this](TObject* sender) { Button5Click(sender); };

  // Starts on page 1 with the other two tabs hidden, so the pages are reached only through the
  // buttons.
  ShowOnlyPage(TabSheet1);
}

void TForm1::ShowOnlyPage(TTabSheet* page) {
  page->SetTabVisible(true);
  PageControl1->SetActivePage(page);
  // The initializer list covers all three pages, so after the loop page's tab is the only one
  // shown.
  for (TTabSheet* other : {TabSheet1, TabSheet2, TabSheet3})
    if (other != page) other->SetTabVisible(false);
}

void TForm1::FormActivate(TObject*) {
  // FormActivate changes only the tabs and the list's directory, not the active page.
  DirectoryListBox2->SetDirectory(ReadSystemDirectory());
  TabSheet1->SetTabVisible(true);
  TabSheet2->SetTabVisible(false);
  TabSheet3->SetTabVisible(false);
}

void TForm1::Button3Click(TObject*) { ShowOnlyPage(TabSheet2); }

void TForm1::Button11Click(TObject*) { ShowOnlyPage(TabSheet3); }

void TForm1::Button1Click(TObject*) { ShowOnlyPage(TabSheet1); }

void TForm1::Button5Click(TObject*) { Close(); }

void TForm1::ScanDirectory(const std::string& dir) {
  TSearchRec rec;
  // FindFirst and FindNext return 0 for each entry found; FindClose runs even when nothing
  // matched.
  int found = FindFirst(joinPath(dir, Mask), faDirectory | faArchive, rec);
  for (; found == 0; found = FindNext(rec)) ScanEntry(joinPath(dir, rec.Name), rec.Attr);
  FindClose(rec);
}

void TForm1::ScanEntry(const std::string& path, int attributes) {
  std::string name = fileName(path);
  // Without this check every folder would walk itself again through "." and its parent through
  // "..", never ending.
  if (name == "." || name == "..") return;
  // A folder is walked before the next entry of its parent is read, so PackageFiles fills in
  // depth-first order.
  if (attributes & faDirectory) {
    // A link to a folder may lead back up the tree, so only real folders are walked.
    if (!(attributes & faSymLink)) ScanDirectory(path);
    return;
  }
  // strcasecmp ignores letter case, so "/Setup/SETUP" and "/setup/setup" count as the same path
  // here.
  if (strcasecmp(path.c_str(), programPath().c_str()) == 0) return;
  if (isPackageFile(path)) PackageFiles->Add(path);
  Label4->SetCaption(path);
  // Dispatches pending messages so the progress line repaints during a long walk; Button4 was
  // disabled first, so a click cannot start a second walk inside this one.
  Application->ProcessMessages();
}

void TForm1::Button4Click(TObject*) {
  Button4->SetEnabled(false);
  // A fresh list per run, so files found by an earlier run are not copied again.
  PackageFiles = std::make_unique<TStringList>();
  // Set before the walk because ScanDirectory reads it for every folder it enters.
  Mask = "*.*";
  ScanDirectory(DirectoryListBox1->Directory());
  std::string target = DirectoryListBox2->Directory();
  std::vector<TCopyFailure> failures = CopyPackageFiles(*PackageFiles, target);
  // The count is read before the list is released on the next line.
  int found = PackageFiles->Count();
  PackageFiles.reset();
  // The message becomes a warning only when at least one copy failed.
  MessageDlg(CompletionMessage(found, failures, target), failures.empty() ? mtInformation : mtWarning,
             {mbOK}, 0);
  // Resets the progress line and re-enables the button, so setup can run again with other folders.
  Label4->SetCaption("-");
  Button4->SetEnabled(true);
  Button5->SetEnabled(true);
}

// CopyFile with FALSE overwrites an existing target, so two packages of one name from different
// folders both count as copied and the one found later is what stays in targetDir.
std::vector<TCopyFailure> CopyPackageFiles(const TStringList& files, const std::string& targetDir) {
  std::vector<TCopyFailure> failures;
  for (int i = 0; i < files.Count(); ++i) {
    const std::string& path = files[i];
    std::string target = joinPath(targetDir, fileName(path));
    // GetLastError is read straight after the failed call, before any other call can change it.
    if (!win::CopyFile(path.c_str(), target.c_str(), win::FALSE))
      failures.push_back({path, SysErrorMessage(win::GetLastError())});
  }
  return failures;
}

std::string CompletionMessage(int found, const std::vector<TCopyFailure>& failures,
                              const std::string& targetDir) {
  // Example: 5 found with 2 failures gives "Setup is done: 3 of 5 package files copied to /sys.",
  // then a blank line, "2 could not be copied:" and one "path: reason" line per failure.
  int copied = found - static_cast<int>(failures.size());
  std::string text = "Setup is done: " + std::to_string(copied) + " of " + std::to_string(found) +
                     " package files copied to " + targetDir + ".";
  if (failures.empty()) return text;
  text += "\n\n" + std::to_string(failures.size()) + " could not be copied:";
  for (const TCopyFailure& failure : failures) text += "\n" + failure.Path + ": " + failure.Reason;
  return text;
}

std::string ReadSystemDirectory() {
  std::string buffer(kPathBuffer, '\0');
  win::UINT length = win::GetSystemDirectory(buffer.data(), kPathBuffer);
  // GetSystemDirectory returns the copied length on success and the needed size, terminator
  // included, when the buffer is too short; a result of 260 or more therefore triggers a second
  // read into a buffer of that size.
  if (length >= kPathBuffer) {
    buffer.assign(length, '\0');
    length = win::GetSystemDirectory(buffer.data(), length);
  }
  // A zero from a failed call, or a second result that still does not fit, leaves an empty string;
  // otherwise the buffer is cut to the path's length, dropping the terminator.
  buffer.resize(length < buffer.size() ? length : 0);
  return buffer;
}
