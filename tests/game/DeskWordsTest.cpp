// What the editing screens say to a player: the face-shape labels at one size, the chosen
// face type marked, the side switch's words, the shader switch's word, the tooltips and
// the keys card.
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/FarbanjeManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class DeskWords : public GameFixture {
  protected:
    DeskWords() : GameFixture(Start{true, 2, "faceMorf"}) {}

    eng::Text* TextAt(const std::string& path) {
        eng::SceneObject* o = scene.Find(path);
        EXPECT_TRUE(o) << path;
        return o ? o->GetComponent<eng::Text>() : nullptr;
    }
};

TEST_F(DeskWords, TheFaceShapeLabelsShareTheSizeTheLongestFitsAt) {
    const std::string face = "Canvas/faceMorf/FaceShapePanel/FaceShapeButtons/";
    float size = 0, widest = 0, room = 0;
    for (size_t i = 0; i < GlobalVariables::skinParamNames.size(); ++i) {
        const std::string& p = GlobalVariables::skinParamNames[i];
        const std::string path =
            face + (i < 11 ? "FaceShapeLeft/" : "FaceShapeRight/") + p + "/" + p + "Label";
        eng::Text* t = TextAt(path);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->bestFit) << p << ": its own best fit would give it its own size";
        if (size == 0) size = t->fontSize;
        EXPECT_EQ(t->fontSize, size) << p;
        eng::LayoutSize one;
        t->LayoutSizes(0, 0, one);
        const float width = t->rectTransform()->rect().size.x;
        EXPECT_LE(one.preferred, width) << p << " overflows its button";
        if (one.preferred / width > widest / std::max(room, 1.f)) {
            widest = one.preferred;
            room = width;
        }
    }
    EXPECT_GE(size, 24) << "legible";
    // The largest that fits: a tenth larger and the longest label would not.
    EXPECT_GT(widest * 1.1f, room);
}

// The switch shows a player's word and icon for the look in use; the game keeps the
// shader's own name, and that is what the head's material gets.
TEST_F(DeskWords, TheShaderSwitchShowsAWordAndTheGameKeepsTheShadersName) {
    Show("BuildMode2");
    const std::string button = "Canvas/BuildMode2/TopBar/BtnChangeShader/";
    eng::Text* word = TextAt(button + "BtnChangeShaderLabel");
    auto* icon = scene.Find(button + "BtnChangeShaderIcon")->GetComponent<eng::Image>();
    auto* manager = scene.FindComponent<FarbanjeManager>();
    ASSERT_TRUE(word && icon && manager && manager->renderHead.get());
    // The name the paint manager switches by: the switch's hidden label.
    eng::Text* name = manager->btnChange.get();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->sceneObject().path(), button + "ShaderName");
    EXPECT_FALSE(name->sceneObject().activeInHierarchy());
    const struct {
        const char *shader, *word;
    } kLooks[] = {{"ShaderLit", "Soft"}, {"ShaderPhisics", "Glossy"}, {"ShaderLit", "Soft"}};
    std::set<const eng::Sprite*> icons;
    EXPECT_EQ(word->text, "Glossy");
    for (const auto& look : kLooks) {
        Click("BtnChangeShader");
        EXPECT_EQ(name->text, look.shader);
        EXPECT_EQ(manager->renderHead->material()->shader, look.shader);
        EXPECT_EQ(word->text, look.word);
        ASSERT_TRUE(icon->sprite);
        icons.insert(icon->sprite.get());
    }
    EXPECT_EQ(icons.size(), 2u) << "each look its own icon";
}

} // namespace

namespace {

class DeskHelpTest : public GameFixture {
  protected:
    bool Shown(const std::string& path) {
        eng::SceneObject* o = scene.Find(path);
        return o && o->activeInHierarchy();
    }
};

// Over a button the tooltip waits half a second, then says what its command does and its
// key, inside the view; it goes when the pointer leaves.
TEST_F(DeskHelpTest, ATooltipSaysWhatAButtonDoesAndItsKeyAfterHalfASecond) {
    Click("ModeObrazi");
    Step(130); // the glide
    auto* table = glam::CommandTable::Of(scene);
    ASSERT_TRUE(table);
    const struct {
        const char *button, *command, *key;
    } kCases[] = {{"Canvas/BuildMode2/ToolRow/Side", "side", "S"},
                  {"Canvas/BuildMode2/TopBar/Undo", "undo", "Ctrl+Z"},
                  {"Canvas/BuildMode2/ToolRow/Mirror", "mirror", "M"}};
    for (const auto& c : kCases) {
        eng::Input::SetPointer(CentreOf(c.button));
        Step(int(0.4f * 60));
        EXPECT_FALSE(Shown("DeskHelp/Tooltip")) << c.button << ": not before half a second";
        Step(int(0.15f * 60));
        ASSERT_TRUE(Shown("DeskHelp/Tooltip")) << c.button;
        const std::string says =
            scene.Find("DeskHelp/Tooltip/TooltipText")->GetComponent<eng::Text>()->text;
        const std::string what = table->Find(c.command)->what;
        EXPECT_NE(says.find(what.substr(1)), std::string::npos) << says;
        EXPECT_NE(says.find(std::string("Key: ") + c.key), std::string::npos) << says;
        Step(); // laid out
        const eng::UiBox box =
            scene.Find("DeskHelp/Tooltip")->GetComponent<eng::RectTransform>()->rect();
        const eng::UiBox view = scene.Find("DeskHelp")->GetComponent<eng::RectTransform>()->rect();
        EXPECT_GE(box.min.x, view.min.x);
        EXPECT_GE(box.min.y, view.min.y);
        EXPECT_LE(box.max().x, view.max().x + 0.5f) << c.button;
        EXPECT_LE(box.max().y, view.max().y + 0.5f) << c.button;
        // Off the button, over the face: gone.
        eng::Input::SetPointer({270, 520});
        Step();
        EXPECT_FALSE(Shown("DeskHelp/Tooltip")) << c.button;
    }
}

// F1 shows the keys card and closes it; Escape and a click close it too, and the Escape
// that closes it does not leave the screen.
TEST_F(DeskHelpTest, F1ShowsTheKeysCardAndF1EscapeOrAClickCloseIt) {
    ASSERT_FALSE(Shown("DeskHelp/KeysCard"));
    Key(eng::Key::F1);
    ASSERT_TRUE(Shown("DeskHelp/KeysCard"));
    const std::string keys =
        scene.Find("DeskHelp/KeysCard/KeysPanel/KeysList")->GetComponent<eng::Text>()->text;
    for (const char* k : {"Ctrl+Z", "Shift+T", "\nM ", "F1"})
        EXPECT_NE(keys.find(k), std::string::npos) << k;
    Key(eng::Key::F1);
    EXPECT_FALSE(Shown("DeskHelp/KeysCard"));

    Key(eng::Key::F1);
    Key(eng::Key::Escape);
    EXPECT_FALSE(Shown("DeskHelp/KeysCard"));
    Step(GameFixture::kOpenFrames);
    EXPECT_TRUE(Shown("Canvas/BuildMode2/TopBar/Undo")) << "the Escape closed only the card";

    Key(eng::Key::F1);
    eng::Input::SetPointer({270, 520});
    eng::Input::PressButton(0);
    Step();
    eng::Input::ReleaseButton(0);
    Step();
    EXPECT_FALSE(Shown("DeskHelp/KeysCard"));
}

} // namespace
