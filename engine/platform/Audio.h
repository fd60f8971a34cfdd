// Audio: the seam between the game's sounds and the machine's audio output, as
// RenderBackend is for drawing. The game plays clips through AudioSource components; the
// device behind them is process-wide: the desktop installs the SDL one (OpenSdlAudio,
// engine/platform/SdlAudio.h), and until then (tests, unattended runs, a machine with no
// audio output) the NullAudio device plays nothing and records what would have played.
#pragma once
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A clip the device has loaded; the game holds it and asks the device to play it.
struct AudioClip {
    std::string name; // the asset name it was loaded from ("Sounds/Click")
    virtual ~AudioClip() = default;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // The asset `name` + ".wav" under the resources root; nullptr (logged) when it is
    // missing, unsafe or not a WAV the device can play.
    virtual std::shared_ptr<AudioClip> Load(const std::string& name) = 0;
    // Plays the clip from its start; a clip that is still playing starts over.
    virtual void Play(const AudioClip& clip) = 0;
};

// Plays nothing. Loads every safely named clip without reading it and records each play.
class NullAudio : public AudioDevice {
  public:
    std::shared_ptr<AudioClip> Load(const std::string& name) override;
    void Play(const AudioClip& clip) override { played.push_back(clip.name); }
    std::vector<std::string> played; // clip names, in the order played
};

// The bytes of the clip `name` (+ ".wav" under the resources root, bounded by
// Limits::kSound) and its path; none, logged, when the name is unsafe or the read fails.
std::optional<std::vector<uint8_t>> ReadClipFile(const std::string& name, std::string* path);

// The machine's audio output: SDL's device on the desktop (SdlAudio.h), Web Audio in a
// browser; a NullAudio, with one log line, where there is none.
std::unique_ptr<AudioDevice> OpenSystemAudio();

namespace Audio {
AudioDevice& Device(); // the installed device, else the process's NullAudio
void SetDevice(std::unique_ptr<AudioDevice> device); // nullptr: back to the NullAudio
NullAudio& Null();                                   // the fallback device itself (tests)
} // namespace Audio

// AudioSource: one clip on an object. It loads `clipName` when it wakes (or when Play
// first needs it) from the device installed then.
class AudioSource : public Cloneable<AudioSource> {
  public:
    std::string clipName; // asset name without extension, "Sounds/Click"
    std::shared_ptr<AudioClip> clip;

    void Awake() override;
    void Play(); // from the start; nothing without a clip
};

} // namespace eng
