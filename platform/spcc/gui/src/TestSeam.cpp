/*
 * Drives the toolkit's controls as a user would, from test code. Each helper reaches the Qt widget
 * through Widget() and either sends it mouse and key events or calls the Qt function that a user's
 * action ends in. The helpers that act finish by processing pending events, so that handlers and
 * repaints have run before the caller checks a result. A control of the wrong kind, an unknown
 * name or an entry that cannot be clicked ends in an Exception that names it.
 */
#include "spcc/TestSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>

#include "Dragging.h"

namespace spcc::test {

namespace {

// Sends the event sequence Qt delivers for a real double click: press, release, double click,
// release. sendEvent() returns after the widget has handled the event, so events on the stack are
// enough and one release serves twice.
void sendClick(QWidget* target, QPoint at, bool twice, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, keys);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, keys);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
  if (!twice) return;
  QMouseEvent doubled(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, keys);
  QApplication::sendEvent(target, &doubled);
  QApplication::sendEvent(target, &release);
}

// A click on the entry where the list shows it: views take clicks on their
// viewport, and set the current entry before they select it, as for a user.
void clickItem(QListWidget* list, QListWidgetItem* item, bool twice, Qt::KeyboardModifiers keys) {
  // Scrolling comes first: the rectangle is in viewport coordinates, and an entry outside the
  // viewport would be clicked where nobody could.
  list->scrollToItem(item);
  const QRect place = list->visualItemRect(item);
  if (place.isEmpty()) throw Exception("Entry " + item->text().toStdString() + " is not shown");
  sendClick(list->viewport(), place.center(), twice, keys);
}

// Null for a control that is no list; the callers choose their path by that.
QListWidget* listOf(TControl& control) { return qobject_cast<QListWidget*>(control.Widget()); }

}  // namespace

TComponent* FindComponent(const TForm& form, const std::string& name) {
  TComponent* found = form.FindComponent(name);
  if (found == nullptr) throw Exception("Window " + form.Name() + " has no control " + name);
  return found;
}

void ProcessEvents() { QApplication::processEvents(); }

void Click(TControl& control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control.Widget())) {
    // click() toggles or fires the button as a user's click does, and does nothing while it is
    // disabled.
    button->click();
  } else {
    sendClick(control.Widget(), control.Widget()->rect().center(), false);
  }
  ProcessEvents();
}

void DoubleClick(TControl& control) {
  if (QListWidget* list = listOf(control); list != nullptr && list->currentItem() != nullptr) {
    clickItem(list, list->currentItem(), true, Qt::NoModifier);
  } else {
    sendClick(control.Widget(), control.Widget()->rect().center(), true);
  }
  ProcessEvents();
}

// Selecting the old text first makes the typed text replace it: "12x" typed over "2" gives "12x",
// not "212x". An empty text sends no key, so the old text stays. The key code is 0; the character
// travels in the event's text alone.
void Type(TControl& control, const std::string& text) {
  QWidget* target = control.Widget();
  // Keys for an editable combo box must go to its inner line edit. A drop-down list has none and
  // takes them itself.
  if (auto* combo = qobject_cast<QComboBox*>(target); combo != nullptr && combo->lineEdit() != nullptr)
    target = combo->lineEdit();
  MoveFocus(control);
  if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
  for (const QChar c : QString::fromStdString(text)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  }
  ProcessEvents();
}

void SelectItem(TControl& listOrCombo, int index, bool extend) {
  if (auto* combo = qobject_cast<QComboBox*>(listOrCombo.Widget())) {
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not from setCurrentIndex(), so it is emitted
    // here for handlers that wait for it.
    emit combo->activated(index);
  } else if (QListWidget* list = listOf(listOrCombo)) {
    QListWidgetItem* item = list->item(index);
    if (item == nullptr) throw Exception("No entry " + std::to_string(index) + " in " + listOrCombo.Name());
    // Control adds the entry to the selection, or takes it out, where the list allows several.
    clickItem(list, item, false, extend ? Qt::ControlModifier : Qt::NoModifier);
  } else {
    throw Exception(listOrCombo.Name() + " is no list");
  }
  ProcessEvents();
}

void ChangePage(TControl& notebook, int index) {
  auto* tabs = qobject_cast<QTabWidget*>(notebook.Widget());
  if (tabs == nullptr) throw Exception(notebook.Name() + " is no notebook");
  tabs->tabBar()->setCurrentIndex(index);
  ProcessEvents();
}

// The window is shown and activated, and those events are processed, before the focus is set,
// because a widget receives focus only in an active window. The Tab reason marks the focus as the
// user's own.
void MoveFocus(TControl& control) {
  QWidget* window = control.Widget()->window();
  if (!window->isVisible()) window->show();
  window->activateWindow();
  ProcessEvents();
  control.Widget()->setFocus(Qt::TabFocusReason);
  ProcessEvents();
}

bool DragAndDrop(TControl& source, TControl& target) {
  const bool dropped = DeliverDrop(source, target);
  ProcessEvents();
  return dropped;
}

void CloseWindow(TForm& form) {
  // close() sends a close event, which a window may refuse.
  form.Widget()->close();
  ProcessEvents();
}

QImage Grab(TForm& form) {
  ProcessEvents();
  return form.Widget()->grab().toImage();
}

}  // namespace spcc::test
