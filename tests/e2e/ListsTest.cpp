// The item lists through the real binary: every list opened by a tap on its category or
// tab, an item picked in each by a tap, then a glitter lipstick picked from the scrolled
// palette and painted; the log, the canvases and the screenshot show the choices.
#include "BinaryFixture.h"

#include "engine/gfx/Texture.h"

#include <sstream>

using namespace e2e;

namespace {

// Each list: what opens it and the item picked there (all in view when the list opens).
constexpr const char* kPicks[][2] = {
    {"HeadHair", "HairItem3"},
    {"ColorButton0", "Hair_RGBItem2"},
    {"HeadBrows", "BrowItem2"},
    {"ColorButton1", "Brow_RGBItem1"},
    {"HeadEyes", "Eye_RGBItem3"},
    {"HeadLashes", "EyelasheItem2"},
    {"LashBase", "Eyelashe_RGB_BaseItem1"},
    {"LashTips", "Eyelashe_RGB_EdgeItem1"},
    {"HeadPattern", "PaternItem2"},
    {"PatternColor", "Patern_RGBItem2"},
    {"HeadPiercingBrows", "PiercingItem3"},      // position 0: every piercing
    {"HeadPiercingLips", "Piercing_PointItem2"}, // 4: the studs
    {"HeadPiercingNose", "Piercing_RingItem1"},  // 11: the rings
    {"ColorButton2", "Piercing_RGBItem1"},
    {"ModeUsta", "LipstickItem3"},
    {"ModeObrazi", "PowderItem2"},
    {"ModeSenka", "EyeshadowItem2"},
    {"ModeLiner", "EyelinerItem2"},
};

// The lips: the palette dragged to its end, the first glitter tapped, one stroke.
std::string Replay(bool stroke) {
    std::ostringstream r;
    int f = 3;
    for (const auto& p : kPicks) {
        r << "frame " << f << "\ntap " << p[0] << "\nframe " << f + 5 << "\ntap " << p[1] << "\n";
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
    f += 150;                                       // the camera's glide to the lips
    if (stroke) {
        r << "frame " << f << "\ndown 165 511.4\n";
        for (float x = 172.5f; x <= 247.5f; x += 7.5f)
            r << "frame " << ++f << "\nmove " << x << " 511.4\n";
        r << "frame " << ++f << "\nup 247.5 511.4\n";
    }
    r << "frame " << f + 5 << "\n";
    return r.str();
}

int Painted(const eng::Texture& t) {
    int n = 0;
    for (const auto& px : t.GetPixels32())
        n += px.a > 0;
    return n;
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
    EXPECT_GT(Painted(*glitter), 200);
    EXPECT_EQ(Painted(*Png(out / "RedSljokiceTex.png")), 0);

    // The screenshot shows it: the stroke's pixels differ from the same run unpainted.
    Result p = Run({"--replay", without.string(), "--screenshot", plain.string()},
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
