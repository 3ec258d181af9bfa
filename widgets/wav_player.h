#pragma once
// Plays a short WAV held in memory on the default audio output, one sound at a time.
// Without an output device, or with bytes it cannot play, it stays silent.
#include <QObject>
#include <memory>

#include "extract/text.h"

class QAudioSink;
class QBuffer;

namespace widgets {

class WavPlayer final : public QObject {
    Q_OBJECT
public:
    WavPlayer();
    ~WavPlayer() override;

    // Starts the sound and returns; a sound still playing is cut off.
    void Play(const Bytes& wav);

private:
    void Stop();

    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QBuffer> buffer_;
};

}  // namespace widgets
