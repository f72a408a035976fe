// A main window for the job builders' tests: lists and fields that the test
// fills, and a record of what the builders set and started.
#pragma once

#include <string>
#include <vector>

#include "JobWindow.h"

class FakeJobWindow : public JobWindow {
 public:
  std::vector<std::string> sources;
  std::vector<std::string> tracks;
  std::string label = "NoLabel";
  int checkedBlank = 1;
  int checkedDrive = 5;
  std::string caption;
  std::string status;
  std::vector<std::string> statusTexts;  // every status text, in order
  int watcherStarts = 0;
  bool stagingTimerRuns = false;
  int stagingTimerStarts = 0;
  bool recordingStepRuns = false;

  int SourceCount() const override { return static_cast<int>(sources.size()); }
  std::string Source(int index) const override { return sources.at(static_cast<std::size_t>(index)); }
  int TrackCount() const override { return static_cast<int>(tracks.size()); }
  std::string Track(int index) const override { return tracks.at(static_cast<std::size_t>(index)); }
  std::string VolumeLabel() const override { return label; }
  bool IsRadioButtonChecked(int number) const override { return number == checkedBlank || number == checkedDrive; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatusText(const std::string& text) override {
    status = text;
    statusTexts.push_back(text);
  }
  void StartWatcher() override { ++watcherStarts; }
  void StartStagingTimer() override {
    stagingTimerRuns = true;
    ++stagingTimerStarts;
  }
  void StopStagingTimer() override { stagingTimerRuns = false; }
  void StopRecordingStep() override { recordingStepRuns = false; }
};
