// The form widgets with real mouse and key events: pages and their tabs, default and cancel
// buttons, the label's text placement, the folder list's lines, the message dialog's answers,
// and the dialog frame.
#include "recording_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

using namespace vcl;

namespace {

// The form is shown and its events handled before each test, so widgets have real geometry and
// focus.
struct WidgetForm : testing::Test {
  WidgetForm() : form(nullptr) {
    form.SetBounds(0, 0, 300, 200);
    form.Show();
    vcltest::processMessages();
  }
  // Buttons are owned by the form and all sit at row 150; each click appends its caption to
  // clicks, which records the order of clicks.
  TButton* addButton(TWinControl* parent, int left, const std::string& caption) {
    auto* button = new TButton(&form);
    button->SetParent(parent);
    button->SetBounds(left, 150, 75, 25);
    button->SetCaption(caption);
    button->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
    return button;
  }
  void key(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget when it belongs to this form's window, otherwise to the
    // window itself; handling events afterwards lets the click run before the check.
    QTest::keyClick(focus && focus->window() == form.Handle() ? focus : form.Handle(), key);
    vcltest::processMessages();
  }

  TForm form;
  std::vector<std::string> clicks;
};

TEST_F(WidgetForm, ATabClickShowsItsPage) {
  auto* pages = new TPageControl(&form);
  pages->SetParent(&form);
  pages->SetBounds(0, 0, 300, 200);
  TTabSheet* sheets[3];
  for (int i = 0; i < 3; ++i) {
    sheets[i] = new TTabSheet(&form);
    sheets[i]->SetPageControl(pages);
    sheets[i]->SetCaption("Page " + std::to_string(i + 1));
  }
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  pages->SetActivePage(sheets[0]);
  sheets[1]->SetTabVisible(false);
  vcltest::processMessages();

  auto* bar = pages->Handle()->findChild<QTabBar*>();
  // Hiding the middle tab leaves two tabs, so bar index 1 is Page 3, while ActivePageIndex counts
  // every page and reads 2.
  ASSERT_EQ(bar->count(), 2);
  EXPECT_EQ(bar->tabText(1), "Page 3");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  vcltest::processMessages();
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  EXPECT_TRUE(sheets[2]->Visible());
  EXPECT_FALSE(sheets[0]->Visible());
  EXPECT_EQ(changes, 2);

  // The pages fill the framed area below the tabs.
  TRect area = pages->DisplayRect();
  EXPECT_EQ(sheets[2]->BoundsRect(), area);
  // The page area starts at or below the bottom of the tab bar.
  EXPECT_GT(area.Top, bar->height() - 1);

  // A page that goes leaves its tab and, when active, no active page.
  delete sheets[2];
  EXPECT_EQ(pages->ActivePage(), nullptr);
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(bar->count(), 1);
}

TEST_F(WidgetForm, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  TButton* ok = addButton(&form, 10, "OK");
  ok->SetDefault(true);
  TButton* cancel = addButton(&form, 100, "Cancel");
  cancel->SetCancel(true);
  auto* other = new TDirectoryListBox(&form);
  other->SetParent(&form);
  other->SetBounds(10, 10, 200, 100);
  vcltest::processMessages();

  // With the list box focused, Enter clicks the default button and Escape clicks the cancel
  // button.
  other->SetFocus();
  key(Qt::Key_Return);
  key(Qt::Key_Escape);
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK", "Cancel"}));

  // A focused button takes Enter itself; the default one waits.
  clicks.clear();
  cancel->SetFocus();
  key(Qt::Key_Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"Cancel"});

  // Disabled or hidden buttons take no keys.
  clicks.clear();
  other->SetFocus();
  ok->SetEnabled(false);
  cancel->Hide();
  key(Qt::Key_Return);
  key(Qt::Key_Escape);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetForm, AMouseClickClicksOnlyAnEnabledButton) {
  TButton* button = addButton(&form, 10, "Go");
  vcltest::processMessages();
  QTest::mouseClick(button->Widget(), Qt::LeftButton);
  button->SetEnabled(false);
  // The clicks are sent without handling events in between, and the disabled button adds nothing.
  QTest::mouseClick(button->Widget(), Qt::LeftButton);
  EXPECT_EQ(clicks, std::vector<std::string>{"Go"});
}

struct AlignmentCase {
  const char* name;
  TAlignment alignment;
  int firstInk;  // where the text's ink may start, at the least
  int lastInk;   // and end, at the most
};

TEST_F(WidgetForm, TheLabelPlacesItsTextByAlignment) {
  const AlignmentCase cases[] = {
      {"left", taLeftJustify, 0, 60},
      {"centre", taCenter, 60, 140},
      {"right", taRightJustify, 140, 199},
  };
  // Each label has no owner and is destroyed at the end of its round, so only one label is on the
  // form when its pixels are read.
  for (const AlignmentCase& c : cases) {
    TLabel label(nullptr);
    label.SetParent(&form);
    label.SetAutoSize(false);
    label.SetBounds(0, 20, 200, 16);
    label.SetAlignment(c.alignment);
    label.SetCaption("text");
    form.Repaint();
    const QImage& image = form.Handle()->Image();
    int first = 200, last = -1;
    for (int x = 0; x < 200; ++x)
      for (int y = 20; y < 36; ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0) first = std::min(first, x), last = std::max(last, x);
    EXPECT_GE(first, c.firstInk) << c.name;
    EXPECT_LE(last, c.lastInk) << c.name;
    // This needs ink in at least two columns; with none, first stays 200 and last stays -1.
    EXPECT_LT(first, last) << c.name;
  }
}

TEST(DirectoryListBox, ListsParentsThenSortedVisibleSubfolders) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qvdirXXXXXX").string();
  std::filesystem::path root = mkdtemp(pattern.data());
  for (const char* name : {"beta", "Alpha", ".hidden", "gamma"})
    std::filesystem::create_directory(root / name);
  std::ofstream(root / "file.txt") << "x";
  TDirectoryListBox list(nullptr);
  // beta/../. must be reduced to the root itself.
  list.SetDirectory((root / "beta/../.").string());
  EXPECT_EQ(list.Directory(), root.string());
  std::vector<std::string> tail;
  // The last four lines are the root's own name, then its visible subfolders sorted without regard
  // to case; .hidden and file.txt are absent, and the list starts at /.
  for (int i = list.ItemCount() - 4; i < list.ItemCount(); ++i) tail.push_back(list.Items(i));
  EXPECT_EQ(tail, (std::vector<std::string>{root.filename().string(), "Alpha", "beta", "gamma"}));
  EXPECT_EQ(list.Items(0), "/");
  list.SetItemIndex(list.ItemCount() - 1);
  // Opening the last line, gamma, makes it the current folder.
  list.OpenCurrent();
  EXPECT_EQ(list.Directory(), (root / "gamma").string());
  std::filesystem::remove_all(root);
}

struct AnswerCase {
  const char* name;
  TMsgDlgButtons buttons;
  Qt::Key key;
  TModalResult result;
};

TEST(MessageDlg, AnswersTheButtonPressed) {
  const AnswerCase cases[] = {
      {"OK by Enter", {mbOK}, Qt::Key_Return, mrOk},
      {"Cancel by Escape", {mbOK, mbCancel}, Qt::Key_Escape, mrCancel},
      {"No buttons asked: OK", {}, Qt::Key_Return, mrOk},
  };
  for (const AnswerCase& c : cases) {
    std::string title;
    QTimer timer;
    // MessageDlg runs its own modal loop, so a timer polls every 5 ms for the message box, stops
    // once it appears, records its title and presses the key.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer.stop();
      title = box->windowTitle().toStdString();
      QTest::keyClick(box, c.key);
    });
    timer.start(5);
    // An empty button set still answers OK, and mtWarning gives the title Warning.
    EXPECT_EQ(MessageDlg("text", mtWarning, c.buttons, 0), c.result) << c.name;
    EXPECT_EQ(title, "Warning") << c.name;
  }
}

TEST(DialogFrame, HasFixedSizeAndOnlyTheSystemMenu) {
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetPosition(poScreenCenter);
  form.SetClientSize(200, 100);
  form.Show();
  vcltest::processMessages();
  QWidget* window = form.Handle();
  EXPECT_EQ(window->size(), QSize(200, 100));
  // Equal minimum and maximum sizes fix the window's size; the window's size equals the client
  // size given.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  QRect screen = window->screen()->availableGeometry();
  // poScreenCenter puts the form's middle within a pixel of the middle of the available screen
  // area.
  EXPECT_NEAR(form.Left() + form.Width() / 2, screen.center().x(), 1);
  EXPECT_NEAR(form.Top() + form.Height() / 2, screen.center().y(), 1);
  form.SetClientSize(220, 120);
  // Changing the client size still resizes the shown window.
  EXPECT_EQ(window->size(), QSize(220, 120));
  EXPECT_TRUE(window->isVisible());
}

} // namespace
