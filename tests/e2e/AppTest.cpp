// The App driven in process, one Tick at a time, as a browser's frame callback would.
#include "app/App.h"
#include "tests/UniqueTemp.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A loader that hands over at its first Start, as the game's does, and a scene that is
// one flat colour.
class HandOver : public eng::Component {
  public:
    // Asks for the change from within the first frame, so scene 0 never gets a frame of its own
    // content to show.
    void Start() override { scene().LoadScene(1); }
};

void RegisterTwoScenes() {
    eng::Scene::RegisterScene(
        0, "Loader", [](eng::Scene& s) { s.CreateObject("Loader")->AddComponent<HandOver>(); });
    eng::Scene::RegisterScene(1, "Flat", [](eng::Scene& s) {
        eng::SceneObject* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        auto* c = cam->AddComponent<eng::Camera>();
        c->clearFlags = eng::CameraClear::SolidColor;
        // Scaled to bytes this is 51, 153, 102, the values the screenshot test looks for.
        c->backgroundColor = {0.2f, 0.6f, 0.4f, 1.f};
    });
}

// A camera whose colour follows the frame number, and a capture routine that reads the
// screen at the end of frame kReadAt, as a thumbnail or screen capture does.
constexpr int64_t kReadAt = 7;
uint8_t GreenOfFrame(int64_t frame) {
    return uint8_t(20 * frame);
}
class FrameColour : public eng::Component {
  public:
    eng::Camera* camera = nullptr;
    std::shared_ptr<eng::Texture>* read = nullptr;
    void Start() override { StartRoutine(Capture()); }
    void Update() override {
        camera->backgroundColor = {0.f, GreenOfFrame(eng::Time::frameCount()) / 255.f, 0.f, 1.f};
    }
    eng::Routine Capture() {
        co_await eng::WaitUntil{[] { return eng::Time::frameCount() >= kReadAt; }};
        co_await eng::EndOfFrame{};
        *read = eng::ReadScreenPixels(0, 0, 4, 4);
    }
};
void RegisterCaptureScenes(std::shared_ptr<eng::Texture>* read) {
    eng::Scene::RegisterScene(
        0, "Loader", [](eng::Scene& s) { s.CreateObject("Loader")->AddComponent<HandOver>(); });
    eng::Scene::RegisterScene(1, "Capture", [read](eng::Scene& s) {
        eng::SceneObject* cam = s.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        auto* c = cam->AddComponent<eng::Camera>();
        c->clearFlags = eng::CameraClear::SolidColor;
        auto* f = cam->AddComponent<FrameColour>();
        f->camera = c;
        f->read = read;
    });
}

class AppTick : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = UniqueTempDir(std::string("glamface_app_") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "assets");
        RegisterTwoScenes();
    }
    void TearDown() override {
        // The data path is shared by the whole process, so it is cleared before the folder it may
        // point into is deleted.
        eng::Files::SetDataPath("");
        fs::remove_all(dir);
    }
    glam::Options Base() const {
        glam::Options o;
        // Only the assets folder is made by SetUp; the data folder is left for the App to create.
        o.dataDir = (dir / "data").string();
        o.assetsDir = (dir / "assets").string();
        o.width = 90;
        o.height = 160;
        return o;
    }
};

} // namespace

TEST_F(AppTick, EachTickIsOneFrameAndTheLastOneSaysSo) {
    glam::Options o = Base();
    o.frames = 3;
    glam::App app(o, "glamface");
    ASSERT_TRUE(app.Start());
    std::vector<bool> ticks;
    // The third tick still runs its frame but returns false. The two ticks after it run no frame,
    // so the count stays at 3.
    for (int i = 0; i < 5; ++i) {
        ticks.push_back(app.Tick());
        EXPECT_EQ(eng::Time::frameCount(), std::min(i + 1, 3));
    }
    EXPECT_EQ(ticks, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(app.Finish(), 0);
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "glamface.log"));
}

TEST_F(AppTick, AScreenshotWaitsForTheSceneTheLoaderHandsOverTo) {
    struct Case {
        long long frames;
        bool screenshot;
        int ticks;
    };
    // A limit of one frame would end on the loader, so asking for a screenshot stretches it to
    // two. Without one it stays at 1, and a limit of 4 already reaches the second scene.
    for (auto c : std::vector<Case>{{1, true, 2}, {1, false, 1}, {4, true, 4}}) {
        glam::Options o = Base();
        o.frames = c.frames;
        if (c.screenshot) o.screenshot = (dir / "shot.png").string();
        // Removes the picture of an earlier case, so a run that writes none can't pass on the old
        // file.
        fs::remove(dir / "shot.png");
        glam::App app(o, "glamface");
        ASSERT_TRUE(app.Start());
        // Starts at 1 because the last Tick runs a frame too, but its false result ends the loop
        // before it is counted.
        int ticks = 1;
        while (app.Tick())
            ++ticks;
        EXPECT_EQ(ticks, c.ticks) << c.frames;
        ASSERT_EQ(app.Finish(), 0);
        if (!c.screenshot) continue;
        auto bytes = eng::Files::ReadAllBytes((dir / "shot.png").string());
        ASSERT_TRUE(bytes);
        auto png = eng::Texture::DecodePNG(*bytes);
        ASSERT_NE(png, nullptr);
        // One pixel is enough because the scene is a single flat colour; the tolerance of 2 allows
        // for rounding.
        const eng::Color32 px = png->GetPixel32(png->width() / 2, png->height() / 2);
        EXPECT_NEAR(px.r, 51, 2);
        EXPECT_NEAR(px.g, 153, 2);
        EXPECT_NEAR(px.b, 102, 2);
    }
}

// A replay skips drawing the frames nobody reads, but a read of the screen at the end of a
// frame still sees that frame drawn, whether every frame is drawn or not.
TEST_F(AppTick, AScreenReadAtTheEndOfAFrameSeesThatFrameDrawn) {
    std::ofstream(dir / "r.txt") << "frame 12\n";
    for (const bool drawAll : {false, true}) {
        std::shared_ptr<eng::Texture> read;
        RegisterCaptureScenes(&read);
        glam::Options o = Base();
        o.replay = (dir / "r.txt").string();
        o.drawAllFrames = drawAll;
        glam::App app(o, "glamface");
        ASSERT_TRUE(app.Start());
        while (app.Tick()) {
        }
        ASSERT_EQ(app.Finish(), 0);
        ASSERT_NE(read, nullptr) << drawAll;
        const eng::Color32 px = read->GetPixel32(1, 1);
        EXPECT_EQ(px.r, 0) << drawAll;
        EXPECT_NEAR(px.g, GreenOfFrame(kReadAt), 1) << drawAll;
        EXPECT_EQ(px.a, 255) << drawAll;
    }
}

// The variables every GL test is given (cmake/Glam.cmake) all reach it, not only the
// first of them; in the sanitizer build that includes the leak checker's switch.
TEST(TestEnvironment, EveryVariableOfTheGlTestsArrives) {
    auto value = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    EXPECT_EQ(value("SDL_VIDEODRIVER"), "offscreen");
    EXPECT_EQ(value("SDL_AUDIODRIVER"), "dummy");
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(value("ASAN_OPTIONS").find("detect_leaks=0"), std::string::npos)
        << value("ASAN_OPTIONS");
#endif
}
