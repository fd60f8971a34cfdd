// Brush construction: parametric, spray, texture brushes and stamps, tinting.
#include "PaintFixture.h"

#include "src/paint/FalloffCurve.h"

using eng::Color32;

TEST(FalloffCurve, EasesBetweenKeysAndHoldsOutside) {
    FalloffCurve c{{{0.f, 1.f}, {0.5f, 0.8f}, {1.f, 0.f}}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1.f), 1.f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.9f); // halfway: s = 0.5 eases to 0.5
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.f), 0.f);
    EXPECT_FLOAT_EQ(c.Evaluate(3.f), 0.f);
}

// Radius 3 gives a side of 2 * 3 + 1 = 7 texels and the centre index 3 * 7 + 3 = 24.
TEST_F(PaintFixture, ParametricBrushRadius3) {
    Parametric(3);
    EXPECT_EQ(f->dimenzijeCetkice, (Point{7, 7}));
    EXPECT_EQ(f->cetIndexCentra, 24);
    // These fit the curve of the first test read at d / 3 with smoothstep easing. For d = 1, s =
    // 2/3 eases to 20/27, the curve gives 1 - 0.2 * 20/27 = 0.852, and times 255 that is 217.
    const int row[] = {255, 217, 151, 0};
    for (int d = 0; d <= 3; ++d) {
        EXPECT_EQ(BrushAlpha(d, 0), row[d]) << d;
        EXPECT_EQ(BrushAlpha(-d, 0), row[d]) << -d;
        EXPECT_EQ(BrushAlpha(0, d), row[d]) << d;
    }
    // The corners lie about 4.24 from the centre, outside the radius.
    for (int sx : {-3, 3})
        for (int sy : {-3, 3})
            EXPECT_EQ(BrushAlpha(sx, sy), 0);
    const Color32 c = f->arrayCetkice[24];
    EXPECT_EQ(c, C4(200, 100, 50, 255)) << "every texel carries the paint colour";
}

// SetSprejCetkicu sets a radius of 100, so the side is 2 * 100 + 1 = 201.
TEST_F(PaintFixture, SprayBrush) {
    f->bojaAlfe = C4(10, 20, 30, 255);
    f->SetSprejCetkicu();
    f->UcitajCetkicu();
    EXPECT_EQ(f->dimenzijeCetkice, (Point{201, 201}));
    EXPECT_EQ(BrushAlpha(0, 0), 255);
    EXPECT_EQ(BrushAlpha(36, 0), 71);
    EXPECT_EQ(BrushAlpha(0, -36), 71);
    EXPECT_EQ(BrushAlpha(100, 0), 0);
    EXPECT_EQ(BrushAlpha(60, 80), 0) << "distance 100 on a diagonal";
}

TEST_F(PaintFixture, BrushSettersTable) {
    struct Case {
        int size, suzenje;
    };
    for (Case c : {Case{3, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{20, 2}, Case{40, 4}}) {
        f->SetParametarskuCetkicu(c.size);
        EXPECT_EQ(f->suzenjeNaPocetku, c.suzenje) << c.size;
        EXPECT_EQ(f->poludimenzijaMax, c.size);
        EXPECT_TRUE(f->parametarskaCetkica && !f->sprejCetkica && f->promenjeniParametri);
        // Cleared by hand so that the next check sees SetBrush raise it.
        f->promenjeniParametri = false;
        f->SetBrush(c.size);
        EXPECT_EQ(f->suzenjeNaPocetku, c.suzenje) << c.size;
        EXPECT_TRUE(f->promenjeniParametri);
    }
    f->poludimenzijaMax = 7;
    f->SetSprejCetkicu();
    EXPECT_EQ(f->poludimenzija, 100);
    EXPECT_EQ(f->poludimenzijaMax, 7) << "the spray keeps the parametric full radius";
}

namespace {
// A 1024 x 1024 atlas whose every texel encodes its own column and row.
std::shared_ptr<eng::Texture> Atlas() {
    auto t = std::make_shared<eng::Texture>(1024, 1024);
    auto px = t->Pixels();
    // The first channel holds the low byte of x, the third that of y, the second the high bits of
    // both. Texel (300, 700) gives 44, then 1 + 2 * 16 = 33, then 188.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            px[size_t(y * 1024 + x)] = C4(x & 255, x >> 8 | (y >> 8) << 4, y & 255, 255);
    return t;
}
// Must stay the same formula as in Atlas, or the stamp checks compare unlike codes.
Color32 AtlasTexel(int x, int y) {
    return C4(x & 255, x >> 8 | (y >> 8) << 4, y & 255, 255);
}
} // namespace

// With cells of 128 texels, column 2 starts at x = 256 and row 1 from the top at y = 1024 - 2 *
// 128 = 768. The stamp takes 127 texels of the cell each way: 127 / 2 gives 63, 127 / 4 gives 31,
// and the centre for 63 is 31 * 63 + 31 = 1984.
TEST_F(PaintFixture, StampSizesCentresAndCell) {
    struct Case {
        int scale, size, centre;
    };
    f->teksturaCetkice = Atlas();
    f->parametarskaCetkica = f->sprejCetkica = false;
    f->isTackastaPecat = true;
    f->teksturaSaBojenjem = false;
    f->stikerX = 1; // second row of cells from the top
    f->stikerY = 2; // third column
    for (Case c : {Case{1, 127, 8064}, Case{2, 63, 1984}, Case{4, 31, 480}}) {
        f->scaleTex = c.scale;
        eng::LogCapture log;
        f->UcitajCetkicu();
        EXPECT_EQ(f->dimenzijeCetkice, (Point{c.size, c.size}));
        EXPECT_EQ(f->cetIndexCentra, c.centre) << c.scale;
        EXPECT_TRUE(log.Contains("lenght: " + std::to_string(c.size * c.size)));
        EXPECT_TRUE(log.Contains("dimenzijeCetkice(" + std::to_string(c.size) + ", " +
                                 std::to_string(c.size) + ")"));
        // The last texel of each s x s block of the cell's lower-left 127 x 127.
        const int s = c.scale;
        // With s = 4 this is texel (259, 771), and the last one below is (379, 891).
        EXPECT_EQ(f->arrayCetkice[0], AtlasTexel(256 + s - 1, 768 + s - 1));
        EXPECT_EQ(f->arrayCetkice.back(), AtlasTexel(256 + c.size * s - 1, 768 + c.size * s - 1));
    }
}

// An even side has no middle texel, so the half size rounds down: (64 - 1) / 2 = 31 and (40 - 1) /
// 2 = 19.
TEST_F(PaintFixture, EvenSizedTextureBrushStaysCentred) {
    f->teksturaCetkice = Canvas(C4(255, 255, 255, 255), 64, 40);
    f->parametarskaCetkica = f->sprejCetkica = false;
    f->isTackastaPecat = false;
    f->scaleTex = 1;
    f->UcitajCetkicu();
    EXPECT_EQ(f->dimenzijeCetkice, (Point{64, 40}));
    EXPECT_EQ(f->polusirinaCetkice, 31);
    EXPECT_EQ(f->poluvisinaCetkice, 19);
    EXPECT_EQ(f->cetIndexCentra, 19 * 64 + 31);
}

// A texel is multiplied by the colour and keeps its own alpha: 128 * 200 / 255 gives 100. It stays
// untouched when its colour channels are all near white; a single 242, 0.949 of full, is enough to
// be tinted.
TEST_F(PaintFixture, TintingKeepsNearWhite) {
    struct Case {
        Color32 src, want;
    };
    const Case cases[] = {
        {C4(255, 255, 255, 77), C4(255, 255, 255, 77)},
        {C4(128, 255, 255, 90), C4(100, 100, 50, 90)},
        {C4(243, 243, 243, 255), C4(243, 243, 243, 255)}, // 0.953: still near-white
        {C4(242, 255, 255, 255), C4(190, 100, 50, 255)},
    };
    for (const Case& c : cases) {
        f->teksturaCetkice = Canvas(c.src, 3, 3);
        f->parametarskaCetkica = f->sprejCetkica = false;
        f->isTackastaPecat = false;
        f->scaleTex = 1;
        f->teksturaSaBojenjem = true;
        f->bojaAlfe = C4(200, 100, 50, 255);
        f->UcitajCetkicu();
        EXPECT_EQ(f->arrayCetkice[4], c.want);
    }
    // The texture is still the one from the last case, which the tint had changed.
    f->teksturaSaBojenjem = false;
    f->UcitajCetkicu();
    EXPECT_EQ(f->arrayCetkice[4], C4(242, 255, 255, 255)) << "untinted";
}

TEST_F(PaintFixture, BadBrushSettingsAreRefusedWithoutTouchingTheBrush) {
    Parametric(3);
    const auto before = f->arrayCetkice;
    eng::LogCapture log;
    f->poludimenzija = 0;
    f->UcitajCetkicu();
    // Leaves the parametric path, so the second refusal is about the atlas size and not the
    // radius, which is still 0.
    f->parametarskaCetkica = false;
    f->isTackastaPecat = true;
    f->teksturaCetkice = Canvas({}, 64, 64); // not an atlas
    f->UcitajCetkicu();
    EXPECT_EQ(f->arrayCetkice, before);
    EXPECT_EQ(log.entries().size(), 2u);
}
