// The interface draw list without a GPU: which commands are drawn as one, and what the
// null backend keeps of it.
#include "engine/gfx/UiDrawList.h"
#include "engine/core/Scene.h"
#include "engine/platform/NullRenderer.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
const UiRect kAll{0, 0, 100, 100};
const Color32 kWhite{255, 255, 255, 255};
} // namespace

TEST(UiDrawList, MergesConsecutiveCommandsOfTheSameTextureAndClipOnly) {
    auto a = std::make_shared<Texture>(1, 1), b = std::make_shared<Texture>(1, 1);
    UiDrawList ui;
    ui.AddRect({0, 0}, {1, 1}, kWhite, kAll, a);
    ui.AddRect({1, 0}, {2, 1}, kWhite, kAll, a);           // joins the first
    ui.AddRect({2, 0}, {3, 1}, kWhite, kAll, b);           // other texture
    ui.AddRect({3, 0}, {4, 1}, kWhite, {0, 0, 50, 50}, b); // other clip
    ui.AddRect({4, 0}, {5, 1}, kWhite, {0, 0, 50, 50}, b); // joins the fourth
    ui.AddRect({5, 0}, {6, 1}, kWhite, {0, 0, 0, 50}, b);  // empty clip: dropped
    ui.AddRect({6, 0}, {7, 1}, kWhite, {0, 0, 50, 50}, b); // not after the fifth's indices
    ASSERT_EQ(ui.vertices.size(), 28u);
    ASSERT_EQ(ui.indices.size(), 42u);
    EXPECT_EQ(ui.indices[6], 4u); // the second rectangle's own vertices
    const auto draws = MergedCommands(ui);
    struct Want {
        uint32_t offset, count;
        Texture* texture;
    };
    const std::vector<Want> want{
        {0, 12, a.get()}, {12, 6, b.get()}, {18, 12, b.get()}, {36, 6, b.get()}};
    ASSERT_EQ(draws.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].indexOffset, want[i].offset);
        EXPECT_EQ(draws[i].elementCount, want[i].count);
        EXPECT_EQ(draws[i].texture.get(), want[i].texture);
    }
}

TEST(UiDrawList, CommandsPastTheIndicesAreCutToWholeTriangles) {
    UiDrawList ui;
    ui.AddRect({0, 0}, {1, 1}, kWhite, kAll);
    ui.commands.push_back({kAll, nullptr, 4, 100}); // runs past the end: 2 left, no triangle
    ui.commands.push_back({kAll, nullptr, 60, 3});  // starts past the end
    ui.commands[0].elementCount = 5;                // a triangle and a bit
    const auto draws = MergedCommands(ui);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].elementCount, 3u);
}

TEST(NullRenderer, KeepsTheInterfaceOfTheLastFrameOnly) {
    Scene scene;
    NullRenderer null(100, 100);
    UiDrawList ui;
    ui.AddRect({10, 10}, {20, 20}, {255, 0, 0, 255}, kAll);
    ui.AddRect({20, 10}, {30, 20}, {0, 255, 0, 255}, kAll);
    null.Render(scene, &ui);
    ui.Clear(); // the backend kept its own copy
    ASSERT_EQ(null.lastInterface().vertices.size(), 8u);
    EXPECT_EQ(null.lastInterface().vertices[4].position, glm::vec2(20, 10));
    EXPECT_EQ(null.lastInterface().vertices[4].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(null.lastInterface().commands.size(), 2u);
    ASSERT_EQ(null.lastInterfaceDraws().size(), 1u);
    EXPECT_EQ(null.lastInterfaceDraws()[0].elementCount, 12u);
    EXPECT_EQ(null.stats().uiDrawCalls, 1);
    null.Render(scene);
    EXPECT_TRUE(null.lastInterface().vertices.empty());
    EXPECT_EQ(null.stats().uiDrawCalls, 0);
}

TEST(NullRenderer, RecordsTheShadersRegisteredWithIt) {
    NullRenderer null;
    ShaderSource good;
    good.fragment = "void main() {}";
    const std::vector<NamedShader> list{{"Game/Face", good}, {"Game/Empty", {}}};
    EXPECT_FALSE(null.RegisterShaders(list)); // the empty one fails, the other still counts
    EXPECT_TRUE(null.hasShader("Game/Face"));
    EXPECT_FALSE(null.hasShader("Game/Empty"));
}
