#include <QListWidget>

#include "spcc/ListControls.h"

namespace spcc {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The order of a sorted list: letters without regard to case, then exactly.
bool sortsBefore(const QString& a, const QString& b) {
  const int folded = QString::compare(a, b, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

}  // namespace

TListBox::TListBox(TComponent* owner) : TControl(owner, new QListWidget) {
  list_ = static_cast<QListWidget*>(Widget());
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(list_, &QListWidget::itemClicked, list_, [this] {
    if (OnClick) Dispatch([&] { OnClick(this); });
  });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] {
    if (OnDblClick) Dispatch([&] { OnDblClick(this); });
  });
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) {
    if (row >= 0 && OnItemFocus) Dispatch([&] { OnItemFocus(this, row); });
  });
}

void TListBox::SetupComponent() { SetBounds(Left(), Bottom(), 130, 100); }

int TListBox::Count() const { return list_->count(); }

std::string TListBox::Item(int index) const {
  const QListWidgetItem* item = list_->item(index);
  return item == nullptr ? std::string() : item->text().toStdString();
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Count(); ++i) items.push_back(Item(i));
  return items;
}

int TListBox::Add(const std::string& text) {
  const QString entry = qt(text);
  if (!duplicates_) {
    for (int i = 0; i < Count(); ++i) {
      if (list_->item(i)->text() == entry) return -1;
    }
  }
  int index = Count();
  if (sorted_) {
    index = 0;
    while (index < Count() && !sortsBefore(entry, list_->item(index)->text())) ++index;
  }
  list_->insertItem(index, entry);
  return index;
}

void TListBox::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  delete list_->takeItem(index);
}

void TListBox::Exchange(int first, int second) {
  QListWidgetItem* a = list_->item(first);
  QListWidgetItem* b = list_->item(second);
  if (a == nullptr || b == nullptr) return;
  const QString text = a->text();
  a->setText(b->text());
  b->setText(text);
}

void TListBox::Clear() { list_->clear(); }

void TListBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (!sorted_) return;
  std::vector<std::string> items = Items();
  Clear();
  for (const std::string& item : items) Add(item);
}

void TListBox::SetMultiSelect(bool multi) {
  multiSelect_ = multi;
  ApplySelectionMode();
}

void TListBox::SetExtendedSelect(bool extended) {
  extendedSelect_ = extended;
  ApplySelectionMode();
}

void TListBox::ApplySelectionMode() {
  if (!multiSelect_) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
  } else {
    list_->setSelectionMode(extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::MultiSelection);
  }
}

void TListBox::SetHorzScroll(bool scroll) {
  list_->setHorizontalScrollBarPolicy(scroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int TListBox::ItemIndex() const {
  for (int i = 0; i < Count(); ++i) {
    if (list_->item(i)->isSelected()) return i;
  }
  return -1;
}

void TListBox::SetItemIndex(int index) {
  list_->clearSelection();
  if (index >= 0 && index < Count()) list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool TListBox::Selected(int index) const {
  const QListWidgetItem* item = list_->item(index);
  return item != nullptr && item->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
  QListWidgetItem* item = list_->item(index);
  if (item == nullptr) return;
  if (selected && !multiSelect_) {
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  } else {
    item->setSelected(selected);
  }
}

bool TListBox::SetProperty(const std::string& name, const TValue& value) {
  static const PropertyTable<TListBox> table = {
      {"Sorted", [](TListBox& l, const TValue& v) { l.SetSorted(v.Bool()); }},
      {"Duplicates", [](TListBox& l, const TValue& v) { l.SetDuplicates(v.Bool()); }},
      {"MultiSelect", [](TListBox& l, const TValue& v) { l.SetMultiSelect(v.Bool()); }},
      {"ExtendedSelect", [](TListBox& l, const TValue& v) { l.SetExtendedSelect(v.Bool()); }},
      {"HorzScroll", [](TListBox& l, const TValue& v) { l.SetHorzScroll(v.Bool()); }},
      {"Items", [](TListBox& l, const TValue& v) {
         for (const std::string& item : v.Texts()) l.Add(item);
       }},
  };
  return ApplyProperty(table, *this, name, value) || TControl::SetProperty(name, value);
}

bool TListBox::BindEvent(const std::string& name, const THandler& handler) {
  if (name != "OnItemFocus") return TControl::BindEvent(name, handler);
  EventSlot(&TListBox::OnItemFocus, "OnItemFocus")(*this, handler);
  return true;
}

}  // namespace spcc
