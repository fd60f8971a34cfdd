// The yes/no pop-up's configurations and the Yes actions each runs; the info notice's
// 3 s and its restart; DeleteSaveItem.
#include "src/core/DeletableSaveItem.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/PopUps.h"
#include "tests/menus/MenuFixture.h"

using namespace menus_test;

namespace {

// These tests find out what the yes/no pop-up has enabled by clicking Yes, and follow the info
// notice through its timed hiding. In YesNo the Yes button carries numbered actions that record
// their own number, so SetPopUp followed by Tap yields the enabled set. Notice places the panel
// under a MenuManager and moves time on by whole frames, checking both the panel and the manager's
// open object. DeleteSaveItem works through a pointer in the shared state, which the tests set
// directly.
class YesNo : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* o = scene.CreateObject("PopUpTemplate");
        popUp = o->AddComponent<PopUpYesNo>();
        popUp->textPitanje = scene.CreateObject("Question", o)->AddComponent<eng::Text>();
        yes = MakeButton("Yes", o);
        popUp->textBtnYes =
            scene.CreateObject("YesText", &yes->sceneObject())->AddComponent<eng::Text>();
        // The numbers 0 to 7 cover each action index used by the configurations, and i is captured
        // by value so that each action keeps its own.
        for (int i = 0; i < 8; ++i)
            yes->onClick.AddSceneAction(std::to_string(i), [this, i] { ran.push_back(i); });
        popUp->btnYes = yes;
        Frames(1);
    }
    std::vector<int> Tap() {
        // Clearing first makes the result that of this click alone, so a test can tap again after
        // each change.
        ran.clear();
        yes->Click();
        return ran;
    }
    PopUpYesNo* popUp = nullptr;
    eng::Button* yes = nullptr;
    std::vector<int> ran;
};

struct ConfigCase {
    const char* name;
    std::vector<int> actions;
    const char* question;
};

class Configurations : public YesNo, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(Configurations, EnableAction0AndTheirOwn) {
    const ConfigCase& c = GetParam();
    // This leaves action 6 enabled. If SetPopUp did not switch off the old set, resetPiercing
    // would give {0, 4, 5, 6} here.
    popUp->SetPopUp("deleteSave"); // another configuration first: its actions must go
    popUp->SetPopUp(c.name);
    EXPECT_EQ(Tap(), c.actions);
    EXPECT_EQ(popUp->textPitanje->text, c.question);
    EXPECT_EQ(popUp->textBtnYes->text, "Yes");
}

// Action 0 is in each row because SetPopUp adds it to a configuration's own list. resetMakeUp and
// resetMakeUpAll run the same actions and differ only in the question.
INSTANTIATE_TEST_SUITE_P(
    PopUps, Configurations,
    ::testing::Values(
        ConfigCase{"resetHairFaceMenu", {0, 1}, "Da li zelite da uklonite dizajn sa nokta?"},
        ConfigCase{"resetMakeUp", {0, 2, 3}, "Da li zelite da uklonite dizajn sa nokta?"},
        ConfigCase{"resetMakeUpAll", {0, 2, 3}, "Da li zelite da uklonite dizajn sa cele sake?"},
        ConfigCase{"resetPiercing", {0, 4, 5}, "Da li zelite da uklonite dizajn sa nokta?"},
        ConfigCase{"deleteSave", {0, 6}, "Da li zelite da obrisete save?"},
        ConfigCase{"newLook", {0, 7}, "Start a new look? This one will be cleared."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YesNo, TheSixConfigurations) {
    ASSERT_EQ(popUp->dicPopUpSet.size(), 6u);
    const auto& d = popUp->dicPopUpSet;
    // The index picks the row of the pop-up text table, here 1 for the question about the whole
    // hand.
    EXPECT_EQ(d.at("resetMakeUpAll").index, 1);
    EXPECT_EQ(d.at("deleteSave").index, 2);
    // The stored list holds only the configuration's own actions; 0 is not part of it.
    EXPECT_EQ(d.at("resetPiercing").arrIndexAction, (std::vector<int>{4, 5}));
}

// Names are matched exactly, including case and spaces. After each miss the actions of
// resetPiercing are still the enabled ones, so a wrong name neither clears nor half changes the
// pop-up.
TEST_F(YesNo, AMissingNameIsLoggedAndChangesNothing) {
    popUp->SetPopUp("resetPiercing");
    for (const char* name : {"ResetPiercing", "deletesave", "", "resetPiercing "}) {
        popUp->SetPopUp(name);
        EXPECT_TRUE(log.Contains(std::string("Ne postoji kljuc -") + name + "- u hesh tabeli"));
        EXPECT_EQ(Tap(), (std::vector<int>{0, 4, 5}));
    }
}

// Action 0 goes off too, so a click on Yes runs nothing after the reset.
TEST_F(YesNo, ResetAllListenerDisablesEveryAction) {
    popUp->SetPopUp("resetMakeUp");
    popUp->ResetAllListener();
    EXPECT_TRUE(Tap().empty());
}

TEST_F(YesNo, TextsComeFromTheCurrentTable) {
    // Row 2 is the one deleteSave points to. It is replaced after the pop-up has started, so the
    // new wording appears only if SetPopUp reads the table at each call.
    LanguageManager::texts().listPopUpText[2] =
        DataPopUpText("Delete", "Delete this design?", "Keep", "Delete");
    popUp->SetPopUp("deleteSave");
    EXPECT_EQ(popUp->textPitanje->text, "Delete this design?");
    EXPECT_EQ(popUp->textBtnYes->text, "Delete");
    // This overload takes the configuration itself and skips the lookup by name. A missing text
    // row does not stop the actions from being set: {1} still becomes {0, 1}.
    popUp->SetPopUp(DataPopUpAction(9, {1})); // a row the table lacks: logged, actions set
    EXPECT_TRUE(log.Contains("The pop-up text table has no row 9"));
    EXPECT_EQ(Tap(), (std::vector<int>{0, 1}));
}

struct MarkedDesign : DeletableSaveItem {
    int deleted = 0;
    void DeleteItemData() override { ++deleted; }
};

// The message count tells the cases apart: it rises to 1 with nothing marked, stays at 1 while a
// design is marked, and rises to 2 once that design is gone. The inner block ends the design's
// life, and its destruction must clear the shared pointer, or the last call would use a dead
// object.
TEST_F(YesNo, DeleteSaveItemDeletesTheMarkedDesignOnly) {
    const char* kNone = "Item za brisanje nije upisan u globalnu promenjivu - "
                        "GlobalVariables.scrollLoadForDelete";
    popUp->DeleteSaveItem();
    EXPECT_EQ(log.Count(kNone), 1);
    {
        MarkedDesign design;
        Shared().scrollLoadForDelete = &design;
        popUp->DeleteSaveItem();
        EXPECT_EQ(design.deleted, 1);
        EXPECT_EQ(log.Count(kNone), 1);
    }
    EXPECT_EQ(Shared().scrollLoadForDelete, nullptr); // the gone entry unmarked itself
    popUp->DeleteSaveItem();
    EXPECT_EQ(log.Count(kNone), 2);
}

class Notice : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* holder = scene.CreateObject("PopUps");
        manager = holder->AddComponent<MenuManager>();
        panel = Panel("PopUpInfo", holder);
        info = panel->sceneObject().AddComponent<PopUpInfo>();
        info->textPitanje =
            scene.CreateObject("Text", &panel->sceneObject())->AddComponent<eng::Text>();
        // The notice starts hidden, so ShowAlert has to work on a component whose object is
        // inactive.
        panel->sceneObject().SetActive(false);
        Frames(1);
    }
    bool Shown() const { return panel->sceneObject().activeSelf(); }
    MenuManager* manager = nullptr;
    eng::Animator* panel = nullptr;
    PopUpInfo* info = nullptr;
};

TEST_F(Notice, ShowsThroughTheManagerAndHidesAfterThreeSeconds) {
    info->ShowAlert("Login successfull");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(info->textPitanje->text, "Login successfull");
    EXPECT_TRUE(panel->GetBool("IsOpen"));
    EXPECT_EQ(manager->openObject.get(), panel);
    // A frame lasts 0.125 s, so 23 frames make 2.875 s and the 24th reaches exactly 3 s, the
    // moment the notice hides.
    Frames(23); // 2.875 s
    EXPECT_TRUE(Shown());
    Frames(1); // 3 s
    EXPECT_FALSE(Shown());
    EXPECT_EQ(manager->openObject.get(), nullptr);
}

TEST_F(Notice, ASecondAlertRestartsTheWaitAndKeepsTheNoticeOpen) {
    info->ShowAlert("first");
    Frames(16); // 2 s
    info->ShowAlert("second");
    EXPECT_EQ(info->textPitanje->text, "second");
    EXPECT_TRUE(panel->GetBool("IsOpen"));
    // 16 + 8 = 24 frames since the first alert, when its wait would have ended. The second alert
    // has seen only 8, and hides after 15 + 1 more.
    Frames(8); // 3 s after the first: still shown
    EXPECT_TRUE(Shown());
    Frames(15);
    EXPECT_TRUE(Shown());
    Frames(1); // 3 s after the second
    EXPECT_FALSE(Shown());
}

// Hiding has to leave the manager and the panel ready for another opening, not just make the panel
// invisible.
TEST_F(Notice, TheNextAlertAfterOneHidOpensAgain) {
    info->ShowAlert("first");
    Frames(24);
    ASSERT_FALSE(Shown());
    info->ShowAlert("again");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(panel->GetBool("IsOpen"));
}

TEST_F(Notice, HideAlertStopsTheWait) {
    info->ShowAlert("x");
    info->HideAlert();
    EXPECT_FALSE(Shown());
    // A wait left running could later hide a notice opened in the meantime, so none may remain.
    EXPECT_EQ(info->routineCount(), 0);
}

} // namespace
