// The wave-audio player. It holds at most one file: the one last assigned
// to FileName. Loading reads only the file's header (format, channels, bits
// per sample, length); the samples are read when playing starts and are
// streamed to the machine's audio output a block at a time. Without an
// audio output, loading and its facts work as anywhere, and Play tells the
// user in a message box that no audio output was found.
// OnPlayingCompleted runs on the window thread when a file has played to its
// end (not after Stop or Close). Window thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "spcc/Classes.h"

namespace spcc {

enum class TMciMode { NotReady = 0, Playing = 1, Stopped = 2, Closed = 3 };

class TAudioDevice : public TComponent {
 public:
  static constexpr const char* kClassName = "TAudioDevice";
  explicit TAudioDevice(TComponent* owner);
  ~TAudioDevice() override;
  const char* ClassName() const override { return kClassName; }

  // Whether the machine has an audio output to play on.
  static bool HasAudioOutput();

  const std::string& FileName() const { return fileName_; }
  // Stops any playing, closes, takes the name, opens and loads the file's
  // header. A file that cannot be loaded leaves the player not ready;
  // nothing is raised.
  void SetFileName(const std::string& fileName);
  bool IsReady() const;
  // -1 when nothing is loaded or the encoding has no fixed sample size.
  int GetBitsPerSample() const;
  // -1 when nothing is loaded.
  int GetChannels() const;
  // (time format, length in milliseconds or -1); the format is 0 (ms).
  std::pair<int, int> GetLength() const;
  // Opens a closed player; it stays empty until the next SetFileName.
  void Open();
  // Starts playing the loaded file from its start and returns at once;
  // nothing when not ready. The mode is 1 from then on until the file has
  // played to its end, Stop or Close.
  void Play();
  // Stops playing; returns once the output has stopped.
  void Stop();
  // Stops playing and unloads the file; nothing when closed.
  void Close();
  // 1 while playing.
  int Mode() const;

  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnPlayingCompleted;

 private:
  struct Player;
  void PlayedToEnd();
  std::string fileName_;
  std::unique_ptr<Player> player_;
};

}  // namespace spcc
