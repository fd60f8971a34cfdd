// FacebookManager: where the game would meet a social network client. There is none in
// this game: the bridge keeps the login flag and the text of the last post, refreshes the
// login-related labels, shows a loading indicator and the login notice, and offers the
// operations the screens and the share service call; those that would need the social
// network itself do nothing. The share service finds it on the object "FacebookManager".
// One per process: the object outlives scene loads, and a second bridge is destroyed at
// the end of the frame it was made in (the first keeps its state). Nothing sets isInit or
// leftApp, so AutoLogin only records callLogin and ShowLoginPopUp shows the notice at once.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <string>

class PopUpInfo;
class LanguageBase;

class FacebookManager : public eng::Component {
  public:
    static constexpr const char* kLoadingClip = "Loading0-360";

    eng::Ref<PopUpInfo> popUpInfo; // the notice of the login message
    // The main menu's and the options' language panels; the scene's own when not set.
    eng::Ref<LanguageBase> langMain, langOptions;
    eng::Ref<eng::SceneObject> loadingGear; // the loading indicator (an Animator)

    bool isInit = false;
    bool callLogin = false;
    bool leftApp = false;
    std::string textToShare;

    static bool isLogin();
    static const std::string& IDstranice();
    static FacebookManager* Instance(); // the first bridge, or nullptr

    void StartLoadingAnimation();
    void StopLoadingAnimation();
    void SetLoginButtonText();
    void AutoLogin();
    void UserLogin();
    void SetLogedIn();
    void ShowLoginPopUp();
    void SharePost(const std::string& text);

    // Where a social network client would attach; nothing happens without one.
    void FacebookLogin() {}
    void UserLogOut() {}
    void OnLogoutComplete() {}
    void UploadPhotoOnFacebook() {}
    void SharePost() {}
    void ShareTextPost() {}
    void OpenPage() {}
    void OnInitComplete() {}
    void OnApplicationPause(bool) override {}

    void Awake() override;
    void Start() override; // SetLoginButtonText
    bool destroyedAsSecond() const { return second_; }

  private:
    bool second_ = false;
};
