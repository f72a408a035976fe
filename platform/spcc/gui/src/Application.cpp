#include <QAbstractEventDispatcher>
#include <QApplication>

#include "spcc/Dialogs.h"
#include "spcc/Forms.h"

namespace spcc {

TApplication* Application = nullptr;

namespace {

struct AutoCreateEntry {
  std::function<void(TApplication&)> create;
  std::function<bool()> created;
  std::function<void()> reset;
};

std::vector<AutoCreateEntry>& autoCreateList() {
  static std::vector<AutoCreateEntry> list;
  return list;
}

}  // namespace

void AddAutoCreateEntry(std::function<void(TApplication&)> create, std::function<bool()> created,
                        std::function<void()> reset) {
  autoCreateList().push_back({std::move(create), std::move(created), std::move(reset)});
}

void InitClassLibrary(int& argc, char** argv) {
  if (QApplication::instance() != nullptr) return;
  // Qt keeps the argument count by reference for the whole process; the
  // connection lives until the process ends.
  static int count = argc;
  new QApplication(count, argv);
}

TApplication::TApplication(int& argc, char** argv) {
  InitClassLibrary(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Application = this;
}

TApplication::~TApplication() {
  while (!forms_.empty()) forms_.pop_back();
  for (const AutoCreateEntry& entry : autoCreateList()) entry.reset();
  autoCreateList().clear();
  if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form, const char* designName) {
  TForm* created = form.get();
  forms_.push_back(std::move(form));
  const bool isMain = mainForm_ == nullptr;
  if (isMain) mainForm_ = created;
  try {
    created->LoadDesign(designName);
    created->DoCreate();
  } catch (const std::exception& error) {
    // A window whose creation failed is never shown; without the main window
    // the program cannot go on.
    if (isMain) {
      ShowMessage(error.what());
      Terminate();
    } else {
      HandleException(error.what());
    }
  }
}

void TApplication::StartUp() {
  if (terminated_) return;
  for (const AutoCreateEntry& entry : autoCreateList()) {
    if (!entry.created()) entry.create(*this);
    if (terminated_) return;
  }
  if (mainForm_ != nullptr) mainForm_->Show();
}

void TApplication::Run() {
  StartUp();
  if (terminated_) return;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QMetaObject::Connection idle;
  if (dispatcher != nullptr) {
    idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [this] {
      if (OnIdle) Dispatch(OnIdle);
    });
  }
  QApplication::exec();
  QObject::disconnect(idle);
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::exit(0);
}

void TApplication::HandleException(const std::string& text) {
  // The user chose to end the program: what fails on the way out asks nothing more.
  if (terminated_) return;
  if (MessageBox(text + "\n\nEnd the program?", TMessageButtons::YesNo) == TMessageAnswer::Yes) Terminate();
}

}  // namespace spcc
