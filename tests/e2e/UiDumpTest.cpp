// The interface tree as JSON, on a small scene: which objects, their fields, and which
// ones the pointer can hit.
#include "app/UiDump.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Adds a named child with a rectangle, in canvas units. The tests' numbers put the rectangle's
// centre at `pos` from the anchor: anchor (0, 0), pos (200, 100) and size (200, 100) span (100,
// 50) to (300, 150).
eng::SceneObject* Element(eng::Scene& s, const char* name, eng::SceneObject* parent,
                          glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto* o = s.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetAnchored(anchor, pos, size);
    return o;
}

// Looks an object up by its full slash-joined path; the first match wins and an unknown path gives
// nullptr. The result points into `dump`, so it is good only while that document lives unchanged.
const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

} // namespace

TEST(InterfaceDump, ListsEveryObjectUnderACanvasWithItsFields) {
    eng::Application::SetScreenSize(540, 960);
    eng::Scene s;
    s.CreateObject("Camera"); // not under a canvas: not listed
    auto* canvasObj = s.CreateObject("Canvas");
    canvasObj->AddComponent<eng::RectTransform>();
    auto* canvas = canvasObj->AddComponent<eng::Canvas>();
    // A button at the lower left, 200 x 100 units at (100, 50): view pixels (50, 25) 100 x 50.
    auto* button = Element(s, "Mode \"Usta\"", canvasObj, {0, 0}, {200, 100}, {200, 100});
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>();
    auto* label = Element(s, "Label", button, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* text = label->AddComponent<eng::Text>();
    // The line break, quotes and Cyrillic letters have to survive being written as JSON and parsed
    // back.
    text->text = "Usta\n\"Лице\"";
    text->raycastTarget = false;
    // A panel whose group lets touches through, and a hidden one.
    auto* panel = Element(s, "Panel", canvasObj, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Only the group is changed here. Tag's own image keeps its default flag, so a false
    // `raycastTarget` for Tag must come from its ancestor.
    panel->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    Element(s, "Tag", panel, {0.5f, 0.5f}, {0, 0}, {50, 50})->AddComponent<eng::Image>();
    auto* hidden = Element(s, "Hidden", canvasObj, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->AddComponent<eng::Image>();
    hidden->SetActive(false);
    auto* plain = s.CreateObject("Plain", canvasObj); // no rectangle
    (void)plain;
    // 540 x 960 gives a scale of one half, which the pixel figures below rely on.
    canvas->Layout(540, 960);

    // `parse` throws on malformed JSON, so a badly escaped name or text fails the test here.
    const auto dump = nlohmann::json::parse(glam::InterfaceJson(s));
    EXPECT_EQ(dump["view"]["width"], 540);
    EXPECT_EQ(dump["view"]["height"], 960);
    std::vector<std::string> paths;
    for (const auto& o : dump["objects"])
        paths.push_back(o["path"]);
    // Comparing whole vectors pins the order too: a parent comes before its children, and siblings
    // follow in creation order. Inactive objects and those without a rectangle are still listed.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "Canvas", "Canvas/Mode \"Usta\"", "Canvas/Mode \"Usta\"/Label",
                         "Canvas/Panel", "Canvas/Panel/Tag", "Canvas/Hidden", "Canvas/Plain"}));
    const auto& b = *Entry(dump, "Canvas/Mode \"Usta\"");
    EXPECT_EQ(b["name"], "Mode \"Usta\"");
    EXPECT_EQ(b["activeInHierarchy"], true);
    EXPECT_EQ(b["raycastTarget"], true);
    // JSON objects compare by key and value, so a missing or additional key in `rect` fails as
    // well as a wrong number.
    EXPECT_EQ(b["rect"], (nlohmann::json{{"x", 50}, {"y", 25}, {"w", 100}, {"h", 50}}));
    // An object with no Text component has no `text` key at all, rather than an empty one.
    EXPECT_FALSE(b.contains("text"));
    const auto& l = *Entry(dump, "Canvas/Mode \"Usta\"/Label");
    EXPECT_EQ(l["text"], "Usta\n\"Лице\"");
    EXPECT_EQ(l["raycastTarget"], false) << "its graphic does not take touches";
    EXPECT_EQ(Entry(dump, "Canvas/Panel/Tag")->at("raycastTarget"), false)
        << "under a group that lets touches through";
    EXPECT_EQ(Entry(dump, "Canvas/Hidden")->at("activeInHierarchy"), false);
    EXPECT_EQ(Entry(dump, "Canvas/Hidden")->at("raycastTarget"), false);
    // Having no rectangle is written as null, which keeps it distinct from a rectangle of zero
    // size.
    EXPECT_TRUE(Entry(dump, "Canvas/Plain")->at("rect").is_null());
    EXPECT_EQ(Entry(dump, "Canvas")->at("raycastTarget"), false) << "a canvas draws nothing";

    // Switching the group to block makes its image a target.
    panel->GetComponent<eng::CanvasGroup>()->blocksRaycasts = true;
    // There is no new layout in between: the dump reads the group's flag afresh on each call.
    const auto again = nlohmann::json::parse(glam::InterfaceJson(s));
    EXPECT_EQ(Entry(again, "Canvas/Panel/Tag")->at("raycastTarget"), true);
}

// Lays the same box out twice at different sizes and expects its pixel rectangle to follow the
// canvas's scale.
TEST(InterfaceDump, ScalesRectanglesByTheirCanvas) {
    eng::Application::SetScreenSize(1080, 1920);
    eng::Scene s;
    auto* canvasObj = s.CreateObject("Ui");
    canvasObj->AddComponent<eng::RectTransform>();
    auto* canvas = canvasObj->AddComponent<eng::Canvas>();
    Element(s, "Box", canvasObj, {0, 0}, {100, 100}, {200, 200});
    canvas->Layout(1080, 1920); // one pixel per unit
    auto d = nlohmann::json::parse(glam::InterfaceJson(s));
    EXPECT_EQ(Entry(d, "Ui/Box")->at("rect"),
              (nlohmann::json{{"x", 0}, {"y", 0}, {"w", 200}, {"h", 200}}));
    // The screen size stays 1080 x 1920, so the change comes from the canvas's layout alone: 200
    // units x 0.25 = 50 pixels.
    canvas->Layout(270, 480); // a quarter
    d = nlohmann::json::parse(glam::InterfaceJson(s));
    EXPECT_EQ(Entry(d, "Ui/Box")->at("rect"),
              (nlohmann::json{{"x", 0}, {"y", 0}, {"w", 50}, {"h", 50}}));
    // The screen size is static and outlives this scene, so it is set back to 540 x 960 for
    // whatever runs next in the process.
    eng::Application::SetScreenSize(540, 960);
}
