// Aplikacija on a scene of its own: tool buttons, side switch, markers, tags, slider.
#include "src/controller/Aplikacija.h"
#include "src/core/SharedState.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"

#include <gtest/gtest.h>

using Mode = GlobalVariables::Mode;

namespace {

// Aplikacija works on the global Shared() state, so SetUp fills that first, then wires the buttons
// and images by hand, and only then runs the frame that starts the component. TearDown clears the
// state for whichever test comes next.
class Controller : public ::testing::Test {
  protected:
    void SetUp() override {
        Shared().currentMode = Mode::Idle;
        Shared().isLeftSide = true;
        Shared().isMirror = false;
        // The four colours cover the cases the tags must tell apart: plain, glitter, and alpha 0
        // on the eyeshadow.
        Shared().colorPowder = Color("powder", 0.9f, 0.4f, 0.5f, 1, "regular");
        Shared().colorLipstick = Color("lips", 0.8f, 0.1f, 0.2f, 1, "glitter");
        Shared().colorEyeshadow = Color("shadow", 0.3f, 0.2f, 0.6f, 0, "regular");
        Shared().colorEyeliner = Color("liner", 0.1f, 0.1f, 0.1f, 1, "regular");

        auto* o = scene.CreateObject("Aplikacija");
        app = o->AddComponent<Aplikacija>();
        // Counts the calls and reports success, since the count is above zero from the first call
        // on. Start-up goes on only after a true result.
        app->readCatalogue = [this] { return ++catalogueReads > 0; };
        app->btnMirror = MakeButton("Mirror");
        app->btnCopy = MakeButton("Copy");
        app->btnZoomOut = MakeButton("ZoomOut");
        app->btnSide = MakeButton("Side");
        // The fixture never sets btnLeft or btnRight. Start-up takes them from these children, so
        // both must exist before the first frame.
        for (const char* c : {"L", "R"})
            Child(&app->btnSide->sceneObject(), c);
        app->btnMirrorImage = Child(&app->btnMirror->sceneObject(), "MirrorOn");
        auto* reset = MakeButton("Reset");
        // Four numbered actions that only note their index. A click then shows which of them are
        // switched on, and in which order they run.
        for (int i = 0; i < 4; ++i)
            reset->onClick.AddSceneAction(std::to_string(i), [this, i] { resets.push_back(i); });
        app->btnReset = reset;
        // The marker must be the button's first child, because Marked() reads child 0.
        for (int i = 0; i < 9; ++i) {
            auto* b = MakeButton(("Head" + std::to_string(i)).c_str());
            Child(&b->sceneObject(), "Marker");
            app->hairButtons.push_back(b);
        }
        for (int i = 0; i < 3; ++i)
            app->colorButtons.push_back(MakeButton(("Color" + std::to_string(i)).c_str()));
        for (int i = 0; i < 4; ++i) {
            auto* b = MakeButton(("Skin" + std::to_string(i)).c_str());
            Child(&b->sceneObject(), "Marker");
            app->skinButtons.push_back(b);
        }
        // Each tag is built as frame, then tag, then its Glitter and Clear images. Part() looks
        // below the tag and Frame() one level above it, so this nesting has to stay.
        for (auto* tag :
             {&app->tagPowder, &app->tagLipstick, &app->tagEyeshadow, &app->tagEyeliner}) {
            auto* frame = Child(nullptr, "TagFrame");
            auto* t = Child(&frame->sceneObject(), "Tag");
            Child(&t->sceneObject(), "Glitter");
            Child(&t->sceneObject(), "Clear");
            tag->reset(t);
        }
        auto* slider = scene.CreateObject("Slider");
        slider->AddComponent<eng::RectTransform>();
        app->skinSlider = slider->AddComponent<eng::Slider>();
        slider->GetComponent<eng::Slider>()->AddListener([this](float v) { heard.push_back(v); });
        // Start-up runs in this frame, after all the wiring is done. The tests begin from its
        // result.
        scene.Frame();
    }
    void TearDown() override {
        Shared().currentMode = Mode::Idle;
        Shared().isLeftSide = true;
        Shared().isMirror = false;
        // The colours are shared pointers in global state. Without the reset they would outlive
        // the scene and be seen by the next test.
        for (auto* c : {&Shared().colorPowder, &Shared().colorLipstick, &Shared().colorEyeshadow,
                        &Shared().colorEyeliner})
            c->reset();
    }
    // Inside the fixture the plain name Color means this function, which is why the tests write
    // eng::Color for the engine's type.
    static std::shared_ptr<LipstickItem> Color(const char* id, float r, float g, float b, float a,
                                               const char* type) {
        return std::make_shared<LipstickItem>(id, r, g, b, a, type);
    }
    eng::Button* MakeButton(const char* name) {
        auto* o = scene.CreateObject(name);
        o->AddComponent<eng::RectTransform>();
        o->AddComponent<eng::Image>();
        return o->AddComponent<eng::Button>();
    }
    // A null parent makes a root object, which is how the tag frames are created.
    eng::Image* Child(eng::SceneObject* parent, const char* name) {
        auto* o = scene.CreateObject(name, parent);
        o->AddComponent<eng::RectTransform>();
        return o->AddComponent<eng::Image>();
    }
    // Shown looks at whether the button's object is active, while Marked below looks at whether an
    // image is enabled. A button can be shown and unmarked, so the two must not be swapped.
    static bool Shown(const eng::Ref<eng::Button>& b) { return b->sceneObject().activeSelf(); }
    static bool Marked(const eng::Ref<eng::Button>& b) {
        return b->sceneObject().child(0)->GetComponent<eng::Image>()->enabled();
    }
    static eng::Image* Part(const eng::Ref<eng::Image>& tag, const char* child) {
        return tag->sceneObject().Find(child)->GetComponent<eng::Image>();
    }
    // Relies on the tag having a parent that carries an Image.
    static eng::Image* Frame(const eng::Ref<eng::Image>& tag) {
        return tag->sceneObject().parent()->GetComponent<eng::Image>();
    }

    eng::Scene scene;
    Aplikacija* app = nullptr;
    int catalogueReads = 0;
    std::vector<int> resets;
    std::vector<float> heard;
};

} // namespace

TEST_F(Controller, StartsInTheIdleState) {
    // Exactly one read during start-up, not one per use.
    EXPECT_EQ(catalogueReads, 1);
    EXPECT_EQ(Aplikacija::Instance(), app);
    EXPECT_FALSE(app->skinSlider->sceneObject().activeSelf());
    for (auto* b : {&app->btnMirror, &app->btnSide, &app->btnCopy, &app->btnZoomOut})
        EXPECT_FALSE(Shown(*b));
    for (auto& b : app->hairButtons)
        EXPECT_FALSE(Marked(b));
    for (auto& b : app->colorButtons)
        EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(app->btnMirrorImage->sceneObject().activeSelf());
    // Finding L here proves that start-up picked the left label and not the right one.
    EXPECT_EQ(app->btnLeft->sceneObject().name, "L");
    // Actions 1 and 2 take turns depending on the mode, while 0 and 3 run in both cases.
    app->btnReset->Click();
    EXPECT_EQ(resets, (std::vector<int>{0, 2, 3})) << "idle: action 2, not 1";
}

TEST_F(Controller, ModeButtonsSetTheModeAndTheToolButtons) {
    // The tool buttons come in two pairs. Mirror and zoom-out go together, as do side and copy,
    // and Usta is the one mode here that shows the first pair without the second.
    struct Case {
        int button;
        Mode mode;
        bool tools, side; // mirror/zoom shown; side/copy shown
    };
    // The cases run in order on one component, so each also checks that the buttons left by the
    // case before are put right. Buttons 4 and 9 lead to the same mode.
    const std::vector<Case> cases = {
        {1, Mode::Usta, true, false},       {2, Mode::Senka, true, true},
        {3, Mode::Obrazi, true, true},      {4, Mode::Liner, true, true},
        {9, Mode::Liner, true, true},       {0, Mode::Idle, false, false},
        {5, Mode::ShareIdle, false, false}, {-1, Mode::ShareIdle, false, false}};
    for (const auto& c : cases) {
        // The fixture's list keeps growing, so it is emptied before each click.
        resets.clear();
        app->SetMode(c.button);
        EXPECT_EQ(Shared().currentMode, c.mode) << c.button;
        EXPECT_EQ(Shown(app->btnMirror), c.tools) << c.button;
        EXPECT_EQ(Shown(app->btnZoomOut), c.tools) << c.button;
        EXPECT_EQ(Shown(app->btnSide), c.side) << c.button;
        EXPECT_EQ(Shown(app->btnCopy), c.side) << c.button;
        app->btnReset->Click();
        const bool idle = c.mode == Mode::Idle;
        // Only Mode::Idle selects action 2. ShareIdle hides the tools just as Idle does, yet it
        // uses action 1 like the painting modes.
        const std::vector<int> want = idle ? std::vector<int>{0, 2, 3} : std::vector<int>{0, 1, 3};
        EXPECT_EQ(resets, want) << c.button;
    }
}

TEST_F(Controller, SideAndMirror) {
    // Obrazi is one of the modes that show the side button.
    app->SetMode(3);
    EXPECT_TRUE(app->btnLeft->enabled());
    EXPECT_FALSE(app->btnRight->enabled());
    // Exactly one of the two labels is enabled at a time, and it always agrees with isLeftSide.
    // The second call checks that the switch goes both ways.
    app->ChangeLeftRight();
    EXPECT_FALSE(Shared().isLeftSide);
    EXPECT_FALSE(app->btnLeft->enabled());
    EXPECT_TRUE(app->btnRight->enabled());
    app->ChangeLeftRight();
    EXPECT_TRUE(Shared().isLeftSide);
    EXPECT_TRUE(app->btnLeft->enabled());
    EXPECT_FALSE(app->btnRight->enabled());

    // The mirror is a toggle too, but its image is switched through the object's active flag, not
    // through enabled as the side labels are.
    app->SetSingleMirror();
    EXPECT_TRUE(Shared().isMirror);
    EXPECT_TRUE(app->btnMirrorImage->sceneObject().activeSelf());
    app->SetSingleMirror();
    EXPECT_FALSE(Shared().isMirror);
    EXPECT_FALSE(app->btnMirrorImage->sceneObject().activeSelf());
}

TEST_F(Controller, HeadButtonsMarkThemselvesAndShowTheirColourButton) {
    struct Case {
        int head;
        int colorShown; // -1: none
    };
    // Heads 0 and 1 each have a colour button of their own, and 6, 7 and 8 share the third. Head 5
    // comes last, straight after 8, so it also proves that a visible colour button is hidden
    // again.
    for (auto [head, colorShown] :
         std::vector<Case>{{0, 0}, {1, 1}, {2, -1}, {3, -1}, {6, 2}, {7, 2}, {8, 2}, {5, -1}}) {
        app->SetHeadButton(app->hairButtons[size_t(head)].get());
        // All nine are checked each time: marking one head has to clear the mark on the one
        // before.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Marked(app->hairButtons[size_t(i)]), i == head) << head;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(app->colorButtons[size_t(i)]), i == colorShown) << head;
    }
}

TEST_F(Controller, SliderRangeByParameter) {
    struct Case {
        const char* name;
        float value, max, shown;
    };
    // MouthSmall runs backwards: the slider shows 40 - 10 = 30. The other names show the value as
    // given and differ only in their maximum. EyesSize and EyeSize are separate names, with limits
    // of 60 and 100.
    for (auto [name, value, max, shown] : std::vector<Case>{{"MouthSmall", 10, 40, 30},
                                                            {"JawWidth", 10, 100, 10},
                                                            {"CheeksRoundness", 20, 50, 20},
                                                            {"Brows", 45, 50, 45},
                                                            {"EyeDialation", 12, 40, 12},
                                                            {"EyesSize", 55, 60, 55},
                                                            {"EyeSize", 70, 100, 70},
                                                            {"HeadWidth", 0, 100, 0}}) {
        // One slider serves every case, so a range left by the last name must not limit the next
        // value: 55 with a maximum of 60 follows a maximum of 40.
        app->SetSlider(name, value);
        EXPECT_TRUE(app->skinSlider->sceneObject().activeSelf());
        EXPECT_EQ(app->skinSlider->minValue(), 0) << name;
        EXPECT_EQ(app->skinSlider->maxValue(), max) << name;
        EXPECT_EQ(app->skinSlider->value(), shown) << name;
    }
}

TEST_F(Controller, ColourTagsShowColourGlitterAndClear) {
    // From start-up: lipstick is glitter, eyeshadow has alpha 0.
    EXPECT_EQ(app->tagPowder->color, Shared().colorPowder->colorLipstick->color);
    EXPECT_TRUE(Part(app->tagLipstick, "Glitter")->enabled());
    // The powder is of the regular type, so its glitter image stays off even though the tag has
    // one.
    EXPECT_FALSE(Part(app->tagPowder, "Glitter")->enabled());
    EXPECT_TRUE(Part(app->tagEyeshadow, "Clear")->enabled());
    EXPECT_FALSE(app->tagEyeshadow->enabled()) << "alpha 0 hides the tag's colour";
    EXPECT_FALSE(Frame(app->tagEyeshadow)->enabled()) << "and its frame";
    EXPECT_TRUE(app->tagLipstick->enabled());
    EXPECT_TRUE(Frame(app->tagLipstick)->enabled());

    // A new lipstick colour touches the lipstick tag only.
    const auto powderBefore = app->tagPowder->color;
    app->SetColorTagLipstick(Color("nude", 0.7f, 0.5f, 0.4f, 0, "regular"));
    // The colour is stored even though alpha 0 keeps the tag from being drawn.
    EXPECT_EQ(app->tagLipstick->color, (eng::Color{0.7f, 0.5f, 0.4f, 0}));
    EXPECT_FALSE(Part(app->tagLipstick, "Glitter")->enabled());
    EXPECT_TRUE(Part(app->tagLipstick, "Clear")->enabled());
    EXPECT_FALSE(app->tagLipstick->enabled());
    // The other tags must come through unchanged: powder keeps its colour, and eyeshadow keeps its
    // Clear image.
    EXPECT_EQ(app->tagPowder->color, powderBefore);
    EXPECT_FALSE(Part(app->tagPowder, "Clear")->enabled());
    EXPECT_TRUE(Part(app->tagEyeshadow, "Clear")->enabled());
    // And back to a visible colour: tag and frame return.
    app->SetColorTagLipstick(Color("red", 1, 0, 0, 0.01f, "glitter"));
    // An alpha of 0.01 already counts as visible, so only a true zero brings up the Clear image.
    EXPECT_TRUE(app->tagLipstick->enabled());
    EXPECT_TRUE(Frame(app->tagLipstick)->enabled());
    EXPECT_FALSE(Part(app->tagLipstick, "Clear")->enabled());
}

TEST_F(Controller, AFailedCatalogueReadStopsTheStartUp) {
    // A second scene is needed because the fixture's component has already started successfully.
    // Only the slider is wired here, so start-up has to stop before it touches any of the buttons
    // or tags.
    eng::Scene other;
    auto* a = other.CreateObject("Aplikacija")->AddComponent<Aplikacija>();
    auto* slider = other.CreateObject("Slider");
    slider->AddComponent<eng::RectTransform>();
    a->skinSlider = slider->AddComponent<eng::Slider>();
    a->readCatalogue = [] { return false; };
    other.Frame();
    // A successful start-up hides the slider, so finding it still active shows that the code after
    // the read was skipped.
    EXPECT_TRUE(slider->activeSelf()) << "nothing after the read ran";
}
