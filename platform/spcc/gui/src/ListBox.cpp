/*
 * Presents a QListWidget as a list box with optional sorting, duplicate check and multiple
 * selection. The sorted order is kept by this code, not by Qt: Add finds the place by binary
 * search and inserts there. Qt's signals are passed on to the event handlers through Dispatch. The
 * reported item index comes from the selection, not from Qt's current row.
 */
#include <QListWidget>

#include <algorithm>

#include "spcc/ListControls.h"

namespace spcc {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The order of a sorted list: letters without regard to case, then exactly.
bool sortsBefore(const QString& a, const QString& b) {
  // "apple" goes before "Banana" whatever the case, and "Apple" before "apple" by the second
  // comparison. Only identical texts count as equal, which the duplicate check in Add relies on.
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
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this](int row) { CurrentRowChanged(row); });
  // The selection model is a widget of its own: its signals are dropped by
  // hand once the control is detached.
  QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, list_,
                   [this](const QItemSelection& selected) {
                     // A change that only deselects rows reports nothing.
                     if (list_->signalsBlocked() || selected.isEmpty()) return;
                     std::vector<int> rows;
                     for (const QModelIndex& index : selected.indexes()) rows.push_back(index.row());
                     // Qt promises no order for the selected indexes.
                     std::sort(rows.begin(), rows.end());
                     RowsSelected(rows);
                   });
}

void TListBox::CurrentRowChanged(int row) { ReportItemFocus(row); }

void TListBox::RowsSelected(const std::vector<int>&) {}

void TListBox::ReportItemFocus(int index) {
  // Qt reports row -1 when no row is current, as after clearing; that is no item to report.
  if (index >= 0 && OnItemFocus) Dispatch([&] { OnItemFocus(this, index); });
}

void TListBox::SetupComponent() { SetBounds(Left(), Bottom(), 130, 100); }

int TListBox::Count() const { return list_->count(); }

std::string TListBox::Item(int index) const {
  // item gives null for an index out of range, which turns into an empty text.
  const QListWidgetItem* item = list_->item(index);
  return item == nullptr ? std::string() : item->text().toStdString();
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Count(); ++i) items.push_back(Item(i));
  return items;
}

// Binary search that needs the list to be in sortsBefore order. With upper false it gives the
// first place not before text, with upper true the place behind all equal entries: for b in a, b,
// b, c that is 1 and 3.
int TListBox::SortedPlace(const std::string& text, bool upper) const {
  const QString entry = qt(text);
  int low = 0;
  int high = Count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const QString other = list_->item(middle)->text();
    const bool before = upper ? !sortsBefore(entry, other) : sortsBefore(other, entry);
    if (before) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// Returns the new index, or -1 if duplicates are off and the same text is there already. The
// comparison is exact, so "Abc" and "abc" can both stay.
int TListBox::Add(const std::string& text) {
  const QString entry = qt(text);
  if (!duplicates_) {
    if (sorted_) {
      // An equal entry sorts just where the new one would go.
      const int place = SortedPlace(text, false);
      if (place < Count() && list_->item(place)->text() == entry) return -1;
    } else {
      // Without an order every entry has to be compared.
      for (int i = 0; i < Count(); ++i) {
        if (list_->item(i)->text() == entry) return -1;
      }
    }
  }
  const int index = sorted_ ? SortedPlace(text, true) : Count();
  list_->insertItem(index, entry);
  return index;
}

void TListBox::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete list_->takeItem(index);
}

void TListBox::Exchange(int first, int second) {
  QListWidgetItem* a = list_->item(first);
  QListWidgetItem* b = list_->item(second);
  if (a == nullptr || b == nullptr) return;
  // Only the texts change places; selection and current row stay where they are.
  const QString text = a->text();
  a->setText(b->text());
  b->setText(text);
}

void TListBox::Clear() { list_->clear(); }

void TListBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (!sorted_) return;
  // Sorts by adding everything again to the emptied list. sorted_ is already set, so Add picks the
  // sorted places, and it applies the duplicate rule as well. Switching sorting off leaves the
  // entries as they stand.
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
  // Extended selection is remembered but has no effect until multiple selection is on.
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

// The first selected row, or -1 if none is; with several selected, the lowest counts.
int TListBox::ItemIndex() const {
  for (int i = 0; i < Count(); ++i) {
    if (list_->item(i)->isSelected()) return i;
  }
  return -1;
}

void TListBox::SetItemIndex(int index) {
  // An index out of range, such as -1, therefore just leaves nothing selected.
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
    // In single selection the row also becomes the current one, as with SetItemIndex. Deselecting,
    // or any change in multiple selection, touches this item alone.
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
         // Adds to the entries already there, under the sorting and duplicate settings made so
         // far.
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
