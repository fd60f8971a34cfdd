// Clearing, mirror copy, ResetTexture and undo, on the working arrays and canvases.
#include "PaintFixture.h"
#include "src/core/SharedState.h"

#include <functional>
#include <glm/vec4.hpp>

namespace {
// Checks the region operations of Farbanje against a saved copy of the working arrays. SetUp wires
// two blank pairs of paint and mask canvases, red first and green second, loads the red pair and
// then gives the arrays a pattern that the canvases do not have. A test runs one operation,
// compares the arrays with the saved pattern and reads the canvases to see the upload. Tests of
// undo and redo call Clear first, so that arrays and canvases agree and the history is empty. The
// history is shared by both pairs, and a step goes back into the pair it was made on.
class RegionFixture : public PaintFixture {
  protected:
    void SetUp() override {
        PaintFixture::SetUp();
        f->teksturaFarbeClear = Canvas(blank);
        f->teksturaFarbeClearMaskaSljokice = Canvas(blank);
        f->colorClear = blank;
        f->listTexture = {redF, greenF};
        f->listTextureMaskaSljokice = {redM, greenM};
        Shared().isRed = true;
        // Loads the arrays from the pair that isRed picks, so it needs both lists set before it
        // and has to run before the pattern is written, which it would overwrite.
        f->SetTextureForEdit();
        // Every texel distinct, so a copy shows where it came from.
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                // The colour spells out the position: texel (351, 160) becomes (95, 1, 160, 1).
                // Alpha is at least 1, so no patterned texel can equal blank, whose alpha is 0.
                f->arrayFarbe[size_t(y * 512 + x)] = C4(x & 255, x >> 8, y & 255, 1 + (y >> 8));
                // x and y change places compared with the paint, so a mask filled from the paint
                // array by mistake would show.
                f->arrayFarbeMaskaSljokice[size_t(y * 512 + x)] = C4(y & 255, y >> 8, x & 255, 9);
            }
        original = f->arrayFarbe;
        originalMask = f->arrayFarbeMaskaSljokice;
    }
    eng::Color32 Orig(int x, int y) const { return original[size_t(y * 512 + x)]; }
    eng::Color32 OrigMask(int x, int y) const { return originalMask[size_t(y * 512 + x)]; }
    // Counts a texel only when paint and mask are both blank; an operation that clears just one of
    // the arrays gives 0.
    int Cleared() const {
        int n = 0;
        for (size_t i = 0; i < f->arrayFarbe.size(); ++i)
            n += f->arrayFarbe[i] == blank && f->arrayFarbeMaskaSljokice[i] == blank;
        return n;
    }

    // Not zero, so that a clear to colorClear can be told from a clear to an empty texel. It is
    // declared before the canvases because their initialisers read it.
    eng::Color32 blank = C4(11, 22, 33, 0);
    std::shared_ptr<eng::Texture> redF = Canvas(blank), greenF = Canvas(blank),
                                  redM = Canvas(blank), greenM = Canvas(blank);
    std::vector<eng::Color32> original, originalMask;
};
} // namespace

// The mirror of column x is 511 - x: 160 goes to 351 and 255 to 256, the two columns that meet at
// the middle. The cheek rows run from 160 to 229, so row 230 has to stay.
TEST_F(RegionFixture, CopyCheeksFromLeft) {
    f->CopyTexFromObraz(true);
    EXPECT_EQ(At(351, 160), Orig(160, 160));
    EXPECT_EQ(At(256, 229), Orig(255, 229));
    EXPECT_EQ(MaskAt(351, 160), OrigMask(160, 160));
    EXPECT_EQ(MaskAt(256, 229), OrigMask(255, 229));
    EXPECT_EQ(At(160, 160), Orig(160, 160)) << "the source side is unchanged";
    EXPECT_EQ(At(352, 160), Orig(352, 160)) << "outside the region";
    EXPECT_EQ(At(351, 230), Orig(351, 230));
    // The canvas was blank until now, so the pattern can only have come here through the copy's
    // upload.
    EXPECT_EQ(redF->GetPixel32(351, 160), Orig(160, 160)) << "uploaded";
    EXPECT_EQ(redM->GetPixel32(351, 160), OrigMask(160, 160));
}

TEST_F(RegionFixture, CopyFromRightOverwritesTheLeft) {
    struct Case {
        void (*op)(Farbanje&, bool);
        int y0, y1;
    };
    // y0 is the first row copied and y1 the first row after the region. The lambdas capture
    // nothing and so fit the plain function pointer.
    for (Case c : {Case{[](Farbanje&p, bool l) { p.CopyTexFromObraz(l); }, 160, 230},
                   Case{[](Farbanje&p, bool l) { p.CopyTexFromLiner(l); }, 230, 270},
                   Case{[](Farbanje&p, bool l) { p.CopyTexFromSenka(l); }, 210, 290}}) {
        // The regions overlap: the cheek copy already writes row 210, the first eyeshadow row.
        // Without this reset the eyeshadow case would pass there on the cheek copy's pixels.
        f->arrayFarbe = original;
        c.op(*f, false);
        EXPECT_EQ(At(160, c.y0), Orig(351, c.y0));
        EXPECT_EQ(At(255, c.y1 - 1), Orig(256, c.y1 - 1));
        EXPECT_EQ(At(351, c.y0), Orig(351, c.y0));
        EXPECT_EQ(At(160, c.y1), Orig(160, c.y1)) << "row y1 is outside";
    }
}

TEST_F(RegionFixture, ClearTable) {
    struct Case {
        const char* what;
        void (*op)(Farbanje&, bool);
        bool left;
        // x1 and y1 are exclusive, so the lips are (336 - 176) * (210 - 100) = 17600 texels. They
        // span both halves evenly, 80 columns on each side of 256, which is why the side makes no
        // difference to them.
        int x0, y0, x1, y1; // the texels cleared
    };
    const Case cases[] = {
        {"lips from the left", [](Farbanje& p, bool l) { p.ClearTextFromUsta(l); }, true, 176, 100,
         336, 210},
        {"lips from the right: the same texels",
         [](Farbanje& p, bool l) { p.ClearTextFromUsta(l); }, false, 176, 100, 336, 210},
        {"cheeks left", [](Farbanje& p, bool l) { p.ClearTextFromObraz(l); }, true, 160, 160, 256,
         230},
        {"cheeks right", [](Farbanje& p, bool l) { p.ClearTextFromObraz(l); }, false, 256, 160, 352,
         230},
        {"eyeliner left", [](Farbanje& p, bool l) { p.ClearTextFromLiner(l); }, true, 160, 230, 256,
         270},
        {"eyeshadow left takes liner and cheek rows too",
         [](Farbanje& p, bool l) { p.ClearTextFromSenka(l); }, true, 160, 210, 256, 290},
    };
    for (const Case& c : cases) {
        // Both arrays start afresh for each case, or Cleared() would also count the texels of the
        // cases before.
        f->arrayFarbe = original;
        f->arrayFarbeMaskaSljokice = originalMask;
        c.op(*f, c.left);
        // The count fixes the size of the cleared area, and the corner checks below fix its place.
        EXPECT_EQ(Cleared(), (c.x1 - c.x0) * (c.y1 - c.y0)) << c.what;
        EXPECT_EQ(At(c.x0, c.y0), blank) << c.what;
        EXPECT_EQ(MaskAt(c.x1 - 1, c.y1 - 1), blank) << "the mask gets the canvas's clear colour";
        EXPECT_EQ(At(c.x0 - 1, c.y0), Orig(c.x0 - 1, c.y0)) << c.what;
        EXPECT_EQ(redF->GetPixel32(c.x0, c.y0), blank) << "uploaded";
    }
}

TEST_F(RegionFixture, IndexOutsideTheArraysIsSkippedAndLogged) {
    eng::LogCapture log;
    // The rectangle is first column, first row, end column, end row, with the ends excluded:
    // columns 0 and 1, rows 510 to 513.
    f->ClearDesign(true, glm::vec4(0, 510, 2, 514)); // rows 512, 513 do not exist
    EXPECT_EQ(At(0, 510), blank);
    EXPECT_EQ(At(1, 511), blank);
    // The logged y counts from the top of the rectangle, so y = 2 is row 510 + 2 = 512.
    EXPECT_TRUE(log.Contains("x = 0 ; y = 2"));
    EXPECT_TRUE(log.Contains("x = 1 ; y = 3"));
    // Two columns in each of the two rows that do not exist, one entry per texel.
    EXPECT_EQ(log.entries().size(), 4u);
    log.Clear();
    // With the end cut to 512 only row 511 is copied; rounding up to 513 would reach row 512,
    // outside the arrays.
    f->CopyDesignSimetric(true, glm::vec4(0, 511, 1, 512.9f)); // 512.9 truncates to 512
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RegionFixture, ClearAndResetTexture) {
    redF->Pixels()[5] = C4(1, 1, 1, 1);
    greenM->Pixels()[7] = C4(2, 2, 2, 2);
    f->PushToUndo();
    f->Clear();
    EXPECT_EQ(Cleared(), 512 * 512);
    EXPECT_EQ(redF->GetPixel32(5, 0), blank);
    // Clear drops the record pushed just before it, so it cannot be undone itself.
    EXPECT_EQ(f->undoCount(), 0);

    // Starts from the red pair so that the switch ResetTexture makes is visible: it ends with the
    // green pair loaded.
    Shared().isRed = true;
    f->SetTextureForEdit();
    f->PushToUndo();
    greenF->Pixels()[3] = C4(3, 3, 3, 3);
    f->ResetTexture();
    // Both pairs are reset, not just the active one; the marks in greenM and greenF lie outside
    // the red pair.
    for (auto& t : {redF, greenF, redM, greenM})
        EXPECT_EQ(t->GetPixels32(), f->teksturaFarbeClear->GetPixels32());
    EXPECT_EQ(f->teksturaFarbe, greenF);
    EXPECT_EQ(f->teksturaFarbeMaskaSljokice, greenM);
    EXPECT_EQ(f->undoCount(), 0) << "a reset cannot be undone into stale pixels";
}

TEST_F(RegionFixture, SetTextureForEditPicksThePair) {
    Shared().isRed = false;
    greenF->Pixels()[0] = C4(7, 7, 7, 7);
    f->SetTextureForEdit();
    EXPECT_EQ(f->teksturaFarbe, greenF);
    EXPECT_EQ(f->teksturaFarbeMaskaSljokice, greenM);
    // Picking a pair also reloads the working arrays from its canvas.
    EXPECT_EQ(f->arrayFarbe[0], C4(7, 7, 7, 7));
}

TEST_F(RegionFixture, UndoRestoresTheRegionOperation) {
    f->Clear(); // canvases and arrays blank, records empty
    redF->SetPixel32(160, 160, C4(5, 5, 5, 5));
    redF->Apply();
    // The texel was written straight to the canvas. Without this reload the copy would mirror the
    // blank texel still held in the array.
    f->UcitajFarbu();
    f->CopyTexFromObraz(true);
    EXPECT_EQ(redF->GetPixel32(351, 160), C4(5, 5, 5, 5));
    // The copy pushes its own record; the caller does not call PushToUndo.
    EXPECT_EQ(f->undoCount(), 1);
    f->UndoAction();
    EXPECT_EQ(redF->GetPixel32(351, 160), blank);
    EXPECT_EQ(redF->GetPixel32(160, 160), C4(5, 5, 5, 5)) << "as it was before the copy";
    EXPECT_EQ(At(351, 160), blank) << "working arrays reloaded";
    EXPECT_EQ(f->undoCount(), 0);
    f->UndoAction(); // nothing left: no change
    EXPECT_EQ(redF->GetPixel32(160, 160), C4(5, 5, 5, 5));
}

TEST_F(RegionFixture, UndoAfterModeSwitchGoesBackIntoItsOwnPair) {
    f->Clear();
    f->colorClear = C4(9, 9, 9, 9);
    f->ClearTextFromObraz(true); // a step on the red pair: its cheek region to 9
    ASSERT_EQ(redF->GetPixel32(160, 160), C4(9, 9, 9, 9));
    Shared().isRed = false;
    f->SetTextureForEdit();
    // A marker that exists only in the array. If undo reloaded the arrays from the green canvas,
    // it would turn back to blank.
    f->arrayFarbe[0] = C4(4, 4, 4, 4); // green working pixels, not uploaded
    f->UndoAction();
    EXPECT_EQ(redF->GetPixel32(160, 160), blank) << "restored into the red pair";
    EXPECT_EQ(redF->GetPixel32(255, 229), blank);
    EXPECT_EQ(greenF->GetPixels32(), std::vector<eng::Color32>(512 * 512, blank))
        << "the green pair untouched";
    EXPECT_EQ(f->arrayFarbe[0], C4(4, 4, 4, 4)) << "the green arrays were not reloaded";
}

// Steps that each write one value into texel (0, 0): a clear of that texel with the
// clear colour v.
namespace {
void SetTexel0(Farbanje& f, int v) {
    f.colorClear = C4(v, v, v, v);
    // ClearDesign records an undo step of its own, so each call here adds exactly one.
    f.ClearDesign(true, glm::vec4(0, 0, 1, 1));
}
} // namespace

TEST_F(RegionFixture, UndoKeepsTheLastFive) {
    f->Clear();
    for (int i = 1; i <= 7; ++i)
        SetTexel0(*f, i);
    EXPECT_EQ(f->undoCount(), Farbanje::kUndoLimit);
    std::vector<int> restored;
    // One undo more than there are records. Each record holds the state before its step, so
    // undoing step 7 shows 6, and undoing step 3, the oldest one kept, shows 2.
    for (int i = 0; i < 6; ++i) {
        f->UndoAction();
        restored.push_back(redF->GetPixel32(0, 0).r);
    }
    // Steps 1 and 2 were dropped: undo stops at what step 2 left.
    EXPECT_EQ(restored, (std::vector<int>{6, 5, 4, 3, 2, 2}));
}

// The face parts scale with the canvas, and the mirror takes that canvas's row length.
TEST_F(PaintFixture, RegionsFollowTheCanvasSize) {
    // The numbers are those of the 512 canvas times size / 512: lips column 176 becomes 88 at 256
    // and 352 at 1024. mirrorX is size - 1 - cheekX, so 255 - 80 = 175 and 1023 - 320 = 703.
    struct Case {
        int size;
        int lipsX0, lipsY0, lipsX1, lipsY1; // cleared lips
        int cheekX, cheekY, mirrorX;        // a cheek texel and where it is copied to
    };
    const Case cases[] = {{256, 88, 50, 168, 105, 80, 80, 175},
                          {1024, 352, 200, 672, 420, 320, 320, 703}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        f->teksturaFarbe = Canvas({}, c.size, c.size);
        f->teksturaFarbeMaskaSljokice = Canvas({}, c.size, c.size);
        // Brings the working arrays to the new canvas size, so it has to come before the pattern
        // is written with c.size as the row length.
        f->UcitajFarbu();
        const auto at = [&](int x, int y) { return f->arrayFarbe[size_t(y * c.size + x)]; };
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                f->arrayFarbe[size_t(y * c.size + x)] = C4(x & 255, x >> 8, y & 255, 1 + (y >> 8));
        const auto original = f->arrayFarbe;
        const auto orig = [&](int x, int y) { return original[size_t(y * c.size + x)]; };
        eng::LogCapture log;

        // Alpha 0 does not occur in the pattern, so the count below finds cleared texels only.
        f->colorClear = C4(0, 0, 0, 0);
        f->ClearTextFromUsta(true);
        int cleared = 0;
        for (const auto& p : f->arrayFarbe)
            cleared += p == f->colorClear;
        EXPECT_EQ(cleared, (c.lipsX1 - c.lipsX0) * (c.lipsY1 - c.lipsY0));
        EXPECT_EQ(at(c.lipsX0, c.lipsY0), f->colorClear);
        EXPECT_EQ(at(c.lipsX1 - 1, c.lipsY1 - 1), f->colorClear);
        EXPECT_EQ(at(c.lipsX0 - 1, c.lipsY0), orig(c.lipsX0 - 1, c.lipsY0));
        EXPECT_EQ(at(c.lipsX1, c.lipsY1 - 1), orig(c.lipsX1, c.lipsY1 - 1));

        // The saved pattern dates from before the lips were cleared. That does no harm, as cheekX
        // and mirrorX both lie outside the lips' columns.
        f->CopyTexFromObraz(true);
        EXPECT_EQ(at(c.mirrorX, c.cheekY), orig(c.cheekX, c.cheekY));
        EXPECT_EQ(at(c.mirrorX + 1, c.cheekY), orig(c.mirrorX + 1, c.cheekY)) << "outside";
        EXPECT_TRUE(log.entries().empty()) << "every index inside the canvas";
    }
}

TEST_F(RegionFixture, RedoBringsBackWhatUndoTookPerPair) {
    f->Clear();
    // Red pair: a copy (value 5 mirrored to 351); green pair: a clear of texel 0 to 4.
    redF->SetPixel32(160, 160, C4(5, 5, 5, 5));
    redF->Apply();
    f->UcitajFarbu();
    f->CopyTexFromObraz(true);
    Shared().isRed = false;
    f->SetTextureForEdit();
    SetTexel0(*f, 4);

    f->UndoAction(); // green back to blank
    f->UndoAction(); // red back to before the copy
    // Redo is one list for both pairs, and its last entry is the step undone last, here the red
    // copy.
    EXPECT_EQ(f->redoCount(), 2);
    EXPECT_EQ(greenF->GetPixel32(0, 0), blank);
    EXPECT_EQ(f->arrayFarbe[0], blank) << "the active arrays follow";
    EXPECT_EQ(redF->GetPixel32(351, 160), blank);

    f->RedoAction(); // the red copy again, into the red pair although green is active
    EXPECT_EQ(redF->GetPixel32(351, 160), C4(5, 5, 5, 5));
    EXPECT_EQ(greenF->GetPixel32(0, 0), blank);
    f->RedoAction(); // the green clear again; the active arrays follow
    EXPECT_EQ(greenF->GetPixel32(0, 0), C4(4, 4, 4, 4));
    EXPECT_EQ(f->arrayFarbe[0], C4(4, 4, 4, 4));
    EXPECT_EQ(f->redoCount(), 0);
    f->RedoAction(); // nothing left
    EXPECT_EQ(greenF->GetPixel32(0, 0), C4(4, 4, 4, 4));

    f->UndoAction(); // a redo can be undone again
    EXPECT_EQ(greenF->GetPixel32(0, 0), blank);
}

TEST_F(RegionFixture, NewChangesAndReloadsEmptyRedo) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"a new record (stroke, clear or copy)", [&] { f->PushToUndo(); }},
        {"a region clear", [&] { f->ClearTextFromObraz(true); }},
        {"a mirror copy", [&] { f->CopyTexFromObraz(false); }},
        {"Clear", [&] { f->Clear(); }},
        {"ResetTexture", [&] { f->ResetTexture(); }},
        {"SetNokatZaFrabanje", [&] { f->SetNokatZaFrabanje(0); }},
    };
    // The pair is set again each time because ResetTexture leaves the green one active.
    for (const auto& c : cases) {
        Shared().isRed = true;
        f->SetTextureForEdit();
        f->PushToUndo();
        f->UndoAction();
        // Makes sure there is something to lose; with an empty redo list the check after act()
        // would prove nothing.
        ASSERT_EQ(f->redoCount(), 1) << c.what;
        c.act();
        EXPECT_EQ(f->redoCount(), 0) << c.what;
    }
}

TEST_F(RegionFixture, RedoKeepsAtMostTheUndoLimit) {
    f->Clear();
    for (int i = 1; i <= 7; ++i)
        SetTexel0(*f, i);
    // Takes back steps 7 to 3, all that the limit kept, and leaves the texel at 2. Redo then runs
    // 3 to 7, and the sixth call finds nothing and leaves 7.
    for (int i = 0; i < 5; ++i)
        f->UndoAction();
    EXPECT_EQ(f->redoCount(), Farbanje::kUndoLimit);
    std::vector<int> redone;
    for (int i = 0; i < 6; ++i) {
        f->RedoAction();
        redone.push_back(redF->GetPixel32(0, 0).r);
    }
    EXPECT_EQ(redone, (std::vector<int>{3, 4, 5, 6, 7, 7}));
}
