// A design saved and loaded back through the real binary: one run paints the lips and
// saves; a second run on the same data folder opens the saved designs and taps the first
// entry's LOAD; the canvases it ends with are the ones the first run saved.
#include "BinaryFixture.h"

#include "engine/gfx/Texture.h"

#include <sstream>

using namespace e2e;

namespace {

constexpr int kOpen = 25; // frames for a screen to open (its clip is 0.22 s)
constexpr const char* kCanvases[] = {"RedTex", "RedSljokiceTex", "GreenTex", "GreenSljokiceTex"};

// Paint, then save; `wait` frames after the press for the save to end (at the replay's
// fixed clock a frame waits for the save's helper threads, so the frames it takes are fixed).
std::string SaveReplay(int wait) {
    std::ostringstream r;
    int f = 3;
    r << "frame " << f << "\nclick menu.BuildMode2\n";
    f += kOpen;
    r << LipsStroke(f);
    r << "frame " << f << "\nclick menu.ShareMenu\n";
    f += kOpen;
    r << "frame " << f << "\ntap Save\n";
    f += wait;
    r << "frame " << f << "\n";
    return r.str();
}

std::string LoadReplay() {
    std::ostringstream r;
    r << "frame 3\nclick menu.LoadDesign\n"
      << "frame " << 3 + kOpen + 10 << "\n" // past the list's first thumbnails
      << "tap Canvas/LoadDesign/Designs/Viewport/Content/ButtonEmpty(Clone)/Load\n"
      << "frame " << 3 + 2 * kOpen + 10 << "\n";
    return r.str();
}

} // namespace

TEST_F(Binary, ADesignSavedInOneRunIsLoadedFromTheBrowserInTheNext) {
    const fs::path saved = dir / "saved", loaded = dir / "loaded", data = dir / "data";
    {
        const fs::path script = Write("save.txt", SaveReplay(60));
        Result r = Run({"--replay", script.string(), "--dump-canvases", saved.string()},
                       {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    ASSERT_TRUE(fs::exists(data / "Save/XML/SavedItems.xml"));
    ASSERT_NE(Slurp(data / "Save/XML/SavedItems.xml").find("save_2"), std::string::npos)
        << "the save ended within its frames";
    for (const char* c : kCanvases)
        EXPECT_TRUE(fs::exists(data / (std::string(c) + "2.png"))) << c;
    ASSERT_GT(PaintedTexels(*Png(saved / "GreenTex.png")), 100) << "the lips were painted";

    const fs::path script = Write("load.txt", LoadReplay());
    Result r = Run({"--replay", script.string(), "--verbose", "--dump-canvases", loaded.string()},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = r.out + r.err;
    EXPECT_NE(log.find("Klikno na Load 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    for (const char* c : kCanvases) {
        auto a = Png(saved / (std::string(c) + ".png")),
             b = Png(loaded / (std::string(c) + ".png"));
        ASSERT_TRUE(a && b) << c;
        EXPECT_EQ(a->GetPixels32(), b->GetPixels32()) << c;
    }
}
