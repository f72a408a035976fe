// Non-visual components: the window timer and the directory chooser.
// Window thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "spcc/Classes.h"

class QTimer;

namespace spcc {

// Created stopped, interval 100 ms. Ticks are messages of the window
// thread; Start on a running timer and Stop on a stopped one do nothing.
class TTimer : public TComponent {
 public:
  static constexpr const char* kClassName = "TTimer";
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  const char* ClassName() const override { return kClassName; }

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  void Start();
  void Stop();
  bool Running() const;
  // Runs OnTimer once, as a tick does (for tests and callers alike).
  void Tick();

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnTimer;

 private:
  QTimer* timer_;
  int interval_ = 100;
};

// A modal directory chooser. Execute returns true when the user chose a
// directory (then in Directory), false on cancel.
class TChangeDirDialog : public TComponent {
 public:
  static constexpr const char* kClassName = "TChangeDirDialog";
  explicit TChangeDirDialog(TComponent* owner);
  const char* ClassName() const override { return kClassName; }

  bool Execute();
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& directory) { directory_ = directory; }

  bool SetProperty(const std::string& name, const TValue& value) override;

  // Answers every chooser instead of the user: the chosen directory, or
  // nothing for cancel. Empty function: the real chooser.
  using Answer = std::function<std::optional<std::string>(const TChangeDirDialog&)>;
  static void SetAnswerHook(Answer hook);

 private:
  std::string directory_;
};

}  // namespace spcc
