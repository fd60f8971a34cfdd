// MenuManager: menu history, the one open panel, the timed reopen; Menu: touches only
// while "Open"; DisableObject.
#include "src/ui/MenuManager.h"
#include "src/ui/Menu.h"
#include "tests/menus/MenuFixture.h"

using namespace menus_test;

namespace {

// Three menus and two panels under one canvas, with the manager beside it. The tables below refer
// to them by index: menus 0 to 2 are "MainMenu", "BuildMode2" and "Options", panels 0 and 1 are A
// and B.
class Menus : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // No frame runs in SetUp, so a test can still set CurrentMenu or disabledObjects before
        // the manager starts.
        manager = scene.CreateObject("MenuManager")->AddComponent<MenuManager>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        for (const char* n : {"MainMenu", "BuildMode2", "Options"})
            menus.push_back(MakeMenu(n));
        for (const char* n : {"PanelA", "PanelB"})
            panels.push_back(Panel(n, canvas));
    }
    // The closing clip raises "ResetObject", which hides the menu once it has closed. The animator
    // and the canvas group are added ahead of Menu, so both are on the object when it arrives.
    Menu* MakeMenu(const char* name) {
        auto* a = Panel(name, canvas, {"ResetObject"});
        a->sceneObject().AddComponent<eng::CanvasGroup>();
        return a->sceneObject().AddComponent<Menu>();
    }
    // Reads the flag, not the animation state: it is true as soon as opening is requested, while
    // the clip is still to play.
    static bool Open(const eng::Animator* a) { return a->GetBool("IsOpen"); }
    static bool Open(const Menu* m) { return m->IsOpen(); }
    MenuManager* manager = nullptr;
    eng::SceneObject* canvas = nullptr;
    std::vector<Menu*> menus;
    std::vector<eng::Animator*> panels;
};

TEST_F(Menus, StartHidesDisabledObjectsAndOpensTheMainMenuThoughItIsCurrent) {
    auto* hidden = scene.CreateObject("Hint", canvas);
    manager->disabledObjects = {hidden};
    manager->CurrentMenu = menus[0];
    // The first frame runs the manager's start, which hides the listed objects and shows the
    // current menu.
    Frames(1);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(Open(menus[0]));
    EXPECT_EQ(manager->CurrentMenu.get(), menus[0]);
    // Showing the current menu again also records it as the last one, so both fields name the same
    // menu.
    EXPECT_EQ(manager->LastMenu.get(), menus[0]);
    EXPECT_TRUE(log.Contains("ShowMenu: MainMenu"));
}

// Each row: the menus shown in turn (by index, -1 = none), then the expected current and
// last menus, which are open, and how many "ShowMenu: " lines were logged.
struct ShowCase {
    const char* name;
    std::vector<int> shown;
    int current, last;
    std::vector<bool> open;
    int logged;
};

class ShowMenuTable : public Menus, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowMenuTable, History) {
    const ShowCase& c = GetParam();
    manager->CurrentMenu = menus[1]; // "BuildMode2": the "MainMenu" exception is not in play
    menus[1]->sceneObject().SetActive(false);
    Frames(1); // start: ShowMenu(current) does nothing but ClearMemory
    for (int i : c.shown)
        manager->ShowMenu(i < 0 ? nullptr : menus[size_t(i)]);
    Frames(1);
    EXPECT_EQ(manager->CurrentMenu.get(), menus[size_t(c.current)]);
    EXPECT_EQ(manager->LastMenu.get(), c.last < 0 ? nullptr : menus[size_t(c.last)]);
    for (size_t i = 0; i < menus.size(); ++i)
        EXPECT_EQ(Open(menus[i]), c.open[i]) << menus[i]->sceneObject().name;
    int logged = 0;
    // rfind with position 0 can match only at the start of the text, so this counts lines that
    // begin with the prefix.
    for (auto& t : log.Texts())
        logged += t.rfind("ShowMenu: ", 0) == 0;
    EXPECT_EQ(logged, c.logged);
}

// In "BackAndForth" menu 1 is current; showing 2 makes 2 current and 1 last, and showing 1 swaps
// them, with two lines logged. In "MainMenuReopensWhenCurrent" the second call on menu 0 is
// carried out and makes 0 the last as well, whereas the second call on menu 2 in the final row is
// ignored, so last stays 1 with one line.
INSTANTIATE_TEST_SUITE_P(
    Menus, ShowMenuTable,
    ::testing::Values(ShowCase{"CurrentAgainChangesNothing", {1}, 1, -1, {false, false, false}, 0},
                      ShowCase{"NoMenuChangesNothing", {-1}, 1, -1, {false, false, false}, 0},
                      ShowCase{
                          "AnotherOpensItClosesTheCurrent", {2}, 2, 1, {false, false, true}, 1},
                      ShowCase{"BackAndForth", {2, 1}, 1, 2, {false, true, false}, 2},
                      ShowCase{"MainMenuReopensWhenCurrent", {0, 0}, 0, 0, {true, false, false}, 2},
                      ShowCase{"OtherCurrentIsNotReopened", {2, 2}, 2, 1, {false, false, true}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, ShowLastMenuGoesBackOneStepAndShowsTheHiddenMenu) {
    manager->CurrentMenu = menus[0];
    Frames(1);
    manager->ShowMenu(menus[2]);
    // Eight frames are 1 s, well beyond the 0.25 s clip.
    Frames(8); // the main menu's close clip ends: ResetObject hides it
    EXPECT_FALSE(menus[0]->sceneObject().activeSelf());
    manager->ShowLastMenu();
    // Checked without a frame in between: ShowLastMenu itself has to reactivate the object.
    EXPECT_TRUE(menus[0]->sceneObject().activeSelf());
    EXPECT_EQ(manager->CurrentMenu.get(), menus[0]);
    EXPECT_EQ(manager->LastMenu.get(), menus[2]);
    EXPECT_FALSE(Open(menus[2]));
}

// Covers no menu, "MainMenu" and "BuildMode2"; of these only the last counts as the edit menu, and
// the answer changes without a frame passing.
TEST_F(Menus, IsCurrentMenuEditByName) {
    EXPECT_FALSE(manager->IsCurrentMenuEdit()); // no current menu
    manager->CurrentMenu = menus[0];
    EXPECT_FALSE(manager->IsCurrentMenuEdit());
    manager->ShowMenu(menus[1]);
    EXPECT_TRUE(manager->IsCurrentMenuEdit());
}

TEST_F(Menus, ClearMemoryRunsOnTheNextFrame) {
    Frames(2); // the start's own ShowMenu has cleared
    manager->ShowMenu(nullptr);
    // A null menu changes no menu but still starts the clearing routine, which is what makes it
    // countable here on its own.
    EXPECT_EQ(manager->routineCount(), 1);
    Frames(1);
    EXPECT_EQ(manager->routineCount(), 0);
}

// Panel operations by step: open A / B, close A, show the last one.
struct PanelCase {
    const char* name;
    std::string
        steps; // 'a' / 'b': PlayOpenAnimation; 'x': PlayStopAnimation(A); 'l': ShowLastAnimation
    int open, last; // 0 = A, 1 = B, -1 = none
    bool aOpen, bOpen;
};

class PanelTable : public Menus, public ::testing::WithParamInterface<PanelCase> {};

// Runs the steps with no frame in between, so it covers the flags and the two records the manager
// keeps, not the animation.
TEST_P(PanelTable, OnePanelOpen) {
    const PanelCase& c = GetParam();
    for (char s : c.steps) {
        if (s == 'a') manager->PlayOpenAnimation(panels[0]);
        if (s == 'b') manager->PlayOpenAnimation(panels[1]);
        if (s == 'x') manager->PlayStopAnimation(panels[0]);
        if (s == 'l') manager->ShowLastAnimation();
    }
    auto at = [&](int i) { return i < 0 ? nullptr : panels[size_t(i)]; };
    EXPECT_EQ(manager->openObject.get(), at(c.open));
    EXPECT_EQ(manager->lastOpenObject.get(), at(c.last));
    EXPECT_EQ(Open(panels[0]), c.aOpen);
    EXPECT_EQ(Open(panels[1]), c.bOpen);
}

// In "abl", a then b leaves B open with A as last; l opens A again, closes B and makes B the last.
// In "aa" the second call closes A, leaving none open and A as last. "bx" shows that stopping A
// clears the open record and moves B to last, although B's own flag stays set.
INSTANTIATE_TEST_SUITE_P(
    Menus, PanelTable,
    ::testing::Values(PanelCase{"OpenA", "a", 0, -1, true, false},
                      PanelCase{"OpenTwiceCloses", "aa", -1, 0, false, false},
                      PanelCase{"LastReopens", "aal", 0, 0, true, false},
                      PanelCase{"BClosesA", "ab", 1, 0, false, true},
                      PanelCase{"LastAfterBOpensA", "abl", 0, 1, true, false},
                      PanelCase{"StopRecordsTheOpenOne", "bx", -1, 1, false, true},
                      PanelCase{"LastWithNoneDoesNothing", "l", -1, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menus, PlayOpenShowsAHiddenPanelAndLogsBothPanels) {
    manager->PlayOpenAnimation(panels[0]);
    // Hidden after A was opened, so PlayOpenAnimation has to activate B before it can be seen.
    panels[1]->sceneObject().SetActive(false);
    manager->PlayOpenAnimation(panels[1]);
    EXPECT_TRUE(panels[1]->sceneObject().activeSelf());
    EXPECT_EQ(log.Count("Animator PanelB"), 1);
    EXPECT_EQ(log.Count("Animator PanelA"), 2); // opened, then named as the open one
}

TEST_F(Menus, SingleOpsLeaveTheOpenRecord) {
    manager->PlayOpenAnimation(panels[0]);
    manager->PlayOpenSingleAnimaton(panels[1]);
    EXPECT_TRUE(Open(panels[1]));
    manager->PlayStopSingleAnimaton(panels[0]);
    EXPECT_FALSE(Open(panels[0]));
    // The single operations change only the panel's flag: A is closed by now, yet it is still
    // recorded as the open panel.
    EXPECT_EQ(manager->openObject.get(), panels[0]);
    EXPECT_EQ(manager->lastOpenObject.get(), nullptr);
    manager->PlayStopSingleAnimaton(nullptr); // no panel: nothing
}

TEST_F(Menus, ReOpenOfAClosedPanelOpensAtOnce) {
    Frames(1);
    // A panel that is already closed has no closing clip to wait for, so the flag is set within
    // the call and nothing is left pending.
    manager->PlayReOpenAnimation(panels[0]);
    EXPECT_TRUE(Open(panels[0]));
    EXPECT_FALSE(manager->reopenPending());
}

TEST_F(Menus, ReOpenClosesThenOpensAfterHalfASecond) {
    Frames(1);
    manager->PlayOpenSingleAnimaton(panels[0]);
    // Opening takes two frames and the third is already "Open", so four are enough for the
    // assertion below.
    Frames(4);
    ASSERT_EQ(panels[0]->currentStateName(), "Open");
    manager->PlayReOpenAnimation(panels[0]);
    EXPECT_FALSE(Open(panels[0]));
    std::vector<bool> open;
    std::vector<std::string> states;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        open.push_back(Open(panels[0]));
        states.push_back(panels[0]->currentStateName());
    }
    // 4 steps of 0.125 s are the wait; the close clip plays in between.
    EXPECT_EQ(open, (std::vector<bool>{false, false, false, true, true}));
    // The flag returns on the fourth frame, and the fifth must find the panel opening. The state
    // at the end of the fourth is deliberately not pinned down.
    EXPECT_EQ(states[0], "Closing");
    EXPECT_EQ(states[4], "Opening");
}

TEST_F(Menus, ReOpenWithinTheWaitOpensAtOnceAndThePendingOneStillOpens) {
    Frames(1);
    manager->PlayOpenSingleAnimaton(panels[0]);
    Frames(4);
    manager->PlayReOpenAnimation(panels[0]);
    Frames(2);
    manager->PlayReOpenAnimation(panels[0]); // closed now: opens at once
    EXPECT_TRUE(Open(panels[0]));
    EXPECT_TRUE(manager->reopenPending());
    // Clears the flag so that, when it is set again below, only the first call's pending reopen
    // can have done it.
    manager->PlayStopSingleAnimaton(panels[0]);
    Frames(2); // the first call's wait ends: "IsOpen" is set again
    EXPECT_TRUE(Open(panels[0]));
    EXPECT_FALSE(manager->reopenPending());
}

TEST_F(Menus, ASecondReOpenOfAnOpenPanelRestartsTheWait) {
    Frames(1);
    manager->PlayOpenSingleAnimaton(panels[0]);
    manager->PlayOpenSingleAnimaton(panels[1]);
    Frames(4);
    manager->PlayReOpenAnimation(panels[0]);
    Frames(2);
    manager->PlayReOpenAnimation(panels[1]); // stops the pending reopen of A
    // The reopen of A had two frames left when B's call came, so after three A would be open if it
    // had not been stopped. B's own wait of four frames still has one to go.
    Frames(3);
    EXPECT_FALSE(Open(panels[0]));
    EXPECT_FALSE(Open(panels[1]));
    Frames(1);
    EXPECT_TRUE(Open(panels[1]));
    EXPECT_FALSE(Open(panels[0]));
}

TEST_F(Menus, AMenuTakesTouchesOnlyInTheOpenState) {
    Menu* m = menus[2];
    int clicks = 0;
    auto* b = MakeButton("Ok", &m->sceneObject());
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    auto* group = m->_cancvasGroup.get();
    ASSERT_TRUE(group);
    std::vector<std::string> states;
    std::vector<bool> interactable, blocks;
    // Taps after the frame has ended, so the click meets the group values left by that same frame;
    // the recorded values and the click count therefore belong together.
    auto frame = [&] {
        Frames(1);
        states.push_back(m->_animtor->currentStateName());
        interactable.push_back(group->interactable);
        blocks.push_back(group->blocksRaycasts);
        b->Click();
    };
    m->SetIsOpen(true);
    for (int i = 0; i < 4; ++i)
        frame();
    m->SetIsOpen(false);
    for (int i = 0; i < 2; ++i)
        frame();
    // The group follows the state each frame ends in, so the next frame's touches see it.
    EXPECT_EQ(states, (std::vector<std::string>{"Opening", "Opening", "Open", "Open", "Closing",
                                                "Closing"}));
    // Both group flags must change together in each frame, so the menu never blocks rays while
    // refusing input, or the reverse.
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(blocks[i], interactable[i]);
    EXPECT_EQ(clicks, 2); // the two taps while "Open"
    EXPECT_EQ(interactable, (std::vector<bool>{false, false, true, true, false, false}));
}

TEST_F(Menus, AMenuFillsItsParent) {
    auto* rect = menus[0]->sceneObject().GetComponent<eng::RectTransform>();
    // Centred anchors, an offset and a fixed size all differ from the expected result, so each
    // check below needs the menu to have changed that value.
    rect->SetAnchored({0.5f, 0.5f}, {10, 10}, {300, 200});
    Frames(1);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1, 1));
    // With the anchors on the parent's corners, a zero size delta and zero offset make the
    // rectangle equal to the parent's, whatever its size.
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0, 0));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(Menus, DisableObjectHidesOnlyAClosedPanel) {
    // The event carries the name of DisableObject's method, which is how the end of the closing
    // clip reaches the component.
    auto* p = Panel("Picker", canvas, {"DisableObjectFinction"});
    p->sceneObject().AddComponent<DisableObject>();
    Frames(1);
    p->SetBool("IsOpen", true);
    Frames(4);
    p->SetBool("IsOpen", false);
    // The closing clip lasts two frames, so its end event has been raised by the third, with
    // "IsOpen" already false.
    Frames(3);
    EXPECT_FALSE(p->sceneObject().activeSelf());
    // An open panel whose close event comes anyway (replayed clip) stays.
    p->sceneObject().SetActive(true);
    p->SetBool("IsOpen", true);
    // Called directly in place of the clip event; the method must look at "IsOpen", which is true
    // here, and leave the object active.
    p->sceneObject().GetComponent<DisableObject>()->DisableObjectFinction();
    EXPECT_TRUE(p->sceneObject().activeSelf());
}

} // namespace
