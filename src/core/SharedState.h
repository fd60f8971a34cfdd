// SharedState: the state the game's components share, in one object owned by the running
// scene (eng::Scene::State) and reached through Shared(). It holds what used to be class
// statics: the paint mode and side, the painting flags, each part's current colour, the
// catalogue's categories, the default girl, the thumbnail caches, the input gate's
// samples and the controller singletons. Each member starts as the game starts; nothing
// here is persisted, and loading a design resets none of it. A new scene (every test's)
// starts with a fresh one, so nothing carries over from the last.
// Main thread only. Without a scene, Shared() is one process-wide object (tools, tests
// that build no scene).
#pragma once
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "src/core/GlobalVariables.h"
#include "src/core/PopUpTexts.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Named only: core sits below the catalogue, the character and the controller.
class GirlData;
struct LipstickItem;
struct ShopCategories; // the catalogue's category map (src/catalogue/Parser.h)
class Aplikacija;
class Girl;
class ControllerHooks;
class SoundManager;
class DeletableSaveItem;
struct SaveItem;

struct SharedState {
    using Mode = GlobalVariables::Mode;
    using SpriteMap = std::map<std::string, std::shared_ptr<eng::Sprite>>;
    using ColorRef = std::shared_ptr<LipstickItem>;

    // The game's modes and flags.
    bool disableGUI = false;       // finger on a list's scroll bar: the stroke driver waits
    Mode currentMode = Mode::Idle; // written by the controller's mode switch only
    bool isLeftSide = false;       // side mirror copy copies from and clearing clears
    std::shared_ptr<GirlData> girlDataDefault;        // set by the catalogue reader
    std::unique_ptr<SpriteMap> dicSpriteThumb;        // absent until the first look-up
    std::unique_ptr<SpriteMap> dicSpritePaterenThumb; // absent until the first look-up

    // Painting: the canvas pair being edited, mirror painting, each part's colour (the
    // catalogue's start colour until the player picks another).
    bool isRed = true;     // the red pair (else the green one)
    bool isMirror = false; // every brush texel repeated at the mirrored texel
    ColorRef colorPowder, colorLipstick, colorEyeshadow, colorEyeliner;

    // The catalogue as read ("Hair", "Hair_RGB", "Skin", ...), made by the reader.
    std::shared_ptr<ShopCategories> shopCategories;

    // The input gate's samples (see src/core/InputManager.h).
    struct InputGate {
        eng::Ref<eng::EventSystem> last; // current event system when the gate closed
        glm::vec3 acceleration{0.f};
        glm::vec3 outsite{-55555.f, 555555.f, 55555.f}; // parking point while closed
        glm::vec3 mousePosition{0.f};                   // screen pixels, z = 0
        bool overRideNeeded = false;                    // the gate is closed
        int touchCount = 0;
        std::vector<eng::Touch> touches; // empty while closed
        bool multiTouchEnabled = false;
        int deviceOrientation = 0;
    } input;

    // Singletons, found lazily and cached (Refs read empty once their target is gone).
    eng::Ref<Aplikacija> aplikacija;
    eng::Ref<Girl> girlGlobal;                  // the scene's girl, published by the controller
    ControllerHooks* controllerHooks = nullptr; // the installed controller, or none

    // The sound manager (one per process; its object outlives scene loads) and whether
    // effects play, mirrored in the preference "SoundOn" (src/core/SoundManager.h).
    eng::Ref<SoundManager> soundManager;
    bool soundOn = true;

    // The saved design waiting for the player to confirm its deletion, or none (set by
    // its entry in the saved-designs list; the entry clears it when it goes).
    DeletableSaveItem* scrollLoadForDelete = nullptr;

    // The saved designs (src/catalogue/Parser.h): the save number of the design being
    // saved, the saved list newest first, and the thumbnail loads running now (at most
    // semaforLimit + 1 at once).
    int saveIndex = 2;
    std::vector<std::shared_ptr<SaveItem>> listSaveItem;
    int semafor = 0;
    int semaforLimit = 1;

    // The ad bridge's handler for named actions ("Exit", a button's tag); empty until the
    // bridge installs it (src/core/AdActions.h).
    std::function<void(const std::string&)> showAd;
};

SharedState& Shared(); // the current scene's
