/*
 * Builds one list under the scene's "Canvas" object and gives the tests the means to drive it and
 * to check its items against the catalogue's records. SetUp fills the `list` member that the
 * inherited tests share, so it has to run before they open a category or read items. The helpers
 * then read that list, the scene or the parser.
 */
#include "tests/lists/ListFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/Commands.h"

#include <cmath>
#include <variant>

void ListFixture::SetUp() {
    GameFixture::SetUp();
    eng::SceneObject* canvas = scene.Find("Canvas");
    ASSERT_TRUE(canvas);
    // Below the face, clear of the desk's rows.
    list = glam::BuildItemList(scene, *canvas,
                               {.name = "TestList",
                                .anchorMin = {0, 0.5f},
                                .anchorMax = {1, 0.5f},
                                .pivot = {0.5f, 0.5f},
                                .position = {0, -380},
                                .size = {-40, 200}});
    Step();
}

// A count other than one is reported without stopping the test, so the caller must check for the
// null that an item without the component gives.
ScrollItemBase* ListFixture::KindOf(eng::SceneObject* item) const {
    auto kinds = item->GetComponents<ScrollItemBase>();
    EXPECT_EQ(kinds.size(), 1u) << item->path();
    return kinds.empty() ? nullptr : kinds.front();
}

std::vector<std::any> ListFixture::Records(const std::string& category) {
    std::vector<std::any> out;
    ShopListRef records = Parser::GetCategoryShop(category);
    EXPECT_TRUE(records) << category;
    // The variant holds a differently typed container per category; std::any gives callers one
    // type, which they undo with an any_cast to the exact element type.
    if (records)
        std::visit(
            [&](const auto& v) {
                for (const auto& r : v)
                    out.emplace_back(r);
            },
            *records);
    return out;
}

void ListFixture::StepSeconds(double seconds) {
    // Assumes 60 frames a second: 0.2 s gives 12 frames, and 0.001 s rounds to 0 and is raised to
    // 1.
    const int frames = std::max(1, int(std::lround(seconds * 60)));
    Step(frames);
}

bool ListFixture::Run(const char* command) {
    glam::CommandTable* table = glam::CommandTable::Of(scene);
    return table && table->Run(command);
}

glm::vec2 ListFixture::CentreOf(const eng::SceneObject& o) const {
    auto* rt = o.GetComponent<eng::RectTransform>();
    auto* canvas = o.GetComponentInParent<eng::Canvas>();
    if (!rt || !canvas) return {-1, -1};
    return rt->rect().center() * canvas->scaleFactor();
}
