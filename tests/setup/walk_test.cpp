// The walk of the components folder and the copy into the system directory, on temporary
// trees: which files are collected, in what order, what the progress line shows, what links
// and hidden entries do, and how failed copies are reported.
#include "setup_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

using namespace setuptest;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary tree and a form with no owner; members go in reverse order, so
// the form is destroyed before the tree is removed.
struct WalkTest : testing::Test {
  WalkTest() : form(nullptr) {}

  // The package files the walk of the tree collects, relative to the tree.
  std::vector<std::string> walk() {
    // Each call hands ScanDirectory a new empty list, so files from an earlier walk never mix into
    // the answer.
    form.Mask = "*.*";
    form.PackageFiles = std::make_unique<vcl::TStringList>();
    form.ScanDirectory(tree.path.string());
    std::vector<std::string> found;
    for (int i = 0; i < form.PackageFiles->Count(); ++i)
      found.push_back(fs::path((*form.PackageFiles)[i]).lexically_relative(tree.path).string());
    form.PackageFiles.reset();
    return found;
  }

  TempDir tree;
  TForm1 form;
};

struct NameCase {
  const char* name;
  bool collected;
};

// Only .bpl and .dpl endings count, in any letter case. Something after the ending, a bare name
// equal to the extension, a trailing dot or another extension all keep a file out, while
// sub/nested.bpl shows that subfolders are searched.
TEST_F(WalkTest, CollectsPackageExtensionsInAnyCaseAndNothingElse) {
  const NameCase cases[] = {
      {"runtime.bpl", true},       {"design.dpl", true},        {"UPPER.BPL", true},
      {"Mixed.Dpl", true},         {"backup.bpl.bak", false},   {"backup.dpl.old", false},
      {"tilde.bpl~", false},       {"library.dll", false},      {"bpl", false},
      {"noext", false},            {"dotbpl.bpl.", false},      {"sub/nested.bpl", true},
  };
  for (const NameCase& c : cases) writeFile(tree / c.name);
  std::vector<std::string> found = walk();
  for (const NameCase& c : cases)
    EXPECT_EQ(std::count(found.begin(), found.end(), c.name), c.collected ? 1 : 0) << c.name;
}

TEST_F(WalkTest, NoPackageFilesCollectsNothing) {
  writeFile(tree / "readme.txt");
  fs::create_directories(tree / "empty");
  EXPECT_TRUE(walk().empty());
}

// A dot at the start of a name hides a file, or a whole folder with everything below it, so only
// visible/shown.dpl is expected.
TEST_F(WalkTest, SkipsHiddenAndSystemEntries) {
  writeFile(tree / ".hidden.bpl");
  writeFile(tree / ".hiddenfolder/inside.bpl");
  writeFile(tree / "visible/.hidden.dpl");
  writeFile(tree / "visible/shown.dpl");
  // The named pipe has a package ending but is not a regular file, and is expected to be left out;
  // ASSERT ends the test if it cannot be made, so the check never passes without it.
  ASSERT_EQ(mkfifo((tree / "pipe.bpl").c_str(), 0644), 0);
  EXPECT_EQ(walk(), std::vector<std::string>{"visible/shown.dpl"});
}

// Every package below folder, depth first in the order the file system lists entries.
void referenceWalk(const fs::path& folder, const fs::path& root, std::vector<std::string>& found) {
  // Entering each folder as soon as it is met gives depth-first order. Since directory_iterator's
  // order is unspecified, the test compares against this reference rather than a fixed list; every
  // non-folder is taken because the tree holds only packages.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory())
      referenceWalk(entry.path(), root, found);
    else
      found.push_back(entry.path().lexically_relative(root).string());
  }
}

TEST_F(WalkTest, WalksDepthFirstInTheFileSystemsOrder) {
  for (const char* name : {"a.bpl", "b/b1.bpl", "b/c/c1.bpl", "b/c/c2.dpl", "b/b2.dpl", "d/d1.bpl",
                           "d/e/f/f1.bpl", "g.dpl", "h/h1.bpl"})
    writeFile(tree / name);
  std::vector<std::string> expected;
  referenceWalk(tree.path, tree.path, expected);
  EXPECT_EQ(walk(), expected);
}

// sub/loop points back at the tree root and twin at sub, so following either would repeat files or
// never end; the expected list has no twin/ or sub/loop/ entries.
TEST_F(WalkTest, ALinkToAFolderIsNotFollowed) {
  writeFile(tree / "sub/real.bpl");
  fs::create_directory_symlink(tree.path, tree / "sub/loop");
  fs::create_directory_symlink(tree / "sub", tree / "twin");
  writeFile(tree / "outside/linked.bpl");
  fs::create_symlink(tree / "outside/linked.bpl", tree / "sub/file-link.bpl");
  std::vector<std::string> found = walk();
  // A link to a file is collected under the link's own path, next to its target; sorting makes the
  // check about membership, not order.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"outside/linked.bpl", "sub/file-link.bpl", "sub/real.bpl"}));
}

TEST_F(WalkTest, ProgressLineShowsEveryFileButNotFolders) {
  for (const char* name : {"a.bpl", "notes.txt", "sub/b.dpl", "sub/image.png"}) writeFile(tree / name);
  ProgressRecorder recorder(form);
  walk();
  // The recorder's first entry is the caption from before the walk, so it is dropped. The rest
  // must be the full paths of all four files, including non-packages, and no folder path.
  std::vector<std::string> shown(recorder.shown.begin() + 1, recorder.shown.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{tree / "a.bpl", tree / "notes.txt", tree / "sub/b.dpl",
                                             tree / "sub/image.png"}));
}

// The test program stands in for the setup program: walking its own folder passes it over.
TEST_F(WalkTest, TheRunningProgramIsNeitherShownNorExamined) {
  fs::path self = fs::read_symlink("/proc/self/exe");
  ProgressRecorder recorder(form);
  form.Mask = "*.*";
  form.PackageFiles = std::make_unique<vcl::TStringList>();
  form.ScanDirectory(self.parent_path().string());
  EXPECT_EQ(std::count(recorder.shown.begin(), recorder.shown.end(), self.string()), 0);
  // More than the initial caption was shown, so the zero count above comes from a walk that really
  // ran.
  EXPECT_GT(recorder.shown.size(), 1u);
  EXPECT_EQ(form.PackageFiles->IndexOf(self.string()), -1);
}

// Both same.bpl files are collected, and copying puts them under one name in the target, so the
// second in the list overwrites the first. Comparing with entry 1 avoids assuming which folder is
// listed first.
TEST_F(WalkTest, TwoPackagesOfOneNameTheLaterWins) {
  writeFile(tree / "first/same.bpl", "first");
  writeFile(tree / "second/same.bpl", "second");
  TempDir target;
  form.Mask = "*.*";
  form.PackageFiles = std::make_unique<vcl::TStringList>();
  form.ScanDirectory(tree.path.string());
  ASSERT_EQ(form.PackageFiles->Count(), 2);
  std::vector<TCopyFailure> failures = CopyPackageFiles(*form.PackageFiles, target.path.string());
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(readFile(target / "same.bpl"), readFile((*form.PackageFiles)[1]));
}

// The missing file in the middle gives exactly one failure, with its path and the system's error
// text, while the copies around it still happen and a.bpl's old contents are replaced.
TEST(CopyPackageFiles, ReplacesAndKeepsGoingPastFailures) {
  TempDir tree, target;
  writeFile(tree / "a.bpl", "new a");
  writeFile(tree / "b.dpl", "new b");
  writeFile(target / "a.bpl", "old a");
  vcl::TStringList files;
  files.Add(tree / "a.bpl");
  files.Add(tree / "vanished.bpl");
  files.Add(tree / "b.dpl");
  std::vector<TCopyFailure> failures = CopyPackageFiles(files, target.path.string());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Path, tree / "vanished.bpl");
  EXPECT_EQ(failures[0].Reason, "No such file or directory");
  EXPECT_EQ(readFile(target / "a.bpl"), "new a");
  EXPECT_EQ(readFile(target / "b.dpl"), "new b");
}

struct TargetCase {
  const char* name;
  // Makes the target folder below the given temporary folder and answers its path.
  std::string (*make)(const TempDir& dir);
  const char* reason;
};

TEST(CopyPackageFiles, AnUnwritableTargetIsReported) {
  const TargetCase cases[] = {
      {"missing folder", [](const TempDir& dir) { return dir / "missing"; },
       "No such file or directory"},
      {"a file, not a folder",
       [](const TempDir& dir) {
         writeFile(dir / "file");
         return dir / "file";
       },
       "Not a directory"},
      {"read-only folder",
       [](const TempDir& dir) {
         fs::create_directory(dir / "locked");
         chmod((dir / "locked").c_str(), 0555);
         return dir / "locked";
       },
       "Permission denied"},
  };
  for (const TargetCase& c : cases) {
    // Fresh folders each round keep the cases apart; TempDir adds owner permissions back before
    // removal, so the locked folder is still deleted.
    TempDir tree, dir;
    writeFile(tree / "a.bpl");
    std::string targetDir = c.make(dir);
    // A process with effective user 0 can write into a 0555 folder, so that case is skipped there.
    if (std::string(c.reason) == "Permission denied" && geteuid() == 0) continue;  // root writes anyway
    vcl::TStringList files;
    files.Add(tree / "a.bpl");
    std::vector<TCopyFailure> failures = CopyPackageFiles(files, targetDir);
    ASSERT_EQ(failures.size(), 1u) << c.name;
    EXPECT_EQ(failures[0].Reason, c.reason) << c.name;
    // The first argument is the number of files tried; one failure out of one must read 0 of 1 and
    // list the failure as path, colon, reason.
    std::string message = CompletionMessage(1, failures, targetDir);
    EXPECT_NE(message.find("0 of 1 package files"), std::string::npos) << message;
    EXPECT_NE(message.find(tree / "a.bpl" + ": " + c.reason), std::string::npos) << message;
  }
}

TEST(CompletionMessage, CountsCopiesAndListsFailures) {
  // Worked numbers: 3 files with 1 failure read 2 of 3, then a blank line, the failure count and
  // one line per failure; with no failures the message stops after the first sentence.
  EXPECT_EQ(CompletionMessage(0, {}, "/sys"), "Setup is done: 0 of 0 package files copied to /sys.");
  EXPECT_EQ(CompletionMessage(3, {{"/lib/x.bpl", "Permission denied"}}, "/sys"),
            "Setup is done: 2 of 3 package files copied to /sys.\n\n1 could not be copied:\n"
            "/lib/x.bpl: Permission denied");
}

} // namespace
