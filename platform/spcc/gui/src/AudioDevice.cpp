/*
 * Plays one wave file through the default audio output of Qt. Loading a file reads just its header
 * into the shared Player state, which the getters report; playing opens the file anew and hands
 * its samples to a QAudioSink that pulls them through a QIODevice. Whether a sink is held in
 * Player is what tells playing from stopped. State changes of the sink come back through the event
 * loop, where they end the playback and run OnPlayingCompleted.
 */
#include "spcc/AudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <optional>

#include "WaveReader.h"
#include "spcc/Dialogs.h"
#include "spcc/TestSeam.h"

namespace spcc {

namespace {

constexpr const char* kNoAudioOutput =
    "No audio output was found, so the track cannot be played. Connect a sound device or start the sound "
    "server, then press play again.";
constexpr const char* kOutputFailed =
    "The audio output could not be opened to play the track. Check the sound device and the sound server, "
    "then press play again.";

bool& outputsHidden() {
  static bool hidden = false;
  return hidden;
}

QAudioDevice defaultOutput() { return outputsHidden() ? QAudioDevice() : QMediaDevices::defaultAudioOutput(); }

// The samples of one file as the audio output pulls them.
class WaveSource : public QIODevice {
 public:
  WaveSource(std::unique_ptr<WaveReader> reader, QObject* parent) : QIODevice(parent), reader_(std::move(reader)) {}

  bool isSequential() const override { return true; }
  // QIODevice counts just what sits in its own buffer, so the bytes still unread in the file are
  // added.
  qint64 bytesAvailable() const override { return reader_->BytesLeft() + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override { return reader_->Read(data, maxSize); }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::unique_ptr<WaveReader> reader_;
};

}  // namespace

void test::HideAudioOutputs(bool hidden) { outputsHidden() = hidden; }

// The header of the loaded file, and the output while it plays. The context
// receives the output's state changes, queued, so that the output is never
// freed inside its own signal.
struct TAudioDevice::Player {
  // Open with an empty loaded header is a state of its own: Mode reports it as NotReady and the
  // getters answer -1.
  bool open = false;
  std::optional<WaveFormat> loaded;
  std::unique_ptr<QAudioSink> sink;
  unsigned started = 0;  // outputs started so far
  QObject context;
};

TAudioDevice::TAudioDevice(TComponent* owner) : TComponent(owner), player_(std::make_unique<Player>()) {}

TAudioDevice::~TAudioDevice() { Close(); }

bool TAudioDevice::HasAudioOutput() { return !defaultOutput().isNull(); }

// Close clears the old header, and Open has to follow it because IsReady needs both the flag and a
// header. The file name is kept for Play, which reads the file again.
void TAudioDevice::SetFileName(const std::string& fileName) {
  Stop();
  Close();
  fileName_ = fileName;
  Open();
  player_->loaded = ReadWaveFormat(fileName);
}

bool TAudioDevice::IsReady() const { return player_->open && player_->loaded.has_value(); }

int TAudioDevice::GetBitsPerSample() const { return IsReady() ? player_->loaded->bitsPerSample : -1; }

int TAudioDevice::GetChannels() const { return IsReady() ? player_->loaded->channels : -1; }

std::pair<int, int> TAudioDevice::GetLength() const { return {0, IsReady() ? player_->loaded->LengthMs() : -1}; }

void TAudioDevice::Open() { player_->open = true; }

void TAudioDevice::Play() {
  if (!IsReady()) return;
  Stop();
  const QAudioDevice output = defaultOutput();
  if (output.isNull()) {
    ShowMessage(kNoAudioOutput);
    return;
  }
  // The file is read again from its start: it may have changed since it was loaded.
  std::unique_ptr<WaveReader> reader = WaveReader::Open(fileName_);
  if (!reader) return;
  QAudioFormat format;
  format.setSampleRate(reader->Format().sampleRate);
  format.setChannelCount(reader->Format().channels);
  format.setSampleFormat(QAudioFormat::Int16);
  auto sink = std::make_unique<QAudioSink>(output, format);
  // The sink is the parent of the source, so freeing the sink frees the source and its reader too.
  auto* source = new WaveSource(std::move(reader), sink.get());
  source->open(QIODevice::ReadOnly);
  // The number ties each queued change to its output. If output 1 is stopped and output 2 started
  // while a change of 1 is still queued, that change finds 2 != 1 and is dropped; without it, it
  // could end output 2.
  const unsigned started = ++player_->started;
  QObject::connect(
      sink.get(), &QAudioSink::stateChanged, &player_->context,
      [this, started](QAudio::State state) {
        // A queued change of an output that has been stopped since is old news.
        if (!player_->sink || player_->started != started) return;
        if (state == QAudio::IdleState) PlayedToEnd();
        if (state == QAudio::StoppedState && player_->sink->error() != QAudio::NoError) Stop();
      },
      Qt::QueuedConnection);
  sink->start(source);
  // The sink has not been stored yet, so a failed start frees it on return and Mode doesn't report
  // Playing. A change it has queued finds no sink and does nothing.
  if (sink->error() != QAudio::NoError && sink->state() == QAudio::StoppedState) {
    ShowMessage(kOutputFailed);
    return;
  }
  player_->sink = std::move(sink);
}

void TAudioDevice::PlayedToEnd() {
  // Stopping first lets the handler see the device as stopped and start Play again without its new
  // output being cut off.
  Stop();
  if (OnPlayingCompleted) Dispatch([&] { OnPlayingCompleted(this); });
}

void TAudioDevice::Stop() {
  if (!player_->sink) return;
  // Taking the sink out of player_ first makes the device count as stopped at once, and the
  // disconnect keeps the sink's own stop from being reported as a change.
  std::unique_ptr<QAudioSink> sink = std::move(player_->sink);
  sink->disconnect(&player_->context);
  sink->stop();
}

void TAudioDevice::Close() {
  Stop();
  player_->open = false;
  player_->loaded.reset();
}

int TAudioDevice::Mode() const {
  if (player_->sink) return static_cast<int>(TMciMode::Playing);
  if (!player_->open) return static_cast<int>(TMciMode::Closed);
  return static_cast<int>(IsReady() ? TMciMode::Stopped : TMciMode::NotReady);
}

bool TAudioDevice::BindEvent(const std::string& name, const THandler& handler) {
  if (name != "OnPlayingCompleted") return TComponent::BindEvent(name, handler);
  EventSlot(&TAudioDevice::OnPlayingCompleted, "OnPlayingCompleted")(*this, handler);
  return true;
}

}  // namespace spcc
