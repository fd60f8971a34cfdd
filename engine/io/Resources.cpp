/*
 * Turns resource names into files under one root folder and hands out the textures, sprites,
 * models and texts read from them. Textures are shared through a cache; models and texts are read
 * anew for each request, except that a preloaded model is handed out once. A preload stores a
 * future under the name before its worker starts, and the next blocking load of that name takes
 * the future out, waits for it and records the outcome. One non-recursive mutex guards the shared
 * state, so files are decoded with it released, and helpers that lock it must be called without it
 * held.
 */
#include "engine/io/Resources.h"

#include "engine/core/Async.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <map>

namespace eng {
namespace {

// Outcome of one decode, made without touching the shared state so that a worker can produce it;
// finish turns it into a cache entry or a recorded failure.
struct Decoded {
    std::shared_ptr<Texture> texture;
    std::string error; // set when texture is null
};

// The fields are used with lock held. The text behind PendingModel::why is the exception: the
// worker writes it without the lock, so a taker may read it only once the model future is ready.
struct State {
    std::mutex lock;
    // Joined to names by plain concatenation, so it must be empty or end in '/'; SetRoot keeps it
    // so.
    std::string root = "assets/";
    std::map<std::string, std::shared_ptr<Texture>> textures;
    // Preloads not taken yet, by name.
    std::map<std::string, std::shared_future<std::shared_ptr<Decoded>>> pendingTextures;
    struct PendingModel {
        std::shared_future<std::shared_ptr<const GltfModel>> model;
        std::shared_ptr<std::string> why; // the worker's reason, once the model is null
    };
    std::map<std::string, PendingModel> pendingModels;
    // Why the last load of a name failed, for the messages of those who need it.
    std::map<std::string, std::string> failures;
    // The preload workers; the process waits for them before it ends.
    std::vector<std::future<void>> workers;
};
State& state() {
    static State s;
    return s;
}

// Takes the lock itself, so a caller already holding it would deadlock. A later failure of the
// same name replaces the earlier reason.
void noteFailure(std::string_view name, std::string why) {
    State& s = state();
    std::lock_guard g(s.lock);
    s.failures[std::string(name)] = std::move(why);
}

// Records refusals through noteFailure, so it must run before the caller takes the lock.
// allowEmpty is for folders, where the empty name means the root itself.
bool checkName(std::string_view name, bool allowEmpty) {
    if (name.empty() && allowEmpty) return true;
    if (name.empty()) {
        Log::Error("Resources: refused an empty resource name");
        noteFailure(name, "an empty resource name");
        return false;
    }
    if (!Resources::IsSafeName(name)) {
        Log::Error("Resources: refused the resource name \"" + Escaped(name) + "\"");
        noteFailure(name, "the resource name \"" + Escaped(name) + "\" is refused");
        return false;
    }
    return true;
}

std::string stemOf(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

Decoded decodeFile(const std::string& path, const std::string& name) {
    Files::ReadError err;
    auto bytes = Files::TryReadAllBytes(path, Limits::kTexture, &err);
    if (!bytes) return {nullptr, err.missing ? "file not found" : err.text};
    std::string why;
    auto tex = Texture::DecodePNG(*bytes, &why);
    if (!tex) return {nullptr, why};
    tex->name = stemOf(name);
    return {tex, {}};
}

// Puts a fresh texture into the cache unless another load got there first, whose
// texture then wins so every caller shares one object.
std::shared_ptr<Texture> finish(const std::string& name, const std::string& path, Decoded d) {
    State& s = state();
    // A failure leaves no cache entry, so the next load of the name tries the file again.
    if (!d.texture) {
        Log::Error("Resources: cannot load texture " + Escaped(path) + ": " + d.error);
        std::lock_guard g(s.lock);
        s.failures[name] = Escaped(path) + ": " + d.error;
        return nullptr;
    }
    std::lock_guard g(s.lock);
    s.failures.erase(name);
    return s.textures.emplace(name, d.texture).first->second;
}

// A preload of name, taken out of the pending ones, is left in *pending.
std::shared_ptr<Texture> cached(const std::string& name, std::string* path,
                                std::shared_future<std::shared_ptr<Decoded>>* pending = nullptr) {
    // The path is set only on a miss, under the same lock as the preload lookup, so both belong to
    // the same root.
    State& s = state();
    std::lock_guard g(s.lock);
    if (auto it = s.textures.find(name); it != s.textures.end()) return it->second;
    *path = s.root + name + ".png";
    if (pending)
        if (auto it = s.pendingTextures.find(name); it != s.pendingTextures.end()) {
            *pending = it->second;
            // One caller gets the preload. Another that arrives before finish has run decodes the
            // file itself, and finish then settles which object both share.
            s.pendingTextures.erase(it);
        }
    return nullptr;
}

// Finished workers are forgotten as new ones start.
void addWorker(State& s, std::future<void> job) {
    // The caller holds s.lock, so this only polls with a zero wait; waiting for a running worker
    // here would block the other loads.
    std::erase_if(s.workers, [](const std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    s.workers.push_back(std::move(job));
}

} // namespace

// Refuses ".." anywhere, even within "a..b", as well as a leading '/', a backslash or a NUL. The
// empty name passes, so callers that need a name test for it themselves.
bool Resources::IsSafeName(std::string_view name) {
    return name.find("..") == std::string_view::npos && (name.empty() || name.front() != '/') &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void Resources::SetRoot(const std::string& dir) {
    State& s = state();
    std::lock_guard g(s.lock);
    // "data" becomes "data/"; an empty root stays empty, which leaves names relative to the
    // working directory.
    s.root = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    s.textures.clear();
    // Reads from the old root must not land in the new one's cache.
    s.pendingTextures.clear();
    s.pendingModels.clear();
    s.failures.clear();
}

// An empty result means no failure is on record, which is also the case for a name that was never
// tried.
std::string Resources::WhyNotLoaded(const std::string& name) {
    State& s = state();
    std::lock_guard g(s.lock);
    auto it = s.failures.find(name);
    return it == s.failures.end() ? std::string() : it->second;
}

std::string Resources::Root() {
    std::lock_guard g(state().lock);
    return state().root;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& name) {
    if (!checkName(name, false)) return nullptr;
    std::string path;
    std::shared_future<std::shared_ptr<Decoded>> pending;
    if (auto t = cached(name, &path, &pending)) return t;
    // get() waits for the worker if it is still decoding, and throws again here whatever exception
    // it stored.
    if (pending.valid()) return finish(name, path, *pending.get());
    return finish(name, path, decodeFile(path, name));
}

void Resources::PreloadTextures(const std::vector<std::string>& names) {
    State& s = state();
    std::lock_guard g(s.lock);
    std::vector<std::pair<std::string, std::promise<std::shared_ptr<Decoded>>>> jobs;
    for (const std::string& name : names) {
        // checkName cannot be used here: it would lock s.lock a second time.
        if (!IsSafeName(name) || name.empty()) continue; // LoadTexture logs the refusal
        // The entry added below also makes this skip a name that appears twice in the list.
        if (s.textures.count(name) || s.pendingTextures.count(name)) continue;
        jobs.emplace_back(name, std::promise<std::shared_ptr<Decoded>>());
        s.pendingTextures.emplace(name, jobs.back().second.get_future().share());
    }
    if (jobs.empty()) return;
    // One worker decodes the whole list in order. It has its own copy of the root, so a later
    // SetRoot does not change the paths it reads.
    auto work = [root = s.root, jobs = std::move(jobs)]() mutable {
        for (auto& [name, done] : jobs) {
            try {
                // Each promise is filled as soon as its file is done, so a taker waits for its own
                // texture and those ahead of it, not for the full list.
                done.set_value(std::make_shared<Decoded>(decodeFile(root + name + ".png", name)));
            } catch (...) { // out of memory: the taker sees it as a direct load would
                done.set_exception(std::current_exception());
            }
        }
    };
    addWorker(s, StartAsync(std::move(work)));
}

void Resources::PreloadModel(const std::string& name) {
    if (!IsSafeName(name) || name.empty()) return; // LoadModel logs the refusal
    State& s = state();
    std::lock_guard g(s.lock);
    if (s.pendingModels.count(name)) return;
    std::promise<std::shared_ptr<const GltfModel>> done;
    auto why = std::make_shared<std::string>();
    // The future must be obtained before done moves into the worker, and the entry made before the
    // start, so that a LoadModel right after this call finds it.
    s.pendingModels.emplace(name, State::PendingModel{done.get_future().share(), why});
    auto work = [path = s.root + name, done = std::move(done), why]() mutable {
        try {
            done.set_value(ReadGltfModel(path, why.get()));
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    };
    addWorker(s, StartAsync(std::move(work)));
}

std::shared_ptr<const GltfModel> Resources::LoadModel(const std::string& name) {
    if (!checkName(name, false)) return nullptr;
    State::PendingModel pending;
    std::string path;
    {
        // The lock covers only this lookup; the wait or the read below may take long and runs
        // without it.
        State& s = state();
        std::lock_guard g(s.lock);
        path = s.root + name;
        if (auto it = s.pendingModels.find(name); it != s.pendingModels.end()) {
            pending = it->second;
            s.pendingModels.erase(it);
        }
    }
    std::string why;
    std::shared_ptr<const GltfModel> model;
    if (pending.model.valid()) {
        model = pending.model.get(); // the worker is done with `why` once this returns
        why = *pending.why;
    } else {
        model = ReadGltfModel(path, &why);
    }
    State& s = state();
    std::lock_guard g(s.lock);
    if (model)
        s.failures.erase(name);
    else
        s.failures[name] = Escaped(path) + ": " + why;
    return model;
}

// The job yields a function, and a freshly decoded texture enters the cache only when that
// function is called. A pending preload of the name is not used.
ResourceRequest<std::shared_ptr<Texture>> Resources::LoadTextureAsync(const std::string& name) {
    using Req = ResourceRequest<std::shared_ptr<Texture>>;
    Req req;
    req.state_ = std::make_shared<Req::State>();
    std::promise<std::function<std::shared_ptr<Texture>()>> ready;
    req.state_->job = ready.get_future();
    std::string path;
    if (!checkName(name, false)) {
        ready.set_value([] { return std::shared_ptr<Texture>(); });
    } else if (auto t = cached(name, &path)) {
        ready.set_value([t] { return t; });
    } else {
        // Replaces the future taken from ready, which stays unset on this path. The function moves
        // the result out of *d, so it must be called only once.
        req.state_->job = StartAsync([name, path] {
            auto d = std::make_shared<Decoded>(decodeFile(path, name));
            return std::function<std::shared_ptr<Texture>()>(
                [name, path, d] { return finish(name, path, std::move(*d)); });
        });
    }
    return req;
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::string& folder) {
    if (!checkName(folder, true)) return {};
    std::string prefix = folder;
    // "ui//" and "ui" both become "ui/", so a sprite's texture gets the same cache key as a direct
    // load of "ui/star".
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (!prefix.empty()) prefix += '/';
    const std::string dir = Root() + prefix;
    if (!Files::DirectoryExists(dir)) {
        Log::Warning("Resources: no sprite folder " + Escaped(dir));
        return {};
    }
    std::vector<std::shared_ptr<Sprite>> out;
    for (const std::string& file : Files::ListFiles(dir)) {
        constexpr std::string_view ext = ".png";
        // A file called just ".png" has no stem and is skipped.
        if (file.size() <= ext.size() || !file.ends_with(ext)) continue;
        std::string stem = file.substr(0, file.size() - ext.size());
        // A texture that fails to load is left out, LoadTexture having logged it; the rest of the
        // folder still loads.
        if (auto tex = LoadTexture(prefix + stem)) out.push_back(WholeSprite(tex, stem));
    }
    return out;
}

// ".xml" wins when both files exist. Read errors go to the log only; WhyNotLoaded learns of
// refused names alone.
std::optional<std::string> Resources::LoadText(const std::string& name, size_t limit) {
    if (!checkName(name, false)) return std::nullopt;
    const std::string base = Root() + name;
    for (const char* ext : {".xml", ".txt"}) {
        Files::ReadError err;
        if (auto text = Files::TryReadAllText(base + ext, limit, &err)) {
            // Drops the three-byte UTF-8 byte order mark, which would otherwise be part of the
            // text.
            if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
            return text;
        }
        // A file that is there but refused is an error of its own, not a reason to try
        // the other extension.
        if (!err.missing) {
            Log::Error("Resources: cannot read text asset " + Escaped(base + ext) + ": " +
                       err.text);
            return std::nullopt;
        }
    }
    Log::Error("Resources: cannot find text asset " + Escaped(base) + ".xml or " + Escaped(base) +
               ".txt");
    return std::nullopt;
}

// The link itself is examined, not its target, so a dangling link counts as present, and so does a
// path whose status cannot be read.
bool Resources::HasText(const std::string& name) {
    if (name.empty() || !IsSafeName(name)) return false;
    const std::string base = Root() + name;
    std::error_code ec;
    for (const char* ext : {".xml", ".txt"})
        if (std::filesystem::symlink_status(base + ext, ec).type() !=
            std::filesystem::file_type::not_found)
            return true;
    return false;
}

int Resources::UnloadUnused() {
    State& s = state();
    std::lock_guard g(s.lock);
    int dropped = 0;
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        // A count of 1 means only the cache holds the texture. New references are copied out of
        // the cache under this same lock, so none can appear between the test and the erase.
        if (it->second.use_count() == 1) {
            it = s.textures.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

} // namespace eng
