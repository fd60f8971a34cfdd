// A design saved and loaded back through the real binary: one run paints the lips and
// saves; a second run on the same data folder opens the saved designs and taps the first
// entry's LOAD; the canvases it ends with are the ones the first run saved.
#include "BinaryFixture.h"

#include "engine/gfx/Texture.h"

#include <csignal>
#include <sstream>
#include <unistd.h>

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

// A kill -9 at any moment of a save: the next start finds a valid saved list that names no
// design whose files are missing, and the next save takes a number never used. The kill
// comes when one of the save's files has appeared (whichever the machine reached: the
// outcome must hold for any moment, so the test holds it for each).
TEST_F(Binary, AKillInTheMiddleOfASaveLeavesAValidListForTheNextStart) {
    const fs::path data = dir / "data";
    const fs::path list = data / "Save/XML/SavedItems.xml";
    int nextFree = 2;
    for (const char* file :
         {"Save/XML/SakaSave", "RedTex", "GreenSljokiceTex", "thumbScreenShoot"}) {
        SCOPED_TRACE(file);
        // The save, then frames enough to be still running when it is killed.
        std::string replay = SaveReplay(60);
        replay += "frame 200000\n";
        const fs::path script = Write("kill.txt", replay);
        const pid_t pid = Start({"--replay", script.string()}, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_GT(pid, 0);
        const fs::path target =
            data / (std::string(file) + std::to_string(nextFree) +
                    (std::string(file).find("Saka") != std::string::npos ? ".xml" : ".png"));
        for (int i = 0; i < 60000 && !fs::exists(target); ++i)
            usleep(500); // at most 30 s
        kill(pid, SIGKILL);
        Wait(pid);

        // The next start: the list reads, and every design it names is whole.
        const fs::path ui = dir / "ui.json";
        const fs::path open = Write("open.txt", "frame 3\nclick menu.LoadDesign\nframe 40\n");
        Result r = Run({"--replay", open.string(), "--dump-ui", ui.string(), "--verbose"},
                       {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(fs::exists(list));
        const std::string text = Slurp(list);
        EXPECT_EQ(text.find(".bad"), std::string::npos);
        for (int n = 2; n <= nextFree; ++n) {
            if (text.find("\"save_" + std::to_string(n) + "\"") == std::string::npos) continue;
            for (const char* c : kCanvases)
                EXPECT_TRUE(fs::exists(data / (std::string(c) + std::to_string(n) + ".png")))
                    << "design " << n << " is listed without " << c;
            EXPECT_TRUE(fs::exists(data / ("Save/XML/SakaSave" + std::to_string(n) + ".xml")));
        }
        ++nextFree; // a killed save's number is never handed out again
    }
    // A save after all that takes the next number.
    const fs::path script = Write("save.txt", SaveReplay(60));
    ASSERT_EQ(Run({"--replay", script.string()}, {"SDL_VIDEODRIVER=offscreen"}).status, 0);
    EXPECT_NE(Slurp(list).find("save_" + std::to_string(nextFree)), std::string::npos)
        << Slurp(list);
}
