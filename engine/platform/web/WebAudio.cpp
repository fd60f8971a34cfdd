// The browser's audio output: Web Audio. A clip's WAV bytes go to the page once, which
// decodes them into an AudioBuffer; a play starts a buffer source on the page's one
// AudioContext. Browsers start that context only after the player touched the page, so
// sounds before the first touch are silent (the page resumes it then; web/shell.js).
#include "engine/platform/Audio.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"

#include <emscripten/emscripten.h>
#include <memory>

namespace eng {
namespace {

struct WebClip : AudioClip {
    int id = 0; // the page's buffer slot
};

class WebAudio : public AudioDevice {
  public:
    std::shared_ptr<AudioClip> Load(const std::string& name) override {
        std::string path;
        const auto bytes = ReadClipFile(name, &path);
        if (!bytes) return nullptr;
        const int id = MAIN_THREAD_EM_ASM_INT(
            { return Module.glamAudio ? Module.glamAudio.load(HEAPU8.slice($0, $0 + $1)) : 0; },
            bytes->data(), int(bytes->size()));
        if (id <= 0) {
            Log::Error("Sound " + Escaped(path) + ": the page has no audio");
            return nullptr;
        }
        auto clip = std::make_shared<WebClip>();
        clip->name = name;
        clip->id = id;
        return clip;
    }
    void Play(const AudioClip& clip) override {
        const auto* c = dynamic_cast<const WebClip*>(&clip);
        if (!c) return;
        MAIN_THREAD_EM_ASM(
            {
                if (Module.glamAudio) Module.glamAudio.play($0);
            },
            c->id);
    }
};

} // namespace

std::unique_ptr<AudioDevice> OpenSystemAudio() {
    const bool has =
        MAIN_THREAD_EM_ASM_INT({ return Module.glamAudio && Module.glamAudio.ok() ? 1 : 0; });
    if (!has) {
        Log::Info("This browser has no Web Audio: the game runs silent");
        return std::make_unique<NullAudio>();
    }
    return std::make_unique<WebAudio>();
}

} // namespace eng
