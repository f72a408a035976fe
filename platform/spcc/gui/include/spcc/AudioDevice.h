// The wave-audio player. It holds at most one file: the one last assigned
// to FileName. Loading reads the file's format; playing needs an audio
// output of the machine. OnPlayingCompleted runs on the window thread when
// a file has played to its end (not after Stop). Window thread only.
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

  const std::string& FileName() const { return fileName_; }
  // Stops any playing, closes, takes the name, opens and loads the file.
  // A file that cannot be loaded leaves the player not ready; nothing raised.
  void SetFileName(const std::string& fileName);
  bool IsReady() const;
  // -1 when nothing is loaded.
  int GetBitsPerSample() const;
  int GetChannels() const;
  // (time format, length in milliseconds or -1); the format is 0 (ms).
  std::pair<int, int> GetLength() const;
  void Open();
  // Starts playing the loaded file and returns at once.
  void Play();
  void Stop();
  void Close();
  // 1 while playing.
  int Mode() const;

  bool BindEvent(const std::string& name, const THandler& handler) override;

  TNotifyEvent OnPlayingCompleted;

 private:
  struct Player;
  std::string fileName_;
  std::unique_ptr<Player> player_;
};

}  // namespace spcc
