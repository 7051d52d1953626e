// The setup dialog driven by real key and mouse events: the pages and their tabs, Next and
// Back, Escape and Enter, the run with its progress line and completion message, Quit, and
// the system directory read again on activation.
#include "setup_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>

using namespace setuptest;
using namespace vcl;

namespace {

// Several rounds, so events posted while earlier ones are handled are also handled before the test
// checks anything.
void processMessages() {
  for (int i = 0; i < 3; ++i) Application->ProcessMessages();
}

// Answers the next message box with Enter, noting its text and title.
class MessageBoxAnswer {
public:
  // The timer fires inside the modal box's own event loop, so the object must exist before the
  // action that opens the box.
  MessageBoxAnswer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Ticks with no message box up are ignored, so polling goes on until one appears.
      if (!box) return;
      // Stopped first, so each object answers only one box.
      timer_.stop();
      text = box->text().toStdString();
      title = box->windowTitle().toStdString();
      // onShown runs while the box is still open, letting a test read the form's state at the end
      // of the run.
      if (onShown) onShown();
      QTest::keyClick(box, Qt::Key_Return);
    });
    timer_.start(5);
  }
  std::string text;
  std::string title;
  std::function<void()> onShown;

private:
  QTimer timer_;
};

// A components folder holds two package files in lib and a readme at the top; an empty system
// folder is named through QVCOMP_SYSTEM_DIR before the form is shown and activated.
struct DialogTest : testing::Test {
  DialogTest() : form(nullptr) {
    writeFile(components / "lib/runtime.bpl", "runtime");
    writeFile(components / "lib/design.dpl", "design");
    writeFile(components / "readme.txt", "readme");
    std::filesystem::create_directories(system / "");
    // Set before activate, because activation reads the system directory from it.
    setenv("QVCOMP_SYSTEM_DIR", system.path.c_str(), 1);
    form.DirectoryListBox1->SetDirectory(components.path.string());
    form.Show();
    activate();
  }
  // Unset so the variable does not carry into later tests.
  ~DialogTest() override { unsetenv("QVCOMP_SYSTEM_DIR"); }

  QWidget* window() { return form.Handle(); }
  // The window becomes the active one, as when the user clicks it.
  void activate() {
    // The activation event is sent directly instead of relying on the window getting real focus.
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(window(), &event);
    processMessages();
  }
  void click(TButton* button) {
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    processMessages();
  }
  // A key pressed where the keyboard focus is, as the user presses it.
  void key(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // Falls back to the window when the focus is missing or in another window, so keys always
    // reach this form.
    QTest::keyClick(focus && focus->window() == window() ? focus : window(), key);
    processMessages();
  }
  // The captions of the tabs shown.
  std::vector<std::string> tabs() {
    // The tabs are read from the tab bar inside the page control, where only shown sheets have a
    // tab.
    auto* bar = form.PageControl1->Handle()->findChild<QTabBar*>();
    std::vector<std::string> captions;
    for (int i = 0; i < bar->count(); ++i) captions.push_back(bar->tabText(i).toStdString());
    return captions;
  }
  // Checks that page is the active page, the only one shown, with only its tab.
  void expectOnly(TTabSheet* page) {
    EXPECT_EQ(form.PageControl1->ActivePage(), page);
    EXPECT_EQ(tabs(), std::vector<std::string>{page->Caption()});
    for (TTabSheet* sheet : {form.TabSheet1, form.TabSheet2, form.TabSheet3})
      EXPECT_EQ(sheet->Visible(), sheet == page) << sheet->Caption();
  }

  TempDir components;
  TempDir system;
  TForm1 form;
};

TEST_F(DialogTest, StartsOnTheFirstPageWithOnlyItsTab) {
  expectOnly(form.TabSheet1);
  EXPECT_EQ(form.Caption(), "Qvcomp Setup");
  EXPECT_EQ(form.ClientWidth(), 326);
  EXPECT_EQ(form.ClientHeight(), 332);
  // Quit, Button5, starts disabled and the progress line shows "-"; the second list box shows the
  // directory from QVCOMP_SYSTEM_DIR.
  EXPECT_FALSE(form.Button5->Enabled());
  EXPECT_EQ(form.Label4->Caption(), "-");
  EXPECT_EQ(form.DirectoryListBox2->Directory(), system.path.string());
}

// A trace label, the button to click and the page expected afterwards, as pointers to members of
// TForm1.
struct PageStep {
  const char* name;
  TButton* TForm1::*button;
  TTabSheet* TForm1::*page;
};

TEST_F(DialogTest, NextAndBackMoveOnePageShowingOnlyItsTab) {
  // Next is Button3 on page 1 and Button11 on page 2; Back is Button1 on page 2 and Button2 on
  // page 3.
  const PageStep steps[] = {
      {"Next on page 1", &TForm1::Button3, &TForm1::TabSheet2},
      {"Back on page 2", &TForm1::Button1, &TForm1::TabSheet1},
      {"Next on page 1 again", &TForm1::Button3, &TForm1::TabSheet2},
      {"Next on page 2", &TForm1::Button11, &TForm1::TabSheet3},
      {"Back on page 3", &TForm1::Button2, &TForm1::TabSheet2},
  };
  for (const PageStep& step : steps) {
    SCOPED_TRACE(step.name);
    click(form.*step.button);
    expectOnly(form.*step.page);
  }
}

struct EscapeCase {
  const char* name;
  // The buttons clicked from page 1 before Escape, and whether Escape hides the form.
  std::vector<TButton* TForm1::*> way;
  bool closes;
};

TEST_F(DialogTest, EscapeCancelsWhereACancelButtonCanTakeIt) {
  const EscapeCase cases[] = {
      {"page 1", {}, true},
      {"page 2", {&TForm1::Button3}, true},
      {"page 3 before a run: Quit is disabled", {&TForm1::Button3, &TForm1::Button11}, false},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The page-2 Back handler is called directly to start each case on page 1; the form is shown
    // again at the end of each case.
    form.Button1Click(nullptr);
    for (auto button : c.way) click(form.*button);
    key(Qt::Key_Escape);
    EXPECT_EQ(window()->isVisible(), !c.closes);
    EXPECT_EQ(form.Visible(), !c.closes);
    form.Show();
    processMessages();
  }
}

TEST_F(DialogTest, EnterDoesNothingBeforeTheLastPage) {
  key(Qt::Key_Return);
  expectOnly(form.TabSheet1);
  EXPECT_FALSE(std::filesystem::exists(system / "runtime.bpl"));
}

TEST_F(DialogTest, EnterOnTheLastPageRunsTheSetup) {
  click(form.Button3);
  click(form.Button11);
  // The focus must be inside the form so that key sends Enter where a user's press would go.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  ProgressRecorder progress(form);
  MessageBoxAnswer answer;
  // Both flags start true, so a box that never shows fails the test.
  bool quitDuringRun = true, runDuringRun = true;
  answer.onShown = [&] {
    quitDuringRun = form.Button5->Enabled();
    runDuringRun = form.Button4->Enabled();
  };
  key(Qt::Key_Return);

  // Only the two package files are copied; readme.txt is visited but neither copied nor counted,
  // giving 2 of 2.
  EXPECT_EQ(readFile(system / "runtime.bpl"), "runtime");
  EXPECT_EQ(readFile(system / "design.dpl"), "design");
  EXPECT_FALSE(std::filesystem::exists(system / "readme.txt"));
  EXPECT_EQ(answer.text, "Setup is done: 2 of 2 package files copied to " + system.path.string() + ".");
  EXPECT_EQ(answer.title, "Information");
  EXPECT_FALSE(quitDuringRun);
  EXPECT_FALSE(runDuringRun);
  EXPECT_TRUE(form.Button5->Enabled());
  EXPECT_TRUE(form.Button4->Enabled());

  // Every file visited showed, then the line went back to "-".
  ASSERT_GE(progress.shown.size(), 2u);
  EXPECT_EQ(progress.shown.front(), "-");
  EXPECT_EQ(progress.shown.back(), "-");
  // The files between the first and last "-" are sorted, since the order of their visits is not
  // checked.
  std::vector<std::string> files(progress.shown.begin() + 1, progress.shown.end() - 1);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{components / "lib/design.dpl",
                                             components / "lib/runtime.bpl",
                                             components / "readme.txt"}));
}

TEST_F(DialogTest, AClickRunsTheSetupAndQuitThenCloses) {
  click(form.Button3);
  click(form.Button11);
  EXPECT_FALSE(form.Button5->Enabled());
  // Quit is still disabled before a run, so this click leaves the window shown.
  click(form.Button5);
  EXPECT_TRUE(window()->isVisible());
  {
    // The block ends the answer's life, so its timer cannot answer a later box.
    MessageBoxAnswer answer;
    click(form.Button4);
    EXPECT_NE(answer.text.find("2 of 2"), std::string::npos) << answer.text;
  }
  click(form.Button5);
  EXPECT_FALSE(window()->isVisible());
}

TEST_F(DialogTest, ARunWithoutPackagesStillSaysItIsDone) {
  // With lib gone only readme.txt remains, which is no package.
  std::filesystem::remove_all(components / "lib");
  click(form.Button3);
  click(form.Button11);
  MessageBoxAnswer answer;
  click(form.Button4);
  EXPECT_EQ(answer.text, "Setup is done: 0 of 0 package files copied to " + system.path.string() + ".");
  EXPECT_TRUE(form.Button5->Enabled());
}

TEST_F(DialogTest, FailedCopiesAreListedInTheMessage) {
  // The target folder does not exist, so both copies fail, the title becomes "Warning" and each
  // failed source is listed with the system's error text.
  form.DirectoryListBox2->SetDirectory(system / "missing");
  click(form.Button3);
  click(form.Button11);
  MessageBoxAnswer answer;
  click(form.Button4);
  EXPECT_EQ(answer.title, "Warning");
  EXPECT_NE(answer.text.find("0 of 2 package files"), std::string::npos) << answer.text;
  EXPECT_NE(answer.text.find(components / "lib/runtime.bpl" + ": No such file or directory"),
            std::string::npos)
      << answer.text;
}

TEST_F(DialogTest, ActivationReadsTheSystemDirectoryAgain) {
  TempDir other;
  // The second list box is moved away from the system folder first, so reading it again on
  // activation shows.
  form.DirectoryListBox2->SetDirectory(components.path.string());
  click(form.Button3);
  // The variable changes only now, so the directory checked below must come from this activation.
  setenv("QVCOMP_SYSTEM_DIR", other.path.c_str(), 1);
  activate();
  EXPECT_EQ(form.DirectoryListBox2->Directory(), other.path.string());
  // Activation shows the first page's tab and hides the others, leaving the page shown.
  EXPECT_EQ(tabs(), std::vector<std::string>{"Components directory"});
}

TEST_F(DialogTest, TheDriveBoxDrivesTheFolderList) {
  std::filesystem::create_directories(components / "lib/deeper");
  form.DirectoryListBox1->SetDirectory(components / "lib");
  TDirectoryListBox* list = form.DirectoryListBox1;
  // The parents from the root down, then the subfolder.
  ASSERT_GE(list->ItemCount(), 3);
  EXPECT_EQ(list->Items(0), "/");
  EXPECT_EQ(list->GetItemPath(list->ItemCount() - 2), components / "lib");
  EXPECT_EQ(list->Items(list->ItemCount() - 1), "deeper");
  EXPECT_EQ(list->ItemIndex(), list->ItemCount() - 2);

  // Opening the subfolder with Enter makes it the chosen folder.
  auto* widget = list->Widget();
  // Selecting the last item and pressing Enter on the widget opens that subfolder.
  list->SetItemIndex(list->ItemCount() - 1);
  QTest::keyClick(widget, Qt::Key_Return);
  processMessages();
  EXPECT_EQ(list->Directory(), components / "lib/deeper");

  // Setting the drive to the root moves the folder list there.
  form.DriveComboBox1->SetDrive("/");
  EXPECT_EQ(list->Directory(), "/");
  EXPECT_EQ(form.DriveComboBox1->Drive(), "/");
}

} // namespace

namespace {

// The program's event loop ends when Cancel closes the form, as qvsetup's does.
TEST_F(DialogTest, CancelEndsTheEventLoop) {
  bool clicked = false;
  // The click is queued 20 ms ahead so it happens inside Application->Run.
  QTimer::singleShot(20, [&] {
    QTest::mouseClick(form.Button7->Widget(), Qt::LeftButton);
    clicked = true;
  });
  QTimer watchdog;
  // After 10 s the watchdog ends the loop, so a Cancel that fails to end it fails the test instead
  // of hanging it.
  QObject::connect(&watchdog, &QTimer::timeout, [] { Application->Terminate(); });
  watchdog.start(10000);
  Application->Run();
  // clicked proves the loop ran the click before it ended.
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(window()->isVisible());
}

} // namespace
