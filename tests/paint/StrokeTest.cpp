// Stroke points and the brush's growth and taper, on the working arrays.
#include "PaintFixture.h"

#include <vector>

// Checks how a stroke becomes points and how laying those points changes the brush and the arrays.
// The tests set the stroke state on Farbanje directly, without a driver. One call turns the old
// and the current texel into a list of points, and the other lays points, stepping the radius as
// it goes when growth or taper is switched on. Results are read from the radius and the working
// arrays.
TEST_F(PaintFixture, StrokePointsTable) {
    struct Case {
        const char* what;
        int radius;
        bool spray;
        Point from, to;
        std::vector<Point> want;
    };
    // The number of points is the distance over the spacing, rounded down, and the last one is
    // moved onto the current texel. For radius 9 that is 10 / 1.125 = 8 points: the seventh falls
    // on 107.875, so 107, and the eighth would be 109 but becomes 110.
    const Case cases[] = {
        {"radius 9: spacing 9/8, the old texel not repeated",
         9,
         false,
         {100, 100},
         {110, 100},
         {{101, 100},
          {102, 100},
          {103, 100},
          {104, 100},
          {105, 100},
          {106, 100},
          {107, 100},
          {110, 100}}},
        {"no previous texel: just the current one", 9, false, {0, 0}, {400, 300}, {{400, 300}}},
        {"previous on column 0 counts as none", 9, false, {0, 50}, {40, 50}, {{40, 50}}},
        {"closer than one step", 20, false, {100, 100}, {102, 100}, {{102, 100}}},
        {"radius 40 spaces by 8 texels",
         40,
         false,
         {100, 100},
         {100, 124},
         {{100, 108}, {100, 116}, {100, 124}}},
        {"spray spaces by a third of its radius",
         100,
         true,
         {100, 100},
         {200, 100},
         {{133, 100}, {166, 100}, {200, 100}}},
        {"diagonal floors each coordinate",
         3,
         false,
         {10, 10},
         {11, 11},
         {{10, 10}, {10, 10}, {11, 11}}},
    };
    for (const Case& c : cases) {
        // Setting the radius alone is enough here, because the points depend on it and not on the
        // brush's pixels.
        f->poludimenzija = c.radius;
        f->sprejCetkica = c.spray;
        f->texPozicijaOld = c.from;
        f->texPozicija = c.to;
        auto pts = f->NamestiListuTacakaZaFarbanje();
        EXPECT_EQ(std::vector<Point>(pts.begin(), pts.end()), c.want) << c.what;
    }
}

TEST_F(PaintFixture, TaperStepsDownEveryThirdPoint) {
    struct Case {
        int start;
        std::vector<int> radii; // after each point
    };
    // The first point already takes one off the radius, then every third point does: 20 gives 19
    // at points 1 to 3 and 18 at points 4 to 6. The radius does not go below 5.
    const Case cases[] = {
        {20, {19, 19, 19, 18, 18, 18, 17}},
        {3, {5, 5, 5, 5}}, // the eyeliner's 3 is raised to 5
        {6, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        Parametric(c.start);
        // The counter between steps carries over from call to call, so each case has to start it
        // at 0 for the first point to step.
        f->prored = 0;
        f->suzenjeNaKraju = 1;
        const Point p{200, 200};
        std::vector<int> got;
        for (size_t i = 0; i < c.radii.size(); ++i) {
            // One point per call, so that the radius can be read after each of them.
            f->NamestiListuBojaZaTexturu(std::span<const Point>(&p, 1), 1, true);
            got.push_back(f->poludimenzija);
        }
        EXPECT_EQ(got, c.radii) << "start " << c.start;
        EXPECT_EQ(f->dimenzijeCetkice.x, 2 * f->poludimenzija + 1) << "brush rebuilt";
    }
}

TEST_F(PaintFixture, GrowthRecomputesSpacingFromTheCurrentRadius) {
    Parametric(9);
    f->poludimenzija = 4; // as a press leaves it
    // Rebuilds the brush for the radius set by hand, which by itself would leave the radius 9
    // pixels in place.
    f->UcitajCetkicu();
    f->suzenjeNaPocetku = 1;
    f->prored = 0;
    std::vector<Point> pts(40, Point{300, 300});
    std::vector<int> got;
    for (const Point& p : pts) {
        f->NamestiListuBojaZaTexturu(std::span<const Point>(&p, 1), 1, false);
        got.push_back(f->poludimenzija);
    }
    // q = 50 / 4 = 12: grows at the 12th point; then q = 10: 11 points later, and so on.
    std::vector<int> want;
    // The first growth comes at point 12. After it the counter restarts at 0 and the gap is q + 1
    // points: 11 at radius 5, where q = 10, and 9 at radius 6, where q = 8.
    want.insert(want.end(), 11, 4);
    want.insert(want.end(), 11, 5); // points 12..22
    want.insert(want.end(), 9, 6);  // q = 8 at radius 6 (prored 10 -> 0 -> ... 8)
    // Fills the list up to 40; only the first 31 entries, 11 + 11 + 9, are compared.
    want.insert(want.end(), 40 - want.size(), 7);
    EXPECT_EQ(std::vector<int>(got.begin(), got.begin() + 31),
              std::vector<int>(want.begin(), want.begin() + 31));
    EXPECT_LE(f->poludimenzija, 9);
}

TEST_F(PaintFixture, DabOfFiveBuildsCoverage) {
    Parametric(3, C4(200, 100, 50, 255));
    f->parametarskaCetkica = false; // texture-like: no radius change
    const Point once[] = {{100, 100}};
    f->NamestiListuBojaZaTexturu(once, 1, false);
    const int single = At(101, 100).a;
    // Removes the first dab, or the second one would build on its 217.
    for (auto& c : f->arrayFarbe)
        c = {};
    const Point five[] = {{100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}};
    f->NamestiListuBojaZaTexturu(five, 5, false);
    EXPECT_EQ(single, 217);
    // 217 * 5 is 1085, far over what a byte holds, so the sum has to stop at 255 and not wrap
    // round.
    EXPECT_EQ(At(101, 100).a, 255) << "217 * 5 saturates";
    EXPECT_EQ(At(102, 100).a, 255);
    EXPECT_EQ(At(103, 100).a, 0) << "the brush rim is transparent";
}

TEST_F(PaintFixture, NothingPaintedForNoPoints) {
    Parametric(3);
    const Point p{50, 50};
    // The count argument decides, not the length of the span, which is 1 here too.
    f->NamestiListuBojaZaTexturu(std::span<const Point>(&p, 1), 0, false);
    EXPECT_EQ(At(50, 50), C4(0, 0, 0, 0));
    // The same call with a count of 1 paints, which shows that the brush and the point were fit to
    // paint.
    f->NamestiListuBojaZaTexturu(std::span<const Point>(&p, 1), 1, false);
    EXPECT_EQ(At(50, 50), C4(200, 100, 50, 255));
}

// Paint that is not glitter clears the mask over the whole clipped brush square, so the
// mask shows the square: columns 0 to 3 (none left of the point), rows 7 to 13.
TEST_F(PaintFixture, PointAtLeftEdgeClipsTheBrush) {
    Parametric(3);
    f->parametarskaCetkica = false;
    const eng::Color32 marker = C4(9, 9, 9, 9);
    // Every mask texel gets a value that clearing does not leave, so each one the brush square
    // touched can be found.
    f->arrayFarbeMaskaSljokice.assign(f->arrayFarbeMaskaSljokice.size(), marker);
    const Point p{0, 10};
    f->NamestiListuBojaZaTexturu(std::span<const Point>(&p, 1), 1, false);
    int cleared = 0;
    // The whole canvas is searched, so a column -1 that slipped through as index 10 * 512 - 1,
    // which is texel (511, 9), would be caught as well.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (!(MaskAt(x, y) == marker)) {
                ++cleared;
                EXPECT_TRUE(x <= 3 && y >= 7 && y <= 13) << x << ", " << y;
            }
    // The square is 2 * 3 + 1 = 7 texels wide; of its columns -3 to 3 just 0 to 3 are on the
    // canvas, which leaves 4 * 7 = 28.
    EXPECT_EQ(cleared, 4 * 7);
    EXPECT_EQ(At(0, 10).a, 255);
    EXPECT_EQ(At(511, 10).a, 0) << "no wrap into the row's other end";
}
