/*
 * Implements the base of the visual controls: it keeps placement, look and focus settings in its
 * own fields and pushes them to a Qt widget. Positions count from the parent's bottom edge, so a
 * resized control places its children anew. An event filter turns the widget's focus and mouse
 * events into the control's handlers. A control made without a widget gets a surface whose paint
 * event runs Redraw with a canvas valid only during that call. Design values and handlers arrive
 * by name through SetProperty and BindEvent.
 */
#include "spcc/Controls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "Dragging.h"

namespace spcc {

namespace {

// The widget of a control of its own drawing.
class PaintSurface : public QWidget {
 public:
  explicit PaintSurface(TControl& control) : control_(control) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    control_.PaintWidget(painter, event->rect());
  }

 private:
  TControl& control_;
};

// Tells focus moved by mouse, Tab or shortcut from focus set by code; SetFocus passes
// OtherFocusReason, which is not among these.
bool GivenByUser(Qt::FocusReason reason) {
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

// A key pressed on a control that the window focused makes it the user's
// too; Tab and Backtab only leave it.
bool UsesTheControl(const QKeyEvent& key) { return key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab; }

// The window lost or regained the activation: its focus control stays the same.
bool WindowSwitch(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

// Turns the widget's focus and mouse events into the control's events.
class ControlEventFilter : public QObject {
 public:
  ControlEventFilter(TControl& control, QObject* parent) : QObject(parent), control_(control) {}
  // Clicks go unreported until this is called; the constructor for self-drawn controls does so
  // through ReportMouseClicks.
  void ReportClicks() { clicks_ = true; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        // userFocus_ is updated before OnEnter runs, so the handler sees how this focus came. On
        // the way out the order is reversed: OnExit still sees the old value, and only then is it
        // cleared.
        control_.NoteFocusIn(static_cast<QFocusEvent*>(event)->reason());
        run(control_.OnEnter);
        break;
      case QEvent::FocusOut:
        run(control_.OnExit);
        control_.NoteFocusOut(static_cast<QFocusEvent*>(event)->reason());
        break;
      case QEvent::KeyPress:
        if (UsesTheControl(*static_cast<QKeyEvent*>(event))) control_.userFocus_ = true;
        break;
      case QEvent::MouseButtonRelease:
        if (clicks_) run(control_.OnClick);
        break;
      case QEvent::MouseButtonDblClick:
        if (clicks_) run(control_.OnDblClick);
        break;
      default: break;
    }
    // False passes the event on, so the widget still does its own work with it.
    return false;
  }

 private:
  void run(const TNotifyEvent& handler) {
    if (handler) Dispatch([&] { handler(&control_); });
  }

  TControl& control_;
  bool clicks_ = false;
};

TControl::TControl(TComponent* owner) : TControl(owner, nullptr) {
  // The delegated constructor returned early on the null widget, so the focus policy and the
  // watching it would have set up are done here.
  widget_ = new PaintSurface(*this);
  // A control of its own drawing takes the focus unless TabStop is false.
  widget_->setFocusPolicy(Qt::StrongFocus);
  focusPolicy_ = Qt::StrongFocus;
  WatchWidget(widget_);
  ReportMouseClicks();
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
  if (widget_ == nullptr) return;
  // The widget's own policy is remembered so that SetTabStop(true) can bring it back after a
  // SetTabStop(false).
  focusPolicy_ = widget_->focusPolicy();
  WatchWidget(widget_);
}

// Takes effect on item views only; SetAutomaticDrag ignores other widgets.
void TControl::SetDragMode(TDragMode mode) { SetAutomaticDrag(widget_, mode == TDragMode::dmAutomatic); }

TControl::~TControl() {
  // The filter goes first, so focus changes caused by the teardown no longer run OnEnter or OnExit
  // on a control that is half destroyed.
  Detach();
  FreeComponents();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Children still listed here outlive this control. With parent_ cleared, their destructors and
  // SetParent do not reach into its freed list.
  for (TControl* child : children_) child->parent_ = nullptr;
  delete widget_.data();
}

void TControl::Detach() {
  // The filter is a Qt child of the widget it watches and dies with it, so without a widget there
  // is nothing left to delete.
  if (widget_ == nullptr) return;
  widget_->blockSignals(true);
  delete filter_;
  // Set to null so that a second call, such as the one from the destructor, deletes nothing twice.
  filter_ = nullptr;
}

// Gives w the focus and click filter, which w then owns, and the drop support. filter_ holds the
// latest filter, the one ReportMouseClicks and Detach act on.
void TControl::WatchWidget(QWidget* w) {
  filter_ = new ControlEventFilter(*this, w);
  w->installEventFilter(filter_);
  PrepareDragAndDrop(*this, w);
}

void TControl::ReportMouseClicks() {
  if (filter_ != nullptr) filter_->ReportClicks();
}

void TControl::SetParent(TControl* parent) {
  // Leaving the old parent's list before joining the new one keeps a control in at most one
  // children_ list, and only once when the parent is the same.
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ == nullptr) return;
  parent_->children_.push_back(this);
  widget_->setParent(parent_->ClientWidget());
  UpdatePlacement();
  // Qt hides a widget whenever its parent is set, so the wanted state has to be applied again
  // after setParent.
  widget_->setVisible(visible_);
  SetZOrder(zOrder_);
}

// The height from which the Bottom of child controls is turned into Qt's top; here it is the full
// height of the control.
int TControl::ClientHeight() const { return height_; }

void TControl::UpdatePlacement() {
  if (widget_ == nullptr) return;
  if (parent_ != nullptr) {
    // Qt counts from the top edge. In a parent 300 high, a control with Bottom 20 and Height 50
    // gets top 300 - 70 = 230.
    const int top = parent_->ClientHeight() - (bottom_ + height_);
    widget_->setGeometry(left_, top, width_, height_);
  } else {
    // Without a parent there is no height to measure Bottom against, so only the size is applied.
    widget_->resize(width_, height_);
  }
  // The children's tops depend on this height. If the parent above grows from 300 to 320, the
  // child's top moves from 230 to 250 and its distance from the bottom stays 20.
  for (TControl* child : children_) child->UpdatePlacement();
}

void TControl::SetLeft(int left) { SetBounds(left, bottom_, width_, height_); }
void TControl::SetBottom(int bottom) { SetBounds(left_, bottom, width_, height_); }
void TControl::SetWidth(int width) { SetBounds(left_, bottom_, width, height_); }
void TControl::SetHeight(int height) { SetBounds(left_, bottom_, width_, height); }

// The four single setters pass through here with the other three values unchanged. Negative sizes
// become 0, while left and bottom may be negative.
void TControl::SetBounds(int left, int bottom, int width, int height) {
  left_ = left;
  bottom_ = bottom;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  UpdatePlacement();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_ != nullptr) widget_->setEnabled(enabled);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  // Showing a Qt widget that has no parent would open it as a window of its own. The wish is kept
  // in visible_ and SetParent applies it later.
  if (widget_ != nullptr && parent_ != nullptr) widget_->setVisible(visible);
}

void TControl::SetHint(const std::string& hint) {
  hint_ = hint;
  ApplyHint();
}

void TControl::SetShowHint(bool show) {
  showHint_ = show;
  ApplyHint();
}

// Both setters end here, so Hint and ShowHint may come in either order. An empty tool tip makes Qt
// show none.
void TControl::ApplyHint() {
  if (widget_ != nullptr) widget_->setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TControl::SetTabStop(bool stop) {
  tabStop_ = stop;
  // NoFocus shuts out focus by mouse click as well as by Tab.
  if (widget_ != nullptr) widget_->setFocusPolicy(stop ? focusPolicy_ : Qt::NoFocus);
}

void TControl::SetColor(TColor color) {
  color_ = color;
  // A system colour is only remembered in color_; the widget keeps the palette it has.
  if (widget_ == nullptr || IsSystemColor(color)) return;
  QPalette palette = widget_->palette();
  // The mask keeps the low 24 bits, read as red, green and blue, so 0xFF0000 is red.
  palette.setColor(QPalette::Window, QColor::fromRgb(color & 0xFFFFFF));
  widget_->setPalette(palette);
  // A child widget does not paint its palette's Window colour by itself; without this the colour
  // might not show.
  widget_->setAutoFillBackground(true);
}

void TControl::SetZOrder(int order) {
  zOrder_ = order;
  if (widget_ == nullptr) return;
  // The order is not a rank: 1 puts the widget behind its siblings and any other value puts it in
  // front. 2 and 5 therefore act alike, and the control raised last is on top.
  if (order == 1) {
    widget_->lower();
  } else {
    widget_->raise();
  }
}

bool TControl::Focused() const { return widget_ != nullptr && widget_->hasFocus(); }

// Focus given by the user sets userFocus_ and focus set by code clears it. Coming back from
// another window or a popup keeps the earlier answer, since the focus control did not change.
void TControl::NoteFocusIn(Qt::FocusReason reason) {
  if (GivenByUser(reason)) {
    userFocus_ = true;
  } else if (!WindowSwitch(reason)) {
    userFocus_ = false;
  }
}

void TControl::NoteFocusOut(Qt::FocusReason reason) {
  if (!WindowSwitch(reason)) userFocus_ = false;
}

void TControl::SetFocus() {
  if (widget_ != nullptr) widget_->setFocus(Qt::OtherFocusReason);
}

void TControl::Invalidate() {
  if (widget_ != nullptr) widget_->update();
}

void TControl::Redraw(const TRect&) {}

TCanvas& TControl::Canvas() {
  // canvas_ is set only while PaintWidget runs Redraw. Code that wants new drawing at another time
  // calls Invalidate and draws when the paint event comes.
  if (canvas_ == nullptr) throw Exception("The canvas of " + Name() + " is used outside its painting");
  return *canvas_;
}

void TControl::PaintWidget(QPainter& painter, const QRect& area) {
  TCanvas canvas(painter);
  // The canvas is local to this paint event, so the pointer is set for Redraw and reset to null
  // afterwards.
  canvas_ = &canvas;
  // The right and bottom edges lie one past the last pixel. An area with left 10 and width 5 gives
  // 10 and 15, where QRect::right() would say 14.
  const TRect rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  Dispatch([&] { Redraw(rect); });
  canvas_ = nullptr;
}

bool TControl::SetProperty(const std::string& name, const TValue& value) {
  static const PropertyTable<TControl> table = {
      {"Left", [](TControl& c, const TValue& v) { c.SetLeft(v.Int()); }},
      {"Bottom", [](TControl& c, const TValue& v) { c.SetBottom(v.Int()); }},
      {"Width", [](TControl& c, const TValue& v) { c.SetWidth(v.Int()); }},
      {"Height", [](TControl& c, const TValue& v) { c.SetHeight(v.Int()); }},
      {"Caption", [](TControl& c, const TValue& v) { c.SetCaption(v.Text()); }},
      {"Text", [](TControl& c, const TValue& v) { c.SetCaption(v.Text()); }},
      {"Enabled", [](TControl& c, const TValue& v) { c.SetEnabled(v.Bool()); }},
      {"Visible", [](TControl& c, const TValue& v) { c.SetVisible(v.Bool()); }},
      {"Hint", [](TControl& c, const TValue& v) { c.SetHint(v.Text()); }},
      {"ShowHint", [](TControl& c, const TValue& v) { c.SetShowHint(v.Bool()); }},
      // Hints show unless switched off; the parent's setting is not looked at.
      {"ParentShowHint", [](TControl&, const TValue& v) { v.Bool(); }},
      {"TabOrder", [](TControl& c, const TValue& v) { c.SetTabOrder(v.Int()); }},
      {"TabStop", [](TControl& c, const TValue& v) { c.SetTabStop(v.Bool()); }},
      {"Color", [](TControl& c, const TValue& v) {
         // clDlgWindow is the one colour name matched here; any other value is taken as a number.
         c.SetColor(v.kind == TValue::Kind::Identifier && v.Identifier() == "clDlgWindow"
                        ? clDlgWindow
                        : static_cast<TColor>(v.Int()));
       }},
      {"ZOrder", [](TControl& c, const TValue& v) { c.SetZOrder(v.Int()); }},
      // Dragging settings are kept by the drag support of the lists.
      {"DragMode", [](TControl& c, const TValue& v) {
         // The name is checked before anything changes, since the choice below would treat every
         // name but dmAutomatic as manual.
         if (v.Identifier() != "dmAutomatic" && v.Identifier() != "dmManual")
           throw DesignError("Unknown drag mode " + v.Identifier());
         c.SetDragMode(v.Identifier() == "dmAutomatic" ? TDragMode::dmAutomatic : TDragMode::dmManual);
       }},
      {"ShowDragRects", [](TControl&, const TValue& v) { v.Bool(); }},
      {"IntegralHeight", [](TControl&, const TValue& v) { v.Bool(); }},
  };
  // Names missing from this table go on to the base class. Derived controls end their own lookup
  // with a call to this method, so their entries win over these.
  return ApplyProperty(table, *this, name, value) || TComponent::SetProperty(name, value);
}

bool TControl::BindEvent(const std::string& name, const THandler& handler) {
  static const EventTable<TControl> table = {
      {"OnClick", EventSlot(&TControl::OnClick, "OnClick")},
      {"OnDblClick", EventSlot(&TControl::OnDblClick, "OnDblClick")},
      {"OnEnter", EventSlot(&TControl::OnEnter, "OnEnter")},
      {"OnExit", EventSlot(&TControl::OnExit, "OnExit")},
      {"OnDragOver", EventSlot(&TControl::OnDragOver, "OnDragOver")},
      {"OnDragDrop", EventSlot(&TControl::OnDragDrop, "OnDragDrop")},
  };
  return ApplyEvent(table, *this, name, handler);
}

}  // namespace spcc
