// The screens in the game scene: each menu command shows its menu alone with its back-key
// state and the paint mode it needs; a reset asks first and only Yes clears; holding
// Compare shows the face bare and gives every canvas back; a paint key brings the desk.
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEvents.h"
#include "scene/Commands.h"
#include "scene/GameScreens.h"
#include "src/character/FaceShader.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/ui/EscapeButton.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using Mode = GlobalVariables::Mode;

// Checks which menu is on show, what the back key would do and which paint mode is set after
// commands, clicks and keys. The tests start at the main menu instead of the fixture's usual desk,
// and let a screen's opening clip run out before they look at it. The reset and compare tests
// first paint a real stroke, so that keeping, clearing and hiding the paint can be told apart.
class GameScreens : public GameFixture {
  protected:
    GameScreens() : GameFixture(Start{.screen = "MainMenu"}) {}
    MenuManager& Menus() { return *scene.FindComponent<MenuManager>(true); }
    EscapeButton& Escape() { return *scene.FindComponent<EscapeButton>(true); }
    // Goes through hidden menus too and keeps those active in the hierarchy. Comparing the whole
    // list with a single name therefore fails both when no menu shows and when two do.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (auto* m : scene.FindComponents<Menu>(true))
            if (m->sceneObject().activeInHierarchy()) out.push_back(m->sceneObject().name);
        return out;
    }
    // Runs the command without stepping, so the caller has to step before it looks at an opened
    // screen. A failed assertion leaves only this helper, not the test that called it.
    void Run(const std::string& command) {
        ASSERT_TRUE(glam::CommandTable::Of(scene)->Run(command)) << command;
    }
    Farbanje& Painter() { return *scene.FindComponent<Farbanje>(); }
    // A stroke across the lips from the desk's lips mode.
    void PaintLips() {
        Click("ModeUsta");
        WaitForFraming(scene);
        auto lips = ScreenPointOfArea(scene, 1, kLipsBox);
        ASSERT_TRUE(lips);
        Stroke(*lips, 40);
        // Proves the stroke landed; without it a later count of 0 could come from a canvas that
        // was never painted.
        ASSERT_GT(PaintedTexels(*Painter().listTexture[1]), 100);
    }
};

TEST_F(GameScreens, EachMenuShowsAloneWithItsBackKeyStateAndMode) {
    Step(kOpenFrames);
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainMenu"}) << "the game starts at the menu";
    EXPECT_EQ(Escape().StateToEscape(), "exit");
    // MainMenu has to stay last: the loop leaves it current, and the back command after the loop
    // expects to return to it.
    const struct {
        const char *menu, *state;
    } kCases[] = {{"faceMorf", "faceMorf"},     {"faceHair", "faceHair"},
                  {"BuildMode2", "faceMakeUp"}, {"facePiercing", "facePiercing"},
                  {"ShareMenu", "saveShare"},   {"GameSettings", "options"},
                  {"LoadDesign", "loadMenu"},   {"MainMenu", "exit"}};
    for (const auto& c : kCases) {
        // Sets a paint mode first, so the Idle check further down sees the mode change instead of
        // finding it idle already.
        if (std::string(c.menu) == "facePiercing") {
            Run("menu.BuildMode2"); // paint on the desk first: the piercings want the whole face
            Step(kOpenFrames);
            Run("mode.lips");
            EXPECT_EQ(Shared().currentMode, Mode::Usta);
        }
        Show(c.menu);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.menu}) << c.menu;
        EXPECT_EQ(Escape().StateToEscape(), c.state) << c.menu;
        EXPECT_EQ(Menus().IsCurrentMenuEdit(), std::string(c.menu) == "BuildMode2") << c.menu;
        if (std::string(c.menu) != "BuildMode2") {
            EXPECT_EQ(Shared().currentMode, Mode::Idle) << c.menu << ": nothing is painted there";
        }
    }
    // "menu.back": the one before.
    Show("GameSettings");
    Run("menu.back");
    Step(kOpenFrames);
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainMenu"});
}

TEST_F(GameScreens, AResetAsksFirstNoKeepsThePaintYesClearsIt) {
    Show("BuildMode2");
    PaintLips();
    const int painted = PaintedTexels(*Painter().listTexture[1]);
    Click("Reset"); // lips mode: the question for the part
    Step(kOpenFrames);
    ASSERT_TRUE(scene.Find("Canvas/popUpTemplate"));
    EXPECT_EQ(Escape().StateToEscape(), "popUpTemplate");
    EXPECT_EQ(PaintedTexels(*Painter().listTexture[1]), painted) << "asking clears nothing";
    Click("No");
    Step(kOpenFrames);
    EXPECT_EQ(scene.Find("Canvas/popUpTemplate"), nullptr) << "No closed the question";
    EXPECT_EQ(Escape().StateToEscape(), "faceMakeUp");
    EXPECT_EQ(PaintedTexels(*Painter().listTexture[1]), painted);
    // The back key answers No too.
    Click("Reset");
    Step(kOpenFrames);
    // 27 is the ASCII code of Escape. The key is held for one frame, and the frames after its
    // release let the question close.
    eng::Input::PressKey(27);
    Step();
    eng::Input::ReleaseKey(27);
    Step(kOpenFrames);
    EXPECT_EQ(scene.Find("Canvas/popUpTemplate"), nullptr) << "Escape answered No";
    EXPECT_EQ(PaintedTexels(*Painter().listTexture[1]), painted);
    Click("Reset");
    Step(kOpenFrames);
    Click("Yes");
    Step(kOpenFrames);
    EXPECT_EQ(PaintedTexels(*Painter().listTexture[1]), 0) << "Yes cleared the lips";
}

TEST_F(GameScreens, HoldingCompareShowsTheFaceBareAndGivesEveryCanvasBack) {
    Show("BuildMode2");
    PaintLips();
    auto* face = scene.FindComponent<FaceShader>();
    const auto green = face->GetCanvas(false, false);
    const int painted = PaintedTexels(*green);
    eng::SceneObject* compare = scene.Find("Compare");
    ASSERT_TRUE(compare);
    // Takes the last component in the list, so the hold handler has to stay last on this object.
    // If something that handles no pointer came after it, the cast would give null and the
    // assertion below would stop the test.
    auto* hold = dynamic_cast<eng::PointerHandler*>(
        compare->components().back().get()); // the hold component the screens gave it
    ASSERT_TRUE(hold);
    hold->OnPointerDown({});
    Step();
    // Another pointer with no paint on it means the face was given a different canvas, not that
    // the painted one was cleared. The same pointer and the same count are therefore expected
    // after the release.
    EXPECT_NE(face->GetCanvas(false, false), green) << "the face shows without make-up";
    EXPECT_EQ(PaintedTexels(*face->GetCanvas(false, false)), 0);
    EXPECT_TRUE(Shared().disableGUI) << "nothing is painted while comparing";
    hold->OnPointerUp({});
    Step();
    EXPECT_EQ(face->GetCanvas(false, false), green) << "the same canvas back";
    EXPECT_EQ(PaintedTexels(*green), painted) << "untouched";
    EXPECT_FALSE(Shared().disableGUI);
    // The space bar does the same while held.
    eng::Input::PressKey(' ');
    Step();
    EXPECT_NE(face->GetCanvas(false, false), green);
    eng::Input::ReleaseKey(' ');
    Step();
    EXPECT_EQ(face->GetCanvas(false, false), green);
}

TEST_F(GameScreens, APaintKeyBringsTheDeskFromAnyScreen) {
    Show("faceHair");
    Key('1');
    // Key has already run 2 frames, one pressed and one released, so the desk gets 22 frames
    // before it is checked.
    Step(kOpenFrames);
    EXPECT_EQ(Shown(), std::vector<std::string>{"BuildMode2"});
    EXPECT_EQ(Shared().currentMode, Mode::Usta);
}

} // namespace
