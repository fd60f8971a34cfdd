// The ad and native bridge under a recording host: every outgoing operation's call, status
// and log line; the incoming messages by name; the input gate they close and open.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "src/core/AdActions.h"
#include "src/core/InputManager.h"
#include "src/services/QuorlaneCMS.h"
#include "src/services/ServicesState.h"
#include "tests/uikit/UiFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using glam::NativeCall;

// Puts a bridge into a UI scene with a host that records calls instead of making them. Tests call
// Mark(), do one thing, then compare host->calls, Lines() and statusText, so each check sees only
// what that step caused.
class Bridge : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        host = std::make_shared<glam::RecordingHost>();
        // Comes before the bridge is created, so that a call made while the component wakes would
        // already land in this recorder.
        glam::SetNativeHost(host);
        scene.CreateObject("InputManager")->AddComponent<Input>();
        cms = scene.CreateObject("Bridge")->AddComponent<QuorlaneCMS>();
        Step();
    }
    // The log lines written from now on.
    std::vector<std::string> Lines() const {
        // The capture is not emptied between steps. The slice from mark to the end stands for the
        // latest step's lines, in the order they were written.
        std::vector<std::string> out;
        for (size_t i = mark; i < log.entries().size(); ++i)
            out.push_back(log.entries()[i].text);
        return out;
    }
    // Starts a new observation for both records at once. Calls are erased but log lines are only
    // skipped, so a test that forgets this sees the calls and lines of earlier steps too.
    void Mark() {
        mark = log.entries().size();
        host->calls.clear();
    }
    eng::LogCapture log;
    size_t mark = 0;
    // Shared with the bridge's side through SetNativeHost. The fixture keeps its own reference, so
    // the recorder can still be used after a test has installed another host.
    std::shared_ptr<glam::RecordingHost> host;
    QuorlaneCMS* cms = nullptr;
};

// A second bridge is marked at once but its object leaves the scene only with the next frame,
// hence the Step() before the search. The first instance must stay the one that Instance()
// returns.
TEST_F(Bridge, TheBridgeTakesItsNameAndOneOfItKeepsTheProcess) {
    // The object was created as "Bridge", so this name can only come from the component. It
    // matters where messages are addressed to an object by name.
    EXPECT_EQ(cms->sceneObject().name, "QuorlaneCMS");
    EXPECT_EQ(QuorlaneCMS::Instance(), cms);
    auto* second = scene.CreateObject("Another")->AddComponent<QuorlaneCMS>();
    EXPECT_TRUE(second->destroyedAsSecond());
    Step();
    EXPECT_EQ(scene.Find("Another"), nullptr);
    EXPECT_EQ(QuorlaneCMS::Instance(), cms);
}

// Each row runs one operation and checks three results: the status text, exactly one host call
// with its arguments as strings, and the log. Numbers travel as decimal text, so 10 and 83 arrive
// as "10" and "83". The method names are compared exactly, including their uneven capitals, as in
// "isVideoReady" and "IsInterstitialReady".
TEST_F(Bridge, EveryOutgoingOperationCallsItsMethodWithItsStatus) {
    struct Row {
        // A function rather than a method pointer, so that a row can choose an overload or make
        // several calls in a row.
        std::function<void(QuorlaneCMS&)> op;
        const char* status;
        // Some operations set the status without logging it. ShowBanner shows the difference: with
        // a name it logs and passes the name on, with a number it does neither, though the status
        // is the same.
        bool logged;
        NativeCall call;
    };
    const Row rows[] = {
        {[](QuorlaneCMS& q) { q.StartCMSAction("Click"); },
         "Kliknut je StartCMSAction za Click",
         true,
         {"startAction", {"Click"}}},
        {[](QuorlaneCMS& q) { q.ShowBanner("Menu"); },
         "Kliknut je ShowBanner",
         true,
         {"showBanner", {"Menu"}}},
        {[](QuorlaneCMS& q) { q.ShowBanner(3); },
         "Kliknut je ShowBanner",
         false,
         {"showBanner", {}}},
        {[](QuorlaneCMS& q) { q.HideBanner(); }, "Kliknut je HideBanner", true, {"hideBanner", {}}},
        {[](QuorlaneCMS& q) { q.GetCurrentTimeFromServer(); },
         "Kliknuto je GetCurrentTimeFromServer",
         true,
         {"getCurrentTimeFromServer", {}}},
        {[](QuorlaneCMS& q) { q.IsActionLoaded("Exit"); },
         "Kliknut je isActionLoaded za ID Exit",
         true,
         {"isActionLoaded", {"Exit"}}},
        {[](QuorlaneCMS& q) { q.GetValueFromServer("opt", "val"); },
         "Kliknut je GetValueFromServer sa optionName-om: : opt valueName-om: val",
         true,
         {"getValue", {"opt", "val"}}},
        {[](QuorlaneCMS& q) { q.GetValueFromServerWithValues(10, 83); },
         "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83",
         false,
         {"getValueFromServer", {"10", "83"}}},
        {[](QuorlaneCMS& q) {
             // The overload without arguments uses the ids stored by the two setters. As the loop
             // wants exactly one call for the row, the setters must not reach the host themselves.
             q.SetOptionID(12);
             q.SetFieldID(100);
             q.GetValueFromServer();
         },
         "Kliknut je GetValueFromServer sa optionID-jem: 12 , i fieldID-jem: 100",
         false,
         {"getValueFromServer", {"12", "100"}}},
        {[](QuorlaneCMS& q) { q.IsVideoReady(4); },
         "Kliknut je isVideoReady za ID 4",
         false,
         {"isVideoReady", {"4"}}},
        {[](QuorlaneCMS& q) { q.IsInterstitialReady(5); },
         "Kliknut je IsInterstitialReady za ID 5",
         false,
         {"IsInterstitialReady", {"5"}}},
        {[](QuorlaneCMS& q) { q.ShowQuorlaneCMSInterstial(6); },
         "Kliknut je ShowInterstial/VideoAd sa ID-jem: 6",
         false,
         {"ShowQuorlaneCMSInterstitial", {"6"}}},
    };
    for (const Row& r : rows) {
        // A known starting text, so that a status left over from the previous row can't pass for
        // this row's.
        cms->statusText = "before";
        Mark();
        r.op(*cms);
        EXPECT_EQ(cms->statusText, r.status);
        // Stops before calls[0] is read when nothing was sent.
        ASSERT_EQ(host->calls.size(), 1u) << r.status;
        EXPECT_EQ(host->calls[0], r.call) << r.status;
        // The logged line, where there is one, is the status text word for word, so a change of
        // wording has to be made in one place in the table.
        EXPECT_EQ(Lines(),
                  r.logged ? std::vector<std::string>{r.status} : std::vector<std::string>{})
            << r.status;
    }
    // The native ad id: the status stays, one notice, the call without arguments.
    cms->statusText = "before";
    Mark();
    cms->GetNativeAdID();
    EXPECT_EQ(cms->statusText, "before");
    EXPECT_EQ(Lines().size(), 1u);
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0], (NativeCall{"getNativeId", {}}));
    Mark();
    // This operation neither calls the host nor logs, unlike ShowQuorlaneCMSInterstial, which does
    // send its id.
    cms->ShowVideoAd(2);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(Lines().empty());
}

// ShowAd gets only the action's name and no bridge; the call must still arrive through the one
// this fixture made, and once only, because a repeat would start the action twice.
TEST_F(Bridge, TheExitActionIsOneCallAndOneLine) {
    Mark();
    AdActions::ShowAd("Exit"); // as the back key on the main menu does
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0], (NativeCall{"startAction", {"Exit"}}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Kliknut je StartCMSAction za Exit"});
}

// The status and the operation's own line come first and the failure line after them, so the
// status tells what was asked for, not that it arrived. The lost call is not reported to the
// caller in any other way seen here.
TEST_F(Bridge, AHostThatCannotBeReachedLosesTheCallWithOneLine) {
    host->reachable = false;
    Mark();
    cms->HideBanner();
    EXPECT_EQ(cms->statusText, "Kliknut je HideBanner");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Kliknut je HideBanner", "Error Contacting Android!"}));
    // The desktop's own host: no activity at all.
    glam::SetNativeHost(nullptr);
    // With no host set, the failure line is the same. IsVideoReady logs nothing of its own, so
    // that line stands alone here, where HideBanner gave two.
    Mark();
    cms->IsVideoReady(1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Error Contacting Android!"});
}

// Arguments are fields parted by '#', and their order differs by message: ValueFromServer has
// option, field, value, so "a#b#c#d" reports c, while ReturnedValueFromServer has value, option,
// field, so "5#10#83" reports 5. Too few fields or an unlisted pair of ids, such as 11 and 100,
// change nothing. An unknown word in a status message logs the old status again instead.
// CurrentTime refuses impossible dates, single digits, hour 24 and a trailing blank.
TEST_F(Bridge, MessagesSetStatusFlagsAndLogAsTheirTableSays) {
    struct Row {
        const char *method, *arg;
        const char* status; // after the message
        // An empty list means that the message must not write a line, whether it changed the
        // status or not.
        std::vector<std::string> lines;
    };
    // In order: each row starts from the status the one before left.
    const Row rows[] = {
        {"InterstitialStatus",
         "Ready#7",
         "Interstitial sa ID-jem: 7 je dostupan",
         {"Interstitial sa ID-jem: 7 je dostupan"}},
        {"InterstitialStatus",
         "Loading#7",
         "Interstitial sa ID-jem: 7 je dostupan",
         {"Interstitial sa ID-jem: 7 je dostupan"}}, // the previous status again
        {"InterstitialStatus",
         "NotReady#9",
         "Interstitial sa ID-jem: 9 nije dostupan",
         {"Interstitial sa ID-jem: 9 nije dostupan"}},
        {"InterstitialStatus", "Ready", "Interstitial sa ID-jem: 9 nije dostupan", {}}, // short
        {"isActionLoadedResult",
         "Ready#Exit",
         "Action sa imenom: Exit je dostupan",
         {"Action sa imenom: Exit je dostupan"}},
        {"isActionLoadedResult",
         "NotReady#Click",
         "Action sa imenom: Click nije dostupan",
         {"Action sa imenom: Click nije dostupan"}},
        {"ValueFromServer",
         "a#b#c#d",
         "Procitana vrednost za option:a i field:b sa servera je: c",
         {"Procitana vrednost za option:a i field:b sa servera je: c"}},
        {"ValueFromServer", "a#b", "Procitana vrednost za option:a i field:b sa servera je: c", {}},
        {"ReturnedValueFromServer",
         "5#10#83",
         "Procitana vrednost 1 sa servera je: 5 , za optionID: 10 , za fieldID: 83",
         {}},
        {"ReturnedValueFromServer",
         "6#10#102",
         "Procitana vrednost 2 sa servera je: 6 , za optionID: 10 , za fieldID: 102",
         {}},
        {"ReturnedValueFromServer", "7#12#100", "7 , optionID: 12 , fieldID: 100", {}},
        {"ReturnedValueFromServer", "8#11#100", "7 , optionID: 12 , fieldID: 100", {}},
        {"VideoADAlert", "Ready", "VIDEO IS READY", {"VIDEO IS READY"}},
        {"VideoADAlert", "NotReady", "Video nije dostupan", {"Video nije dostupan"}},
        {"VideoADAlert", "Started", "VIDEO AD STARTED", {"VIDEO AD STARTED"}},
        {"VideoADAlert", "Ended", "VIDEO AD ENDED", {"VIDEO AD ENDED"}},
        {"VideoADAlert",
         "Reward",
         "Dobio si nagradu od XXX coin-a",
         {"Dobio si nagradu od XXX coin-a"}},
        {"VideoADAlert",
         "ready",
         "Dobio si nagradu od XXX coin-a",
         {"Dobio si nagradu od XXX coin-a"}},
        {"RewardFinished",
         "20",
         "Reward finnished Nagrade : 20",
         {"Reward finnished Nagrade : 20"}},
        {"RewardFinished", "", "Reward finnished ", {"Reward finnished "}},
        {"CurrentTime", "31.02.2027 10:00:00", "Reward finnished ", {}}, // no such day
        {"CurrentTime", "4.1.2027 10:00:00", "Reward finnished ", {}},
        {"CurrentTime", "04.01.2027 24:00:00", "Reward finnished ", {}},
        {"CurrentTime", "04.01.2027 09:12:33 ", "Reward finnished ", {}},
        {"onCMSReady",
         "false",
         "Doslo je do greske, CMS jos uvek nije inicijalizovan!",
         {"Doslo je do greske, CMS jos uvek nije inicijalizovan!"}},
        {"BannerAlert", "Ready", "Banner ready!", {"Banner ready!"}},
        {"BannerAlert", "Unavailable", "Banner unavailable!", {"Banner unavailable!"}},
        {"BannerAlert", "Gone", "Banner unavailable!", {"Banner unavailable!"}},
    };
    for (const Row& r : rows) {
        Mark();
        // True means that the method name is known, not that the argument was usable: the short
        // "Ready" and the impossible dates return true as well.
        EXPECT_TRUE(cms->OnNativeMessage(r.method, r.arg));
        const std::string what = std::string(r.method) + " " + r.arg;
        EXPECT_EQ(cms->statusText, r.status) << what;
        EXPECT_EQ(Lines(), r.lines) << what;
    }
    EXPECT_TRUE(QuorlaneCMS::bannerReady()); // "Unavailable" after "Ready" leaves it
    EXPECT_FALSE(QuorlaneCMS::cmsReady());

    Mark();
    // 2028 is a leap year, so 29 February is accepted, in contrast to 31 February in the table.
    // Only the year and the time are looked for, which leaves the layout of the date open.
    cms->OnNativeMessage("CurrentTime", "29.02.2028 23:59:58");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0].starts_with("Trenutno vreme na serveru je: ")) << Lines()[0];
    EXPECT_NE(Lines()[0].find("2028"), std::string::npos) << Lines()[0];
    EXPECT_NE(Lines()[0].find("23:59:58"), std::string::npos) << Lines()[0];

    // Ready: the native ad id is asked for, then the line.
    Mark();
    // Being ready sets off a second request to the host. Its notice is logged ahead of the ready
    // line, which is why only the last line is compared below.
    cms->OnNativeMessage("onCMSReady", "true");
    EXPECT_TRUE(QuorlaneCMS::cmsReady());
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "getNativeId");
    EXPECT_EQ(cms->statusText, "CMS je inicijalizovan :)");
    EXPECT_EQ(Lines().back(), "CMS je inicijalizovan :)");

    // The native placement id, beside the status.
    Mark();
    // An empty id is stored as the word "null", so readers of nativePlacmentID() get that text and
    // not an empty string. The next message replaces it.
    cms->OnNativeMessage("NativeAdsResults", "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"NativeAdsResults : Error: Null value"});
    EXPECT_EQ(QuorlaneCMS::nativePlacmentID(), "null");
    cms->OnNativeMessage("NativeAdsResults", "pl-42");
    EXPECT_EQ(QuorlaneCMS::nativePlacmentID(), "pl-42");
    EXPECT_EQ(cms->statusText, "CMS je inicijalizovan :)");
    EXPECT_EQ(Lines().back(), "NativeAdsResults : pl-42");

    // The one result that tells the sender its message had no handler.
    EXPECT_FALSE(cms->OnNativeMessage("NoSuchMessage", "x"));
}

// Uses the host's queue, where the other tests hand messages straight to the bridge. It thus also
// covers the order of a frame: messages are taken first, then input is read.
TEST_F(Bridge, TheGateClosedByTheNativeSideIgnoresATapUntilItOpens) {
    int clicks = 0;
    eng::Button* b = ButtonAt("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
    b->onClick.AddListener([&] { ++clicks; });
    Step();
    const glm::vec2 centre = View({540, 960});
    Tap(centre);
    // Proves that the tap hits the button, without which the unchanged count below would mean
    // nothing.
    ASSERT_EQ(clicks, 1);

    host->Post("TurnOffUserInteraction");
    Step(); // taken between frames, before the input is read
    EXPECT_EQ(cms->statusText, "TurnOffUserInteraction");
    Tap(centre);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    host->Post("TurnOnUserInteraction");
    // Taps made while the gate was closed are lost, not kept for later: the count goes from 1 to
    // 2, not to 4.
    Step();
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

// Off iOS all four senders are silent. On iOS the two sends through QuorlaneCMSBinding give one
// line between them, because the failed lookup is remembered too, and the other sender reports its
// own entry point's name.
TEST_F(Bridge, TheIosSendersActOnlyOnIos) {
    Mark();
    QuorlaneCMSBinding::sendMessage("sig");
    QuorlaneFlurryBinding::sendMessage("sig");
    QuorlaneInAppBinding::sendMessage("sig");
    QuorlaneOtherMessagesBinding::sendMessage("sig");
    EXPECT_TRUE(Lines().empty());
    // On iOS each looks its entry point up once (none in this process), and keeps it.
    eng::Application::SetPlatform(eng::PlatformKind::IPhonePlayer);
    QuorlaneCMSBinding::sendMessage("sig");
    QuorlaneCMSBinding::sendMessage("sig");
    QuorlaneOtherMessagesBinding::sendMessage("sig");
    // The platform is set for the whole process, so it is put back here for the tests that run
    // after this one.
    eng::Application::SetPlatform(eng::PlatformKind::LinuxPlayer);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"No native entry point _sendMessage",
                                                 "No native entry point _sendMessageOther"}));
}

} // namespace
