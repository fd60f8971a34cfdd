/*
 * Passes the game's ad and server requests to the native host by method name, and hands the host's
 * messages to the matching handlers once per Update. Answers do not come back from the request:
 * they arrive as messages whose text the handlers split and check. Readiness flags and the native
 * ad id live in the services state, so the static getters work without an instance. statusText
 * holds the latest status, which LogPrevious writes again when a message has an unknown value.
 */
#include "src/services/QuorlaneCMS.h"

#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "src/core/AdActions.h"
#include "src/core/InputManager.h"
#include "src/services/NativeMessages.h"
#include "src/services/ServicesState.h"

#include <dlfcn.h>
#include <functional>
#include <map>

using glam::Services;

namespace {
constexpr const char* kContactError = "Error Contacting Android!";
} // namespace

QuorlaneCMS* QuorlaneCMS::Instance() {
    auto& s = Services();
    // The registered bridge is the quick path. The scene search serves calls made before Awake has
    // registered one, and it passes over a bridge already marked as second.
    if (QuorlaneCMS* q = s.cms.get()) return q;
    if (eng::Scene* scene = eng::Scene::Current())
        if (auto* q = scene->FindComponent<QuorlaneCMS>(true); q && !q->second_) s.cms = q;
    return s.cms.get();
}

bool QuorlaneCMS::cmsReady() {
    return Services().cmsReady;
}
bool QuorlaneCMS::bannerReady() {
    return Services().bannerReady;
}
const std::string& QuorlaneCMS::nativePlacmentID() {
    return Services().nativePlacmentID;
}

void QuorlaneCMS::ShowAd(const std::string& akcija) {
    if (QuorlaneCMS* q = Instance()) q->StartCMSAction(akcija);
}

void QuorlaneCMS::Logger(const std::string& text) {
    eng::Log::Debug(eng::Escaped(text));
}

void QuorlaneCMS::Awake() {
    sceneObject().name = "QuorlaneCMS"; // the native side addresses the object by this name
    // With the flag, the first bridge stays and a later one leaves before touching the
    // registration. Without it there is no such test, and the newest bridge takes over both the
    // registration and the ad handler.
    if (transferObjectsBetweenScenes) {
        if (!sceneObject().parent()) scene().DontDestroyOnLoad(&sceneObject());
        if (QuorlaneCMS* first = Services().cms.get(); first && first != this) {
            second_ = true;
            eng::Log::Debug("A second QuorlaneCMS destroys itself");
            scene().Destroy(&sceneObject());
            return;
        }
    }
    Services().cms = this;
    // The handler captures nothing and looks the bridge up through ShowAd at each action, so it
    // holds no pointer to this object.
    AdActions::SetHandler([](const std::string& action) { QuorlaneCMS::ShowAd(action); });
}

void QuorlaneCMS::OnDestroy() {
    // Only the bridge in force removes the handler. One that was second or has been replaced would
    // otherwise cut off the ads of its successor.
    if (second_ || Services().cms.get() != this) return;
    AdActions::SetHandler({});
}

void QuorlaneCMS::Update() {
    // Taking messages empties the host's queue, so a second bridge must not take any: the first
    // would miss them.
    if (second_) return;
    // The batch is taken whole before any handler runs. With RecordingHost, a message posted by a
    // handler's own request therefore waits for the next Update.
    for (const glam::NativeMessage& m : glam::CurrentNativeHost().TakeMessages())
        OnNativeMessage(m.method, m.arg);
}

// Outgoing.

void QuorlaneCMS::Status(std::string text, bool logged) {
    // Stored even when not logged, so that LogPrevious can write it later. After ShowBanner(3),
    // for example, the text reaches the log only if some message falls through to LogPrevious.
    statusText = std::move(text);
    if (logged) Logger(statusText);
}

void QuorlaneCMS::Call(const std::string& method, const std::vector<std::string>& args) {
    bool ok = false;
    // A standard exception from the host counts as a failed call, so a request to an unreachable
    // host ends in a debug line and the game goes on.
    try {
        ok = glam::CurrentNativeHost().Call(method, args);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) eng::Log::Debug(kContactError);
}

void QuorlaneCMS::StartCMSAction(const std::string& actionName) {
    // The status is set before the call, here and in the requests below, so it names the request
    // even when the host cannot be reached.
    Status("Kliknut je StartCMSAction za " + actionName, true);
    Call("startAction", {actionName});
}
void QuorlaneCMS::ShowBanner(const std::string& actionName) {
    Status("Kliknut je ShowBanner", true);
    Call("showBanner", {actionName});
}
void QuorlaneCMS::ShowBanner(int ID) {
    (void)ID; // the banner the library picks; the id goes nowhere
    Status("Kliknut je ShowBanner", false);
    // The same native method as the overload with a name, but with an empty argument list; the
    // host tells the two apart by the number of arguments.
    Call("showBanner", {});
}
void QuorlaneCMS::HideBanner() {
    Status("Kliknut je HideBanner", true);
    Call("hideBanner", {});
}
void QuorlaneCMS::GetCurrentTimeFromServer() {
    Status("Kliknuto je GetCurrentTimeFromServer", true);
    Call("getCurrentTimeFromServer", {});
}
void QuorlaneCMS::IsActionLoaded(const std::string& actionName) {
    Status("Kliknut je isActionLoaded za ID " + actionName, true);
    Call("isActionLoaded", {actionName});
}
void QuorlaneCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
    Status("Kliknut je GetValueFromServer sa optionName-om: : " + optionName +
               " valueName-om: " + valueName,
           true);
    // Asks by names through "getValue", while the two id forms below use "getValueFromServer".
    Call("getValue", {optionName, valueName});
}
void QuorlaneCMS::GetValueFromServerWithValues(int option_ID, int field_ID) {
    const std::string o = std::to_string(option_ID), f = std::to_string(field_ID);
    Status("Kliknut je GetValueFromServer sa optionID-jem: " + o + " , i fieldID-jem: " + f, false);
    // The host takes text only, so the ids travel as decimal strings: 10 and 83 become "10" and
    // "83".
    Call("getValueFromServer", {o, f});
}
void QuorlaneCMS::GetValueFromServer() {
    Status("Kliknut je GetValueFromServer sa optionID-jem: " + optionID +
               " , i fieldID-jem: " + fieldID,
           false);
    // Sends the optionID and fieldID members as they stand, so they must be set before this call.
    Call("getValueFromServer", {optionID, fieldID});
}
void QuorlaneCMS::IsVideoReady(int ID) {
    Status("Kliknut je isVideoReady za ID " + std::to_string(ID), false);
    Call("isVideoReady", {std::to_string(ID)});
}
void QuorlaneCMS::IsInterstitialReady(int ID) {
    Status("Kliknut je IsInterstitialReady za ID " + std::to_string(ID), false);
    Call("IsInterstitialReady", {std::to_string(ID)});
}
void QuorlaneCMS::ShowQuorlaneCMSInterstial(int ID) {
    Status("Kliknut je ShowInterstial/VideoAd sa ID-jem: " + std::to_string(ID), false);
    Call("ShowQuorlaneCMSInterstitial", {std::to_string(ID)});
}
void QuorlaneCMS::GetNativeAdID() {
    // Goes to Logger directly and leaves statusText alone, so the request made inside onCMSReady
    // does not replace the status.
    Logger("Trazi se ID nativnih reklama");
    Call("getNativeId", {});
}

// Incoming.

void QuorlaneCMS::Log(std::string text) {
    Status(std::move(text), true);
}

void QuorlaneCMS::LogPrevious() {
    Logger(statusText);
}

bool QuorlaneCMS::OnNativeMessage(const std::string& method, const std::string& arg) {
    using Handler = void (QuorlaneCMS::*)(const std::string&);
    // Built once, on the first message. Names match exactly, including case, and every handler
    // takes one string so that its pointer fits the table; a new message needs a row here.
    static const std::map<std::string, Handler, std::less<>> kMessages = {
        {"onCMSReady", &QuorlaneCMS::onCMSReady},
        {"BannerAlert", &QuorlaneCMS::BannerAlert},
        {"VideoADAlert", &QuorlaneCMS::VideoADAlert},
        {"InterstitialStatus", &QuorlaneCMS::InterstitialStatus},
        {"isActionLoadedResult", &QuorlaneCMS::isActionLoadedResult},
        {"ValueFromServer", &QuorlaneCMS::ValueFromServer},
        {"ReturnedValueFromServer", &QuorlaneCMS::ReturnedValueFromServer},
        {"CurrentTime", &QuorlaneCMS::CurrentTime},
        {"RewardFinished", &QuorlaneCMS::RewardFinished},
        {"NativeAdsResults", &QuorlaneCMS::NativeAdsResults},
        {"TurnOffUserInteraction", &QuorlaneCMS::TurnOffUserInteraction},
        {"TurnOnUserInteraction", &QuorlaneCMS::TurnOnUserInteraction},
    };
    const auto it = kMessages.find(method);
    if (it == kMessages.end()) {
        // The name comes from outside, so it is escaped before it goes into the log.
        eng::Log::Warning("QuorlaneCMS has no operation " + eng::Escaped(method) +
                          " for a native message");
        return false;
    }
    (this->*(it->second))(arg);
    return true;
}

void QuorlaneCMS::onCMSReady(const std::string& arg) {
    if (arg == "true") {
        Services().cmsReady = true;
        // Each "true" asks for the native ad id again; NativeAdsResults is the handler that stores
        // one.
        GetNativeAdID();
        Log("CMS je inicijalizovan :)");
    } else if (arg == "false") {
        Services().cmsReady = false;
        Log("Doslo je do greske, CMS jos uvek nije inicijalizovan!");
    } else {
        LogPrevious();
    }
}

void QuorlaneCMS::BannerAlert(const std::string& arg) {
    if (arg == "Ready") {
        Services().bannerReady = true;
        Log("Banner ready!");
    } else if (arg == "Unavailable") {
        Log("Banner unavailable!");
    } else {
        LogPrevious();
    }
}

void QuorlaneCMS::VideoADAlert(const std::string& arg) {
    static constexpr const char* kAlerts[][2] = {{"Ready", "VIDEO IS READY"},
                                                 {"NotReady", "Video nije dostupan"},
                                                 {"Started", "VIDEO AD STARTED"},
                                                 {"Ended", "VIDEO AD ENDED"},
                                                 {"Reward", "Dobio si nagradu od XXX coin-a"}};
    // The first exact match ends the search; a text without a row repeats the previous status.
    for (const auto& a : kAlerts)
        if (arg == a[0]) {
            Log(a[1]);
            return;
        }
    LogPrevious();
}

void QuorlaneCMS::InterstitialStatus(const std::string& arg) {
    const auto f = glam::SplitFields(arg);
    // "Ready#7" gives the two fields "Ready" and "7". A text without "#" gives one field and is
    // dropped silently, since f[1] would not exist; fields after the second are ignored.
    if (f.size() < 2) return;
    if (f[0] == "Ready")
        Log("Interstitial sa ID-jem: " + f[1] + " je dostupan");
    else if (f[0] == "NotReady")
        Log("Interstitial sa ID-jem: " + f[1] + " nije dostupan");
    else
        LogPrevious();
}

void QuorlaneCMS::isActionLoadedResult(const std::string& arg) {
    const auto f = glam::SplitFields(arg);
    // The form is that of InterstitialStatus with an action's name in the second field, so a "#"
    // inside the name would cut it short.
    if (f.size() < 2) return;
    if (f[0] == "Ready")
        Log("Action sa imenom: " + f[1] + " je dostupan");
    else if (f[0] == "NotReady")
        Log("Action sa imenom: " + f[1] + " nije dostupan");
    else
        LogPrevious();
}

void QuorlaneCMS::ValueFromServer(const std::string& arg) {
    const auto f = glam::SplitFields(arg);
    // The order here is option, field, value: "10#83#5" reads as value 5 of option 10, field 83.
    if (f.size() < 3) return;
    Log("Procitana vrednost za option:" + f[0] + " i field:" + f[1] + " sa servera je: " + f[2]);
}

void QuorlaneCMS::ReturnedValueFromServer(const std::string& arg) {
    const auto f = glam::SplitFields(arg);
    if (f.size() < 3) return;
    // The value comes first here, unlike in ValueFromServer: the same reading arrives as
    // "5#10#83".
    const std::string &value = f[0], &option = f[1], &field = f[2];
    const std::string tail = " , za optionID: " + option + " , za fieldID: " + field;
    // The ids are compared as text, so "010" is not "10". A pair not listed leaves statusText as
    // it was, and the listed ones store their text without logging it.
    if (option == "10" && field == "83")
        Status("Procitana vrednost 1 sa servera je: " + value + tail, false);
    else if (option == "10" && field == "102")
        Status("Procitana vrednost 2 sa servera je: " + value + tail, false);
    else if (option == "12" && field == "100")
        Status(value + " , optionID: " + option + " , fieldID: " + field, false);
}

void QuorlaneCMS::CurrentTime(const std::string& arg) {
    const auto t = glam::ParseServerTime(arg);
    // A time in another form, or an impossible date such as 31.02.2024, is dropped without a log
    // line or a new status.
    if (!t) return;
    Log("Trenutno vreme na serveru je: " + glam::DefaultDateTimeText(*t));
}

void QuorlaneCMS::RewardFinished(const std::string& arg) {
    // The argument "5" gives "Reward finnished Nagrade : 5"; an empty one leaves only the opening
    // words.
    Log("Reward finnished " + (arg.empty() ? std::string() : "Nagrade : " + arg));
}

void QuorlaneCMS::NativeAdsResults(const std::string& arg) {
    // An empty answer keeps the id stored earlier.
    if (arg.empty()) {
        eng::Log::Error("NativeAdsResults : Error: Null value");
        return;
    }
    Services().nativePlacmentID = arg;
    Logger("NativeAdsResults : " + arg);
}

// The argument is unused and is there only to fit the signature of the message table.
void QuorlaneCMS::TurnOffUserInteraction(const std::string&) {
    Log("TurnOffUserInteraction");
    Input::TurnOffUserInteraction();
}

void QuorlaneCMS::TurnOnUserInteraction(const std::string&) {
    Log("TurnOnUserInteraction");
    Input::TurnOnUserInteraction();
}

// The iOS senders.
namespace {
void SendOnIos(int which, const char* entry, const std::string& text) {
    if (eng::Application::platform() != eng::PlatformKind::IPhonePlayer) return;
    // The slot caches the function found for its entry name, so each number must stay paired with
    // one name. Two names sharing a slot would both call whichever was looked up first.
    auto& e = Services().iosEntries[which];
    if (!e.looked) {
        // Set before the lookup, so a missing entry point is searched for and reported once and
        // later sends return quietly.
        e.looked = true;
        // Searches what is already loaded into the process by the plain C name. The cast fixes the
        // contract: the entry must take one C string and return nothing.
        e.fn = reinterpret_cast<void (*)(const char*)>(dlsym(RTLD_DEFAULT, entry));
        if (!e.fn) eng::Log::Error(std::string("No native entry point ") + entry);
    }
    // The pointer is good only while text lives, so an entry point that keeps the message must
    // copy it.
    if (e.fn) e.fn(text.c_str());
}
} // namespace

void QuorlaneCMSBinding::sendMessage(const std::string& appSignature) {
    SendOnIos(0, "_sendMessage", appSignature);
}
void QuorlaneFlurryBinding::sendMessage(const std::string& appSignature) {
    SendOnIos(1, "_sendMessageFlurry", appSignature);
}
void QuorlaneInAppBinding::sendMessage(const std::string& appSignature) {
    SendOnIos(2, "_sendMessageInApp", appSignature);
}
void QuorlaneOtherMessagesBinding::sendMessage(const std::string& appSignature) {
    SendOnIos(3, "_sendMessageOther", appSignature);
}
