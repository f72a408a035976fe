// TControl: a visual component over one Qt widget.
//
// Geometry is kept as stored: Left and Bottom place the lower-left corner
// relative to the lower-left corner of the parent's client area, y up. The
// Qt widget is placed at top = parent client height - (Bottom + Height), and
// is placed again whenever the parent's client height changes.
//
// A control of its own drawing (a class derived straight from TControl)
// gets a plain widget; the class library calls Redraw with the rectangle to
// paint, in the control's own coordinates (Graphics.h), with Canvas() valid.
// Invalidate asks for a repaint of the whole control.
//
// The widget belongs to its Qt parent; the control frees it when freed
// itself (children are freed before their parents). Window thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "spcc/Classes.h"
#include "spcc/Graphics.h"

namespace spcc {

class ControlEventFilter;

enum class TDragMode { dmManual, dmAutomatic };

class TControl : public TComponent {
 public:
  static constexpr const char* kClassName = "TControl";
  // A control of its own drawing.
  explicit TControl(TComponent* owner);
  ~TControl() override;
  const char* ClassName() const override { return kClassName; }

  QWidget* Widget() const { return widget_; }

  TControl* Parent() const { return parent_; }
  // Moves the widget into the parent's client area.
  virtual void SetParent(TControl* parent);
  // Where children's widgets live, and its height for their placement.
  virtual QWidget* ClientWidget() const { return widget_; }
  virtual int ClientHeight() const;
  const std::vector<TControl*>& Children() const { return children_; }

  int Left() const { return left_; }
  int Bottom() const { return bottom_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left);
  void SetBottom(int bottom);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int bottom, int width, int height);

  virtual std::string Caption() const { return caption_; }
  virtual void SetCaption(const std::string& caption) { caption_ = caption; }

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  void SetShowHint(bool show);
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool stop);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // 1 keeps the control below its siblings, 2 (the default) above them;
  // kept when the control gets its parent later.
  void SetZOrder(int order);

  // Automatic: the user can drag from the control (lists). A drop is
  // offered to a control only when it has an OnDragOver handler, and taken
  // unless the handler sets accept to false; then OnDragDrop runs. Positions
  // are the target's own pixels from its top-left corner.
  void SetDragMode(TDragMode mode);

  bool Focused() const;
  // Whether the control holds the focus because the user gave it (a click,
  // Tab or Backtab, a shortcut) or has pressed a key on it since, not
  // because the program or the focus passing on put it there. The window's
  // deactivation and reactivation keep it; still true while OnExit runs
  // after such a focus.
  bool FocusGivenByUser() const { return userFocus_; }
  void SetFocus();

  // Repaint of the whole control.
  virtual void Invalidate();
  // Paints the part rect of the control; the default paints nothing.
  virtual void Redraw(const TRect& rect);
  // Valid only inside Redraw.
  TCanvas& Canvas();

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;

  // Called by the widget's paint event of a control of its own drawing.
  void PaintWidget(QPainter& painter, const QRect& area);
  // Places the widget by the stored geometry, then every child.
  void UpdatePlacement();
  // Runs no more handlers: what its widget reports from now on (while it
  // and its neighbours are freed) is dropped.
  void Detach();

 protected:
  // A control over a widget that a derived class made.
  TControl(TComponent* owner, QWidget* widget);
  // Watches focus events of w for OnEnter and OnExit.
  void WatchWidget(QWidget* w);
  // Mouse clicks on the widget run OnClick and OnDblClick (for widgets
  // without a click signal of their own).
  void ReportMouseClicks();

 private:
  friend class ControlEventFilter;
  void ApplyHint();
  void NoteFocusIn(Qt::FocusReason reason);
  void NoteFocusOut(Qt::FocusReason reason);

  QPointer<QWidget> widget_;
  ControlEventFilter* filter_ = nullptr;
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  int left_ = 0;
  int bottom_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  bool showHint_ = true;
  int tabOrder_ = -1;
  bool tabStop_ = true;
  Qt::FocusPolicy focusPolicy_ = Qt::NoFocus;
  bool userFocus_ = false;
  int zOrder_ = 2;
  TColor color_ = clDlgWindow;
  TCanvas* canvas_ = nullptr;
};

}  // namespace spcc
