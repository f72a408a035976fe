/*
 * Wraps the Qt push, tool, check and radio buttons as controls. Each constructor hands a new
 * widget to TControl and connects its clicked signal to OnClick, so a user's click and the Click
 * methods take the same path. Captions and check marks live in the widget alone, with no copy in
 * the control. Radio buttons add their own exclusion, worked out over the parent's children and
 * not by Qt.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "spcc/StdCtrls.h"

namespace spcc {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The cast is unchecked: Button must be the class the control's constructor created, or a base of
// it.
template <class Button>
Button* buttonOf(const TControl& control) {
  return static_cast<Button*>(control.Widget());
}

// Runs the control's OnClick when the widget reports a click.
void forwardClicks(TControl& control, QAbstractButton* button) {
  // OnClick is looked up at each click, so a handler may be set or replaced after construction. Qt
  // emits clicked for clicks and click(), not for setChecked, so checking a box from the program
  // doesn't run OnClick.
  QObject::connect(button, &QAbstractButton::clicked, button, [&control] {
    if (control.OnClick) Dispatch([&] { control.OnClick(&control); });
  });
}

// A radio button that a click only ever checks: the group's exclusion is the
// control's, so that the program can also uncheck every one.
class CheckingRadioButton : public QRadioButton {
 protected:
  // The default for a checkable button is to toggle, which would let a second click uncheck it
  // once autoExclusive is off.
  void nextCheckState() override { setChecked(true); }
};

}  // namespace

TButton::TButton(TComponent* owner) : TControl(owner, new QPushButton) {
  forwardClicks(*this, buttonOf<QPushButton>(*this));
}

void TButton::SetupComponent() { SetBounds(Left(), Bottom(), 80, 30); }
std::string TButton::Caption() const { return buttonOf<QPushButton>(*this)->text().toStdString(); }
void TButton::SetCaption(const std::string& caption) { buttonOf<QPushButton>(*this)->setText(qt(caption)); }
void TButton::Click() { buttonOf<QPushButton>(*this)->click(); }

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner, new QToolButton) {
  button_ = buttonOf<QToolButton>(*this);
  // Without a caption the glyph alone sits in the middle of the button.
  button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  forwardClicks(*this, button_);
}

void TSpeedButton::SetupComponent() { SetBounds(Left(), Bottom(), 30, 30); }
std::string TSpeedButton::Caption() const { return button_->text().toStdString(); }

void TSpeedButton::SetCaption(const std::string& caption) {
  button_->setText(qt(caption));
  button_->setToolButtonStyle(caption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
  button_->setIcon(QIcon(QPixmap::fromImage(glyph.Image())));
  // Without this Qt would fit the picture to the style's icon size; a 16 x 12 glyph is given a 16
  // x 12 icon area.
  button_->setIconSize(QSize(glyph.Width(), glyph.Height()));
}

bool TSpeedButton::HasGlyph() const { return !button_->icon().isNull(); }
void TSpeedButton::Click() { button_->click(); }

bool TSpeedButton::SetProperty(const std::string& name, const TValue& value) {
  if (name != "Glyph") return TControl::SetProperty(name, value);
  // The value is the name of a bitmap resource, not the picture itself; a value that isn't a text
  // raises DesignError.
  TBitmap glyph;
  glyph.LoadFromResourceName(value.Text());
  SetGlyph(glyph);
  return true;
}

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, new QCheckBox) {
  forwardClicks(*this, buttonOf<QCheckBox>(*this));
}

void TCheckBox::SetupComponent() { SetBounds(Left(), Bottom(), 130, 20); }
std::string TCheckBox::Caption() const { return buttonOf<QCheckBox>(*this)->text().toStdString(); }
void TCheckBox::SetCaption(const std::string& caption) { buttonOf<QCheckBox>(*this)->setText(qt(caption)); }
bool TCheckBox::Checked() const { return buttonOf<QCheckBox>(*this)->isChecked(); }
void TCheckBox::SetChecked(bool checked) { buttonOf<QCheckBox>(*this)->setChecked(checked); }

bool TCheckBox::SetProperty(const std::string& name, const TValue& value) {
  if (name != "Checked") return TControl::SetProperty(name, value);
  SetChecked(value.Bool());
  return true;
}

TRadioButton::TRadioButton(TComponent* owner) : TControl(owner, new CheckingRadioButton) {
  auto* button = buttonOf<QRadioButton>(*this);
  // With Qt's own exclusion on, setChecked(false) on the checked button of a group would be
  // ignored.
  button->setAutoExclusive(false);
  // Reacting to toggled covers clicks and SetChecked alike. Qt emits toggled before clicked, so
  // the siblings are already unchecked when OnClick runs.
  QObject::connect(button, &QAbstractButton::toggled, button, [this](bool checked) {
    if (checked) UncheckSiblings();
  });
  forwardClicks(*this, button);
}

void TRadioButton::SetupComponent() { SetBounds(Left(), Bottom(), 130, 20); }
std::string TRadioButton::Caption() const { return buttonOf<QRadioButton>(*this)->text().toStdString(); }
void TRadioButton::SetCaption(const std::string& caption) { buttonOf<QRadioButton>(*this)->setText(qt(caption)); }
bool TRadioButton::Checked() const { return buttonOf<QRadioButton>(*this)->isChecked(); }
void TRadioButton::SetChecked(bool checked) { buttonOf<QRadioButton>(*this)->setChecked(checked); }
void TRadioButton::Click() { buttonOf<QRadioButton>(*this)->click(); }

// Say A is checked and B gets checked: B's toggled(true) comes here and unchecks A, whose
// toggled(false) does nothing, so the calls don't go round in circles. Without a parent there is
// no group. Children of other classes fail the cast and are passed over.
void TRadioButton::UncheckSiblings() {
  if (Parent() == nullptr) return;
  for (TControl* sibling : Parent()->Children()) {
    auto* radio = dynamic_cast<TRadioButton*>(sibling);
    if (radio != nullptr && radio != this) radio->SetChecked(false);
  }
}

bool TRadioButton::SetProperty(const std::string& name, const TValue& value) {
  if (name != "Checked") return TControl::SetProperty(name, value);
  SetChecked(value.Bool());
  return true;
}

}  // namespace spcc
