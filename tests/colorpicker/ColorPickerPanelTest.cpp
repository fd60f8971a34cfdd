// The custom-colour picker panel on a canvas of the game's 9:16 view: finger-sized parts
// inside the panel, the committed colour and "Done" reaching the caller, and the panel
// drawn by the GL renderer (GLAM_PICKER_PNG=path writes the picture for a look).
#include "scene/ColorPickerPanel.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kViewW = 540, kViewH = 960; // half the reference: 0.5 px per unit

// SetUp makes only the canvas and the event system. Each test calls Build itself, so it can choose
// its own options before the panel exists.
class ColorPickerPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is set before any panel is built, so that assets are looked up in the build
        // folder whatever the working directory is.
        eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::SetScreenSize(kViewW, kViewH);
        scene.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
        eng::SceneObject* c = scene.CreateObject("Canvas");
        c->AddComponent<eng::Canvas>();
        canvas = c->AddComponent<eng::RectTransform>();
    }
    void TearDown() override { eng::Input::Reset(); }

    eng::SceneObject* Build(glam::ColorPickerOptions options = {}) {
        // This replaces any onDone a test put in its options, so Done is always counted in the
        // fixture.
        options.onDone = [this] { ++done; };
        panel = glam::BuildColorPickerPanel(
            scene, canvas, [this](eng::Color col) { commits.push_back(col); }, options);
        // The wheel sits on the panel's root object, not on the disc part.
        wheel = panel->GetComponent<eng::ColorWheel>();
        // Two frames pass before the panel is returned, so tests read rectangles that have been
        // through layout.
        Step(2);
        return panel;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            eng::Input::BeginFrame();
        }
    }
    // Takes canvas units and halves them into pixels: (540, 960) becomes (270, 480). Each call
    // runs one frame, so a press followed by a release spans two. With button 0 an earlier press
    // stays held, which makes a move a drag.
    void Pointer(glm::vec2 units, int button) { // button: 1 press, 0 hold / move, -1 release
        eng::Input::SetPointer(units * 0.5f);
        if (button > 0) eng::Input::PressButton(0);
        if (button < 0) eng::Input::ReleaseButton(0);
        Step();
    }
    // Searches the whole panel below its root, so nested parts are found too. The name must belong
    // to a part with a RectTransform.
    eng::RectTransform& Part(const char* name) {
        eng::SceneObject* o = panel->FindDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<eng::RectTransform>();
    }

    eng::Scene scene;
    eng::RectTransform* canvas = nullptr;
    eng::SceneObject* panel = nullptr;
    eng::ColorWheel* wheel = nullptr;
    std::vector<eng::Color> commits;
    int done = 0;
};

// Alpha is left out of the comparison. The channels are subtracted as int, so a smaller one minus
// a larger one goes negative and does not wrap.
bool Near(eng::Color32 a, eng::Color32 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

} // namespace

TEST_F(ColorPickerPanel, ItsPartsAreFingerSizedAndInsideThePanelOnTheView) {
    Build();
    // The view in canvas units: 540 x 960 pixels at 0.5 pixels per unit.
    const eng::UiBox view{{0, 0}, {1080, 1920}};
    const eng::UiBox box = panel->GetComponent<eng::RectTransform>()->rect();
    EXPECT_EQ(box.size, glam::kColorPickerSize);
    // Touching edges still count as inside, so a part may reach right up to the border.
    auto inside = [](const eng::UiBox& outer, const eng::UiBox& in) {
        return in.min.x >= outer.min.x && in.min.y >= outer.min.y && in.max().x <= outer.max().x &&
               in.max().y <= outer.max().y;
    };
    EXPECT_TRUE(inside(view, box));
    // The sizes are lower limits, so the layout may grow without touching this table. A side of
    // 110 units is 55 pixels on this view.
    const struct {
        const char* name;
        glm::vec2 atLeast; // canvas units a fingertip needs
    } kParts[] = {
        {"ColorPickerTitle", {400, 60}},  {"ColorPickerDisc", {600, 600}},
        {"ColorPickerValue", {600, 110}}, {"ColorPickerSwatch", {110, 110}},
        {"ColorPickerHex", {240, 60}},    {"ColorPickerDone", {200, 110}},
    };
    std::vector<eng::UiBox> boxes;
    for (const auto& p : kParts) {
        const eng::UiBox b = Part(p.name).rect();
        EXPECT_GE(b.size.x, p.atLeast.x) << p.name;
        EXPECT_GE(b.size.y, p.atLeast.y) << p.name;
        EXPECT_TRUE(inside(box, b)) << p.name;
        for (const eng::UiBox& other : boxes) {
            // Two boxes are apart once they are separated on either axis, and sharing an edge is
            // allowed. Each part is checked against the earlier ones only, which covers each pair
            // once.
            const bool apart = b.min.x >= other.max().x || other.min.x >= b.max().x ||
                               b.min.y >= other.max().y || other.min.y >= b.max().y;
            EXPECT_TRUE(apart) << p.name << " overlaps an earlier part";
        }
        boxes.push_back(b);
    }
}

TEST_F(ColorPickerPanel, TheCallerHearsTheReleasedColourAndDone) {
    Build();
    const eng::UiBox disc = Part("ColorPickerDisc").rect();
    const eng::UiBox bar = Part("ColorPickerValue").rect();
    Pointer(disc.center(), 1);
    Pointer(disc.center() + glm::vec2(100, 0), 0);
    Pointer(disc.center() + glm::vec2(2000, 0), 0); // far off the disc: the rim, red
    // Dragging changes the wheel but must not reach the caller. Only letting go commits.
    EXPECT_TRUE(commits.empty());
    // The release happens far outside the disc and still commits, so the drag belongs to the part
    // where it began.
    Pointer(disc.center() + glm::vec2(2000, 0), -1);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(eng::ToColor32(commits[0]), (eng::Color32{255, 0, 0, 255}));

    // The bar changes only the value and keeps hue and saturation. A quarter along it turns (1, 0,
    // 0) into (0.25, 0, 0).
    Pointer({bar.min.x + bar.size.x * 0.25f, bar.center().y}, 1);
    Pointer({bar.min.x + bar.size.x * 0.25f, bar.center().y}, -1);
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_NEAR(commits[1].r, 0.25f, 0.01f) << "a quarter of the bar: a dark red";
    EXPECT_EQ(commits[1].g, 0);
    // Gives the hex text one more frame to follow the last commit before it is read.
    Step();
    EXPECT_EQ(panel->FindDeep("ColorPickerHex")->GetComponent<eng::Text>()->text,
              eng::FormatHex(commits[1]));

    const eng::UiBox doneBox = Part("ColorPickerDone").rect();
    Pointer(doneBox.center(), 1);
    Pointer(doneBox.center(), -1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(commits.size(), 2u) << "Done commits nothing more";
}

TEST_F(ColorPickerPanel, DrawsTheDiscTheBarAndTheSwatchAsPicked) {
    eng::WindowOptions wo;
    // The window can be tiny because the picture does not depend on it. The renderer has its own
    // size, and the pixels are read back at that size.
    wo.width = 90;
    wo.height = 160;
    wo.hidden = true;
    wo.allowHeadless = true;
    std::string error;
    auto window = eng::Window::Open(wo, &error);
    // The renderer is created only once a window has opened, so the test has to stop here if there
    // is none.
    ASSERT_NE(window, nullptr) << error;
    auto renderer = eng::GLRenderer::Create(kViewW, kViewH, 0, &error);
    ASSERT_NE(renderer, nullptr) << error;
    eng::SceneObject* cam = scene.CreateObject("Camera");
    auto* camera = cam->AddComponent<eng::Camera>();
    // It has to be darker than the panel for the last check to mean anything: its channels add up
    // to about 599, below the limit of 705.
    camera->backgroundColor = {0.83f, 0.74f, 0.78f, 1}; // a muted desk behind the panel

    glam::ColorPickerOptions options;
    options.start = {0.62f, 0.35f, 0.2f, 1}; // a warm hair brown
    Build(options);
    eng::UiDrawList ui;
    // Layout fills the draw list, so it must run before Render, and with the same size as the
    // renderer.
    eng::Canvas::LayoutAndBuildAll(scene, kViewW, kViewH, ui);
    renderer->Render(scene, &ui);
    auto px = renderer->ReadPixels(0, 0, kViewW, kViewH);
    ASSERT_NE(px, nullptr);
    // Written before the colour checks, so the picture is there to look at even when one of them
    // fails.
    if (const char* out = std::getenv("GLAM_PICKER_PNG")) {
        const auto png = px->EncodeToPNG();
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    // There is no flip in y: pixel rows run upwards like canvas units, so adding to y moves
    // towards the top.
    auto at = [&](glm::vec2 units) {
        return px->GetPixel32(int(units.x * 0.5f), int(units.y * 0.5f));
    };

    const eng::UiBox disc = Part("ColorPickerDisc").rect();
    // The disc never goes darker than the floor, so its hues stay readable at low values. Value 1
    // gives full white in the middle and value 0 gives the floor. If the floor were 0.5, the start
    // value of 0.62 would give 0.5 + 0.5 x 0.62 = 0.81.
    const float shade = wheel->discShadeFloor + (1 - wheel->discShadeFloor) * wheel->hsv().v;
    const eng::Color32 grey = eng::ToColor32({shade, shade, shade, 1});
    EXPECT_TRUE(Near(at(disc.center()), grey, 6))
        << "the disc's middle: white, shaded by the value";
    // 0.45 of the width is nine tenths of the radius: strongly coloured, yet clear of the edge
    // itself.
    const eng::Color32 rim = at(disc.center() + glm::vec2(disc.size.x * 0.45f, 0));
    EXPECT_GT(rim.r, 3 * rim.g) << "red at the right";
    EXPECT_GT(rim.r, 3 * rim.b);
    const eng::Color32 top = at(disc.center() + glm::vec2(0, disc.size.y * 0.45f));
    EXPECT_GT(top.g, 2 * top.b) << "hue 90 at the top";

    const eng::Color32 swatch = at(Part("ColorPickerSwatchFill").rect().center());
    EXPECT_TRUE(Near(swatch, eng::ToColor32(options.start), 4)) << "the swatch shows the pick";
    const eng::UiBox bar = Part("ColorPickerValue").rect();
    const eng::Color32 left = at({bar.min.x + 30, bar.center().y});
    const eng::Color32 right = at({bar.max().x - 30, bar.center().y});
    EXPECT_LT(int(left.r) + left.g + left.b, 60) << "the bar starts black";
    // At value 1 the start colour is scaled by 1 / 0.62 to about (255, 144, 82), so red is near
    // its limit and leads blue by about 170.
    EXPECT_GT(right.r, 230) << "and ends at the colour at full value";
    EXPECT_GT(right.r, right.b + 100);
    // Ten units below the title's lower left corner, where the panel itself shows.
    const eng::Color32 panelPx = at(Part("ColorPickerTitle").rect().min + glm::vec2(0, -10));
    EXPECT_GT(int(panelPx.r) + panelPx.g + panelPx.b, 3 * 235) << "a soft white panel";
}
