// The back key by state (the gate closed, unknown states), SetBackStateEscape, and the
// click sound and ad trigger HelpScript gives the buttons.
#include "src/core/AdActions.h"
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"
#include "src/core/SoundManager.h"
#include "src/ui/EscapeButton.h"
#include "src/ui/HelpScript.h"
#include "tests/menus/MenuFixture.h"

#include "engine/core/Input.h"
#include "engine/platform/Audio.h"

using namespace menus_test;

namespace {

// These tests press the back key in a small scene and compare what ran with a list of names, then
// check which buttons HelpScript wires up. The Navigation fixture points the button fields of one
// EscapeButton at recording buttons, and the picker and the ad handler write to the same list, so
// one comparison shows both what ran and in what order. A test sets the state first and presses
// the key second. UnderPopUp reuses that scene but never presses the key; it reads the state left
// by SetBackStateEscape. Hooks has its own scene, where clip names and ad tags are recorded
// separately.
class Navigation : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        eng::Input::Reset();
        scene.CreateObject("Gate")->AddComponent<Input>();
        escape = scene.CreateObject("Escape")->AddComponent<EscapeButton>();
        // The order of this list fixes the names the tests expect: the first field gets Back0 and
        // the last, btnPopUpTemplateNo, gets Back9. Moving an entry shifts the expected names in
        // the table below and the buttons[9] used further down.
        for (auto* b :
             {&escape->btnBackToMainMenu, &escape->btnBackToFaceMorf, &escape->btnBackToFaceHair,
              &escape->btnBackToFaceMakeUp, &escape->btnBackToFacePiercing, &escape->btnLoadExit,
              &escape->btnOptionsExit, &escape->btnSharePictureExit, &escape->btnShareTextExit,
              &escape->btnPopUpTemplateNo}) {
            // The name uses the size before push_back, so the number in a button's name is also
            // its index in buttons.
            auto* button = MakeButton("Back" + std::to_string(buttons.size()));
            const std::string name = button->sceneObject().name;
            button->onClick.AddListener([this, name] { clicked.push_back(name); });
            buttons.push_back(button);
            b->reset(button);
        }
        auto* picker = scene.CreateObject("Picker")->AddComponent<eng::Component>();
        // The picker is a plain component with a method registered under a string, so this
        // spelling has to match the name EscapeButton calls.
        picker->DefineMethod("HideHolderComandCopy", [this] { clicked.push_back("picker"); });
        escape->copyCommandHolder = picker;
        AdActions::SetHandler([this](const std::string& a) { clicked.push_back("ad:" + a); });
        Frames(1);
    }
    void TearDown() override {
        // The gate is switched through static calls and not through this scene's object, so it is
        // opened again here for the next test.
        Input::TurnOnUserInteraction();
        eng::Input::Reset();
        SceneTest::TearDown();
    }
    // One press takes two frames, key down in the first and key up in the second. BeginFrame comes
    // before each event so that the event belongs to the frame that follows. Without the release
    // the key would still be held when a test calls this a second time.
    void PressBack() {
        eng::Input::BeginFrame();
        eng::Input::PressKey(eng::Key::Escape);
        scene.Frame();
        eng::Input::BeginFrame();
        eng::Input::ReleaseKey(eng::Key::Escape);
        scene.Frame();
    }
    EscapeButton* escape = nullptr;
    std::vector<eng::Button*> buttons;
    std::vector<std::string> clicked;
};

struct BackCase {
    // The name is kept apart from the state because gtest accepts only letters, digits and
    // underscores in a parameter name, and states such as "" or "faceMorf " would not do.
    const char* name;
    const char* state;
    const char* does; // what ran: a back button's name, "picker", "ad:Exit" or "" (nothing)
};

class BackKeyTable : public Navigation, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTable, ClicksTheScreensBackButton) {
    const BackCase& c = GetParam();
    escape->SetStateToEscape(c.state);
    PressBack();
    // An empty does string must become an empty list, not a list holding one empty string: "Back3"
    // gives {"Back3"}, while "" gives {}.
    const std::vector<std::string> want =
        *c.does ? std::vector<std::string>{c.does} : std::vector<std::string>{};
    EXPECT_EQ(clicked, want);
    // The line is logged once for unknown states too, so "Exit" logs although nothing runs. This
    // tells an unknown state from a closed gate, where the line is absent.
    EXPECT_EQ(log.Count(std::string("Radimo escape za ") + c.state), 1);
}

// The last four rows fix that states are matched exactly: a different case, a trailing space or an
// empty string runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Navigation, BackKeyTable,
    ::testing::Values(
        BackCase{"faceMorf", "faceMorf", "Back0"}, BackCase{"faceHair", "faceHair", "Back1"},
        BackCase{"faceMakeUp", "faceMakeUp", "Back2"},
        BackCase{"facePiercing", "facePiercing", "Back3"},
        BackCase{"saveShare", "saveShare", "Back4"}, BackCase{"loadMenu", "loadMenu", "Back5"},
        BackCase{"options", "options", "Back6"}, BackCase{"sharePicture", "sharePicture", "Back7"},
        BackCase{"shareText", "shareText", "Back8"},
        BackCase{"popUpTemplate", "popUpTemplate", "Back9"}, BackCase{"copy", "copy", "picker"},
        BackCase{"exit", "exit", "ad:Exit"}, BackCase{"CapitalExit", "Exit", ""},
        BackCase{"LowerCaseLoadMenu", "loadmenu", ""}, BackCase{"TrailingSpace", "faceMorf ", ""},
        BackCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same press is made twice with the state unchanged. With the gate closed it neither clicks
// nor logs; once open it clicks Back0, so the closed gate did not lose the state.
TEST_F(Navigation, StartsInExitAndTheClosedGateHidesTheKey) {
    EXPECT_EQ(escape->StateToEscape(), "exit");
    escape->SetStateToEscape("faceMorf");
    Input::TurnOffUserInteraction();
    PressBack();
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(log.Count("Radimo escape za faceMorf"), 0);
    Input::TurnOnUserInteraction();
    PressBack();
    EXPECT_EQ(clicked, std::vector<std::string>{"Back0"});
}

TEST_F(Navigation, TheBackKeyRunsEveryActionOfTheButtonAsATap) {
    // This action is added after the listener from SetUp, yet it is expected first in the list:
    // scene actions run before code listeners, whatever the order of adding.
    buttons[9]->onClick.AddSceneAction("close", [this] { clicked.push_back("scene action"); });
    escape->SetStateToEscape("popUpTemplate");
    PressBack();
    EXPECT_EQ(clicked, (std::vector<std::string>{"scene action", "Back9"}));
    buttons[9]->interactable = false; // as a tap: a disabled button does nothing
    PressBack();
    // The two entries are those of the first press; the second press added none.
    EXPECT_EQ(clicked.size(), 2u);
}

// SetBackStateEscape: which screens are shown -> the state after it.
struct UnderCase {
    const char* name;
    std::string state;
    // The flags stand in the order faceHairMenu, makeUpDesk, piercingTatto, load, as the test
    // assigns them.
    bool hair, desk, piercing, load;
    std::string want;
};

class UnderPopUp : public Navigation, public ::testing::WithParamInterface<UnderCase> {};

TEST_P(UnderPopUp, BackToTheScreenUnderThePopUp) {
    const UnderCase& c = GetParam();
    auto screen = [&](const char* n, bool shown) {
        auto* o = scene.CreateObject(n);
        o->SetActive(shown);
        return o;
    };
    escape->faceHairMenu = screen("FaceHair", c.hair);
    escape->makeUpDesk = screen("MakeUp", c.desk);
    escape->piercingTatto = screen("Piercing", c.piercing);
    escape->load = screen("Load", c.load);
    escape->SetStateToEscape(c.state);
    escape->SetBackStateEscape();
    EXPECT_EQ(escape->StateToEscape(), c.want);
}

// When several screens are shown, hair wins over the rest and piercing wins over load. With none
// shown the pop-up state stays, and a state other than popUpTemplate is left alone even with the
// desk shown.
INSTANTIATE_TEST_SUITE_P(
    Navigation, UnderPopUp,
    ::testing::Values(
        UnderCase{"Desk", "popUpTemplate", false, true, false, false, "faceMakeUp"},
        UnderCase{"HairFirst", "popUpTemplate", true, true, true, true, "faceHair"},
        UnderCase{"PiercingBeforeLoad", "popUpTemplate", false, false, true, true, "facePiercing"},
        UnderCase{"Load", "popUpTemplate", false, false, false, true, "loadMenu"},
        UnderCase{"NoneStays", "popUpTemplate", false, false, false, false, "popUpTemplate"},
        UnderCase{"OtherStateUntouched", "options", false, true, false, false, "options"}),
    [](const auto& info) { return std::string(info.param.name); });

class Hooks : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        eng::Audio::SetDevice(nullptr);
        // The null device's record of played clips is static and outlives a test, so it is emptied
        // for the counts to start at zero.
        eng::Audio::Null().played.clear();
        Shared().soundOn = true;
        SoundManager::Create(scene);
        AdActions::SetHandler([this](const std::string& a) { ads.push_back(a); });
        canvas = scene.CreateObject("Canvas");
    }
    eng::Button* Tagged(const std::string& name, eng::SceneObject* parent) {
        auto* b = MakeButton(name, parent);
        // The tag is what the ad handler receives on a click, so a button named Top shows up in
        // ads as "ad.Top".
        b->sceneObject().tag = "ad." + name;
        return b;
    }
    eng::SceneObject* canvas = nullptr;
    std::vector<std::string> ads;
};

TEST_F(Hooks, EveryButtonButTheFourRootsGetsTheClickAndTheAdTrigger) {
    auto* panel = scene.CreateObject("Desk", canvas);
    std::vector<eng::Button*> hooked = {Tagged("Top", canvas), Tagged("Inner", panel)};
    hooked.push_back(Tagged("Nested", &hooked[0]->sceneObject())); // below a button too
    auto* hidden = Tagged("Hidden", panel);
    // The button is inactive when HelpScript starts, which checks that the search for buttons
    // covers hidden objects as well.
    hidden->sceneObject().SetActive(false);
    hooked.push_back(hidden);
    std::vector<eng::Button*> skipped;
    // Each root gets a button directly below it and one a level deeper under Row, so the test
    // covers the whole subtree and not just the children.
    for (const char* root : {"MainMenu", "LoadDesign", "GameSettings", "ShareMenu"}) {
        auto* r = scene.CreateObject(root, panel);
        skipped.push_back(Tagged(std::string(root) + "Button", r));
        skipped.push_back(Tagged(std::string(root) + "Deep", scene.CreateObject("Row", r)));
    }
    auto* rootButton = Tagged("ShareMenu", canvas); // a skipped name is skipped with itself
    skipped.push_back(rootButton);
    scene.CreateObject("HelpScript")->AddComponent<HelpScript>();
    Frames(1);
    for (auto* b : skipped) {
        EXPECT_EQ(b->onClick.listenerCount(), 0) << b->sceneObject().name;
        // The skipped buttons are clicked as well, so that the empty lists below prove silence and
        // not merely a listener count of zero.
        b->Click();
    }
    EXPECT_TRUE(ads.empty());
    EXPECT_TRUE(eng::Audio::Null().played.empty());
    for (auto* b : hooked) {
        EXPECT_EQ(b->onClick.listenerCount(), 2) << b->sceneObject().name;
        // The hidden button has to be shown before its own click, the last of the four. Its
        // listeners were already added while it was inactive.
        hidden->sceneObject().SetActive(true);
        b->Click();
    }
    EXPECT_EQ(ads, (std::vector<std::string>{"ad.Top", "ad.Inner", "ad.Nested", "ad.Hidden"}));
    EXPECT_EQ(eng::Audio::Null().played, std::vector<std::string>(4, "Sounds/Click"));
}

TEST_F(Hooks, TheClickSoundComesBeforeTheAdTrigger) {
    auto* b = Tagged("Ok", canvas);
    std::vector<std::string> order;
    // The handler notes how many clips had been played when the ad fired. Sound first gives "ad
    // after 1"; the reverse order would give "ad after 0".
    AdActions::SetHandler([&](const std::string&) {
        order.push_back("ad after " + std::to_string(eng::Audio::Null().played.size()));
    });
    scene.CreateObject("HelpScript")->AddComponent<HelpScript>();
    Frames(1);
    b->Click();
    EXPECT_EQ(order, std::vector<std::string>{"ad after 1"});
}

TEST_F(Hooks, WithoutAnAdBridgeTheActionIsOnlyLogged) {
    // SetUp installed a handler, so it has to be removed before the call can reach the case with
    // no bridge.
    AdActions::SetHandler(nullptr);
    AdActions::ShowAd("Exit");
    EXPECT_TRUE(log.Contains("Ad action Exit: no ad bridge installed"));
}

} // namespace
