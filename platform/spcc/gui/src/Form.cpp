/*
 * Runs a form as a Qt top-level window, from loading its design to closing it. LoadDesign has the
 * components built, hands them to the published fields and links the tab order. Border style and
 * icons are stored and turned into window flags together, so a change to one recomputes the whole
 * set. Close and the frame's button both arrive as Qt's close event, where HandleCloseRequest lets
 * OnClose decide whether the window goes, then ends a modal loop and, for the main form, the
 * program.
 */
#include "spcc/Forms.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <algorithm>

#include "spcc/FormLoader.h"
#include "spcc/Notebook.h"
#include "spcc/TestSeam.h"

namespace spcc {

namespace {

// Returned by reference so that SetModalHook can assign through it; while it is empty, ShowModal
// goes straight to its event loop.
std::function<void(TForm&)>& modalHook() {
  static std::function<void(TForm&)> hook;
  return hook;
}

// The top-level window of a form.
class FormWidget : public QWidget {
 public:
  // Runs while the form's base is still being constructed, so it may bind the reference but not
  // use the form.
  explicit FormWidget(TForm& form) : QWidget(nullptr, Qt::Window), form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Accepting lets Qt hide the window. The argument is true when the close did not come from
    // Close, that is, from the frame.
    if (form_.HandleCloseRequest(!form_.ClosingByProgram())) {
      event->accept();
    } else {
      event->ignore();
    }
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) form_.HandleActivate();
    return QWidget::event(event);
  }

 private:
  TForm& form_;
};

// Children in the order of their tab order; those without one last, in
// stored order.
std::vector<TControl*> inTabOrder(const std::vector<TControl*>& children) {
  // Sorts a copy, since the stored order also decides between equal tab orders.
  std::vector<TControl*> sorted = children;
  std::stable_sort(sorted.begin(), sorted.end(), [](const TControl* a, const TControl* b) {
    // A negative order counts as 1 << 30 and so goes last: orders 2, -1, 0 come out as 0, 2, -1.
    const int orderA = a->TabOrder() < 0 ? 1 << 30 : a->TabOrder();
    const int orderB = b->TabOrder() < 0 ? 1 << 30 : b->TabOrder();
    return orderA < orderB;
  });
  return sorted;
}

// Declared ahead because it and collectPages call each other.
void collectFocusChain(const TControl& container, std::vector<QWidget*>& chain);

// A notebook's pages are no children of it: their controls follow it, page by page.
void collectPages(const TControl& control, std::vector<QWidget*>& chain) {
  const auto* notebook = dynamic_cast<const TTabbedNotebook*>(&control);
  if (notebook == nullptr) return;
  for (int index = 0; index < notebook->PageCount(); ++index) collectFocusChain(*notebook->Page(index), chain);
}

// Walks depth first: a control, then its children, then its pages. A widget that takes no focus is
// left out, but its children are still visited.
void collectFocusChain(const TControl& container, std::vector<QWidget*>& chain) {
  for (TControl* child : inTabOrder(container.Children())) {
    if (child->Widget()->focusPolicy() != Qt::NoFocus) chain.push_back(child->Widget());
    collectFocusChain(*child, chain);
    collectPages(*child, chain);
  }
}

bool ProgramEnded() { return Application != nullptr && Application->Terminated(); }

}  // namespace

TForm::TForm(TComponent* owner) : TControl(owner, new FormWidget(*this)) {
  // Closing must only hide the widget, as the form goes on using it and can be shown again.
  Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
}

// Detaches all controls and then the form itself before any component is freed, so none is still
// attached while the others go. FreeComponents is called here, while the form's own members still
// exist.
TForm::~TForm() {
  for (const auto& component : Components()) {
    if (auto* control = dynamic_cast<TControl*>(component.get())) control->Detach();
  }
  Detach();
  FreeComponents();
}

void TForm::LoadDesign(const std::string& designName) {
  TPublished published = Published();
  // Handlers are bound inside this call; the published fields are filled only afterwards, once all
  // components can be found by name.
  LoadFormDesign(*this, ParseDesign(FormDesignText(designName)), published.handlers);
  for (const auto& field : published.fields) {
    TComponent* component = FindComponent(field.name);
    if (component == nullptr) throw DesignError("Design " + designName + " has no component " + field.name);
    // assign refuses a component whose class does not fit the field.
    if (!field.assign(component))
      throw DesignError("Component " + field.name + " of design " + designName + " is of another class");
  }
  ApplyTabOrder();
}

void TForm::ApplyTabOrder() {
  std::vector<QWidget*> chain;
  collectFocusChain(*this, chain);
  // Links neighbours from front to back: A, B, C gives A-B, then B-C. Starting at 1 leaves an
  // empty or one-widget chain alone.
  for (std::size_t i = 1; i < chain.size(); ++i) {
    // A widget's own descendants follow it already; Qt would move the
    // widget's whole part of the chain behind one of them.
    if (!chain[i - 1]->isAncestorOf(chain[i])) QWidget::setTabOrder(chain[i - 1], chain[i]);
  }
}

std::string TForm::Caption() const { return Widget()->windowTitle().toStdString(); }

void TForm::SetCaption(const std::string& caption) { Widget()->setWindowTitle(QString::fromStdString(caption)); }

void TForm::SetIcon(const TBitmap* icon) {
  // A null or empty bitmap takes the icon away.
  Widget()->setWindowIcon(icon == nullptr || icon->Empty() ? QIcon() : QIcon(QPixmap::fromImage(icon->Image())));
}

bool TForm::HasIcon() const { return !Widget()->windowIcon().isNull(); }

void TForm::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  ApplyWindowFlags();
}

void TForm::SetBorderIcons(unsigned icons) {
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
  // CustomizeWindowHint switches off Qt's default decorations, so a button appears only if its
  // hint is added below.
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if ((borderIcons_ & biSystemMenu) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if ((borderIcons_ & biMinimize) != 0) flags |= Qt::WindowMinimizeButtonHint;
  // These two styles cannot be resized, so they get no maximize button even when biMaximize is
  // set.
  const bool fixed = borderStyle_ == TBorderStyle::bsDialog || borderStyle_ == TBorderStyle::bsSingle;
  if ((borderIcons_ & biMaximize) != 0 && !fixed) flags |= Qt::WindowMaximizeButtonHint;
  if (borderStyle_ == TBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
  // Has to be read before setWindowFlags, which hides a visible window; the window is shown again
  // at the end.
  const bool visible = Widget()->isVisible();
  Widget()->setWindowFlags(flags);
  if (fixed) {
    Widget()->setFixedSize(Width(), Height());
  } else {
    // Lifts the limits an earlier setFixedSize left behind. A maximum from SetMaxTrackSize goes
    // with them, so that one has to be set after the style, icons and client size.
    Widget()->setMinimumSize(0, 0);
    Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (visible) Widget()->show();
}

void TForm::SetClientWidth(int width) {
  SetWidth(width);
  // With a fixed border the size limits must be renewed, or they would still hold the old width.
  ApplyWindowFlags();
}

void TForm::SetClientHeight(int height) {
  SetHeight(height);
  ApplyWindowFlags();
}

int TForm::ClientWidth() const { return Width(); }
int TForm::ClientHeight() const { return Height(); }

void TForm::SetMaxTrackSize(int width, int height) {
  // Has an effect only if the style is already bsSizeable at the time of the call.
  if (borderStyle_ == TBorderStyle::bsSizeable) Widget()->setMaximumSize(width, height);
}

void TForm::PlaceOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // Before the first showing the frame may not be known yet; the widget's own size is then the
  // least to reckon with.
  const QSize frame = Widget()->frameGeometry().size().expandedTo(Widget()->size());
  QPoint frameLeftTop;
  if (position_ == TPosition::poScreenCenter) {
    // An 800x600 frame on a 1920x1080 screen goes to (560, 240). The lower bound of 0 keeps the
    // top-left corner of an oversized window on the screen.
    frameLeftTop = QPoint(std::max(0, (area.width() - frame.width()) / 2),
                          std::max(0, (area.height() - frame.height()) / 2));
  } else if (designedPlace_) {
    // The designed place counts from the screen's lower-left corner, y up.
    frameLeftTop = QPoint(designedPlace_->x(), area.height() - (designedPlace_->y() + frame.height()));
  } else {
    // With neither a centred position nor a designed place, the window system chooses.
    return;
  }
  // move places the frame's top-left corner of a top-level window.
  Widget()->move(frameLeftTop);
}

void TForm::Show() {
  // A showing whose handler failed and made the user end the program never opens.
  if (OnShow && !Dispatch([&] { OnShow(this); }) && ProgramEnded()) return;
  // A first placing with the size known so far, so that the window need not open elsewhere and
  // jump.
  PlaceOnScreen();
  Widget()->show();
  // The frame's size is known once the window is shown.
  PlaceOnScreen();
  Widget()->raise();
  Widget()->activateWindow();
}

int TForm::ShowModal() {
  // Set before Show because Qt applies a change of modality only when the window is next shown.
  Widget()->setWindowModality(Qt::ApplicationModal);
  Show();
  // The hook runs on the open form before the loop starts, and may close it.
  if (modalHook() && Widget()->isVisible()) modalHook()(*this);
  // A form that never opened or is closed by now must not enter the loop, as no close would come
  // to end it.
  if (Widget()->isVisible()) {
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    // The loop lives on the stack, so the pointer is cleared before a later close request could
    // use it.
    modalLoop_ = nullptr;
  }
  Widget()->setWindowModality(Qt::NonModal);
  return 0;
}

void TForm::Close() {
  // Inside OnCreate the closing is only noted, without a close event or OnClose; for the main form
  // the program is ended as well.
  if (creating_) {
    closedWhileCreating_ = true;
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
    return;
  }
  // The close event is handled within close(), so the flag covers just this one request.
  closingByProgram_ = true;
  Widget()->close();
  closingByProgram_ = false;
}

// Tells whether the window may close. A close by the program passes even when the form is
// disabled.
bool TForm::HandleCloseRequest(bool fromFrame) {
  // A disabled window takes no input, its frame's close button included.
  if (fromFrame && !Enabled()) return false;
  const bool isMain = Application != nullptr && Application->MainForm() == this;
  // The default that OnClose may change through its reference. Only caNone is told apart below;
  // the other actions let the window close.
  TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
  bool handled = true;
  if (OnClose) handled = Dispatch([&] { OnClose(this, action); });
  // A failed close handler leaves the window open unless the user ended the program.
  if (!handled && !ProgramEnded()) return false;
  if (action == TCloseAction::caNone) return false;
  // Lets ShowModal return.
  if (modalLoop_ != nullptr) modalLoop_->quit();
  if (isMain && Application != nullptr) Application->Terminate();
  return true;
}

void TForm::HandleActivate() {
  if (OnActivate) Dispatch([&] { OnActivate(this); });
}

// Keeps creating_ set just while OnCreate runs, so that Close can tell. It is reset on failure
// too, and the exception goes on to the caller instead of through Dispatch.
void TForm::DoCreate() {
  creating_ = true;
  try {
    if (OnCreate) OnCreate(this);
  } catch (...) {
    creating_ = false;
    throw;
  }
  creating_ = false;
}

void TForm::SetEnabled(bool enabled) {
  // Reaches all controls the form owns, however deeply nested, and overwrites their own settings.
  for (const auto& component : Components()) {
    if (auto* control = dynamic_cast<TControl*>(component.get())) control->SetEnabled(enabled);
  }
  TControl::SetEnabled(enabled);
}

void TForm::BringToFront() {
  Widget()->raise();
  if (Widget()->isVisible()) Widget()->activateWindow();
}

bool TForm::Showing() const { return Widget()->isVisible(); }

bool TForm::SetProperty(const std::string& name, const TValue& value) {
  // These maps are static, so the table's lambdas can use them without a capture and still convert
  // to plain table entries.
  static const std::map<std::string, TBorderStyle> styles = {{"bsNone", TBorderStyle::bsNone},
                                                             {"bsSingle", TBorderStyle::bsSingle},
                                                             {"bsSizeable", TBorderStyle::bsSizeable},
                                                             {"bsDialog", TBorderStyle::bsDialog}};
  static const std::map<std::string, unsigned> icons = {
      {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}};
  static const PropertyTable<TForm> table = {
      {"ClientWidth", [](TForm& f, const TValue& v) { f.SetClientWidth(v.Int()); }},
      {"ClientHeight", [](TForm& f, const TValue& v) { f.SetClientHeight(v.Int()); }},
      {"BorderStyle", [](TForm& f, const TValue& v) {
         const auto it = styles.find(v.Identifier());
         if (it == styles.end()) throw DesignError("Unknown border style " + v.Identifier());
         f.SetBorderStyle(it->second);
       }},
      {"BorderIcons", [](TForm& f, const TValue& v) {
         // Starts from nothing, so the list replaces the former icons and an empty list removes
         // them all.
         unsigned bits = 0;
         for (const TValue& item : v.list) {
           const auto it = icons.find(item.Identifier());
           if (it == icons.end()) throw DesignError("Unknown border icon " + item.Identifier());
           bits |= it->second;
         }
         f.SetBorderIcons(bits);
       }},
      {"Position", [](TForm& f, const TValue& v) {
         // Any identifier other than poScreenCenter means the designed place.
         f.SetPosition(v.Identifier() == "poScreenCenter" ? TPosition::poScreenCenter : TPosition::poDesigned);
       }},
      {"MaxTrackSize", [](TForm& f, const TValue& v) {
         if (v.list.size() != 2) throw DesignError("MaxTrackSize takes [width, height]");
         f.SetMaxTrackSize(v.list[0].Int(), v.list[1].Int());
       }},
      {"Left", [](TForm& f, const TValue& v) {
         // Left and Bottom may come in either order, each keeping the other's value: Left 40, then
         // Bottom 60, gives (40, 0), then (40, 60). y holds the distance from the bottom.
         f.designedPlace_ = QPoint(v.Int(), f.designedPlace_ ? f.designedPlace_->y() : 0);
       }},
      {"Bottom", [](TForm& f, const TValue& v) {
         f.designedPlace_ = QPoint(f.designedPlace_ ? f.designedPlace_->x() : 0, v.Int());
       }},
      // The stored icon is a picture of the program's resources.
      {"Icon", [](TForm& f, const TValue& v) {
         TBitmap icon;
         icon.LoadFromResourceName(v.Text());
         // SetIcon makes its own pixmap, so the local bitmap may go afterwards.
         f.SetIcon(&icon);
       }},
  };
  return ApplyProperty(table, *this, name, value) || TControl::SetProperty(name, value);
}

bool TForm::BindEvent(const std::string& name, const THandler& handler) {
  static const EventTable<TForm> table = {
      {"OnCreate", EventSlot(&TForm::OnCreate, "OnCreate")},
      {"OnShow", EventSlot(&TForm::OnShow, "OnShow")},
      {"OnClose", EventSlot(&TForm::OnClose, "OnClose")},
      {"OnActivate", EventSlot(&TForm::OnActivate, "OnActivate")},
  };
  // The form's own events are tried first, then those of TControl; false means that neither knows
  // the name.
  return ApplyEvent(table, *this, name, handler) || TControl::BindEvent(name, handler);
}

namespace test {
// An empty function removes the hook.
void SetModalHook(std::function<void(TForm&)> hook) { modalHook() = std::move(hook); }
}  // namespace test

}  // namespace spcc
