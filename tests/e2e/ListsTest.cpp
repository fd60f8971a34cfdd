// The item lists through the real binary: every list opened by a tap on its category or
// tab, an item picked in each by a tap, then a glitter lipstick picked from the scrolled
// palette and painted; the log, the canvases and the screenshot show the choices.
#include "BinaryFixture.h"

#include "engine/gfx/Texture.h"

#include <sstream>

using namespace e2e;

namespace {

// Each list: the screen it is on, what opens it and the item picked there (all in view
// when the list opens).
constexpr const char* kPicks[][3] = {
    {"faceHair", "HeadHair", "HairItem3"},
    {"faceHair", "ColorButton0", "Hair_RGBItem2"},
    {"faceHair", "HeadBrows", "BrowItem2"},
    {"faceHair", "ColorButton1", "Brow_RGBItem1"},
    {"faceHair", "HeadEyes", "Eye_RGBItem3"},
    {"faceHair", "HeadLashes", "EyelasheItem2"},
    {"faceHair", "LashBase", "Eyelashe_RGB_BaseItem1"},
    {"faceHair", "LashTips", "Eyelashe_RGB_EdgeItem1"},
    {"faceHair", "HeadPattern", "PaternItem2"},
    {"faceHair", "PatternColor", "Patern_RGBItem2"},
    {"facePiercing", "HeadPiercingBrows", "PiercingItem3"},      // position 0: every piercing
    {"facePiercing", "HeadPiercingLips", "Piercing_PointItem2"}, // 4: the studs
    {"facePiercing", "HeadPiercingNose", "Piercing_RingItem1"},  // 11: the rings
    {"facePiercing", "ColorButton2", "Piercing_RGBItem1"},
    {"BuildMode2", "ModeUsta", "LipstickItem3"},
    {"BuildMode2", "ModeObrazi", "PowderItem2"},
    {"BuildMode2", "ModeSenka", "EyeshadowItem2"},
    {"BuildMode2", "ModeLiner", "EyelinerItem2"},
};

// The lips: the palette dragged to its end, the first glitter tapped, one stroke.
std::string Replay(bool stroke) {
    std::ostringstream r;
    int f = 3;
    std::string screen;
    for (const auto& p : kPicks) {
        if (p[0] != screen) { // the screen first, as its Next button would; it opens in 22 frames
            screen = p[0];
            r << "frame " << f << "\nclick menu." << screen << "\n";
            f += 25;
        }
        r << "frame " << f << "\ntap " << p[1] << "\nframe " << f + 5 << "\ntap " << p[2] << "\n";
        f += 10;
    }
    r << "frame " << f << "\ntap ModeUsta\n";
    f += 5;
    r << "frame " << f << "\ndown 450 253\n";
    for (int x = 400; x >= 60; x -= 85)
        r << "frame " << ++f << "\nmove " << x << " 253\n";
    r << "frame " << ++f << "\nup 60 253\n";
    f += 60;
    r << "frame " << f << "\ntap LipstickItem13\n"; // rose-gold glitter
    f += 10;
    // The same frames either way, so the two screenshots differ by the stroke only.
    const int start = f;
    const std::string lips = LipsStroke(f);
    if (stroke)
        r << lips;
    else
        r << "frame " << start << "\ntap ModeUsta\n";
    r << "frame " << f << "\n";
    return r.str();
}

} // namespace

TEST_F(Binary, EveryListIsOpenedAndPickedFromAndAPickedGlitterPaints) {
    const fs::path shot = dir / "shot.png", plain = dir / "plain.png", out = dir / "canvases";
    const fs::path with = Write("with.txt", Replay(true)),
                   without = Write("without.txt", Replay(false));
    Result r = Run({"--replay", with.string(), "--verbose", "--screenshot", shot.string(),
                    "--dump-canvases", out.string()},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = r.out + r.err;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    // Every tap on an item reached the item (and nothing else did).
    size_t presses = 0;
    for (size_t at = log.find("Button pressed!"); at != std::string::npos;
         at = log.find("Button pressed!", at + 1))
        ++presses;
    EXPECT_EQ(presses, std::size(kPicks) + 1);

    // The glitter stroke: on the lips' glitter canvas, which nothing else painted.
    auto glitter = Png(out / "GreenSljokiceTex.png");
    ASSERT_TRUE(glitter);
    EXPECT_GT(PaintedTexels(*glitter), 200);
    EXPECT_EQ(PaintedTexels(*Png(out / "RedSljokiceTex.png")), 0);

    // The screenshot shows it: the stroke's pixels differ from the same run unpainted.
    // In a data folder of its own: in the first run's it would go on with the look that run
    // left in progress.
    Result p = Run({"--replay", without.string(), "--screenshot", plain.string(), "--data-dir",
                    (dir / "plain").string()},
                   {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(p.status, 0) << p.err;
    auto a = Png(shot), b = Png(plain);
    ASSERT_TRUE(a && b);
    const auto pa = a->GetPixels32(), pb = b->GetPixels32();
    int changed = 0;
    for (int x = 180; x <= 235; ++x) {
        const size_t i = size_t(511 * a->width() + x);
        changed +=
            std::abs(int(pa[i].r) - int(pb[i].r)) + std::abs(int(pa[i].g) - int(pb[i].g)) > 30;
    }
    EXPECT_GT(changed, 30) << "the glitter shows along the stroke";
}
