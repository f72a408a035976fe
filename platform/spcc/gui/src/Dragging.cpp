// Drag and drop between controls: a control with DragMode automatic starts
// a drag when the user drags from it; a drop is offered only to a control
// with an OnDragOver handler, and taken unless that handler refuses.
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "Dragging.h"

namespace spcc {

namespace {

// The widget carries its control's address under this name, which lets a drag's source widget be
// traced back to a control.
constexpr const char* kControlProperty = "spccControl";
// Set only while DeliverDrop runs: the events it builds come from no real drag, so Qt knows no
// source for them.
TControl* sourceOverride = nullptr;

TControl* controlOf(const QObject* object) {
  // A drag may start from an inner widget such as a view's viewport, while the mark sits on the
  // control's widget, so the parents are searched too. A drag from outside the program has no
  // source and gives null.
  for (; object != nullptr; object = object->parent()) {
    const QVariant value = object->property(kControlProperty);
    if (value.isValid()) return reinterpret_cast<TControl*>(value.value<quintptr>());
  }
  return nullptr;
}

// Item views take drops on their viewport.
QWidget* dropWidgetOf(QWidget* widget) {
  if (auto* view = qobject_cast<QAbstractItemView*>(widget)) return view->viewport();
  return widget;
}

class DropFilter : public QObject {
 public:
  DropFilter(TControl& control, QObject* parent) : QObject(parent), control_(control) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const TDragState state = event->type() == QEvent::DragEnter ? TDragState::dsDragEnter
                                                                    : TDragState::dsDragMove;
        if (Offer(drag->position().toPoint(), sourceOf(drag), state)) {
          drag->acceptProposedAction();
        } else {
          drag->ignore();
        }
        // True keeps the event from the widget, whose own drag handling could otherwise change the
        // answer just given.
        return true;
      }
      case QEvent::DragLeave: {
        // OnDragOver needs the argument, but on leaving its result is not used.
        bool accept = false;
        if (control_.OnDragOver)
          Dispatch([&] { control_.OnDragOver(&control_, nullptr, 0, 0, TDragState::dsDragLeave, accept); });
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // OnDragOver is not asked again here, as a drop follows only an accepted enter or move.
        // Its presence alone lets the drop in, and the drop counts as taken even when no
        // OnDragDrop is bound.
        if (!control_.OnDragOver) {
          drop->ignore();
          return true;
        }
        const QPoint at = drop->position().toPoint();
        TControl* source = sourceOf(drop);
        if (control_.OnDragDrop) Dispatch([&] { control_.OnDragDrop(&control_, source, at.x(), at.y()); });
        drop->acceptProposedAction();
        return true;
      }
      default: return false;
    }
  }

 private:
  static TControl* sourceOf(const QDropEvent* event) {
    return sourceOverride != nullptr ? sourceOverride : controlOf(event->source());
  }

  bool Offer(QPoint at, TControl* source, TDragState state) {
    if (!control_.OnDragOver) return false;
    // Starts as true, so a handler that leaves accept alone takes the drop.
    bool accept = true;
    Dispatch([&] { control_.OnDragOver(&control_, source, at.x(), at.y(), state, accept); });
    return accept;
  }

  TControl& control_;
};

}  // namespace

void PrepareDragAndDrop(TControl& control, QWidget* widget) {
  widget->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&control)));
  QWidget* target = dropWidgetOf(widget);
  // Handlers may be bound after this call, so every control lets drags in and the filter decides
  // at each event.
  target->setAcceptDrops(true);
  // The target owns the filter and deletes it when it goes.
  target->installEventFilter(new DropFilter(control, target));
}

void SetAutomaticDrag(QWidget* widget, bool automatic) {
  auto* view = qobject_cast<QAbstractItemView*>(widget);
  if (view == nullptr) return;
  view->setDragEnabled(automatic);
  view->setDragDropMode(automatic ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
  // After a move, the source view would remove the dragged rows from its list; a copy leaves them
  // there.
  view->setDefaultDropAction(Qt::CopyAction);
}

bool DeliverDrop(TControl& source, TControl& target) {
  QWidget* widget = dropWidgetOf(target.Widget());
  // For an item view this is the centre of the viewport, the same coordinates a real drop would
  // carry.
  const QPoint at = widget->rect().center();
  QMimeData data;
  sourceOverride = &source;
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent returns after the filter and its handlers have run, so the event already holds the
  // answer.
  QCoreApplication::sendEvent(widget, &enter);
  bool dropped = false;
  if (enter.isAccepted()) {
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    dropped = drop.isAccepted();
  } else {
    // A refused enter is followed by a leave, so that the target's handler can undo what it showed
    // on entering.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(widget, &leave);
  }
  // Left set, it would name the wrong source in the user's next real drag.
  sourceOverride = nullptr;
  return dropped;
}

}  // namespace spcc
