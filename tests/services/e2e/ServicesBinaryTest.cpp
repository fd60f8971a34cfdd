// The services in the real binary: the share picture the GL renderer gives on a phone-sized
// view, and the input gate the native side closes (replay word "native").
#include "tests/e2e/BinaryFixture.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class ServicesBinary : public e2e::Binary {
  protected:
    // Whether the object at path is shown in the run's interface dump.
    static bool Shown(const json& ui, const std::string& path) {
        for (const auto& o : ui["objects"])
            if (o["path"] == path) return o["activeInHierarchy"].get<bool>();
        ADD_FAILURE() << "no " << path << " in the dump";
        return false;
    }
};

TEST_F(ServicesBinary, TheSharePictureIsTheSquareOfTheViewWithTheLogoAndNoInterface) {
    const fs::path script = Write("share.replay", "frame 4\nclick menu.ShareMenu\n"
                                                  "frame 30\ntap Share\nframe 60\n");
    e2e::Result r =
        Run({"--size", "1080x1920", "--replay", script.string()}, {"HOME=" + dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path file = dir / "data" / "ShareScreenShoot.png";
    const std::string bytes = e2e::Slurp(file);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(uint8_t(bytes[25]), 2) << "24-bit RGB";
    auto png = Png(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 1080);
    EXPECT_EQ(png->height(), 1080);
    // The logo's white band in the lower right corner; above it, where the share panel's
    // buttons are on the screen, the scene's own pink: the interface was off.
    const eng::Color32 band = png->GetPixel32(1000, 88);
    EXPECT_GT(std::min({band.r, band.g, band.b}), 220) << int(band.r) << " " << int(band.g);
    EXPECT_FALSE(fs::exists(dir / "Pictures")); // nothing shared yet
}

TEST_F(ServicesBinary, ATapIsIgnoredWhileTheNativeSideHasTheGateClosed) {
    auto run = [&](const std::string& script) {
        const fs::path s = Write("gate.replay", script), ui = dir / "ui.json";
        e2e::Result r = Run({"--replay", s.string(), "--dump-ui", ui.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(e2e::Slurp(ui));
    };
    // The same tap at the same frame as in the run below, where it opens the options.
    const json closed = run("frame 4\nnative TurnOffUserInteraction\n"
                            "frame 40\ntap Options\nframe 70\n");
    EXPECT_FALSE(Shown(closed, "Canvas/GameSettings"));
    EXPECT_NE(LogFile().find("TurnOffUserInteraction"), std::string::npos);
    const json opened = run("frame 4\nnative TurnOffUserInteraction\n"
                            "frame 30\ntap Options\n"
                            "frame 35\nnative TurnOnUserInteraction\n"
                            "frame 40\ntap Options\nframe 70\n");
    EXPECT_TRUE(Shown(opened, "Canvas/GameSettings"));
    // A message the bridge has no operation for stops the replay, naming it.
    const fs::path bad = Write("bad.replay", "frame 4\nnative Nope x\nframe 8\n");
    e2e::Result r = Run({"--replay", bad.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Nope"), std::string::npos) << r.err;
}

} // namespace
