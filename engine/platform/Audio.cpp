/*
 * Routes sound loading and playing to one process-wide device, which is the built-in NullAudio
 * until another is installed. An AudioSource asks for that device at each load or play, so a swap
 * takes effect at its next call.
 */
#include "engine/platform/Audio.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Resources.h"

namespace eng {

// Reads no file, so a safe name gives a clip even when no such sound exists.
std::shared_ptr<AudioClip> NullAudio::Load(const std::string& name) {
    if (!Resources::IsSafeName(name)) {
        Log::Error("Refusing the sound name " + Escaped(name));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

// path must not be null; it is set only once the name is accepted.
std::optional<std::vector<uint8_t>> ReadClipFile(const std::string& name, std::string* path) {
    if (!Resources::IsSafeName(name)) {
        Log::Error("Refusing the sound name " + Escaped(name));
        return std::nullopt;
    }
    *path = Resources::Root() + name + ".wav";
    return Files::ReadAllBytes(*path, Limits::kSound); // a failed read logged why
}

namespace {
struct Devices {
    NullAudio null;
    std::unique_ptr<AudioDevice> installed;
};
Devices& Current() {
    static Devices d;
    return d;
}
} // namespace

namespace Audio {
AudioDevice& Device() {
    auto& d = Current();
    return d.installed ? *d.installed : static_cast<AudioDevice&>(d.null);
}
// Destroys the previous device, so references from Device() must not be kept across this call.
// Null brings back NullAudio.
void SetDevice(std::unique_ptr<AudioDevice> device) {
    Current().installed = std::move(device);
}
NullAudio& Null() {
    return Current().null;
}
} // namespace Audio

void AudioSource::Awake() {
    if (!clip && !clipName.empty()) clip = Audio::Device().Load(clipName);
}

// Loads here if Awake has not run or its load failed.
void AudioSource::Play() {
    if (!clip && !clipName.empty()) clip = Audio::Device().Load(clipName);
    if (clip) Audio::Device().Play(*clip);
}

} // namespace eng
