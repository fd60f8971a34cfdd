/*
 * Applies the sound and language choices to the options screen, and opens the store's rating page
 * or its in-app review. On the first frame the stored choices go through the same setters that
 * serve later changes, so sound, pictures and texts are brought into line by one path.
 * SoundManager holds the sound state, while a language's code is the name of its button's object.
 * The review is a routine spread over frames, keeping its service handle in a member across the
 * waits.
 */
#include "src/ui/AplicationOption.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "src/core/SoundManager.h"
#include "src/language/LanguageManager.h"

namespace {
constexpr const char* kLanguagePref = "choosenLanguage";

bool IsWebAddress(const std::string& url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}
} // namespace

void AplicationOption::Start() {
    SetStartSound();
    SetStartLanguage();
}

void AplicationOption::SetSoundOn() {
    SoundManager::SoundOn();
    if (auto* img = soundButton.get()) img->sprite = sprtSoundOn;
}

void AplicationOption::SetSoundOff() {
    SoundManager::SoundOff();
    if (auto* img = soundButton.get()) img->sprite = sprtSoundOff;
}

void AplicationOption::SetSound() {
    if (SoundManager::soundOn())
        SetSoundOff();
    else
        SetSoundOn();
}

void AplicationOption::SetStartSound() {
    if (SoundManager::soundOn())
        SetSoundOn();
    else
        SetSoundOff();
}

void AplicationOption::SetStartLanguage() {
    const std::string code = eng::Prefs::HasKey(kLanguagePref)
                                 ? eng::Prefs::GetString(kLanguagePref, "_eng")
                                 : std::string("_eng");
    auto* holder = btnLanguageHolder.get();
    if (!holder) return;
    for (const auto& child : holder->children())
        if (child->name == code) {
            // The first child with this name ends the search even when it carries no Button; the
            // language is then left as it was.
            if (auto* b = child->GetComponent<eng::Button>()) SetLanguage(b);
            return;
        }
}

void AplicationOption::SetLanguage(eng::Button* button) {
    if (!button) return;
    const std::string& code = button->sceneObject().name;
    eng::Log::Debug("Jezik za namestanje: " + eng::Escaped(code));
    auto* flag = button->sceneObject().GetComponent<eng::Image>();
    if (auto* img = curentlanguageImage.get(); img && flag) img->sprite = flag->sprite;
    if (LanguageManager* m = LanguageManager::Instance()) {
        m->setChangeLanguageSceneMenu(code); // stores the choice too
        return;
    }
    eng::Prefs::SetString(kLanguagePref, code);
    eng::Prefs::Save();
    eng::Log::Debug("No language manager: the texts stay as they are");
}

void AplicationOption::RateApp() {
    if (rateUrl.empty()) {
        eng::Log::Warning("No store address to rate the game at");
        return;
    }
    if (!IsWebAddress(rateUrl)) {
        eng::Log::Error("The store address " + eng::Escaped(rateUrl) +
                        " is not an http or https address; not opened");
        return;
    }
    eng::Application::OpenURL(rateUrl);
}

void SoundClick::Awake() {
    if (auto* b = sceneObject().GetComponent<eng::Button>())
        b->onClick.AddListener([] { SoundManager::PlayClick(); });
}

void InAppReview::StartReview() {
    StartRoutine(Review());
}

eng::Routine InAppReview::Review() {
    // An empty std::function throws when called, hence the test before the call. The assignment
    // also releases the handle of an earlier request.
    _reviewManager = makeService ? makeService() : nullptr;
    if (!_reviewManager) {
        eng::Log::Info("No store review service on this platform: the review request failed");
        co_return;
    }
    co_await eng::NextFrame{}; // the request completes on a later frame
    // A failed request ends the routine here, so LaunchReviewFlow is reached only after a true
    // result.
    if (!_reviewManager->RequestReviewFlow()) co_return;
    co_await eng::NextFrame{};
    _reviewManager->LaunchReviewFlow();
}
