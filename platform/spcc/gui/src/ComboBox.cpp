/*
 * Wraps a Qt combo box as a form control whose text reads and writes the same way in both styles.
 * In the editable style the text lives in Qt's line edit; in the list style it is the current
 * entry, or listText_ when it matches no entry. A style change or an added entry saves the text
 * through Text() and puts it back through SetText(). Text changes signalled by Qt reach the form
 * as OnChange.
 */
#include <QComboBox>
#include <QLineEdit>

#include "spcc/ListControls.h"

namespace spcc {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TComboBox::TComboBox(TComponent* owner) : TControl(owner, new QComboBox) {
  combo_ = static_cast<QComboBox*>(Widget());
  combo_->setEditable(true);
  // By default Qt adds typed text to the entries when Enter is pressed; this keeps the list as the
  // program filled it.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  QObject::connect(combo_, &QComboBox::currentTextChanged, combo_, [this] {
    if (OnChange) Dispatch([&] { OnChange(this); });
  });
  // An entry that becomes current replaces the free text. Index -1 means no entry, and then
  // listText_ has to stay, as it may be the text being shown.
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this](int index) {
    if (index >= 0) listText_.clear();
  });
}

void TComboBox::SetupComponent() { SetBounds(Left(), Bottom(), 100, 120); }

void TComboBox::SetStyle(TComboBoxStyle style) {
  // Read before the switch, because Text() picks its source by the editable state and leaving that
  // state drops the line edit with its text.
  const std::string text = Text();
  style_ = style;
  combo_->setEditable(style == TComboBoxStyle::csDropDown);
  if (combo_->isEditable()) combo_->setInsertPolicy(QComboBox::NoInsert);
  SetText(text);
}

int TComboBox::Count() const { return combo_->count(); }
std::string TComboBox::Item(int index) const { return combo_->itemText(index).toStdString(); }

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < Count(); ++i) items.push_back(Item(i));
  return items;
}

void TComboBox::Add(const std::string& text) {
  // Adding keeps the shown text, as the box's text is its own.
  const std::string shown = Text();
  // Qt makes the first entry added to an empty box current. With signals blocked, neither that nor
  // the restored text fires OnChange.
  const QSignalBlocker quiet(combo_);
  combo_->addItem(qt(text));
  SetText(shown);
}

void TComboBox::Clear() {
  combo_->clear();
  listText_.clear();
  combo_->setPlaceholderText(QString());
  if (combo_->isEditable()) combo_->setEditText(QString());
}

std::string TComboBox::Text() const {
  if (combo_->isEditable()) return combo_->currentText().toStdString();
  return combo_->currentIndex() >= 0 ? combo_->currentText().toStdString() : listText_;
}

void TComboBox::SetText(const std::string& text) {
  if (combo_->isEditable()) {
    combo_->setEditText(qt(text));
    return;
  }
  // Without a match findText returns -1, which also clears the current entry. With entries "/" and
  // "/home", SetText("/mnt") gives -1, listText_ becomes "/mnt" and Text() returns it.
  const int index = combo_->findText(qt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo_->setCurrentIndex(index);
  listText_ = index >= 0 ? std::string() : text;
  // A text that is no entry shows in place of one.
  combo_->setPlaceholderText(qt(listText_));
}

int TComboBox::ItemIndex() const { return combo_->currentIndex(); }
void TComboBox::SetItemIndex(int index) { combo_->setCurrentIndex(index); }
void TComboBox::SetDropDownCount(int count) { combo_->setMaxVisibleItems(count); }

bool TComboBox::SetProperty(const std::string& name, const TValue& value) {
  static const PropertyTable<TComboBox> table = {
      {"Style", [](TComboBox& c, const TValue& v) {
         if (v.Identifier() != "csDropDown" && v.Identifier() != "csDropDownList")
           throw DesignError("Unknown combo box style " + v.Identifier());
         c.SetStyle(v.Identifier() == "csDropDown" ? TComboBoxStyle::csDropDown : TComboBoxStyle::csDropDownList);
       }},
      {"Items", [](TComboBox& c, const TValue& v) {
         // The entries are appended to those already in the box; nothing is cleared first.
         for (const std::string& item : v.Texts()) c.Add(item);
       }},
      {"DropDownCount", [](TComboBox& c, const TValue& v) { c.SetDropDownCount(v.Int()); }},
      {"SelStart", [](TComboBox& c, const TValue& v) {
         // The list style has no line edit, so there the value has no effect.
         if (c.combo_->lineEdit() != nullptr) c.combo_->lineEdit()->setCursorPosition(v.Int());
       }},
  };
  return ApplyProperty(table, *this, name, value) || TControl::SetProperty(name, value);
}

bool TComboBox::BindEvent(const std::string& name, const THandler& handler) {
  if (name != "OnChange") return TControl::BindEvent(name, handler);
  EventSlot(&TComboBox::OnChange, "OnChange")(*this, handler);
  return true;
}

}  // namespace spcc
