// The command table, the screen descriptions' build-time check, and the desk and keys
// bound to the game's commands (every control and key runs a command that exists, and
// docs/ui-map.md says what the descriptions say).
#include "scene/Commands.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interaction.h"
#include "scene/DesktopKeys.h"
#include "scene/GameScene.h"
#include "scene/GameScreens.h"
#include "scene/Screen.h"
#include "src/catalogue/GirlData.h"
#include "src/catalogue/Parser.h"
#include "src/character/Girl.h"
#include "src/character/PiercingManager.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "tests/TestUtil.h"
#include "tests/game/GameFixture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using glam::CommandTable;
using glam::Screen;
using glam::UiNode;

bool Logged(const eng::LogCapture& log, const std::string& part) {
    for (const std::string& t : log.Texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

TEST(Commands, RunByNameThenRefreshAndRefuseUnknownOrTwice) {
    eng::Scene scene;
    auto* t = scene.CreateObject("Commands")->AddComponent<CommandTable>();
    std::vector<std::string> seen;
    EXPECT_TRUE(t->Add("a", "does a", [&] { seen.push_back("a"); }));
    t->AddRefresh([&] { seen.push_back("refresh"); });
    EXPECT_FALSE(t->Add("a", "again", [&] { seen.push_back("a2"); })) << "a name is one command";
    EXPECT_FALSE(t->Add("", "nameless", [] {}));
    EXPECT_TRUE(t->Run("a"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "refresh"}));
    seen.clear();
    eng::LogCapture log;
    EXPECT_FALSE(t->Run("nothing"));
    EXPECT_TRUE(seen.empty()) << "an unknown command refreshes nothing";
    EXPECT_TRUE(Logged(log, "no command \"nothing\""));
    EXPECT_EQ(CommandTable::Of(scene), t);
}

TEST(Screens, TheBuilderRefusesWhatCannotWork) {
    eng::Scene scene;
    auto* table = scene.CreateObject("Commands")->AddComponent<CommandTable>();
    table->Add("go", "goes", [] {});
    auto button = [](std::string name, std::vector<std::string> commands, std::string parent = "") {
        UiNode n;
        n.kind = UiNode::Kind::PillButton;
        n.name = std::move(name);
        n.parent = std::move(parent);
        n.commands = std::move(commands);
        return n;
    };
    UiNode panel;
    panel.name = "Panel";
    const struct {
        const char* what;
        std::vector<UiNode> nodes;
        const char* why; // "" builds
    } kCases[] = {
        {"a bound button", {panel, button("Go", {"go"}, "Panel")}, ""},
        {"a button without a command", {button("Dead", {})}, "S/Dead: a button without a command"},
        {"an unknown command", {button("Go", {"go", "gone"})}, "S/Go: no command \"gone\""},
        {"a parent built later", {button("Go", {"go"}, "Panel"), panel}, "its parent \"Panel\""},
        {"a name twice in one parent", {panel, panel}, "S/Panel: the name is used twice"},
    };
    for (const auto& c : kCases) {
        Screen s{"S", "", "", c.nodes};
        const std::string why = glam::CheckScreen(s, *table);
        if (std::string(c.why).empty()) {
            EXPECT_EQ(why, "") << c.what;
            const auto built = glam::BuildScreen(scene, s, *table);
            ASSERT_TRUE(built.count("Panel/Go")) << c.what;
            int runs = 0;
            table->AddRefresh([&] { ++runs; });
            built.at("Panel/Go")->GetComponent<eng::Button>()->Click();
            EXPECT_EQ(runs, 1) << "the press ran the command";
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
            eng::LogCapture log;
            EXPECT_TRUE(glam::BuildScreen(scene, s, *table).empty()) << c.what;
            EXPECT_TRUE(Logged(log, "screen refused")) << c.what;
        }
    }
}

TEST(SharedState, EachSceneStartsFreshAndTheLastOneIsCurrent) {
    {
        eng::Scene first;
        Shared().currentMode = GlobalVariables::Mode::Liner;
        Shared().isMirror = true;
        Shared().isRed = false;
        {
            eng::Scene second; // a scene made later is the current one
            EXPECT_EQ(Shared().currentMode, GlobalVariables::Mode::Idle);
        }
        EXPECT_EQ(Shared().currentMode, GlobalVariables::Mode::Liner) << "back to the first";
    }
    eng::Scene next;
    const SharedState fresh;
    EXPECT_EQ(Shared().currentMode, fresh.currentMode);
    EXPECT_EQ(Shared().isMirror, fresh.isMirror);
    EXPECT_EQ(Shared().isRed, fresh.isRed);
    EXPECT_TRUE(fresh.isRed) << "the red pair is the one edited before any mode";
}

class GameCommands : public GameFixture {};

TEST_F(GameCommands, EveryControlAndKeyRunsACommandOfTheTable) {
    CommandTable* table = CommandTable::Of(scene);
    ASSERT_TRUE(table);
    for (const glam::Screen* screen : glam::AllScreens())
        EXPECT_EQ(glam::CheckScreen(*screen, *table), "") << screen->name;
    // Every button the desk built has a scene action per command, none without one; the
    // list items (and their template) apply their record, the saved designs' entries load
    // or delete theirs, the colour wheel's Done closes it: each of those has its own handler.
    for (auto* b : scene.FindComponents<eng::Button>(true)) {
        const std::string path = b->sceneObject().path();
        if (b->sceneObject().name == "ButtonEmpty" ||
            path.find("/ButtonEmpty/") != std::string::npos)
            EXPECT_EQ(b->onClick.sceneActionCount(), 0) << path << ": the list's template";
        else if (path.find("/ItemList/") != std::string::npos ||
                 path.find("/Designs/Viewport/") != std::string::npos ||
                 path.find("/ColorPicker") != std::string::npos)
            EXPECT_GE(b->onClick.listenerCount(), 1) << path; // its own handler
        else
            EXPECT_GT(b->onClick.sceneActionCount(), 0) << path;
    }
    for (const auto& k : glam::DesktopKeyBindings())
        EXPECT_TRUE(table->Has(k.command)) << k.keys;
    // The parts' mode keys and buttons reach the same command.
    for (const parts::Part& p : parts::kParts) {
        bool keyed = false;
        for (const auto& k : glam::DesktopKeyBindings())
            keyed |= k.key == p.key && k.command == p.command;
        EXPECT_TRUE(keyed) << p.command;
    }
}

TEST_F(GameCommands, AKeyAndItsButtonDoTheSame) {
    // The side: by button and by key, the same flag, tool rest and camera glide.
    const bool before = Shared().isLeftSide;
    Click("ModeObrazi");
    Click("Side");
    EXPECT_NE(Shared().isLeftSide, before);
    Key('s');
    EXPECT_EQ(Shared().isLeftSide, before);
    // Mirror by key lights the button's mark, as the button does.
    Key('m');
    EXPECT_TRUE(Shared().isMirror);
    EXPECT_TRUE(ButtonNamed("Mirror").sceneObject().Find("MirrorOn")->activeInHierarchy());
    // A mode by key shows the same markers its button does.
    Key('4');
    EXPECT_EQ(Shared().currentMode, GlobalVariables::Mode::Liner);
    auto marker = [&](const char* button) {
        return ButtonNamed(button).sceneObject().child(0)->GetComponent<eng::Image>()->enabled();
    };
    EXPECT_TRUE(marker("ModeLiner"));
    EXPECT_FALSE(marker("ModeObrazi"));
    EXPECT_TRUE(marker("BrushSmall")) << "the eyeliner starts with the small brush";
    Key('0');
    EXPECT_FALSE(ButtonNamed("BrushSmall").sceneObject().activeInHierarchy());
    EXPECT_TRUE(ButtonNamed("ModeIdle").sceneObject().activeInHierarchy()) << "the whole face";
}

// A colour button opens its category's colour list; an item pressed there colours the
// girl, and only that part of her.
TEST_F(GameCommands, TheColourButtonsOpenTheirCategorysColourList) {
    Girl* girl = scene.FindComponent<Girl>();
    ASSERT_TRUE(girl && girl->girlData);
    const auto hair = girl->girlData->hairItem->colorHair;
    const auto brow = girl->girlData->browItem->colorBrow;
    Click("HeadHair");
    EXPECT_TRUE(ButtonNamed("ColorButton0").sceneObject().activeInHierarchy());
    Click("ColorButton0");
    EXPECT_TRUE(scene.Find("Hair_RGBItem0")) << "the hair colours are listed";
    Click("Hair_RGBItem1");
    EXPECT_NE(girl->girlData->hairItem->colorHair, hair);
    EXPECT_EQ(girl->girlData->hairItem->colorHair,
              (*Parser::GetCategoryShopAs<ColorID>("Hair_RGB"))[1]);
    EXPECT_EQ(girl->girlData->browItem->colorBrow, brow);
    Click("HeadBrows");
    Click("ColorButton1");
    Click("Brow_RGBItem2");
    EXPECT_EQ(girl->girlData->browItem->colorBrow,
              (*Parser::GetCategoryShopAs<ColorID>("Brow_RGB"))[2]);
}

TEST_F(GameCommands, APiercingCategoryPiercesItsOwnPart) {
    PiercingManager* pm = scene.FindComponent<PiercingManager>(true);
    ASSERT_TRUE(pm);
    using P = PiercingManager::PiercingPozition;
    const struct {
        const char* category;
        P expected;
    } kCases[] = {{"HeadPiercingBrows", P::Obrva_Levo1},
                  {"HeadPiercingLips", P::Usta_IznadLevo},
                  {"HeadPiercingNose", P::Nos_Levo}};
    for (const auto& c : kCases) {
        Click(c.category);
        EXPECT_EQ(pm->currentPosit, c.expected) << c.category;
    }
    Key('o'); // a position of the same part stays when its category is chosen again
    Click("HeadPiercingNose");
    EXPECT_EQ(pm->currentPosit, P::Nos_Desno);
}

TEST_F(GameCommands, AReplayClickNamesAnObjectOrElseACommand) {
    EXPECT_TRUE(glam::ActOnInterface("mode.eyeshadow", false));
    EXPECT_EQ(Shared().currentMode, GlobalVariables::Mode::Senka);
    EXPECT_TRUE(glam::ActOnInterface("ModeUsta", false)) << "an object's name comes first";
    EXPECT_EQ(Shared().currentMode, GlobalVariables::Mode::Usta);
    EXPECT_FALSE(glam::ActOnInterface("mode.nothing", false));
    EXPECT_FALSE(glam::ActOnInterface("undo", true)) << "a tap needs an object to press";
}

// The scene's 3D backdrop is named "Background" too, and came first in the hierarchy: a
// tap pressed nothing of the interface and a click failed.
TEST_F(GameCommands, ATapOrClickFindsTheInterfaceObjectBeforeA3DOneOfItsName) {
    eng::SceneObject* button = eng::FindActiveObject(scene, "Canvas/BuildMode2/TopBar/Background");
    ASSERT_TRUE(button);
    ASSERT_TRUE(eng::FindActiveObject(scene, "Background")) << "the backdrop is found by name";
    ASSERT_TRUE(glam::ActOnInterface("Background", true));
    EXPECT_EQ(eng::Input::mousePosition(), *eng::TapPoint(*button));
    eng::Input::Reset();
    std::string why;
    EXPECT_TRUE(glam::ActOnInterface("Background", false, &why)) << why;
    // A panel that only holds buttons says so rather than that nothing has its name.
    EXPECT_FALSE(glam::ActOnInterface("TopBar", false, &why));
    EXPECT_EQ(why, "it is only a container: nothing there takes a click (name a button in it)");
}

TEST_F(GameCommands, TheInterfaceMapIsTheDescriptions) {
    CommandTable* table = CommandTable::Of(scene);
    ASSERT_TRUE(table);
    const std::string generated =
        glam::UiMapMarkdown(glam::AllScreens(), *table, glam::KeysMarkdown(*table));
    EXPECT_GENERATED_FILE(std::string(GLAM_SOURCE_DIR) + "/docs/ui-map.md", generated,
                          "GLAM_WRITE_UI_MAP");
}

} // namespace
