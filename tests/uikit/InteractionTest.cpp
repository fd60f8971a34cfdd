// Reaching elements from outside: lookup by path or name (first active), raised clicks,
// and the tap point a real press is made at.
#include "UiFixture.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/Toggle.h"

using eng::FindActiveObject;

TEST_F(UiFixture, FindsTheFirstActiveObjectByPathOrName) {
    auto* panelA = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* panelB = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* hiddenOk = Element("Ok", &panelA->sceneObject(), {0, 0}, {0, 0}, {10, 10});
    auto* shownOk = Element("Ok", &panelB->sceneObject(), {0, 0}, {0, 0}, {10, 10});
    auto* deep = Element("Deep", &hiddenOk->sceneObject(), {0, 0}, {0, 0}, {10, 10});
    hiddenOk->sceneObject().SetActive(false);
    eng::SceneObject* a = &panelA->sceneObject();
    eng::SceneObject* b = &panelB->sceneObject();
    struct Case {
        const char* query;
        eng::SceneObject* found;
    };
    for (const Case& c : std::vector<Case>{
             {"Ok", &shownOk->sceneObject()},              // the first "Ok" is inactive
             {"Canvas/Panel/Ok", &shownOk->sceneObject()}, // same path, first active
             {"Panel", a},                                 // the first of two
             {"Canvas/Panel", a},
             {"Deep", nullptr}, // under an inactive parent
             {"Canvas/Panel/Ok/Deep", nullptr},
             {"Canvas/Ok", nullptr}, // a path is the whole path
             {"Panel/Ok", nullptr},  // from the root
             {"Nothing", nullptr},
             {"", nullptr},
         })
        EXPECT_EQ(FindActiveObject(scene, c.query), c.found) << c.query;
    (void)deep;
    // Hiding the first panel makes the second the first active one.
    a->SetActive(false);
    EXPECT_EQ(FindActiveObject(scene, "Panel"), b);
    EXPECT_EQ(FindActiveObject(scene, "Canvas/Panel"), b);
}

TEST_F(UiFixture, RaisedClicksReachTheControlAboveAsATapWould) {
    auto* button = ButtonAt("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* label = Element("Label", &button->sceneObject(), {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto* toggleImg = ImageAt("Toggle", nullptr, {0.5f, 0}, {0, 200}, {100, 100});
    auto* toggle = toggleImg->sceneObject().AddComponent<eng::Toggle>();
    auto* plain = ImageAt("Plain", nullptr, {0, 0}, {100, 100}, {100, 100});
    Step();

    EXPECT_TRUE(eng::RaiseClick(button->sceneObject()));
    EXPECT_TRUE(eng::RaiseClick(label->sceneObject())) << "the button above takes it";
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(eng::RaiseClick(toggle->sceneObject()));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(eng::RaiseClick(plain->sceneObject())) << "nothing there takes a click";
    // A control that is not interactable ignores the click, as it ignores a tap.
    button->interactable = false;
    EXPECT_TRUE(eng::RaiseClick(button->sceneObject()));
    EXPECT_EQ(clicks, 2);
    // A disabled control is skipped.
    toggle->SetEnabled(false);
    EXPECT_FALSE(eng::RaiseClick(toggle->sceneObject()));
}

TEST_F(UiFixture, ATapAtTheTapPointGoesThroughTheEventSystem) {
    // Before any frame has laid the canvas out, the point is already right.
    auto* button = ButtonAt("Button", nullptr, {1, 0}, {-150, 100}, {300, 200});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const auto p = eng::TapPoint(button->sceneObject());
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, View({1080 - 150, 100})) << "its centre in view pixels";
    Tap(*p);
    EXPECT_EQ(clicks, 1);
    // A panel laid over it takes the tap, as it would a finger's.
    ImageAt("Cover", nullptr, {1, 0}, {-150, 100}, {400, 400});
    Tap(*eng::TapPoint(button->sceneObject()));
    EXPECT_EQ(clicks, 1);
    // Nothing to tap without a rectangle or outside a canvas.
    EXPECT_FALSE(eng::TapPoint(*scene.CreateObject("Loose")));
    auto* outside = scene.CreateObject("Outside");
    outside->AddComponent<eng::RectTransform>();
    EXPECT_FALSE(eng::TapPoint(*outside));
}
