// ToolsManager and Tool: which model shows in each mode, rest positions for both sides,
// tints, the corrector, and the tools' draw order.
#include "PaintManagerFixture.h"
#include "src/core/SharedState.h"

#include <glm/vec3.hpp>

namespace {
// Allows for float rounding. Near 38 neighbouring floats are about 0.000004 apart, so the
// tolerance of 0.00001 accepts a difference of two steps but no real change of position.
void ExpectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
} // namespace

// Hiding only switches the models off: the manager still holds its references to them, and index 0
// stands for no tool.
TEST_F(PaintManagerScene, StartHidesEveryTool) {
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(tm->currentIndexTool, 0);
    EXPECT_EQ(tm->lipstick.get(), ModelObj("Lipstick"));
    EXPECT_EQ(tm->corrector.get(), ModelObj("Corrector"));
}

// Checks every mode with both sides. Usta and Senka rest at one place for either side, while
// Obrazi and Liner have a place for each. The index does not follow the order of the rows: Senka
// is 2 and Obrazi 3.
TEST_F(PaintManagerScene, SetToolShowsTheModesToolAtItsRestPosition) {
    struct Case {
        Mode mode;
        const char* model; // nullptr: none
        int index;
        glm::vec3 left, right;
    };
    const Case cases[] = {
        {Mode::Usta, "Lipstick", 1, {38.3f, -2.27f, 11.115f}, {38.3f, -2.27f, 11.115f}},
        {Mode::Obrazi, "Powder", 3, {40.138f, -5.937f, 16.583f}, {37.454f, -3.454f, 17.765f}},
        {Mode::Senka, "Eyeshadow", 2, {37.192f, 3.613f, 15.199f}, {37.192f, 3.613f, 15.199f}},
        {Mode::Liner, "Eyeliner", 4, {36.316f, 4.744f, 15.656f}, {37.897f, 4.854f, 15.932f}},
        {Mode::Idle, nullptr, 0, {0, 0, 0}, {0, 0, 0}},
        {Mode::ShareIdle, nullptr, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        for (bool left : {true, false}) {
            SCOPED_TRACE(::testing::Message() << int(c.mode) << (left ? " left" : " right"));
            ModelObj("Corrector")->SetActive(true); // a previous corrector pick
            // Matches no rest position, so even the idle modes have to write the holder's
            // position, in their case the origin.
            holder->transform.localPosition = {9, 9, 9};
            Shared().isLeftSide = left;
            Shared().currentMode = c.mode;
            eng::LogCapture log;
            tm->SetTool();
            EXPECT_TRUE(log.Contains("CloseAll"));
            EXPECT_EQ(Shown(),
                      c.model ? std::vector<std::string>{c.model} : std::vector<std::string>{});
            EXPECT_EQ(tm->currentIndexTool, c.index);
            ExpectNear(holder->transform.localPosition, left ? c.left : c.right);
        }
}

// Changing the side flag alone moves nothing; SetDefultPosition has to be called after it. It
// reads the mode and the side again and leaves the shown tool as it is.
TEST_F(PaintManagerScene, SetDefultPositionFollowsTheSideSwitch) {
    Shared().currentMode = Mode::Liner;
    Shared().isLeftSide = true;
    tm->SetTool();
    Shared().isLeftSide = false; // the side control, then its hook
    tm->SetDefultPosition();
    ExpectNear(holder->transform.localPosition, {37.897f, 4.854f, 15.932f});
    EXPECT_EQ(Shown(), std::vector<std::string>{"Eyeliner"});
}

// The rows run without a reset in between, so each call must also hide the tool of the row before.
// The position is set to a value no tool uses, to show that placing the tool is left to SetTool.
TEST_F(PaintManagerScene, SetColorTintsAndShowsTheModesTool) {
    struct Case {
        Mode mode;
        const char* model;
        int index;
    };
    const Case cases[] = {{Mode::Usta, "Lipstick", 1},
                          {Mode::Obrazi, "Powder", 3},
                          {Mode::Senka, "Eyeshadow", 2},
                          {Mode::Liner, "Eyeliner", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Shared().currentMode = c.mode;
        holder->transform.localPosition = {9, 9, 9};
        tm->SetColor(0.2f, 0.4f, 0.6f, 0.8f);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.model});
        EXPECT_EQ(tm->currentIndexTool, c.index);
        EXPECT_EQ(ModelMat(c.model)->GetColor("_Color"), (eng::Color{0.2f, 0.4f, 0.6f, 0.8f}));
        ExpectNear(holder->transform.localPosition, {9, 9, 9}); // SetColor does not move it
    }
}

TEST_F(PaintManagerScene, SetColorOutsideThePaintModesShowsNothing) {
    Shared().currentMode = Mode::Usta;
    // Shows the lipstick first, so that the idle SetColor call has a tool to hide and an index to
    // reset to 0.
    tm->SetTool();
    Shared().currentMode = Mode::Idle;
    tm->SetColor(0.2f, 0.4f, 0.6f, 1.f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(tm->currentIndexTool, 0);
    for (const char* m : {"Lipstick", "Powder", "Eyeshadow", "Eyeliner", "Corrector"})
        EXPECT_FALSE(ModelMat(m)->HasColor("_Color")) << m;
    tm->SetColor(0.f, 0.f, 0.f, 0.f); // the corrector shows in any mode
    EXPECT_EQ(Shown(), std::vector<std::string>{"Corrector"});
}

// Start tints go to the named tool whatever the mode, and nothing becomes visible. Tints stay once
// set, so after each row the tools up to that one have a colour and the later ones do not; this
// needs the rows in ascending ToolKind order.
TEST_F(PaintManagerScene, SetStartColorTintsWithoutShowing) {
    struct Case {
        ToolKind tool;
        const char* model;
    };
    const Case cases[] = {{ToolKind::Lipsticker, "Lipstick"},
                          {ToolKind::Eyeshadow, "Eyeshadow"},
                          {ToolKind::Powder, "Powder"},
                          {ToolKind::Eyeliner, "Eyeliner"}};
    for (const Case& c : cases) {
        // Derives a different red from each kind, so a tint that landed on the wrong model would
        // not match.
        const float k = float(int(c.tool)) / 10.f;
        tm->SetStartColor(k, 0.5f, 1.f, 1.f, c.tool);
        for (const Case& o : cases)
            EXPECT_EQ(ModelMat(o.model)->HasColor("_Color"), int(o.tool) <= int(c.tool))
                << c.model << " / " << o.model;
        EXPECT_EQ(ModelMat(c.model)->GetColor("_Color"), (eng::Color{k, 0.5f, 1.f, 1.f}));
    }
    // Neither Empty nor the value 7 may tint the corrector or show a model.
    tm->SetStartColor(1.f, 0.f, 0.f, 1.f, ToolKind::Empty);
    tm->SetStartColor(1.f, 0.f, 0.f, 1.f, ToolKind(7));
    EXPECT_FALSE(ModelMat("Corrector")->HasColor("_Color"));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PaintManagerScene, ToolsDrawLateWithoutDepthWritesOnEveryMaterial) {
    auto* r = ModelObj("Powder")->GetComponent<eng::Renderer>();
    // A second material, so that handling only the first one of the renderer would fail.
    r->materials.push_back(std::make_shared<eng::Material>("Bristles"));
    ModelObj("Powder")->SetActive(true);
    scene.Frame();
    for (auto& m : r->materials) {
        EXPECT_EQ(m->renderQueue, 19000);
        EXPECT_EQ(m->GetTag("ZWrite"), "Off");
    }
    // Configured with the scene, and re-applied every frame to a swapped-in material.
    ModelObj("Powder")->GetComponent<Tool>()->renderQue = 3100;
    // The new material has none of the settings. One more frame must bring both materials to the
    // changed queue value, so the tool has to walk the list again each frame and not keep the
    // materials it saw at the start.
    r->materials[1] = std::make_shared<eng::Material>("Bristles");
    scene.Frame();
    for (auto& m : r->materials) {
        EXPECT_EQ(m->renderQueue, 3100);
        EXPECT_EQ(m->GetTag("ZWrite"), "Off");
    }
    // Started while hidden: its Start ran at the first frame, before CloseAll hid it.
    EXPECT_EQ(ModelMat("Eyeliner")->renderQueue, 19000);
    EXPECT_EQ(ModelMat("Eyeliner")->GetTag("ZWrite"), "Off");
}
