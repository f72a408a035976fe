// The standard controls: buttons, check and radio boxes, group boxes,
// labels, edit fields and the memo. Class defaults (width x height) are set
// by SetupComponent. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "spcc/Controls.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace spcc {

// 80 x 30.
class TButton : public TControl {
 public:
  static constexpr const char* kClassName = "TButton";
  explicit TButton(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  // As a user's click: runs OnClick when enabled.
  void Click();
};

// 30 x 30; a picture (glyph) beside its text, or in the middle of the
// button when it has none.
class TSpeedButton : public TControl {
 public:
  static constexpr const char* kClassName = "TSpeedButton";
  explicit TSpeedButton(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetGlyph(const TBitmap& glyph);
  bool HasGlyph() const;
  void Click();
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  QToolButton* button_;
};

// 130 x 20. OnExit runs when it loses the focus.
class TCheckBox : public TControl {
 public:
  static constexpr const char* kClassName = "TCheckBox";
  explicit TCheckBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Checked() const;
  void SetChecked(bool checked);
  bool SetProperty(const std::string& name, const TValue& value) override;
};

// 130 x 20. Checking one, by a click or by the program, unchecks the other
// radio buttons with the same parent; a click checks it, then runs OnClick.
// The program may uncheck every one of a group.
class TRadioButton : public TControl {
 public:
  static constexpr const char* kClassName = "TRadioButton";
  explicit TRadioButton(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Checked() const;
  void SetChecked(bool checked);
  void Click();
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  void UncheckSiblings();
};

// 130 x 100; its children are placed in its whole area.
class TGroupBox : public TControl {
 public:
  static constexpr const char* kClassName = "TGroupBox";
  explicit TGroupBox(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
};

// 100 x 20.
class TLabel : public TControl {
 public:
  static constexpr const char* kClassName = "TLabel";
  explicit TLabel(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
};

// 100 x 20. Caption and Text are the same.
class TEdit : public TControl {
 public:
  static constexpr const char* kClassName = "TEdit";
  explicit TEdit(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::string Text() const;
  void SetText(const std::string& text);
  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& caption) override { SetText(caption); }
  void SetReadOnly(bool readOnly);
  bool SetProperty(const std::string& name, const TValue& value) override;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// 100 x 100; its text as lines.
class TMemo : public TControl {
 public:
  static constexpr const char* kClassName = "TMemo";
  explicit TMemo(TComponent* owner);
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override;
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  void Clear();
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  void SetScrollBars(TScrollStyle style);
  void SetWordWrap(bool wrap);
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  QPlainTextEdit* memo_;
};

}  // namespace spcc
