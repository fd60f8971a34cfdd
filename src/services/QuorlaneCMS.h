// QuorlaneCMS: the game's one bridge to the native library of the host application
// (advertisements, remote values, the server's time).
//
// Outgoing, each operation first builds its status text (statusText; most are logged
// too), then calls the host activity's method of that name with text arguments; when the
// host cannot be reached (always on a desktop) it logs "Error Contacting Android!",
// statusText stays, and the call is lost. The game itself uses ShowAd only: every action
// name (the back key's "Exit", a list item's "Click", a button's tag) goes through
// AdActions to StartCMSAction.
// Incoming, the native side sends a method name and one text (fields split at "#") to the
// object "QuorlaneCMS"; OnNativeMessage dispatches it. A message with fewer fields than its
// kind reads, or a CurrentTime that does not parse, is dropped. TurnOffUserInteraction and
// TurnOnUserInteraction close and open the input gate while an ad covers the game. The
// host's messages are taken at the start of each frame, before the input is read.
// One per process: the object is renamed "QuorlaneCMS" and, with
// transferObjectsBetweenScenes, outlives scene loads; a second bridge destroys itself.
#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

class QuorlaneCMS : public eng::Component {
  public:
    std::string statusText;
    std::string optionID;
    std::string fieldID;
    bool transferObjectsBetweenScenes = true;

    static QuorlaneCMS* Instance(); // the cached bridge, else the first in the scene
    static bool cmsReady();
    static bool bannerReady();
    static const std::string& nativePlacmentID();

    static void ShowAd(const std::string& akcija);
    static void Logger(const std::string& text);

    // Outgoing.
    void StartCMSAction(const std::string& actionName);
    void ShowBanner(const std::string& actionName);
    void ShowBanner(int ID);
    void HideBanner();
    void GetCurrentTimeFromServer();
    void IsActionLoaded(const std::string& actionName);
    void GetValueFromServer(const std::string& optionName, const std::string& valueName);
    void GetValueFromServerWithValues(int option_ID, int field_ID);
    void GetValueFromServer();
    void IsVideoReady(int ID);
    void IsInterstitialReady(int ID);
    void ShowQuorlaneCMSInterstial(int ID);
    void GetNativeAdID();
    void ShowVideoAd(int ID) { (void)ID; } // the library shows no video ads for this game
    void SetOptionID(int option_ID) { optionID = std::to_string(option_ID); }
    void SetFieldID(int field_ID) { fieldID = std::to_string(field_ID); }

    // Incoming: false when no operation has that name (logged).
    bool OnNativeMessage(const std::string& method, const std::string& arg);
    void onCMSReady(const std::string& arg);
    void BannerAlert(const std::string& arg);
    void VideoADAlert(const std::string& arg);
    void InterstitialStatus(const std::string& arg);
    void isActionLoadedResult(const std::string& arg);
    void ValueFromServer(const std::string& arg);
    void ReturnedValueFromServer(const std::string& arg);
    void CurrentTime(const std::string& arg);
    void RewardFinished(const std::string& arg);
    void NativeAdsResults(const std::string& arg);
    void TurnOffUserInteraction(const std::string& arg = "");
    void TurnOnUserInteraction(const std::string& arg = "");

    // Before the input gate (-1000): a message between frames acts on the next one.
    int ExecutionOrder() const override { return -2000; }
    void Awake() override;
    void Update() override; // takes the host's messages
    void OnDestroy() override;
    bool destroyedAsSecond() const { return second_; }

  private:
    void Call(const std::string& method, const std::vector<std::string>& args);
    void Status(std::string text, bool logged);
    void Log(std::string text); // statusText := text, logged
    void LogPrevious();         // no row matched: the previous status again
    bool second_ = false;
};

// The iOS message senders: each passes its text to its native entry point ("_sendMessage",
// "_sendMessageFlurry", "_sendMessageInApp", "_sendMessageOther"; looked up by name on
// first use and kept) only when the game runs on iOS; elsewhere they do nothing.
struct QuorlaneCMSBinding {
    static void sendMessage(const std::string& appSignature);
};
struct QuorlaneFlurryBinding {
    static void sendMessage(const std::string& appSignature);
};
struct QuorlaneInAppBinding {
    static void sendMessage(const std::string& appSignature);
};
struct QuorlaneOtherMessagesBinding {
    static void sendMessage(const std::string& appSignature);
};
