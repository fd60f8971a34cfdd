/*
 * Builds the real game scene for a test and drives it frame by frame with simulated input. Set-up
 * resets the state shared by the whole process (time, input, and the data folder if a fresh one is
 * asked for) before building the scene, which then runs its opening frames. Key and stroke helpers
 * change the input and step the scene themselves, while Click calls a button directly and leaves
 * the stepping to the test. The texel counts measure what the strokes left behind.
 */
#include "tests/game/GameFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scene/Commands.h"
#include "scene/GameScene.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "tests/UniqueTemp.h"

#include <filesystem>

namespace {

// The game keeps its saved designs and preferences in the data folder: every test process
// gets a folder of its own (never the player's), and every fixture a fresh one inside it.
class TestDataFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        root_ = UniqueTempDir("glam_game_data");
        eng::Files::SetDataPath(root_.string());
        eng::Prefs::Reset();
    }
    void TearDown() override {
        eng::Files::SetDataPath("");
        eng::Prefs::Reset();
        // The error code overload keeps a folder that cannot be removed from throwing during
        // tear-down.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static std::filesystem::path root_;
};
std::filesystem::path TestDataFolder::root_;
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so it must not be deleted here.
[[maybe_unused]] auto* const g_dataFolder = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

} // namespace

void GameFixture::UseFreshDataFolder() {
    // Counts across all fixtures in the process, giving case1, case2 and so on. The preferences
    // are reset after the path changes, so none are carried over from the last test.
    static int count = 0;
    const auto dir = TestDataFolder::root_ / ("case" + std::to_string(++count));
    std::filesystem::create_directories(dir);
    eng::Files::SetDataPath(dir.string());
    eng::Prefs::Reset();
}

void GameFixture::SetUp() {
    // Without a fresh folder, the one set last stays in use, along with whatever was saved in it.
    if (start_.freshData) UseFreshDataFolder();
    eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
    // Game time follows the frame count, not the clock: 30 frames are half a second however fast
    // the test runs.
    eng::Time::SetFixedStep(1.0 / 60);
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Application::ClearQuit();
    eng::Application::SetScreenSize(kViewWidth, kViewHeight);
    Shared().isLeftSide = start_.leftSide; // the fixture's scene: its own fresh state
    glam::BuildGameScene(scene);
    Step(start_.frames);
    if (start_.screen && std::string(start_.screen) != "MainMenu") Show(start_.screen);
}

void GameFixture::Show(const std::string& screen) {
    glam::CommandTable* table = glam::CommandTable::Of(scene);
    ASSERT_TRUE(table && table->Run("menu." + screen)) << screen;
    Step(kOpenFrames);
}

void GameFixture::TearDown() {
    eng::Input::Reset();
}

void GameFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene.Frame();
        // Comes after the frame, so input set by a test is still new when the scene reads it.
        eng::Input::BeginFrame();
    }
}

void GameFixture::Key(int key) {
    eng::Input::PressKey(key);
    Step();
    eng::Input::ReleaseKey(key);
    Step();
}

void GameFixture::KeyWith(bool ctrl, bool shift, int key) {
    eng::Input::SetModifiers(ctrl, shift);
    Key(key);
    eng::Input::SetModifiers(false, false);
}

void GameFixture::Click(const char* object) {
    eng::SceneObject* o = scene.Find(object);
    if (!o) {
        // On a screen not on show: the screen (the root's child that holds it) first.
        for (auto* b : scene.FindComponents<eng::Button>(true))
            if (b->sceneObject().name == object) {
                // Finds the screen by climbing to the canvas's child, opens it, then looks the
                // object up again.
                eng::SceneObject* screen = &b->sceneObject();
                while (screen->parent() && screen->parent()->name != "Canvas")
                    screen = screen->parent();
                if (screen->parent()) Show(screen->name);
                break;
            }
        o = scene.Find(object);
    }
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    ASSERT_TRUE(b) << object;
    b->Click();
}

glm::vec2 GameFixture::CentreOf(const std::string& path) {
    eng::SceneObject* o = scene.Find(path);
    EXPECT_TRUE(o) << path;
    auto* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    auto* canvas = o ? o->GetComponentInParent<eng::Canvas>() : nullptr;
    if (!rt || !canvas) return {-1, -1};
    // Layout rectangles are in canvas units and the pointer in pixels: a centre at 400 with a
    // factor of 0.5 is pixel 200.
    return rt->rect().center() * canvas->scaleFactor();
}

eng::Button& GameFixture::ButtonNamed(const std::string& name) {
    for (auto* b : scene.FindComponents<eng::Button>(true))
        if (b->sceneObject().name == name) return *b;
    ADD_FAILURE() << "no button " << name;
    // The failure is recorded without stopping the test, so the caller still needs a real button
    // to refer to.
    static eng::Button none;
    return none;
}

void GameFixture::Stroke(glm::vec2 p, float half) {
    eng::Input::SetPointer(p - glm::vec2(half, 0));
    eng::Input::PressButton(0);
    Step();
    // Sweeps left to right through 17 points. With half = 50 they are 6.25 pixels apart, the first
    // repeating the pressed point.
    for (int i = 0; i <= 16; ++i) {
        eng::Input::SetPointer(p + glm::vec2(-half + 2 * half * float(i) / 16, 0));
        Step();
    }
    eng::Input::ReleaseButton(0);
    Step(2);
}

int PaintedTexels(const eng::Texture& t) {
    int n = 0;
    for (auto& c : t.Pixels())
        n += c.a != 0;
    return n;
}

// Passing false for wantInside counts paint that spilled outside the box. High edges are excluded:
// for kLipsBox x = 176 is inside and x = 336 is not.
int PaintedTexels(const eng::Texture& t, UvBox box, bool wantInside) {
    int count = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (t.GetPixel32(x, y).a == 0) continue;
            bool in = x >= box.u0 && x < box.u1 && y >= box.v0 && y < box.v1;
            if (in == wantInside) ++count;
        }
    return count;
}
