// The desktop's audio output: SDL's audio device, mixing every playing clip into one
// stream. WAV clips are read from the resources root (bounded by Limits::kSound) and
// converted to the device's format once, when loaded.
#pragma once
#include "engine/platform/Audio.h"

#include <memory>

namespace eng {

// The SDL device, or, when the machine has no audio output, a NullAudio (one log line
// says why: the game then runs silent).
std::unique_ptr<AudioDevice> OpenSdlAudio();

} // namespace eng
