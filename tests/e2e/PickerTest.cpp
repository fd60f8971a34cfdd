// The piercing position picker through the real binary: the markers shown by their
// command, one tapped by name (a real pointer press at its projected centre, picked by
// the game's own ray), the dump listing the markers as 3D objects.
#include "BinaryFixture.h"

#include <nlohmann/json.hpp>

using namespace e2e;
using nlohmann::json;

TEST_F(Binary, TappingAPiercingMarkerByNameChoosesItsPositionAndList) {
    const fs::path script =
        Write("r.txt", "frame 3\nclick menu.facePiercing\nframe 25\ntap HeadPiercingNose\n"
                       "frame 27\nclick piercing.markers\nframe 52\ntap Copy dugme_12\nframe 62\n");
    const fs::path out = dir / "ui.json";
    Result r = Run({"--replay", script.string(), "--dump-ui", out.string(), "--verbose"},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = r.out + r.err;
    EXPECT_NE(log.find("releasedItem.name Copy dugme_12"), std::string::npos) << log;
    EXPECT_NE(log.find("Piercing list Piercing_Ring"), std::string::npos) << log;
    EXPECT_EQ(log.find("Piercing list Piercing\n"), std::string::npos) << log; // one choice

    const json dump = json::parse(Slurp(out));
    int markers = 0;
    for (const auto& o : dump["objects"]) {
        const std::string name = o["name"];
        if (!name.starts_with("Copy dugme_")) continue;
        ++markers;
        EXPECT_EQ(o["world"], true) << o;
        EXPECT_EQ(o["raycastTarget"], true) << o; // shown: every marker takes taps
        // Inside the 540 x 960 view, a finger's size.
        const auto& rect = o["rect"];
        EXPECT_GE(rect["x"].get<double>(), 0.0) << o;
        EXPECT_LE(rect["x"].get<double>() + rect["w"].get<double>(), 540.0) << o;
        EXPECT_GE(rect["y"].get<double>(), 0.0) << o;
        EXPECT_LE(rect["y"].get<double>() + rect["h"].get<double>(), 960.0) << o;
        EXPECT_GT(rect["w"].get<double>(), 30.0) << o;
    }
    EXPECT_EQ(markers, 16);
}

TEST_F(Binary, HiddenPiercingMarkersTakeNoTaps) {
    const fs::path script =
        Write("r.txt", "frame 3\nclick menu.facePiercing\nframe 25\ntap Copy dugme_12\nframe 30\n");
    const fs::path out = dir / "ui.json";
    Result r = Run({"--replay", script.string(), "--dump-ui", out.string(), "--verbose"},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ((r.out + r.err).find("Piercing list"), std::string::npos);
    const json dump = json::parse(Slurp(out)); // a range over a temporary's member dangles
    for (const auto& o : dump["objects"])
        if (std::string(o["name"]).starts_with("Copy dugme_")) {
            EXPECT_EQ(o["raycastTarget"], false) << o;
        }
}
