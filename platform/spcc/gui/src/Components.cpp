/*
 * Provides a repeating timer that raises OnTimer through Dispatch, and a directory chooser that
 * runs as a modal dialog. The chooser asks a shared hook first and opens Qt's dialog only when
 * none is set, so a program can answer in the user's place.
 */
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "spcc/Components.h"

namespace spcc {

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer) {
  timer_->setInterval(interval_);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Tick(); });
}

// The QTimer has no Qt parent, so it is deleted here. Its connection goes with it, and no tick can
// reach the destroyed component.
TTimer::~TTimer() { delete timer_; }

void TTimer::SetInterval(int milliseconds) {
  interval_ = milliseconds;
  timer_->setInterval(milliseconds);
}

void TTimer::Start() {
  // Starting an active QTimer would begin its interval again, so repeated calls would keep putting
  // off the tick.
  if (!timer_->isActive()) timer_->start();
}

void TTimer::Stop() { timer_->stop(); }
bool TTimer::Running() const { return timer_->isActive(); }

void TTimer::Tick() {
  if (OnTimer) Dispatch([&] { OnTimer(this); });
}

bool TTimer::SetProperty(const std::string& name, const TValue& value) {
  if (name != "Interval") return TComponent::SetProperty(name, value);
  SetInterval(value.Int());
  return true;
}

bool TTimer::BindEvent(const std::string& name, const THandler& handler) {
  if (name != "OnTimer") return TComponent::BindEvent(name, handler);
  EventSlot(&TTimer::OnTimer, "OnTimer")(*this, handler);
  return true;
}

namespace {

TChangeDirDialog::Answer& answerHook() {
  // One hook serves every dialog; it is built on first use and starts empty.
  static TChangeDirDialog::Answer hook;
  return hook;
}

}  // namespace

TChangeDirDialog::TChangeDirDialog(TComponent* owner) : TComponent(owner) {}

void TChangeDirDialog::SetAnswerHook(Answer hook) { answerHook() = std::move(hook); }

bool TChangeDirDialog::Execute() {
  std::optional<std::string> chosen;
  if (answerHook()) {
    chosen = answerHook()(*this);
  } else {
    const QString dir = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(),
                                                          QString::fromStdString(directory_));
    if (!dir.isEmpty()) chosen = dir.toStdString();
  }
  // No choice, from the hook or from a cancelled dialog, leaves directory_ as it was.
  if (!chosen) return false;
  directory_ = *chosen;
  return true;
}

bool TChangeDirDialog::SetProperty(const std::string& name, const TValue& value) {
  // A chooser's stored place on the form means nothing to a dialog of its own.
  if (name == "Bottom" || name == "Height") {
    value.Int();
    return true;
  }
  return TComponent::SetProperty(name, value);
}

}  // namespace spcc
