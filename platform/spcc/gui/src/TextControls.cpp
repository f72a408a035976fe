/*
 * Wraps four Qt text widgets, a group box, a label, a line edit and a plain text edit, as toolkit
 * controls. Each constructor creates its widget and hands it to TControl; the accessors fetch it
 * again through Widget() and convert between std::string in UTF-8 and QString. The texts live in
 * the Qt widgets alone, so nothing has to be kept in step. SetProperty turns a property given by
 * name into a call of the matching setter and leaves unknown names to TControl.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "spcc/StdCtrls.h"

namespace spcc {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The cast is not checked. W must be the class that the control's own constructor created.
template <class W>
W* widgetOf(const TControl& control) {
  return static_cast<W*>(control.Widget());
}

}  // namespace

TGroupBox::TGroupBox(TComponent* owner) : TControl(owner, new QGroupBox) { ReportMouseClicks(); }
void TGroupBox::SetupComponent() { SetBounds(Left(), Bottom(), 130, 100); }
std::string TGroupBox::Caption() const { return widgetOf<QGroupBox>(*this)->title().toStdString(); }
void TGroupBox::SetCaption(const std::string& caption) { widgetOf<QGroupBox>(*this)->setTitle(qt(caption)); }

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel) { ReportMouseClicks(); }
void TLabel::SetupComponent() { SetBounds(Left(), Bottom(), 100, 20); }
std::string TLabel::Caption() const { return widgetOf<QLabel>(*this)->text().toStdString(); }
void TLabel::SetCaption(const std::string& caption) { widgetOf<QLabel>(*this)->setText(qt(caption)); }

TEdit::TEdit(TComponent* owner) : TControl(owner, new QLineEdit) {}
void TEdit::SetupComponent() { SetBounds(Left(), Bottom(), 100, 20); }
std::string TEdit::Text() const { return widgetOf<QLineEdit>(*this)->text().toStdString(); }
void TEdit::SetText(const std::string& text) { widgetOf<QLineEdit>(*this)->setText(qt(text)); }
void TEdit::SetReadOnly(bool readOnly) { widgetOf<QLineEdit>(*this)->setReadOnly(readOnly); }

// Returns true once the property is taken; a name other than ReadOnly gets the base class's
// answer.
bool TEdit::SetProperty(const std::string& name, const TValue& value) {
  if (name != "ReadOnly") return TControl::SetProperty(name, value);
  SetReadOnly(value.Bool());
  return true;
}

// memo_ is set in the body because the widget exists only once TControl has been constructed. It
// is the same widget that Widget() returns.
TMemo::TMemo(TComponent* owner) : TControl(owner, new QPlainTextEdit) { memo_ = widgetOf<QPlainTextEdit>(*this); }
void TMemo::SetupComponent() { SetBounds(Left(), Bottom(), 100, 100); }

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const QString text = memo_->toPlainText();
  // Splitting an empty text would give one empty line, so an empty memo is answered here with no
  // lines. Otherwise empty lines count: "a\n\nb" gives "a", "" and "b".
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

// Replaces the whole content. An entry that itself holds a line break comes back from Lines() as
// several.
void TMemo::SetLines(const std::vector<std::string>& lines) {
  memo_->clear();
  for (const std::string& line : lines) AddLine(line);
}

void TMemo::AddLine(const std::string& line) { memo_->appendPlainText(qt(line)); }
void TMemo::Clear() { memo_->clear(); }
bool TMemo::ReadOnly() const { return memo_->isReadOnly(); }
// Stops the user's typing only; AddLine(), SetLines() and Clear() still change the text.
void TMemo::SetReadOnly(bool readOnly) { memo_->setReadOnly(readOnly); }

// A bar is either always there or never, whatever the length of the text. With ssNone the text can
// still be scrolled with the cursor keys.
void TMemo::SetScrollBars(TScrollStyle style) {
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  memo_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memo_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Wrapping changes the display only; Lines() splits at real line breaks and not where a line
// wraps.
void TMemo::SetWordWrap(bool wrap) {
  memo_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TMemo::SetProperty(const std::string& name, const TValue& value) {
  // Static, so that the lambda for ScrollBars can use it without capturing anything.
  static const std::map<std::string, TScrollStyle> styles = {{"ssNone", TScrollStyle::ssNone},
                                                             {"ssHorizontal", TScrollStyle::ssHorizontal},
                                                             {"ssVertical", TScrollStyle::ssVertical},
                                                             {"ssBoth", TScrollStyle::ssBoth}};
  static const PropertyTable<TMemo> table = {
      {"ReadOnly", [](TMemo& m, const TValue& v) { m.SetReadOnly(v.Bool()); }},
      {"WordWrap", [](TMemo& m, const TValue& v) { m.SetWordWrap(v.Bool()); }},
      {"Lines", [](TMemo& m, const TValue& v) { m.SetLines(v.Texts()); }},
      {"ScrollBars", [](TMemo& m, const TValue& v) {
         // The lookup is exact, including case. An unknown style is an error and does not fall
         // back to a default.
         const auto it = styles.find(v.Identifier());
         if (it == styles.end()) throw DesignError("Unknown scroll style " + v.Identifier());
         m.SetScrollBars(it->second);
       }},
  };
  // The table is asked first; TControl sees the name only when the table did not take it.
  return ApplyProperty(table, *this, name, value) || TControl::SetProperty(name, value);
}

}  // namespace spcc
