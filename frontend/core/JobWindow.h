// What the job builders read of the main window, and what they set on it.
// The main window implements it; tests use a plain fake. Called on the
// window thread only.
#pragma once

#include <string>

class JobWindow {
 public:
  virtual ~JobWindow() = default;

  // The entries of the data-source list ListBox1 and the track list
  // ListBox2, as the lists hold them.
  virtual int SourceCount() const = 0;
  virtual std::string Source(int index) const = 0;
  virtual int TrackCount() const = 0;
  virtual std::string Track(int index) const = 0;

  // The text of the volume label field Edit1 on the "Data" page.
  virtual std::string VolumeLabel() const = 0;

  // Whether RadioButtonN of the "CDRW/TOOLS" page is checked: 1 to 4 the
  // blank modes, 5 to 7 the drive actions.
  virtual bool IsRadioButtonChecked(int number) const = 0;

  // The main window's title bar text.
  virtual void SetCaption(const std::string& caption) = 0;
  // The status line of the status window.
  virtual void SetStatusText(const std::string& text) = 0;
  // Starts the job watcher (starting it while it runs changes nothing).
  virtual void StartWatcher() = 0;
  // The staging timer, which copies one further source per tick.
  virtual void StartStagingTimer() = 0;
  virtual void StopStagingTimer() = 0;
  // Stops the recording step of an image job, so that nothing is recorded.
  virtual void StopRecordingStep() = 0;
};
