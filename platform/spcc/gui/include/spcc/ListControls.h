// List boxes and combo boxes. Entries are texts; indices count from 0 and
// -1 means none. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "spcc/Controls.h"

class QComboBox;
class QListWidget;

namespace spcc {

// 130 x 100. A sorted list inserts each new entry at its place (letters
// compared without regard to case first, then exactly); with Duplicates
// false an entry equal to one it holds, letter case included, is not added.
// OnItemFocus runs with the index of an entry that became the current one.
// Counts and indices are ints: a list may hold any number of entries.
class TListBox : public TControl {
 public:
  static constexpr const char* kClassName = "TListBox";
  explicit TListBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;

  int Count() const;
  std::string Item(int index) const;
  std::vector<std::string> Items() const;
  // The index of the new entry; -1 when a duplicate was refused.
  int Add(const std::string& text);
  void Delete(int index);
  void Exchange(int first, int second);
  void Clear();

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  bool Duplicates() const { return duplicates_; }
  void SetDuplicates(bool duplicates) { duplicates_ = duplicates; }
  void SetMultiSelect(bool multi);
  void SetExtendedSelect(bool extended);
  bool MultiSelect() const { return multiSelect_; }
  void SetHorzScroll(bool scroll);

  // The first selected entry in list order.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool BindEvent(const std::string& name, const THandler& handler) override;

  TItemFocusEvent OnItemFocus;

 protected:
  QListWidget* List() const { return list_; }
  // What the widget reports while the control is not detached: row became
  // the current entry (-1: none); rows, in ascending order, became selected.
  virtual void CurrentRowChanged(int row);
  virtual void RowsSelected(const std::vector<int>& rows);
  void ReportItemFocus(int index);

 private:
  void ApplySelectionMode();
  // Where a sorted list puts text: before the first entry that sorts after
  // it (upper) or that does not sort before it (lower).
  int SortedPlace(const std::string& text, bool upper) const;

  QListWidget* list_;
  bool sorted_ = false;
  bool duplicates_ = true;
  bool multiSelect_ = false;
  bool extendedSelect_ = false;
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

// 100 x 120 stored, shown one line high. A drop-down list takes no typing;
// its Text may still be set to any text, which shows until an entry is chosen.
class TComboBox : public TControl {
 public:
  static constexpr const char* kClassName = "TComboBox";
  explicit TComboBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;

  void SetStyle(TComboBoxStyle style);
  TComboBoxStyle Style() const { return style_; }
  int Count() const;
  std::string Item(int index) const;
  std::vector<std::string> Items() const;
  void Add(const std::string& text);
  void Clear();  // the entries and the text
  std::string Text() const;
  void SetText(const std::string& text);
  int ItemIndex() const;
  void SetItemIndex(int index);
  void SetDropDownCount(int count);

  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& caption) override { SetText(caption); }
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnChange;

 protected:
  QComboBox* Combo() const { return combo_; }

 private:
  QComboBox* combo_;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  std::string listText_;  // a drop-down list's text that is no entry
};

}  // namespace spcc
