// Resources: textures, sprite folders and text assets by path name from the assets root.
// Names carry no extension ("Textures/Bg_1" is <root>/Textures/Bg_1.png). They come from
// catalogue and design files a user can edit, so a name with "..", a leading "/", a
// backslash or a NUL is refused with a logged error and reads as missing.
// Textures are cached by name until UnloadUnused() finds nobody else holding them.
// Thread-safe; background loads decode on a worker and finish on the thread that calls
// get() (which is where the cache is filled and errors are logged). Preloads start work
// for a scene that has not been built yet (while a loading screen shows): the loads that
// scene makes then take the worker's result instead of reading the file again.
#pragma once
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Limits.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A background load. Copies share one result. A default-made request is done and empty.
template <class T> class ResourceRequest {
  public:
    ResourceRequest() = default;
    bool isDone() const { // never blocks
        if (!state_) return true;
        std::lock_guard g(state_->lock);
        return state_->value ||
               state_->job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    const T& get() { // waits when not done yet
        if (!state_) return empty_;
        std::lock_guard g(state_->lock);
        if (!state_->value) state_->value = state_->job.get()();
        return *state_->value;
    }

  private:
    friend class Resources;
    struct State {
        std::mutex lock;
        std::future<std::function<T()>> job; // worker's result: the step left for get()
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
    T empty_{};
};

class Resources {
  public:
    static void SetRoot(const std::string& dir); // also empties the cache; default "assets/"
    static std::string Root();                   // ends with "/"

    // nullptr and a logged error naming the file when missing, broken or over
    // Limits::kTexture.
    static std::shared_ptr<Texture> LoadTexture(const std::string& name);
    // One whole-texture sprite per .png of the folder ("" is the root), sorted by file
    // name, named after the file's stem. A missing folder gives none (and a warning).
    static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(const std::string& folder);
    // name.xml, else name.txt; a leading UTF-8 byte-order mark is dropped. A file over the
    // limit, or one that is not a regular file, is a logged error (Limits.h has the kinds).
    static std::optional<std::string> LoadText(const std::string& name,
                                               size_t limit = Limits::kTextAsset);
    // Whether LoadText has a file to try: name.xml or name.txt is there (readable or not),
    // for a caller that picks between resources without an error for the one that is not.
    static bool HasText(const std::string& name);
    static ResourceRequest<std::shared_ptr<Texture>> LoadTextureAsync(const std::string& name);
    static int UnloadUnused(); // drops cached textures nobody else holds; returns how many

    // Starts decoding each texture on a worker thread; a LoadTexture of it waits for that
    // decode (and logs its error, if any) instead of decoding again.
    static void PreloadTextures(const std::vector<std::string>& names);
    // Models by file name under the root ("Models/Head.glb"). PreloadModel starts reading
    // one on a worker; LoadModel takes that result (waiting for it) or reads the file
    // now. Models are not cached: the result is handed over once. nullptr when unsafe,
    // missing or broken (logged; by the worker, as it reads, for a preload).
    static void PreloadModel(const std::string& name);
    static std::shared_ptr<const GltfModel> LoadModel(const std::string& name);
    // Why the last LoadTexture or LoadModel of `name` failed: the file (escaped) and the
    // reason, as "PATH: REASON"; empty when it did not fail. For the messages that stop the
    // start, so that their last line says it all.
    static std::string WhyNotLoaded(const std::string& name);

    static bool IsSafeName(std::string_view name); // the refusal rule above, without logging
};

} // namespace eng
