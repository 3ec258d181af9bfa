#pragma once
// The settings window's click: a WAV made here rather than shipped as a file, and the
// same kind of tone for anything else that needs a short sound.
#include "extract/text.h"

namespace side_windows {

inline constexpr int kSoundRate = 44100;  // samples per second, 16-bit stereo

// A sine tone as a complete WAV file (PCM, 44.1 kHz, 16-bit, two channels) that fades
// out by decayPerSecond (0: steady).
Bytes ToneWav(double frequencyHz, int milliseconds, double decayPerSecond);

// ClickSound: a 0.4 s fading ping.
const Bytes& ClickSound();

}  // namespace side_windows
