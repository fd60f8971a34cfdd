/*
 * Plays the game's short effects through child objects that carry audio sources, and keeps the
 * on/off choice both in the shared state and in a stored preference. Awake claims the shared slot,
 * finds the children and reads the choice; the static Play calls reach the manager through that
 * slot and stay silent until it is filled.
 */
#include "src/core/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Audio.h"
#include "src/core/SharedState.h"

namespace {
constexpr const char* kPref = "SoundOn";

// Sets the live flag and the stored preference together and saves at once, so the two agree at the
// next start.
void StoreSound(bool on) {
    Shared().soundOn = on;
    eng::Prefs::SetInt(kPref, on ? 1 : 0);
    eng::Prefs::Save();
}
} // namespace

SoundManager* SoundManager::Instance() {
    return Shared().soundManager.get();
}

bool SoundManager::soundOn() {
    return Shared().soundOn;
}

void SoundManager::SoundOn() {
    StoreSound(true);
}

void SoundManager::SoundOff() {
    StoreSound(false);
}

void SoundManager::SoundSwitch() {
    if (soundOn())
        SoundOff();
    else
        SoundOn();
}

// Takes a pointer to member, so the child is read only after the manager is known to exist. A
// missing manager, child or audio source just means no sound.
void SoundManager::Play(eng::Ref<eng::SceneObject> SoundManager::*which) {
    SoundManager* m = Instance();
    if (!m || !soundOn()) return;
    eng::SceneObject* o = (m->*which).get();
    auto* source = o ? o->GetComponent<eng::AudioSource>() : nullptr;
    if (source && source->isActiveAndEnabled()) source->Play(); // as a disabled one would not
}

void SoundManager::PlayClick() {
    Play(&SoundManager::click);
}
void SoundManager::PlayShutter() {
    Play(&SoundManager::shutter);
}
void SoundManager::PlayBuy() {
    Play(&SoundManager::buy);
}
void SoundManager::PlayPopout() {
    Play(&SoundManager::popout);
}
void SoundManager::PlayThumbnail() {
    PlayClick();
}

// These names must match the ones Create gives the children; a child that is not found leaves its
// effect silent.
void SoundManager::FindChildren() {
    click = sceneObject().Find("SoundClick");
    shutter = sceneObject().Find("SoundShutter");
    buy = sceneObject().Find("SoundBuy");
    popout = sceneObject().Find("SoundPopout");
}

void SoundManager::Awake() {
    // The first manager keeps the slot. A later one leaves before touching the shared state, and
    // second_ makes its Start do nothing should it still run.
    if (SoundManager* first = Instance(); first && first != this) {
        second_ = true;
        eng::Log::Debug("A second SoundManager destroys itself");
        scene().Destroy(&sceneObject());
        return;
    }
    Shared().soundManager = this;
    FindChildren();
    // Any stored value but 0 means on. With no key yet, SoundOn both turns sound on and writes the
    // key.
    if (eng::Prefs::HasKey(kPref))
        Shared().soundOn = eng::Prefs::GetInt(kPref) != 0;
    else
        SoundOn();
    if (!sceneObject().parent()) scene().DontDestroyOnLoad(&sceneObject());
}

void SoundManager::Start() {
    if (!second_) FindChildren();
}

// The children are made before the component is added, so they already exist when its Awake looks
// for them.
SoundManager* SoundManager::Create(eng::Scene& scene) {
    auto* o = scene.CreateObject("SoundManager");
    for (auto [child, clip] : {std::pair{"SoundClick", "Sounds/Click"},
                               {"SoundShutter", "Sounds/Shutter"},
                               {"SoundBuy", "Sounds/Buy"},
                               {"SoundPopout", "Sounds/Popout"}})
        scene.CreateObject(child, o)->AddComponent<eng::AudioSource>()->clipName = clip;
    return o->AddComponent<SoundManager>();
}
