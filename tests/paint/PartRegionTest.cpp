// Paint stays in its part: in a part's mode every dab (and its mirror) is cut to the part's
// paint region, its region and the region's mirror image, the rectangles the clear and
// the copy work on. Both parts of a canvas pair show through their masks, so a stamp at
// the lips' edge that reached the eyeshadow rows would show on both eyelids.
#include "PaintFixture.h"

#include "src/core/Parts.h"
#include "src/paint/Point.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Mode = GlobalVariables::Mode;

class PartRegion : public PaintFixture {
  protected:
    void Enter(const parts::Part& p) {
        Shared().currentMode = p.mode;
        Shared().isRed = p.isRed;
    }
    // A square texture brush of `size` texels before the scale, every texel opaque.
    void Stamp(int size, int scale) {
        auto pic = std::make_shared<eng::Texture>(size, size);
        for (auto& t : pic->Pixels())
            t = C4(90, 40, 200, 255);
        f->teksturaCetkice = pic;
        f->isTackastaPecat = false;
        f->parametarskaCetkica = f->sprejCetkica = false;
        f->teksturaSaBojenjem = true;
        f->scaleTex = scale;
        f->bojaAlfe = C4(200, 20, 40, 255);
        f->UcitajCetkicu();
    }
    // Every texel different, so that any write shows.
    void Fill() {
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                f->arrayFarbe[size_t(y * 512 + x)] = C4(x & 255, y & 255, (x ^ y) & 255, 77);
                f->arrayFarbeMaskaSljokice[size_t(y * 512 + x)] = C4(5, 6, 7, 8);
            }
    }
    // The dab the driver lays at a press: five copies of one point, one undo step.
    void Dab(Point p) {
        const std::array<Point, 5> dab{p, p, p, p, p};
        f->PushToUndo();
        f->NamestiListuBojaZaTexturu(dab, 5, false);
        f->UndoAction(); // closes the step; redo puts it back
        f->RedoAction();
    }
    struct Changes {
        int inside = 0, outside = 0;
    };
    Changes Count(const std::vector<eng::Color32>& paint, const std::vector<eng::Color32>& mask,
                  const parts::Rect& r) const {
        Changes c;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const size_t i = size_t(y * 512 + x);
                if (f->arrayFarbe[i] == paint[i] && f->arrayFarbeMaskaSljokice[i] == mask[i])
                    continue;
                const bool in = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                ++(in ? c.inside : c.outside);
            }
        return c;
    }
};

// Points on the edges and corners of a part's region on the side it is painted on, and
// just outside it, where a touch the part allows can still land.
std::vector<Point> EdgePoints(const parts::Part& p) {
    const parts::Rect r = parts::RegionOnCanvas(p, 512, 512);
    const int mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
    return {{r.x0, r.y0},   {r.x1 - 1, r.y1 - 1}, {r.x0, my},     {mx, r.y1 - 1},   {mx, r.y0},
            {r.x1 - 1, my}, {mx, r.y1 + 4},       {r.x0 - 6, my}, {512 - r.x0, my}, {mx, my}};
}

} // namespace

// A lipstick stamp at the top edge of the lips, plain and mirrored: the lips' texels take
// the paint, the eyelids' stay as they were, and undo and redo move only lip texels.
TEST_F(PartRegion, LipstickStampAtTheLipsEdgeLeavesTheEyelids) {
    const parts::Part& lips = *parts::Of(Mode::Usta);
    const parts::Rect region = parts::PaintRegionOnCanvas(lips, 512, 512);
    const parts::Rect lids = parts::PaintRegionOnCanvas(*parts::Of(Mode::Senka), 512, 512);
    Enter(lips);
    Stamp(127, 1);
    for (bool mirror : {false, true}) {
        Shared().isMirror = mirror;
        Fill();
        const auto paint = f->arrayFarbe, mask = f->arrayFarbeMaskaSljokice;
        Dab({200, 205}); // 4 rows below the lips' top edge; the stamp reaches 63 rows up
        const Changes c = Count(paint, mask, region);
        EXPECT_EQ(c.outside, 0) << "mirror " << mirror << ": " << c.outside << " texels leaked";
        EXPECT_GT(c.inside, 63 * 63) << "mirror " << mirror;
        for (int y = lids.y0; y < lids.y1; ++y)
            for (int x = lids.x0; x < lids.x1; ++x)
                ASSERT_EQ(f->arrayFarbe[size_t(y * 512 + x)], paint[size_t(y * 512 + x)])
                    << "eyelid texel " << x << ", " << y << " mirror " << mirror;
        EXPECT_NE(f->arrayFarbe[size_t(205 * 512 + 200)], paint[size_t(205 * 512 + 200)])
            << "painted at the point";
        if (mirror) {
            EXPECT_EQ(f->arrayFarbe[size_t(205 * 512 + 311)],
                      f->arrayFarbe[size_t(205 * 512 + 200)])
                << "the mirror dab lands too";
        }
        f->UndoAction();
        EXPECT_EQ(f->arrayFarbe, paint) << "undo puts back all the stamp changed";
        EXPECT_EQ(f->arrayFarbeMaskaSljokice, mask);
    }
    Shared().isMirror = false;
}

// Every part, every stamp size and the large brushes, at the edges and corners of the
// part's region and just outside it, plain and mirrored: nothing changes outside the
// part's paint region, and a dab inside it paints.
TEST_F(PartRegion, EveryBrushStaysInsideEveryPart) {
    struct Brush {
        const char* what;
        int stamp, scale, radius; // a stamp of stamp / scale texels, else a round brush
        bool spray;
    };
    const Brush brushes[] = {{"stamp 127", 127, 1, 0, false},  {"stamp 63", 127, 2, 0, false},
                             {"stamp 31", 127, 4, 0, false},   {"large brush", 0, 0, 20, false},
                             {"medium brush", 0, 0, 9, false}, {"spray", 0, 0, 0, true}};
    for (const parts::Part& part : parts::kParts) {
        const parts::Rect region = parts::PaintRegionOnCanvas(part, 512, 512);
        Enter(part);
        for (const Brush& b : brushes) {
            if (b.stamp) {
                Stamp(b.stamp, b.scale);
            } else if (b.spray) {
                f->SetSprejCetkicu();
                f->UcitajCetkicu();
            } else {
                Parametric(b.radius);
            }
            for (bool mirror : {false, true}) {
                Shared().isMirror = mirror;
                for (Point p : EdgePoints(part)) {
                    Fill();
                    const auto paint = f->arrayFarbe, mask = f->arrayFarbeMaskaSljokice;
                    Dab(p);
                    const Changes c = Count(paint, mask, region);
                    const std::string where = std::string(part.word) + ", " + b.what + " at " +
                                              std::to_string(p.x) + ", " + std::to_string(p.y) +
                                              (mirror ? ", mirrored" : "");
                    EXPECT_EQ(c.outside, 0) << where << ": " << c.outside << " texels leaked";
                    const bool pointInside =
                        p.x >= region.x0 && p.x < region.x1 && p.y >= region.y0 && p.y < region.y1;
                    if (pointInside) {
                        EXPECT_GT(c.inside, 0) << where;
                    }
                }
            }
        }
    }
    Shared().isMirror = false;
}

// Outside the paint modes (the pattern, tests, benchmarks call the painter directly) only
// the canvas cuts a dab.
TEST_F(PartRegion, WithoutAPartOnlyTheCanvasCuts) {
    Shared().currentMode = Mode::Idle;
    Stamp(127, 1);
    Fill();
    const auto paint = f->arrayFarbe, mask = f->arrayFarbeMaskaSljokice;
    Dab({200, 205});
    const Changes c = Count(paint, mask, {137, 142, 264, 269});
    EXPECT_EQ(c.outside, 0);
    EXPECT_EQ(c.inside, 127 * 127);
}
