#include "widgets/wav_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <cstdint>
#include <optional>

namespace widgets {
namespace {

struct PcmSound {
    QAudioFormat format;
    QByteArray samples;
};

std::uint32_t LittleEndian(const Bytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The format and samples of a PCM WAV file (8 or 16 bits); nothing for anything else.
std::optional<PcmSound> ReadWav(const Bytes& wav) {
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    std::optional<QAudioFormat> format;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = LittleEndian(wav, at + 4, 4);
        const std::size_t body = at + 8;
        if (size > wav.size() - body) return std::nullopt;
        if (wav.compare(at, 4, "fmt ") == 0 && size >= 16 && LittleEndian(wav, body, 2) == 1) {
            QAudioFormat f;
            f.setChannelCount(static_cast<int>(LittleEndian(wav, body + 2, 2)));
            f.setSampleRate(static_cast<int>(LittleEndian(wav, body + 4, 4)));
            const auto bits = LittleEndian(wav, body + 14, 2);
            if (bits != 8 && bits != 16) return std::nullopt;
            f.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
            format = f;
        } else if (wav.compare(at, 4, "data") == 0 && format) {
            return PcmSound{*format, QByteArray(wav.data() + body, static_cast<qsizetype>(size))};
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace

WavPlayer::WavPlayer() = default;

WavPlayer::~WavPlayer() { Stop(); }

void WavPlayer::Stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.reset();
}

void WavPlayer::Play(const Bytes& wav) {
    Stop();
    const auto sound = ReadWav(wav);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!sound || device.isNull() || !device.isFormatSupported(sound->format)) return;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(sound->samples);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, sound->format);
    // Ends by itself: at the end of the samples the sink goes idle and lets go of them.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState)
            QMetaObject::invokeMethod(this, &WavPlayer::Stop, Qt::QueuedConnection);
    });
    sink_->start(buffer_.get());
}

}  // namespace widgets
