// The message dialog over Qt's message box.
#include "message_dlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <vector>

namespace vcl {
namespace {

// One button the set may ask for: the Qt standard button shown for it, the modal result it
// answers, and a caption that, when not null, replaces the standard button (only mbAll has one, as
// Qt has no plain "All" button).
struct ButtonRow {
  TMsgDlgBtn button;
  QMessageBox::StandardButton standard;
  TModalResult result;
  const char* text;
};

// The buttons in the order the box shows them, with Qt's button (or, where Qt has none, a
// caption) and the answer.
constexpr ButtonRow kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes, nullptr},
    {mbNo, QMessageBox::No, mrNo, nullptr},
    {mbOK, QMessageBox::Ok, mrOk, nullptr},
    {mbCancel, QMessageBox::Cancel, mrCancel, nullptr},
    {mbAbort, QMessageBox::Abort, mrAbort, nullptr},
    {mbRetry, QMessageBox::Retry, mrRetry, nullptr},
    {mbIgnore, QMessageBox::Ignore, mrIgnore, nullptr},
    {mbAll, QMessageBox::NoButton, mrAll, "&All"},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll, nullptr},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll, nullptr},
    {mbHelp, QMessageBox::Help, mrNone, nullptr},
};

// One dialog kind: a null title makes the box use the application's name (see the window title
// below).
struct KindRow {
  TMsgDlgType type;
  const char* title;
  QMessageBox::Icon icon;
};

constexpr KindRow kKinds[] = {
    {mtWarning, "Warning", QMessageBox::Warning},
    {mtError, "Error", QMessageBox::Critical},
    {mtInformation, "Information", QMessageBox::Information},
    {mtConfirmation, "Confirm", QMessageBox::Question},
    {mtCustom, nullptr, QMessageBox::NoIcon},
};

} // namespace

TModalResult MessageDlg(const std::string& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                        int /*helpCtx*/) {
  // kKinds has exactly one row for each of the five TMsgDlgType values, so the search finds the
  // kind's row.
  const KindRow& kind = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                      [dlgType](const KindRow& row) { return row.type == dlgType; });
  // The box is parented to the window that is active now, or to none when no window is active.
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(kind.icon);
  box.setWindowTitle(kind.title ? QString(kind.title) : QCoreApplication::applicationName());
  box.setText(QString::fromStdString(msg));
  // Each added button is paired with its answer, because after exec only the button pointer tells
  // which one was pressed.
  std::vector<std::pair<QAbstractButton*, TModalResult>> answers;
  // Buttons are added in kButtons order, whatever order the set was built in.
  for (const ButtonRow& row : kButtons)
    if (buttons.Contains(row.button))
      answers.emplace_back(row.text ? box.addButton(row.text, QMessageBox::AcceptRole)
                                    : box.addButton(row.standard),
                           row.result);
  // An empty set still gets an OK button, answering mrOk, so the box always has a button to close
  // it.
  if (answers.empty()) answers.emplace_back(box.addButton(QMessageBox::Ok), mrOk);
  box.exec();
  // mbHelp's button answers mrNone when it is the one reported.
  for (const auto& [button, result] : answers)
    if (box.clickedButton() == button) return result;
  // Reached when clickedButton matches none of the added buttons.
  return mrCancel;
}

} // namespace vcl
