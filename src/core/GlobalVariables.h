// GlobalVariables: the game's process-wide state (no instances, main thread only).
// Owns: the paint mode, the side for mirror copy and clearing, the flag that pauses
// painting while a list's scroll bar is held, values handed between the catalogue, the
// girl and the saved-designs list, the face-shape parameter table and two thumbnail
// caches. Nothing here is persisted or reset by loading a design.
#pragma once
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GirlData;
class ScrollItemLoad;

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

    static constexpr int kSkinParamCount = 22;
    using SpriteMap = std::map<std::string, std::shared_ptr<eng::Sprite>>;

    static bool disableGUI;                              // finger on a list's scroll bar
    static eng::Ref<ScrollItemLoad> scrollLoadForDelete; // entry waiting for "delete?"
    static Mode currentMode;
    static bool isLeftSide;            // side mirror copy copies from and clearing clears
    static float timeForScrollRefresh; // seconds before a menu or list opens
    static int32_t semafor;            // thumbnails being loaded
    static int32_t semaforLimit;       // a load starts only while semafor <= this
    static std::shared_ptr<GirlData> girlDataDefault; // set by the catalogue reader
    static std::array<std::string, kSkinParamCount> skinParamNames;
    static std::array<int32_t, kSkinParamCount> skinParamIndex;         // head (and eye) shapes
    static std::array<int32_t, kSkinParamCount> skinPiercingParamIndex; // piercing-zone shapes
    static std::unique_ptr<SpriteMap> dicSpriteThumb;        // absent until first look-up
    static std::unique_ptr<SpriteMap> dicSpritePaterenThumb; // absent until first look-up

    static std::string GetDataPath(); // persistent data folder, ends with "/"
    // Thumbnail by name; nullptr with a logged error when the folder has no such sprite.
    static std::shared_ptr<eng::Sprite> GetSpriteThumb(const std::string& name);
    static std::shared_ptr<eng::Sprite> GetSpritePaternThumb(const std::string& name);
    // "Textures/" + texName, loaded on every call; nullptr when there is none.
    static std::shared_ptr<eng::Texture> GetTexture2D(const std::string& texName);
};
