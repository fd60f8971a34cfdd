// The real binary: replays paint strokes, then the screenshot and the canvases it wrote
// are checked. ctest starts every case in a process of its own, in parallel; a case plays
// only the runs it looks at, and two runs it compares at the same time.
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "scene/Commands.h"
#include "scene/GameScene.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "tests/GameProcess.h"
#include "tests/game/FaceTargets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdlib.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// A folder of this run's own (mkdtemp), so no two runs share one, whatever preset, clone
// or process they come from. Removed when the test passed, kept for a look when it failed.
class RunDir {
  public:
    explicit RunDir(const std::string& name) {
        std::string pattern =
            (fs::temp_directory_path() / ("glamface-" + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;
    ~RunDir() {
        if (path_.empty()) return;
        if (::testing::Test::HasFailure()) {
            std::cerr << "The run's files are kept in " << path_ << '\n';
            return;
        }
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct GameRun {
    int status = -1;
    fs::path dir;
};

// The screen points of the areas, each from an in-process build of the same scene taken
// through the same mode change (the camera frames each part) at the replay's clock, worked
// out once a process when a case first needs it.
glm::vec2 TargetAfterMode(const char* modeButton, int channel, UvBox box) {
    eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
    eng::Time::SetFixedStep(1.0 / 60);
    eng::Time::Reset();
    Shared().currentMode = GlobalVariables::Mode::Idle;
    Shared().isLeftSide = false;
    eng::Scene scene;
    glam::BuildGameScene(scene);
    for (int i = 0; i < 3; ++i)
        scene.Frame();
    // As a replay's mode key does: the make-up desk comes, the mode is chosen.
    glam::CommandTable::Of(scene)->Run("menu.BuildMode2");
    if (eng::SceneObject* o = scene.Find(modeButton))
        if (auto* b = o->GetComponent<eng::Button>()) b->Click();
    WaitForFraming(scene);
    const auto p = ScreenPointOfArea(scene, channel, box);
    Shared().currentMode = GlobalVariables::Mode::Idle;
    return p ? *p : glm::vec2(-1);
}
glm::vec2 Lips() {
    static const glm::vec2 p = TargetAfterMode("ModeUsta", 1, kLipsBox);
    return p;
}
glm::vec2 LeftCheek() {
    static const glm::vec2 p = TargetAfterMode("ModeObrazi", 0, kLeftCheekBox);
    return p;
}
glm::vec2 LeftLiner() {
    static const glm::vec2 p = TargetAfterMode("ModeLiner", 0, kLinerBoxLeft);
    return p;
}
// The first frame a stroke may start at after a mode change at frame 3.
constexpr int kFramed = 3 + kFramingFrames;

std::string StrokeLines(glm::vec2 p, float half, int startFrame) {
    std::ostringstream s;
    s << "frame " << startFrame << "\ndown " << p.x - half << ' ' << p.y << '\n';
    for (int i = 0; i <= 16; ++i)
        s << "frame " << startFrame + 1 + i << "\nmove " << p.x - half + 2 * half * i / 16.f << ' '
          << p.y << '\n';
    s << "frame " << startFrame + 18 << "\nup " << p.x + half << ' ' << p.y << '\n';
    return s.str();
}

// The binary at the view size the targets were worked out for, fed `replay`.
GameRun Play(const RunDir& dir, const std::string& replay, const std::string& extraArgs = "") {
    GameRun r;
    r.dir = dir.path();
    if (r.dir.empty()) return r;
    fs::create_directories(r.dir / "data");
    // Run on a little past the replay's last frame.
    int last = 0;
    std::istringstream lines(replay);
    for (std::string word; lines >> word;)
        if (word == "frame" && lines >> word) last = std::max(last, std::atoi(word.c_str()));
    std::ofstream(r.dir / "replay.txt") << replay << "frame " << std::max(60, last + 10) << "\n";
    std::string cmd =
        std::string(kGameSanitizerOptions) + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
        GLAMFACE_EXE + "' --size " + std::to_string(kViewWidth) + "x" +
        std::to_string(kViewHeight) + " --data-dir '" + (r.dir / "data").string() + "' --replay '" +
        (r.dir / "replay.txt").string() + "' --screenshot '" + (r.dir / "shot.png").string() +
        "' --dump-canvases '" + (r.dir / "canvases").string() + "' " + extraArgs + " > '" +
        (r.dir / "log.txt").string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return r;
}

// Two runs at once, for a case that compares them.
std::pair<GameRun, GameRun> PlayBoth(const RunDir& a, const std::string& replayA, const RunDir& b,
                                     const std::string& replayB, const std::string& extraA = "",
                                     const std::string& extraB = "") {
    auto first = std::async(std::launch::async, [&] { return Play(a, replayA, extraA); });
    GameRun second = Play(b, replayB, extraB);
    return {first.get(), second};
}

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::shared_ptr<eng::Texture> Png(const fs::path& p) {
    auto bytes = eng::Files::ReadAllBytes(p.string());
    return bytes ? eng::Texture::DecodePNG(*bytes) : nullptr;
}

std::string LogOf(const GameRun& r) {
    std::ifstream in(r.dir / "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int PaintedOutside(const eng::Texture& t, UvBox box) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel32(x, y).a && !(x >= box.u0 && x < box.u1 && y >= box.v0 && y < box.v1))
                ++n;
    return n;
}
int PaintedInside(const eng::Texture& t, UvBox box) {
    int n = 0;
    for (int y = int(box.v0); y < int(box.v1); ++y)
        for (int x = int(box.u0); x < int(box.u1); ++x)
            n += t.GetPixel32(x, y).a ? 1 : 0;
    return n;
}
} // namespace

TEST(GameReplay, LipstickStrokeShowsOnTheLipsOnly) {
    const glm::vec2 lips = Lips();
    ASSERT_GT(lips.x, 0);
    RunDir dir("lips");
    GameRun r = Play(dir, "frame 3\nkey 1\n" + StrokeLines(lips, 50, kFramed));
    ASSERT_EQ(r.status, 0) << LogOf(r);
    auto green = Png(r.dir / "canvases" / "GreenTex.png");
    auto red = Png(r.dir / "canvases" / "RedTex.png");
    auto shot = Png(r.dir / "shot.png");
    ASSERT_TRUE(green && red && shot);
    EXPECT_GT(PaintedInside(*green, kLipsBox), 200);
    EXPECT_EQ(PaintedOutside(*green, {176, 100, 336, 210}), 0);
    EXPECT_EQ(PaintedOutside(*red, {0, 0, 0, 0}), 0) << "the red pair stays untouched";
    // The screenshot shows the lipstick colour at the stroke's middle.
    eng::Color32 c = shot->GetPixel32(int(lips.x), int(lips.y));
    eng::Color32 painted{};
    for (auto px : green->Pixels())
        if (px.a == 255) painted = px;
    ASSERT_EQ(painted.a, 255);
    EXPECT_NEAR(c.r, painted.r, 60);
    EXPECT_NEAR(c.g, painted.g, 60);
    EXPECT_NEAR(c.b, painted.b, 60);
}

TEST(GameReplay, MirroredCheekIsSymmetric) {
    const glm::vec2 cheek = LeftCheek();
    ASSERT_GT(cheek.x, 0);
    RunDir dir("cheek");
    GameRun r = Play(dir, "frame 3\nkey 3\nframe 4\nkey M\n" + StrokeLines(cheek, 20, kFramed));
    ASSERT_EQ(r.status, 0) << LogOf(r);
    auto red = Png(r.dir / "canvases" / "RedTex.png");
    ASSERT_TRUE(red);
    int differ = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x)
            differ += red->GetPixel32(x, y) != red->GetPixel32(511 - x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(PaintedInside(*red, {160, 160, 256, 220}), 50) << "the right cheek";
    EXPECT_GT(PaintedInside(*red, {256, 160, 352, 220}), 50) << "the left cheek";
}

TEST(GameReplay, EyelinerStaysOffTheCheeks) {
    const glm::vec2 liner = LeftLiner();
    ASSERT_GT(liner.x, 0);
    RunDir dir("liner");
    // Across the eye from corner to corner (the eye framing is closer than the whole head).
    GameRun r = Play(dir, "frame 3\nkey 4\n" + StrokeLines(liner, 70, kFramed));
    ASSERT_EQ(r.status, 0) << LogOf(r);
    auto red = Png(r.dir / "canvases" / "RedTex.png");
    ASSERT_TRUE(red);
    EXPECT_GT(PaintedInside(*red, {256, 230, 352, 270}), 10);
    EXPECT_EQ(PaintedOutside(*red, {160, 230, 352, 270}), 0);
}

TEST(GameReplay, BrokenCatalogueStopsTheGameWithAMessage) {
    // A copy of the assets with one bad number in the catalogue.
    RunDir run("badshop");
    const fs::path& dir = run.path();
    ASSERT_FALSE(dir.empty());
    fs::copy(std::string(GLAM_BINARY_DIR) + "/assets", dir / "assets", fs::copy_options::recursive);
    fs::path shop = dir / "assets" / "XML" / "Shop.xml";
    std::ifstream in(shop);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t at = text.find("red=\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 5, "red=\"x");
    std::ofstream(shop) << text;
    std::string cmd = std::string(kGameSanitizerOptions) + " SDL_VIDEODRIVER=offscreen '" +
                      GLAMFACE_EXE + "' --assets '" + (dir / "assets").string() + "' --data-dir '" +
                      (dir / "data").string() + "' --frames 5 > '" + (dir / "log.txt").string() +
                      "' 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) != 0);
    std::ifstream log(dir / "log.txt");
    std::string out((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(out.find("glamface: Cannot read the catalogue"), std::string::npos) << out;
    EXPECT_NE(out.find("Shop/category[1]/COLOR[1]: attribute \"red\""), std::string::npos) << out;
}

namespace {
// The interface tree the binary dumps at the end of `script` (a failed run is a failure
// of the test and gives a discarded document).
nlohmann::json UiAfter(const std::string& name, const std::string& script) {
    RunDir probe(name);
    GameRun d = Play(probe, script, "--dump-ui '" + (probe.path() / "ui.json").string() + "'");
    EXPECT_EQ(d.status, 0) << LogOf(d);
    std::ifstream in(probe.path() / "ui.json");
    return nlohmann::json::parse(in, nullptr, false);
}
// The centre (view pixels) of each named object in a dumped interface tree.
std::map<std::string, glm::vec2> Centres(const nlohmann::json& doc,
                                         std::vector<std::string> names) {
    std::map<std::string, glm::vec2> out;
    if (doc.is_discarded()) return out;
    for (const auto& o : doc["objects"])
        for (const auto& n : names)
            if (o["name"] == n && o["activeInHierarchy"] == true && o["rect"].is_object())
                out[n] = {o["rect"]["x"].get<float>() + o["rect"]["w"].get<float>() / 2,
                          o["rect"]["y"].get<float>() + o["rect"]["h"].get<float>() / 2};
    return out;
}
std::string PressLines(glm::vec2 p, int frame) {
    std::ostringstream s;
    s << "frame " << frame << "\ndown " << p.x << ' ' << p.y << "\nframe " << frame + 1 << "\nup "
      << p.x << ' ' << p.y << '\n';
    return s.str();
}
} // namespace

// The desk's buttons pressed by the rectangles of the interface tree: the lips button
// chooses the part a stroke paints, undo takes the stroke back, redo brings it back whole.
class DeskButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        lips = Lips();
        ASSERT_GT(lips.x, 0);
        // Where the buttons are, from the interface tree of a short run (the tool buttons
        // show in a paint mode only, so the tree is dumped in one).
        at = Centres(
            UiAfter("desk-ui", "frame 3\nclick menu.BuildMode2\nframe 25\nclick ModeUsta\n"),
            {"ModeUsta", "Undo", "Redo"});
        ASSERT_EQ(at.size(), 3u) << "the lips, undo and redo buttons are in the dump";
    }
    // The desk shown (it has opened 22 frames later), real pointer presses on the buttons,
    // then a stroke across the lips.
    static constexpr int kOpen = 22;
    std::string Paint() {
        return "frame 3\nclick menu.BuildMode2\n" + PressLines(at["ModeUsta"], 3 + kOpen) +
               StrokeLines(lips, 50, kFramed + kOpen);
    }
    std::string Undo() { return Paint() + PressLines(at["Undo"], kFramed + kOpen + 21); }
    std::string Redo() { return Undo() + PressLines(at["Redo"], kFramed + kOpen + 24); }

    // The lips' canvas after a run of `replay` (nullptr, and a failure, if it did not end well).
    std::shared_ptr<eng::Texture> GreenAfter(const char* name, const std::string& replay) {
        RunDir dir(name);
        GameRun r = Play(dir, replay);
        EXPECT_EQ(r.status, 0) << LogOf(r);
        return r.status == 0 ? Png(r.dir / "canvases" / "GreenTex.png") : nullptr;
    }

    glm::vec2 lips{};
    std::map<std::string, glm::vec2> at;
};

TEST_F(DeskButtons, TheLipsButtonChoosesThePartAStrokePaints) {
    auto green = GreenAfter("desk-paint", Paint());
    ASSERT_TRUE(green);
    EXPECT_GT(PaintedInside(*green, kLipsBox), 200) << "the button chose the lips";
    EXPECT_EQ(PaintedOutside(*green, {176, 100, 336, 210}), 0);
}

TEST_F(DeskButtons, UndoTakesTheStrokeBack) {
    auto green = GreenAfter("desk-undo", Undo());
    ASSERT_TRUE(green);
    EXPECT_EQ(PaintedInside(*green, {0, 0, 512, 512}), 0) << "undo took the stroke back";
}

TEST_F(DeskButtons, RedoBringsTheStrokeBackWhole) {
    RunDir a("desk-paint"), b("desk-redo");
    auto [painted, redone] = PlayBoth(a, Paint(), b, Redo());
    for (const GameRun* r : {&painted, &redone})
        ASSERT_EQ(r->status, 0) << LogOf(*r);
    auto green = Png(painted.dir / "canvases" / "GreenTex.png");
    auto greenRedone = Png(redone.dir / "canvases" / "GreenTex.png");
    auto red = Png(redone.dir / "canvases" / "RedTex.png");
    ASSERT_TRUE(green && greenRedone && red);
    EXPECT_GT(PaintedInside(*green, kLipsBox), 200);
    EXPECT_EQ(greenRedone->GetPixels32(), green->GetPixels32()) << "redo brought it back whole";
    EXPECT_EQ(PaintedInside(*red, {0, 0, 512, 512}), 0);
}

// Each face type with one mouth shape pushed near its end (MouthSmall is shown inverted:
// its low end is the smallest mouth), then a stroke once the collision surface has
// followed the shape.
struct FaceCase {
    const char *type, *parameter;
    float at; // along the slider's track, 0..1
};
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.type << " with " << c.parameter << " at " << c.at;
}
class StrongFaceShape : public ::testing::TestWithParam<FaceCase> {};

TEST_P(StrongFaceShape, StillTakesLipstickOnTheLips) {
    const FaceCase& c = GetParam();
    const glm::vec2 lips = Lips();
    ASSERT_GT(lips.x, 0);
    // Where the slider runs, from the interface tree with a parameter on it.
    const nlohmann::json doc =
        UiAfter("face-ui", "frame 3\nclick menu.faceMorf\nframe 25\ntap MouthSize\n");
    ASSERT_FALSE(doc.is_discarded());
    float x0 = 0, width = 0, y = 0;
    for (const auto& o : doc["objects"]) {
        const std::string path = o["path"];
        if (path.ends_with("SkinSlider/FillArea") && o["rect"].is_object()) {
            x0 = o["rect"]["x"].get<float>();
            width = o["rect"]["w"].get<float>();
            y = o["rect"]["y"].get<float>() + o["rect"]["h"].get<float>() / 2;
        }
    }
    ASSERT_GT(width, 0) << "the slider's track is in the dump";

    RunDir dir(std::string("face-") + c.type);
    const std::string replay = std::string("frame 3\nclick menu.faceMorf\nframe 25\ntap ") +
                               c.type + "\nframe 27\ntap " + c.parameter + "\n" +
                               PressLines({x0 + c.at * width, y}, 29) + "frame 32\nkey 1\n" +
                               StrokeLines(lips, 50, 32 + kFramingFrames);
    GameRun r = Play(dir, replay);
    ASSERT_EQ(r.status, 0) << LogOf(r);
    const std::string log = LogOf(r);
    EXPECT_EQ(log.find("Takvo stogod"), std::string::npos) << log;
    EXPECT_EQ(log.find("Problem kod"), std::string::npos) << log;
    auto green = Png(r.dir / "canvases" / "GreenTex.png");
    auto shot = Png(r.dir / "shot.png");
    ASSERT_TRUE(green && shot);
    EXPECT_GT(PaintedInside(*green, kLipsBox), 200);
    EXPECT_EQ(PaintedOutside(*green, {176, 100, 336, 210}), 0);
    eng::Color32 painted{};
    for (auto px : green->Pixels())
        if (px.a == 255) painted = px;
    ASSERT_EQ(painted.a, 255);
    const eng::Color32 seen = shot->GetPixel32(int(lips.x), int(lips.y));
    EXPECT_NEAR(seen.r, painted.r, 60);
    EXPECT_NEAR(seen.g, painted.g, 60);
    EXPECT_NEAR(seen.b, painted.b, 60);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFaceType, StrongFaceShape,
    ::testing::Values(FaceCase{"FaceEuropeTexture", "MouthSize", 0.95f},
                      FaceCase{"FaceAfricanTexture", "MouthFullnessLowerLip", 0.95f},
                      FaceCase{"FaceAsianTexture", "MouthSmall", 0.05f}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.type); });

// A replay draws only the frames whose pixels are read; drawing every frame must not
// change a byte of what it writes, as the game's frames run the same either way.
TEST(GameReplay, DrawingEveryFrameChangesNoByteOfTheScreenshotOrTheCanvases) {
    const glm::vec2 lips = Lips();
    ASSERT_GT(lips.x, 0);
    const std::string replay = "frame 3\nkey 1\n" + StrokeLines(lips, 50, kFramed);
    RunDir a("drawn-when-read"), b("drawn-always");
    auto [some, all] = PlayBoth(a, replay, b, replay, "", "--draw-all-frames");
    ASSERT_EQ(some.status, 0) << LogOf(some);
    ASSERT_EQ(all.status, 0) << LogOf(all);
    const std::string shot = Bytes(some.dir / "shot.png");
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(shot == Bytes(all.dir / "shot.png")) << "the screenshots differ";
    auto green = Png(some.dir / "canvases" / "GreenTex.png");
    ASSERT_TRUE(green);
    EXPECT_GT(PaintedInside(*green, kLipsBox), 200) << "the stroke was painted";
    for (const char* name : {"RedTex", "RedSljokiceTex", "GreenTex", "GreenSljokiceTex"}) {
        const fs::path file = fs::path("canvases") / (std::string(name) + ".png");
        const std::string bytes = Bytes(some.dir / file);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(bytes == Bytes(all.dir / file)) << name << " differs";
    }
}
