// GlobalVariables: what the game's subsystems share that never changes — the paint modes,
// the face-shape parameter table — and the look-ups of thumbnails and textures shipped as
// resources. The state they share (the current mode, the side, ...) is SharedState
// (src/core/SharedState.h), owned by the running scene.
#pragma once
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GlobalVariables {
  public:
    // What the player is working on; only Usta..Liner paint.
    enum class Mode : int32_t {
        Idle = 0,
        Usta = 1,
        Obrazi = 2,
        Senka = 3,
        Liner = 4,
        ShareIdle = 5
    };
    static bool IsPaintMode(Mode m) { return m >= Mode::Usta && m <= Mode::Liner; }

    // Seconds a menu panel waits before it opens again, and an item list before it opens.
    static constexpr float timeForScrollRefresh = 0.5f;

    static constexpr int kSkinParamCount = 22;
    using SpriteMap = std::map<std::string, std::shared_ptr<eng::Sprite>>;

    static const std::array<std::string, kSkinParamCount> skinParamNames;
    static const std::array<int32_t, kSkinParamCount> skinParamIndex; // head (and eye) shapes
    static const std::array<int32_t, kSkinParamCount>
        skinPiercingParamIndex; // piercing-zone shapes

    static std::string GetDataPath(); // persistent data folder, ends with "/"
    // Thumbnail by name (the folder loaded once into SharedState's cache); nullptr with a
    // logged error when the folder has no such sprite.
    static std::shared_ptr<eng::Sprite> GetSpriteThumb(const std::string& name);
    static std::shared_ptr<eng::Sprite> GetSpritePaternThumb(const std::string& name);
    // "Textures/" + texName, loaded on every call; nullptr when there is none.
    static std::shared_ptr<eng::Texture> GetTexture2D(const std::string& texName);
};
