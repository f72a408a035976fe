// Forms and the application object.
//
// A form is a top-level window whose controls come from its stored design
// (FormLoader.h). CreateForm stores the new form in the caller's variable
// before the form's creation handler runs; the first form created is the
// main window, and closing it ends the application. Forms belong to the
// application and live until it is freed. Window thread only.
#pragma once

#include <QEventLoop>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "spcc/Controls.h"

namespace spcc {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
// Bits of TForm::SetBorderIcons.
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TPosition { poDesigned, poScreenCenter };

class TForm;

// What a form class publishes to its stored design: its component
// references (set by name after loading) and its handlers (bound by name).
struct TPublished {
  struct Field {
    std::string name;
    std::function<bool(TComponent*)> assign;  // false: wrong class
  };
  std::vector<Field> fields;
  std::map<std::string, THandler> handlers;
};

// A published handler: a method of the form, bound by its name.
template <class T, class... Args>
std::pair<std::string, THandler> PublishedHandler(const std::string& name, T* form, void (T::*method)(Args...)) {
  return {name, THandler(std::function<void(Args...)>(
                    [form, method](Args... args) { (form->*method)(std::forward<Args>(args)...); }))};
}

template <class T>
TPublished::Field PublishedField(T*& reference, const std::string& name) {
  return {name, [&reference](TComponent* component) {
            reference = dynamic_cast<T*>(component);
            return reference != nullptr;
          }};
}

class TForm : public TControl {
 public:
  static constexpr const char* kClassName = "TForm";
  explicit TForm(TComponent* owner);
  ~TForm() override;
  const char* ClassName() const override { return kClassName; }

  // The form class's published fields and handlers; the default has none.
  virtual TPublished Published() { return {}; }
  // Loads the stored design, assigns the published fields. Raises
  // DesignError when the design is unknown or does not fit the class.
  void LoadDesign(const std::string& designName);

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetIcon(const TBitmap* icon);  // null: no icon
  bool HasIcon() const;
  void SetBorderStyle(TBorderStyle style);
  void SetBorderIcons(unsigned icons);
  // Centred, or at the designed place: Left and Bottom of a form are its
  // frame's place from the screen's lower-left corner.
  void SetPosition(TPosition position) { position_ = position; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  int ClientWidth() const;
  int ClientHeight() const override;
  void SetMaxTrackSize(int width, int height);

  // Runs OnShow, then shows the window (centred when so positioned). When
  // OnShow raised and the user ended the program, the window stays hidden.
  void Show();
  // Shows modally in a nested message loop; returns when closed, or at once
  // when the window did not open.
  int ShowModal();
  // Runs OnClose; unless the handler answers caNone, hides the window, ends
  // a modal loop, and for the main window ends the application. A Close
  // while the form's own creation handler runs ends the form without its
  // close handler: the window never opened.
  void Close();
  // On a form: every control on it gets the same state.
  void SetEnabled(bool enabled) override;
  // Puts the window on top and activates it, shown or not unchanged.
  void BringToFront();
  bool Showing() const;
  bool Modal() const { return modalLoop_ != nullptr; }

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TCloseEvent OnClose;
  TNotifyEvent OnActivate;

  // Called by the application: runs OnCreate, reported like any handler.
  void DoCreate();
  // Called by the window: a close request, of the frame (the user) unless
  // Close asked for it. A disabled form refuses the frame's requests.
  bool HandleCloseRequest(bool fromFrame);
  bool ClosingByProgram() const { return closingByProgram_; }
  void HandleActivate();

 private:
  void ApplyWindowFlags();
  void PlaceOnScreen();
  void ApplyTabOrder();

  TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
  unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = TPosition::poDesigned;
  // Left and Bottom of the frame on the screen, when stored.
  std::optional<QPoint> designedPlace_;
  QEventLoop* modalLoop_ = nullptr;
  bool creating_ = false;
  bool closedWhileCreating_ = false;
  bool closingByProgram_ = false;
};

class TApplication {
 public:
  // Starts the class library first unless it runs (InitClassLibrary).
  TApplication(int& argc, char** argv);
  ~TApplication();  // frees every form
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates a form of class T: the variable is set, the design loaded and
  // the creation handler run, in this order. An error of the main window's
  // creation is reported and ends the application.
  template <class T>
  void CreateForm(T*& variable) {
    auto form = std::make_unique<T>(nullptr);
    form->SetupComponent();
    variable = form.get();
    AdoptForm(std::move(form), T::kDesignName);
  }

  // Creates the forms of the automatic-creation list not yet created,
  // hidden, then shows the main window (unless the application has ended).
  void StartUp();
  // StartUp, then the message loop with its idle step until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  TForm* MainForm() const { return mainForm_; }

  // Reports an escaped error and asks whether to end the program; once the
  // program is ending, an error is neither shown nor asked about.
  void HandleException(const std::string& text);

  // Runs each time the message queue has become empty.
  std::function<void()> OnIdle;

 private:
  void AdoptForm(std::unique_ptr<TForm> form, const char* designName);

  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

// The application object; set while one exists.
extern TApplication* Application;

// Enters a form class in the automatic-creation list with its variable;
// Run creates it unless it exists by then.
// The list belongs to one application: freeing it empties the list and
// resets each variable to null.
void AddAutoCreateEntry(std::function<void(TApplication&)> create, std::function<bool()> created,
                        std::function<void()> reset);
template <class T>
void AddAutoCreateForm(T*& variable) {
  AddAutoCreateEntry([&variable](TApplication& app) { app.CreateForm(variable); },
                     [&variable] { return variable != nullptr; }, [&variable] { variable = nullptr; });
}

// The class library's own start: the connection to the window system (the
// Qt application object, made once per process).
void InitClassLibrary(int& argc, char** argv);

}  // namespace spcc
