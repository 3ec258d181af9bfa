#include "side_windows/click_sound.h"

#include <cmath>
#include <cstdint>

namespace side_windows {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

Bytes ToneWav(double frequencyHz, int milliseconds, double decayPerSecond) {
    const auto frames = static_cast<std::uint32_t>(std::int64_t{kSoundRate} * milliseconds / 1000);
    const std::uint32_t dataBytes = frames * kChannels * kBytesPerSample;
    Bytes wav = "RIFF";
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);  // format chunk size
    PutLittleEndian(wav, 1, 2);   // PCM
    PutLittleEndian(wav, kChannels, 2);
    PutLittleEndian(wav, kSoundRate, 4);
    PutLittleEndian(wav, kSoundRate * kChannels * kBytesPerSample, 4);
    PutLittleEndian(wav, kChannels * kBytesPerSample, 2);
    PutLittleEndian(wav, 8 * kBytesPerSample, 2);
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kLoudness = 0.3 * 32767;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double t = static_cast<double>(frame) / kSoundRate;
        const double sample =
            kLoudness * std::exp(-decayPerSecond * t) * std::sin(2 * kPi * frequencyHz * t);
        const auto value =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample)));
        for (int channel = 0; channel < kChannels; ++channel) PutLittleEndian(wav, value, 2);
    }
    return wav;
}

const Bytes& ClickSound() {
    static const Bytes sound = ToneWav(1320.0, 400, 12.0);
    return sound;
}

}  // namespace side_windows
