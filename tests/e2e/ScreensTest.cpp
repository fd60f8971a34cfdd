// The game's screens through the real binary: a player's walk from the main menu through
// the editing steps to save and share and back with the back key, each step's screen on
// show (and a screenshot of it); the reset of all make-up asks first, and No keeps it.
#include "BinaryFixture.h"

#include "engine/gfx/Texture.h"

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

using namespace e2e;
using nlohmann::json;

namespace {

constexpr int kOpen = 25; // frames for a screen to open (its clip is 0.22 s)

// The walk's steps: what a player does, and the screen on show afterwards.
struct Step {
    const char* action; // replay lines
    const char* screen;
};
const Step kWalk[] = {
    {"tap Play", "faceMorf"},     {"tap Next", "faceHair"},   {"tap Next", "BuildMode2"},
    {"tap Next", "facePiercing"}, {"tap Next", "ShareMenu"},  {"key Escape", "facePiercing"},
    {"key Escape", "BuildMode2"}, {"key Escape", "faceHair"}, {"key Escape", "faceMorf"},
    {"key Escape", "MainMenu"},
};

// The replay of the first `steps` steps of the walk, each `kOpen` frames after the last.
std::string Walk(size_t steps) {
    std::ostringstream r;
    int f = 30; // the main menu has opened
    for (size_t i = 0; i < steps; ++i, f += kOpen)
        r << "frame " << f << "\n" << kWalk[i].action << "\n";
    r << "frame " << f << "\n";
    return r.str();
}

// The menus the dump shows as active.
std::vector<std::string> ShownMenus(const json& dump) {
    static const std::set<std::string> menus = {"MainMenu",   "faceMorf",     "faceHair",
                                                "BuildMode2", "facePiercing", "ShareMenu",
                                                "LoadDesign", "GameSettings"};
    std::vector<std::string> out;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Canvas/", 0) != 0 || path.find('/', 7) != std::string::npos) continue;
        if (menus.count(path.substr(7)) && o["activeInHierarchy"] == true)
            out.push_back(path.substr(7));
    }
    return out;
}

} // namespace

TEST_F(Binary, APlayerWalksEveryStepAndBackWithTheBackKey) {
    for (size_t steps = 0; steps <= std::size(kWalk); ++steps) {
        const std::string name = "walk" + std::to_string(steps);
        const fs::path script = Write(name + ".txt", Walk(steps));
        const fs::path ui = dir / (name + ".json"), shot = dir / (name + ".png");
        Result r = Run(
            {"--replay", script.string(), "--dump-ui", ui.string(), "--screenshot", shot.string()},
            {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        const std::string expected = steps == 0 ? "MainMenu" : kWalk[steps - 1].screen;
        EXPECT_EQ(ShownMenus(json::parse(Slurp(ui))), std::vector<std::string>{expected})
            << "after " << steps << " steps";
        ASSERT_TRUE(Png(shot)) << name;
    }
}

TEST_F(Binary, ResettingAllTheMakeUpAsksFirstNoKeepsItYesClearsIt) {
    auto run = [&](const char* answer) {
        std::ostringstream r;
        int f = 5;
        r << "frame " << f << "\nclick menu.BuildMode2\n";
        f += kOpen;
        r << LipsStroke(f);
        r << "frame " << f << "\ntap ModeIdle\n"; // the whole face: reset clears everything
        f += 10;
        r << "frame " << f << "\ntap Reset\n";
        f += kOpen;
        r << "frame " << f << "\ntap " << answer << "\n";
        f += kOpen;
        r << "frame " << f << "\n";
        const fs::path script = Write(std::string(answer) + ".txt", r.str());
        const fs::path out = dir / answer, ui = dir / (std::string(answer) + ".json");
        Result res = Run({"--replay", script.string(), "--dump-canvases", out.string(), "--dump-ui",
                          ui.string()},
                         {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_EQ(res.status, 0) << res.err;
        // The question is gone either way.
        const json dump = json::parse(Slurp(ui));
        for (const auto& o : dump["objects"])
            if (o["path"] == "Canvas/popUpTemplate") {
                EXPECT_EQ(o["activeInHierarchy"], false);
            }
        return Png(out / "GreenTex.png");
    };
    auto kept = run("No"), cleared = run("Yes");
    ASSERT_TRUE(kept && cleared);
    EXPECT_GT(PaintedTexels(*kept), 200) << "No left the lips painted";
    EXPECT_EQ(PaintedTexels(*cleared), 0) << "Yes cleared them";
}
