#include "spcc/AudioDevice.h"

#include <sndfile.h>

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace spcc {

namespace {

int bitsOf(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 8;
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 32;
    case SF_FORMAT_DOUBLE: return 64;
    default: return -1;
  }
}

}  // namespace

// A loaded file: its format from the file header, its samples as 16-bit
// PCM for the audio output, and the sink while it plays.
struct TAudioDevice::Player {
  bool open = false;
  bool loaded = false;
  SF_INFO info{};
  QByteArray samples;
  QBuffer buffer;
  std::unique_ptr<QAudioSink> sink;
};

TAudioDevice::TAudioDevice(TComponent* owner) : TComponent(owner), player_(std::make_unique<Player>()) {}

TAudioDevice::~TAudioDevice() { Close(); }

void TAudioDevice::SetFileName(const std::string& fileName) {
  Stop();
  Close();
  fileName_ = fileName;
  Open();
  SF_INFO info{};
  SNDFILE* file = sf_open(fileName.c_str(), SFM_READ, &info);
  if (file == nullptr) return;
  QByteArray samples(static_cast<qsizetype>(info.frames * info.channels) * 2, '\0');
  const sf_count_t read = sf_readf_short(file, reinterpret_cast<short*>(samples.data()), info.frames);
  sf_close(file);
  samples.resize(static_cast<qsizetype>(read * info.channels) * 2);
  player_->info = info;
  player_->samples = std::move(samples);
  player_->loaded = true;
}

bool TAudioDevice::IsReady() const { return player_->open && player_->loaded; }

int TAudioDevice::GetBitsPerSample() const { return IsReady() ? bitsOf(player_->info.format) : -1; }

int TAudioDevice::GetChannels() const { return IsReady() ? player_->info.channels : -1; }

std::pair<int, int> TAudioDevice::GetLength() const {
  if (!IsReady() || player_->info.samplerate <= 0) return {0, -1};
  return {0, static_cast<int>(player_->info.frames * 1000 / player_->info.samplerate)};
}

void TAudioDevice::Open() { player_->open = true; }

void TAudioDevice::Play() {
  if (!IsReady()) return;
  Stop();
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) return;
  QAudioFormat format;
  format.setSampleRate(player_->info.samplerate);
  format.setChannelCount(player_->info.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  player_->sink = std::make_unique<QAudioSink>(output, format);
  QAudioSink* sink = player_->sink.get();
  QObject::connect(sink, &QAudioSink::stateChanged, sink, [this](QAudio::State state) {
    if (state != QAudio::IdleState) return;
    // Played to its end: the sink has drained the samples.
    player_->sink->stop();
    if (OnPlayingCompleted) Dispatch([&] { OnPlayingCompleted(this); });
  });
  player_->buffer.close();
  player_->buffer.setData(player_->samples);
  player_->buffer.open(QIODevice::ReadOnly);
  sink->start(&player_->buffer);
}

void TAudioDevice::Stop() {
  if (!player_->sink) return;
  player_->sink->disconnect();
  player_->sink->stop();
  player_->sink.reset();
}

void TAudioDevice::Close() {
  Stop();
  player_->open = false;
  player_->loaded = false;
  player_->samples.clear();
}

int TAudioDevice::Mode() const {
  if (player_->sink && player_->sink->state() == QAudio::ActiveState) return static_cast<int>(TMciMode::Playing);
  if (!player_->open) return static_cast<int>(TMciMode::Closed);
  return static_cast<int>(IsReady() ? TMciMode::Stopped : TMciMode::NotReady);
}

bool TAudioDevice::BindEvent(const std::string& name, const THandler& handler) {
  if (name != "OnPlayingCompleted") return TComponent::BindEvent(name, handler);
  EventSlot(&TAudioDevice::OnPlayingCompleted, "OnPlayingCompleted")(*this, handler);
  return true;
}

}  // namespace spcc
