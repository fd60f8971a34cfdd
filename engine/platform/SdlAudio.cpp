/*
 * Plays WAV clips through SDL by mixing them in software. Load converts a file once to the
 * device's rate and channels, so that mixing is plain addition. Play adds or rewinds a voice in
 * the Mixer, and SDL's audio thread calls the Mixer to fill each output buffer. The voice list is
 * shared by both threads and touched only under the device lock, which SDL itself holds during the
 * callback.
 */
#include "engine/platform/SdlAudio.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace eng {
namespace {

// Play gets only a reference; shared_from_this turns it into ownership, which works because Load
// makes every clip with make_shared.
struct SdlClip : AudioClip, std::enable_shared_from_this<SdlClip> {
    std::vector<int16_t> samples; // interleaved, in the device's channels and rate
};

// The playing clips, summed by SDL's audio thread; every access holds the device lock.
struct Mixer {
    // One playing clip. `at` counts single 16-bit samples, not stereo pairs, and never passes the
    // clip's size, so the subtraction in Mix cannot wrap. The shared pointer keeps the samples
    // alive if the game drops the clip while it sounds.
    struct Voice {
        std::shared_ptr<const SdlClip> clip;
        size_t at;
    };
    std::vector<Voice> voices;
    // A member so that its memory is reused from one callback to the next.
    std::vector<int32_t> sum;

    // SDL passes the length in bytes; Mix counts samples.
    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<Mixer*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                       size_t(len) / sizeof(int16_t));
    }
    // Sums in 32 bits and clamps at the end: 30000 + 10000 gives 40000, written as 32767, where
    // 16-bit addition would wrap to a negative value. Every output sample is written, so no voices
    // means silence.
    void Mix(int16_t* out, size_t count) {
        sum.assign(count, 0);
        for (auto& v : voices) {
            const size_t n = std::min(count, v.clip->samples.size() - v.at);
            for (size_t i = 0; i < n; ++i)
                sum[i] += v.clip->samples[v.at + i];
            v.at += n;
        }
        std::erase_if(voices, [](const Voice& v) { return v.at >= v.clip->samples.size(); });
        for (size_t i = 0; i < count; ++i)
            out[i] = int16_t(std::clamp(sum[i], int32_t(INT16_MIN), int32_t(INT16_MAX)));
    }
};

class SdlAudio : public AudioDevice {
  public:
    SdlAudio(SDL_AudioDeviceID id, SDL_AudioSpec spec, std::unique_ptr<Mixer> mixer)
        : id_(id), spec_(spec), mixer_(std::move(mixer)) {}
    ~SdlAudio() override {
        SDL_CloseAudioDevice(id_); // stops the callback before the mixer goes
        // Pairs with the SDL_InitSubSystem in OpenSdlAudio.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::shared_ptr<AudioClip> Load(const std::string& name) override {
        std::string path;
        const auto bytes = ReadClipFile(name, &path);
        if (!bytes) return nullptr;
        SDL_AudioSpec fileSpec;
        Uint8* data = nullptr;
        Uint32 length = 0;
        // Reads straight from `bytes`, without a copy. The 1 passed to SDL_LoadWAV_RW makes it
        // close rw on failure as well.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        if (!SDL_LoadWAV_RW(rw, 1, &fileSpec, &data, &length)) {
            Log::Error("Sound " + Escaped(path) +
                       " is not a WAV file we can play: " + Escaped(SDL_GetError()));
            return nullptr;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, fileSpec.format, fileSpec.channels, fileSpec.freq, spec_.format,
                              spec_.channels, spec_.freq) < 0) {
            Log::Error("Sound " + Escaped(path) +
                       " cannot be converted: " + Escaped(SDL_GetError()));
            SDL_FreeWAV(data);
            return nullptr;
        }
        // SDL converts in place, so the buffer needs room for the largest stage. A mono 22050 Hz
        // clip of 16-bit samples grows fourfold for a stereo 44100 Hz device.
        std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), data, length);
        SDL_FreeWAV(data);
        cvt.buf = work.data();
        cvt.len = int(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error("Sound " + Escaped(path) +
                       " cannot be converted: " + Escaped(SDL_GetError()));
            return nullptr;
        }
        // len_cvt is set only by a conversion; without one the file's own length stands.
        const size_t outBytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
        auto clip = std::make_shared<SdlClip>();
        clip->name = name;
        clip->samples.resize(outBytes / sizeof(int16_t));
        std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(int16_t));
        return clip;
    }

    void Play(const AudioClip& clip) override {
        auto* c = dynamic_cast<const SdlClip*>(&clip);
        if (!c || c->samples.empty()) return; // a clip of another device, or silence
        auto held = c->shared_from_this();
        SDL_LockAudioDevice(id_);
        auto& voices = mixer_->voices;
        // Matched by object, not by name: one clip has at most one voice, but loading the same
        // file twice gives two clips that can sound together.
        auto it = std::find_if(voices.begin(), voices.end(),
                               [c](const Mixer::Voice& v) { return v.clip.get() == c; });
        if (it != voices.end())
            it->at = 0; // starts over
        else
            voices.push_back({std::move(held), 0});
        SDL_UnlockAudioDevice(id_);
    }

  private:
    SDL_AudioDeviceID id_;
    // The format the device was opened with, which may differ in rate and channels from the one
    // asked for; Load converts to this.
    SDL_AudioSpec spec_;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace

// Gives a NullAudio instead of nullptr when SDL has no output, so callers need no check.
std::unique_ptr<AudioDevice> OpenSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio output, the game runs silent: ") + Escaped(SDL_GetError()));
        return std::make_unique<NullAudio>();
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // Sample frames per callback: 1024 at 44100 Hz is about 23 ms, roughly the delay before a new
    // sound can be heard.
    want.samples = 1024;
    auto mixer = std::make_unique<Mixer>();
    want.callback = &Mixer::Callback;
    // A raw pointer to the heap object; it stays valid when the unique_ptr is moved into SdlAudio
    // below.
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    // The device's own format must stay 16-bit: the mixer sums 16-bit samples.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Info(std::string("No audio output, the game runs silent: ") + Escaped(SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudio>();
    }
    Log::Info("Audio output: " +
              Escaped(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
              std::to_string(have.freq) + " Hz, " + std::to_string(int(have.channels)) +
              " channels");
    auto device = std::make_unique<SdlAudio>(id, have, std::move(mixer));
    // SDL opens a device paused; the callback starts running from here, once the mixer has its
    // owner.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

} // namespace eng

namespace eng {
std::unique_ptr<AudioDevice> OpenSystemAudio() {
    return OpenSdlAudio();
}
} // namespace eng
