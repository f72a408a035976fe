#include "spcc/Notebook.h"

#include <QApplication>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace spcc {

namespace {

// Hiding a page that holds the focus would hand the focus on along the tab
// chain, through the controls outside the notebook, before the notebook puts
// it into the new page; so a page that is left gives the focus to the tabs
// first.
class LeftPageFocus : public QObject {
 public:
  explicit LeftPageFocus(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) takeFocusFrom(static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void takeFocusFrom(QWidget* page) {
    // The shown page hides with its window; only a page that is left counts.
    if (tabs_->indexOf(page) == tabs_->currentIndex()) return;
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && page->isAncestorOf(focused)) tabs_->setFocus(Qt::OtherFocusReason);
  }

  QTabWidget* tabs_;
};

}  // namespace

TPage::TPage(QTabWidget* tabs, int width, int height) : TControl(nullptr, new QWidget), tabs_(tabs) {
  client_ = new QWidget(Widget());
  SetClientSize(width, height);
}

void TPage::SetClientSize(int width, int height) {
  client_->setGeometry(2, 2, width, height);
  SetBounds(0, 0, width, height);
}

bool TPage::SetProperty(const std::string& name, const TValue& value) {
  if (name != "Hint") return TControl::SetProperty(name, value);
  const int index = tabs_->indexOf(Widget());
  tabs_->setTabToolTip(index, QString::fromStdString(value.Text()));
  return true;
}

TTabbedNotebook::TTabbedNotebook(TComponent* owner) : TControl(owner, new QTabWidget) {
  tabs_ = static_cast<QTabWidget*>(Widget());
  leftPageFocus_ = new LeftPageFocus(tabs_);
  QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int) {
    if (OnPageChanged) Dispatch([&] { OnPageChanged(this); });
  });
}

void TTabbedNotebook::SetupComponent() { SetBounds(Left(), Bottom(), 300, 200); }

TPage* TTabbedNotebook::AddPage(const std::string& caption, const std::string& hint) {
  auto page = std::make_unique<TPage>(tabs_, pageWidth_, pageHeight_);
  TPage* raw = page.get();
  // Pages are added while the design loads, before handlers are bound.
  const QSignalBlocker quiet(tabs_);
  tabs_->addTab(raw->Widget(), QString::fromStdString(caption));
  raw->Widget()->installEventFilter(leftPageFocus_);
  if (!hint.empty()) tabs_->setTabToolTip(tabs_->count() - 1, QString::fromStdString(hint));
  pages_.push_back(raw);
  InsertComponent(std::move(page));
  return raw;
}

std::string TTabbedNotebook::PageCaption(int index) const { return tabs_->tabText(index).toStdString(); }

std::string TTabbedNotebook::PageHint(int index) const { return tabs_->tabToolTip(index).toStdString(); }

int TTabbedNotebook::PageIndex() const { return tabs_->currentIndex(); }

void TTabbedNotebook::SetPageIndex(int index) {
  if (index < 0 || index >= PageCount()) return;
  tabs_->setCurrentIndex(index);
}

void TTabbedNotebook::SetPageSize(int width, int height) {
  pageWidth_ = width;
  pageHeight_ = height;
  for (TPage* page : pages_) page->SetClientSize(width, height);
}

void TTabbedNotebook::Loaded() {
  if (storedPageIndex_ < 0) return;
  const QSignalBlocker quiet(tabs_);
  SetPageIndex(storedPageIndex_);
}

bool TTabbedNotebook::SetProperty(const std::string& name, const TValue& value) {
  static const PropertyTable<TTabbedNotebook> table = {
      // The pages come after the notebook's properties; the index waits for them.
      {"PageIndex", [](TTabbedNotebook& n, const TValue& v) { n.storedPageIndex_ = v.Int(); }},
      {"PageSize", [](TTabbedNotebook& n, const TValue& v) {
         if (v.list.size() != 2) throw DesignError("PageSize takes [width, height]");
         n.SetPageSize(v.list[0].Int(), v.list[1].Int());
       }},
  };
  return ApplyProperty(table, *this, name, value) || TControl::SetProperty(name, value);
}

bool TTabbedNotebook::BindEvent(const std::string& name, const THandler& handler) {
  if (name != "OnPageChanged") return TControl::BindEvent(name, handler);
  EventSlot(&TTabbedNotebook::OnPageChanged, "OnPageChanged")(*this, handler);
  return true;
}

}  // namespace spcc
