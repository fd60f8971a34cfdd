// The options screen (sound toggle, language buttons, the store page), the click sound of
// single buttons, and the store's in-app review.
//
// AplicationOption, on its first frame: SetStartSound, then SetStartLanguage. The sound
// choice is the SoundManager's (preference "SoundOn"); the language choice is the
// preference "choosenLanguage" ("_eng" when absent), the language buttons being the
// children of btnLanguageHolder, each named by its code.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <string>

class AplicationOption : public eng::Component {
  public:
    eng::Ref<eng::Image> soundButton;         // the sound toggle's picture
    eng::Ref<eng::Image> curentlanguageImage; // the current language's flag
    std::shared_ptr<eng::Sprite> sprtSoundOn, sprtSoundOff;
    eng::Ref<eng::SceneObject> btnLanguageHolder;
    // The game's store page (the controller's rateUrlGooglePlay, set where the screen is
    // built). Only http and https addresses are opened.
    std::string rateUrl;

    void SetSound(); // toggles
    void SetSoundOn();
    void SetSoundOff();
    void SetStartSound(); // the toggle from the stored choice (writing it again)
    // The stored language's button, if there is one with that exact name, to SetLanguage.
    void SetStartLanguage();
    // Logs "Jezik za namestanje: " + the code, shows the button's flag and switches the
    // language (LanguageManager::setChangeLanguageSceneMenu, which stores the code). With
    // no language manager the code is only stored (logged).
    void SetLanguage(eng::Button* button);
    void RateApp(); // opens rateUrl; an empty or non-web address opens nothing (logged)

    void Start() override;
};

// SoundClick: on a single button, appends the click sound to its click actions.
class SoundClick : public eng::Component {
  public:
    void Awake() override;
};

// InAppReview: asks the store for a review. The store's review service is the platform's:
// `makeService` makes a handle for each request; a platform with no store service (the
// desktop) leaves it empty, and the request then ends as a failed one does (one log line).
class InAppReview : public eng::Component {
  public:
    class ReviewService {
      public:
        virtual ~ReviewService() = default;
        // Asks for a review flow; true when the request completed with no error.
        virtual bool RequestReviewFlow() = 0;
        // Launches the flow the request returned; its outcome is not examined.
        virtual void LaunchReviewFlow() = 0;
    };
    std::function<std::unique_ptr<ReviewService>()> makeService;

    void StartReview(); // starts the review routine

  private:
    eng::Routine Review();
    std::unique_ptr<ReviewService> _reviewManager;
};
