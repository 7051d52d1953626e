// umain: the setup program's one form, TForm1. Three wizard pages pick the folder holding the
// unpacked library and the system directory; "Run setup!" walks the first folder depth first
// for package files (".bpl", ".dpl", in any letter case) and copies each into the second,
// replacing files of the same name, then says how many were copied and which failed.
#pragma once

#include <vcl/vcl.h>
#include <rtl/string_list.h>

#include <memory>
#include <string>
#include <vector>

class TForm1 : public vcl::TForm {
public:
  // The form with its pages and controls; the first page active with only its tab shown.
  explicit TForm1(vcl::TComponent* owner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* TabSheet1;
  vcl::TTabSheet* TabSheet2;
  vcl::TTabSheet* TabSheet3;
  vcl::TLabel* Label3;
  vcl::TDriveComboBox* DriveComboBox1;
  vcl::TDirectoryListBox* DirectoryListBox1;
  vcl::TButton* Button3;
  vcl::TButton* Button7;
  vcl::TLabel* Label5;
  vcl::TDriveComboBox* DriveComboBox2;
  vcl::TDirectoryListBox* DirectoryListBox2;
  vcl::TButton* Button1;
  vcl::TButton* Button11;
  vcl::TButton* Button6;
  vcl::TButton* Button4;
  vcl::TLabel* Label4;
  vcl::TButton* Button2;
  vcl::TButton* Button5;

  // File mask of the walk.
  std::string Mask;
  // Full paths of the package files found, in the order found; exists while the setup runs.
  std::unique_ptr<vcl::TStringList> PackageFiles;

  // Walks the entries of dir that match Mask, hidden and system entries left out.
  void ScanDirectory(const std::string& dir);
  // One entry of the walk: a folder is walked at once (a link to a folder is not); a package
  // file is collected; every file but the setup program itself shows in the progress line.
  void ScanEntry(const std::string& path, int attributes);

  // Sets the system directory page to the system directory; only the first page's tab shows.
  void FormActivate(vcl::TObject* sender);
  // "Next >>" on page 1 and "<< Back" on page 3: to page 2.
  void Button3Click(vcl::TObject* sender);
  // "Next >>" on page 2: to page 3.
  void Button11Click(vcl::TObject* sender);
  // "<< Back" on page 2: to page 1.
  void Button1Click(vcl::TObject* sender);
  // "Run setup!": the walk, the copy and the completion message.
  void Button4Click(vcl::TObject* sender);
  // "Quit" and "Cancel": closes the form, which ends the program.
  void Button5Click(vcl::TObject* sender);

private:
  // Makes page the active page, with only its tab shown.
  void ShowOnlyPage(vcl::TTabSheet* page);
};

// A package file that could not be copied, and why.
struct TCopyFailure {
  std::string Path;
  std::string Reason;
};

// Copies each of files into targetDir under its own name, replacing what is there; answers
// the failures, in order.
std::vector<TCopyFailure> CopyPackageFiles(const vcl::TStringList& files,
                                           const std::string& targetDir);
// The completion message: how many of found package files were copied into targetDir, and
// each that failed with its reason.
std::string CompletionMessage(int found, const std::vector<TCopyFailure>& failures,
                              const std::string& targetDir);
// The system directory's path.
std::string ReadSystemDirectory();

// The program's form.
extern TForm1* Form1;
