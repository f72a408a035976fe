/*
 * Shows modal message boxes and turns the pressed button into an answer; while a hook is set, it
 * answers instead and no window opens.
 */
#include "spcc/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace spcc {

namespace {

TMessageHook& messageHook() {
  static TMessageHook hook;
  return hook;
}

QWidget* activeParent() { return QApplication::activeWindow(); }

}  // namespace

// Passing an empty hook brings the windows back, as MessageBox tests it on each call.
void SetMessageHook(TMessageHook hook) { messageHook() = std::move(hook); }

TMessageAnswer MessageBox(const std::string& text, TMessageButtons buttons) {
  if (messageHook()) return messageHook()(text, buttons);
  QMessageBox box(activeParent());
  box.setText(QString::fromStdString(text));
  box.setWindowTitle(QApplication::applicationName());
  if (buttons == TMessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setIcon(QMessageBox::Question);
    // Anything but Yes counts as No, closing the window included.
    return box.exec() == QMessageBox::Yes ? TMessageAnswer::Yes : TMessageAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return TMessageAnswer::Ok;
}

void ShowMessage(const std::string& text) { MessageBox(text, TMessageButtons::Ok); }

}  // namespace spcc
