// SoundManager: the game's one source of sound effects. Everything that clicks calls the
// static operations (PlayClick and its siblings), so switching the sound off silences all
// of them. One per process: its object outlives scene loads, and a second one (a scene
// holding one loaded again) destroys itself as it wakes, the first staying in force.
//
// Sound on or off is the preference "SoundOn" (1 on, 0 off; absent on the first run,
// which counts as on and writes 1), saved at every change.
// The effects are the AudioSources of four children: "SoundClick", "SoundShutter",
// "SoundBuy" and "SoundPopout" (engine/platform/Audio.h plays them).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

class SoundManager : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> click, shutter, buy, popout;

    static void PlayClick();
    static void PlayShutter();
    static void PlayBuy();
    static void PlayPopout();
    static void PlayThumbnail(); // the click
    static void SoundOn();
    static void SoundOff();
    static void SoundSwitch();
    static bool soundOn();           // effects play
    static SoundManager* Instance(); // the one in force, or nullptr

    // A root object "SoundManager" with the four children and their clips
    // ("Sounds/Click", "Sounds/Shutter", "Sounds/Buy", "Sounds/Popout").
    static SoundManager* Create(eng::Scene& scene);

    void Awake() override;
    void Start() override; // looks the children up again
    bool destroyedAsSecond() const { return second_; }

  private:
    void FindChildren();
    static void Play(eng::Ref<eng::SceneObject> SoundManager::*which);
    bool second_ = false;
};
