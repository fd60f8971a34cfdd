/*
 * Holds the face-shape parameter table as three parallel arrays and answers thumbnail and texture
 * look-ups. Both thumbnail getters go through lookUp, each with its own resource folder and its
 * own cache in the shared state, so a folder is read on the first request. Textures bypass the
 * caches.
 */
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

// Rows belong together and are read by position; the names are keys of stored files.
const std::array<std::string, GlobalVariables::kSkinParamCount> GlobalVariables::skinParamNames = {
    "ForheadSize",
    "HeadWidth",
    "CheeksRoundness",
    "Brows",
    "EyesSize",
    "AsianEyes",
    "EyeDialation",
    "EyeSize",
    "NoseNarrow",
    "NoseHump",
    "NoseShape",
    "NoseWide",
    "NostrillsSize",
    "NistrillTilt",
    "MouthSmall",
    "MouthSize",
    "MouthFullnessUpperLip",
    "MouthFullnessLowerLip",
    "ChinShape",
    "ChinHeight",
    "ChinPortruded",
    "JawWidth"};
// Entry i belongs to skinParamNames[i], and the piercing table below follows the same order:
// "HeadWidth", entry 1, is shape 37 here and 36 there. Reordering one array alone would drive the
// wrong shapes.
const std::array<int32_t, GlobalVariables::kSkinParamCount> GlobalVariables::skinParamIndex = {
    21, 37, 5, 15, 26, 17, 0, 1, 2, 22, 32, 20, 36, 3, 7, 16, 8, 10, 0, 29, 27, 34};
const std::array<int32_t, GlobalVariables::kSkinParamCount>
    GlobalVariables::skinPiercingParamIndex = {20, 36, 5, 15, 25, 17, 0,  1, 2,  22, 31,
                                               19, 35, 3, 7,  16, 8,  10, 1, 28, 26, 32};

namespace {
std::shared_ptr<eng::Sprite> lookUp(std::unique_ptr<GlobalVariables::SpriteMap>& cache,
                                    const std::string& folder, const std::string& name) {
    // A null pointer means not loaded yet; an empty map means loaded with nothing found, so an
    // empty folder is not read again.
    if (!cache) {
        // Stored before it is filled; never rebuilt.
        cache = std::make_unique<GlobalVariables::SpriteMap>();
        // Null sprites are skipped, and of two with the same name the later one wins.
        for (auto& s : eng::Resources::LoadAllSprites(folder))
            if (s) (*cache)[s->name] = s;
    }
    // find, unlike operator[], adds no null entry for an unknown name, so each repeated miss is
    // logged again.
    auto it = cache->find(name);
    if (it == cache->end()) {
        eng::Log::Error("No thumbnail \"" + eng::Escaped(name) + "\" in resource folder " +
                        eng::Escaped(folder));
        return nullptr;
    }
    return it->second;
}
} // namespace

std::string GlobalVariables::GetDataPath() {
    return eng::Files::DataPath();
}

std::shared_ptr<eng::Sprite> GlobalVariables::GetSpriteThumb(const std::string& name) {
    return lookUp(Shared().dicSpriteThumb, "Textures/HeadCustomize", name);
}

std::shared_ptr<eng::Sprite> GlobalVariables::GetSpritePaternThumb(const std::string& name) {
    return lookUp(Shared().dicSpritePaterenThumb, "Textures/PatrenThumb", name);
}

std::shared_ptr<eng::Texture> GlobalVariables::GetTexture2D(const std::string& texName) {
    return eng::Resources::LoadTexture("Textures/" + texName);
}
