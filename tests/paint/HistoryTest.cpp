// Undo and redo records that keep only what their step changed, and uploads that copy
// and mark only the rectangle painted.
#include "PaintSceneFixture.h"
#include "src/core/SharedState.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<eng::Color32>;

class HistoryScene : public PaintScene {
  protected:
    // All four canvases, red paint and mask, then green.
    std::vector<Pixels> Canvases() const {
        return {Red()->GetPixels32(), faceShader->GetRedSljokiceTex()->GetPixels32(),
                Green()->GetPixels32(), faceShader->GetGreenSljokiceTex()->GetPixels32()};
    }
    // A stroke from uv a to uv b in drag steps of about 10 px.
    void Stroke(glm::vec2 a, glm::vec2 b) {
        f->lastDistance = 0;
        Press(Px(a.x, a.y));
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            const glm::vec2 p = a + (b - a) * (float(i) / float(steps));
            Move(Px(p.x, p.y));
        }
        Lift();
    }
    void Colour(eng::Color32 c, const char* kind = "") {
        f->bojaAlfe = c;
        f->lakType = kind;
        f->promenjeniParametri = true;
    }
    std::vector<uint64_t> Versions() const {
        return {Red()->version(), faceShader->GetRedSljokiceTex()->version(), Green()->version(),
                faceShader->GetGreenSljokiceTex()->version()};
    }
    // An undo or redo: it lands on state `want`, and every canvas it changed is applied,
    // so the renderer shows it.
    void ExpectRestored(const std::function<void()>& act, const std::vector<Pixels>& want,
                        const std::string& where) {
        const std::vector<Pixels> before = Canvases();
        const std::vector<uint64_t> versions = Versions();
        act();
        const std::vector<Pixels> now = Canvases();
        EXPECT_EQ(now, want) << where;
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] != before[i]) {
                EXPECT_GT(Versions()[i], versions[i]) << where << " " << i;
            }
        }
        ExpectArraysFollow(where);
    }
    // The working arrays are those of the active pair's textures.
    void ExpectArraysFollow(const std::string& where) const {
        EXPECT_EQ(f->arrayFarbe, f->teksturaFarbe->GetPixels32()) << where;
        EXPECT_EQ(f->arrayFarbeMaskaSljokice, f->teksturaFarbeMaskaSljokice->GetPixels32())
            << where;
    }
};

} // namespace

// Strokes (glitter, mirror, corrector), region clears and a mirror copy on both pairs;
// then undo as far as the history reaches (the last five steps: a mirrored stroke, the
// copy, the corrector and both clears) and redo to the end, switching the pair in
// between: every state comes back exactly, on all four canvases and in the working arrays.
TEST_F(HistoryScene, EveryStepComesBackExactlyOnBothPairs) {
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"glitter blush",
         [&] {
             EnterMode(Mode::Obrazi);
             Colour(C4(220, 90, 120, 255), "glitter");
             Stroke({0.2f, 0.33f}, {0.45f, 0.36f});
         }},
        {"glitter eyeshadow",
         [&] {
             EnterMode(Mode::Senka);
             Colour(C4(60, 120, 200, 255), "glitter");
             Stroke({0.3f, 0.6f}, {0.45f, 0.55f});
         }},
        {"eyeliner",
         [&] {
             EnterMode(Mode::Liner);
             Colour(C4(10, 10, 10, 255));
             Stroke({0.3f, 0.5f}, {0.6f, 0.52f});
         }},
        // The history keeps the steps from here on.
        {"mirrored lipstick",
         [&] {
             EnterMode(Mode::Usta);
             Colour(C4(180, 20, 40, 255));
             Shared().isMirror = true;
             Stroke({0.35f, 0.25f}, {0.48f, 0.3f});
             Shared().isMirror = false;
         }},
        {"cheeks copied from the left",
         [&] {
             EnterMode(Mode::Obrazi);
             f->CopyTexFromObraz(true);
         }},
        {"corrector over the blush",
         [&] {
             Colour(C4(0, 0, 0, 0));
             Stroke({0.3f, 0.34f}, {0.4f, 0.34f});
         }},
        {"lips cleared from the right",
         [&] {
             EnterMode(Mode::Usta);
             f->ClearTextFromUsta(false);
         }},
        {"right cheek cleared",
         [&] {
             EnterMode(Mode::Obrazi);
             f->ClearTextFromObraz(false);
         }},
    };
    std::vector<std::vector<Pixels>> states = {Canvases()};
    for (const Step& s : steps) {
        s.act();
        states.push_back(Canvases());
        ASSERT_NE(states.back(), states[states.size() - 2]) << s.what << " changed nothing";
        EXPECT_EQ(f->redoCount(), 0) << s.what;
    }
    const int last = int(steps.size());
    ASSERT_EQ(f->undoCount(), Farbanje::kUndoLimit);

    int at = last;
    for (int i = 1; i <= Farbanje::kUndoLimit + 1; ++i) {
        if (i == 3) EnterMode(Mode::Senka); // the green pair active from here on
        at = std::max(at - 1, last - Farbanje::kUndoLimit);
        ExpectRestored([&] { f->UndoAction(); }, states[size_t(at)], "undo " + std::to_string(i));
    }
    EXPECT_EQ(f->undoCount(), 0);
    EXPECT_EQ(f->redoCount(), Farbanje::kUndoLimit);
    for (int i = 1; i <= Farbanje::kUndoLimit + 1; ++i) {
        if (i == 2) EnterMode(Mode::Obrazi);
        at = std::min(at + 1, last);
        ExpectRestored([&] { f->RedoAction(); }, states[size_t(at)], "redo " + std::to_string(i));
    }
    EXPECT_EQ(f->undoCount(), Farbanje::kUndoLimit);
}

// An undo in the middle of a stroke takes the stroke so far; what the finger paints
// afterwards is a step of its own, and it empties redo.
TEST_F(HistoryScene, AnUndoInTheMiddleOfAStrokeSplitsIt) {
    EnterMode(Mode::Obrazi);
    Press(Px(0.34f, 0.38f));
    Move(Px(0.39f, 0.38f));
    f->UndoAction();
    EXPECT_EQ(Red()->GetPixels32(), Pixels(512 * 512, kBlank));
    EXPECT_EQ(f->redoCount(), 1);
    Move(Px(0.49f, 0.38f));
    Move(Px(0.59f, 0.38f));
    Lift();
    EXPECT_GT(RedAt(Texel(0.54f, 0.38f)).a, 0);
    EXPECT_EQ(f->undoCount(), 1);
    EXPECT_EQ(f->redoCount(), 0) << "new paint: the undone part cannot come back";
    f->UndoAction();
    EXPECT_EQ(Red()->GetPixels32(), Pixels(512 * 512, kBlank));
}

// A record keeps the tiles its step touched, not the canvases: a tap with the medium
// brush lies in four tiles of 32 x 32.
TEST_F(HistoryScene, ARecordHoldsOnlyWhatItsStepTouched) {
    EnterMode(Mode::Obrazi);
    f->lastDistance = 0;
    Press(Px(0.45f, 0.38f));
    Lift();
    ASSERT_EQ(f->undoCount(), 1);
    const size_t pair = size_t(2) * 512 * 512 * sizeof(eng::Color32);
    EXPECT_GT(f->historyBytes(), size_t(4) * 2 * 32 * 32 * sizeof(eng::Color32));
    EXPECT_LT(f->historyBytes(), pair / 16);
}

// Undo and redo skip, with a warning and without a change, a record whose pair is gone.
TEST_F(PaintFixture, ARecordOfAGonePairIsSkipped) {
    const auto setTexel0 = [&](int v) {
        f->colorClear = C4(v, v, v, v);
        f->ClearDesign(true, glm::vec4(0, 0, 1, 1));
    };
    const auto edit = [&](std::shared_ptr<eng::Texture> p, std::shared_ptr<eng::Texture> m) {
        f->teksturaFarbe = std::move(p);
        f->teksturaFarbeMaskaSljokice = std::move(m);
        f->UcitajFarbu();
    };
    auto goneF = Canvas(), goneM = Canvas();
    edit(goneF, goneM);
    setTexel0(3); // a step on the pair that goes
    edit(canvas, mask);
    setTexel0(7);
    goneF.reset();
    goneM.reset();
    eng::LogCapture log;
    f->UndoAction();
    EXPECT_EQ(canvas->GetPixel32(0, 0), C4(0, 0, 0, 0));
    f->UndoAction(); // the gone pair's record
    EXPECT_TRUE(log.Contains("Farbanje: the canvas of the undo record is gone; nothing undone"));
    EXPECT_EQ(f->undoCount(), 0);
    EXPECT_EQ(f->redoCount(), 1);
    f->RedoAction();
    EXPECT_EQ(canvas->GetPixel32(0, 0), C4(7, 7, 7, 7));

    // A redo record whose pair goes while it waits.
    auto laterF = Canvas(), laterM = Canvas();
    edit(laterF, laterM);
    setTexel0(5);
    f->UndoAction();
    EXPECT_EQ(laterF->GetPixel32(0, 0), C4(0, 0, 0, 0));
    edit(canvas, mask);
    laterF.reset();
    laterM.reset();
    log.Clear();
    f->RedoAction();
    EXPECT_TRUE(log.Contains("Farbanje: the canvas of the redo record is gone; nothing redone"));
    EXPECT_EQ(f->redoCount(), 0);
    EXPECT_EQ(f->undoCount(), 1);
    EXPECT_EQ(canvas->GetPixel32(0, 0), C4(7, 7, 7, 7));
}

// What an upload copies and marks for the renderer: the rectangle written, on both
// textures of the pair. A texel changed only in the working arrays outside it stays as
// the texture had it.
TEST_F(HistoryScene, UploadMarksExactlyThePaintedRectangle) {
    EnterMode(Mode::Obrazi);
    // Inside the left cheek's region (columns 160-255, rows 160-229), and 3 texels from its
    // left end, where the brush square is cut to the region.
    const Point t = Texel(0.45f, 0.38f), edge = Texel(0.32f, 0.38f);
    struct Case {
        const char* what;
        std::function<void()> act;
        eng::TextureRect want;
    };
    const std::vector<Case> cases = {
        {"a tap: the brush square", [&] { Press(Px(0.45f, 0.38f)); }, {t.x - 9, t.y - 9, 19, 19}},
        {"a tap at the region's edge: cut to the region",
         [&] { Press(Px(0.32f, 0.38f)); },
         {160, edge.y - 9, edge.x + 10 - 160, 19}},
        {"a mirrored tap: the square and its mirror",
         [&] {
             Shared().isMirror = true;
             Press(Px(0.45f, 0.38f));
             Shared().isMirror = false;
         },
         {t.x - 9, t.y - 9, 512 - 2 * (t.x - 9), 19}},
        {"clear of the left cheek", [&] { f->ClearTextFromObraz(true); }, {160, 160, 96, 70}},
        {"copy of the cheeks from the left: the right side written",
         [&] { f->CopyTexFromObraz(true); },
         {256, 160, 96, 70}},
        {"clear of the lips from the right",
         [&] { f->ClearTextFromUsta(false); },
         {176, 100, 160, 110}},
    };
    const eng::Color32 marker = C4(1, 2, 3, 4);
    for (const Case& c : cases) {
        f->Clear();
        f->colorClear = C4(9, 9, 9, 9);
        // Something to clear and copy, and a texel the upload must not copy.
        for (int y = 150; y < 240; ++y)
            for (int x = 150; x < 260; ++x)
                f->arrayFarbe[size_t(y * 512 + x)] = kPaint;
        f->arrayFarbe[size_t(500 * 512 + 500)] = marker;
        for (auto& tex : {Red(), faceShader->GetRedSljokiceTex()})
            tex->ClearDirty();
        c.act();
        EXPECT_EQ(Red()->dirtyRect(), c.want) << c.what;
        EXPECT_EQ(faceShader->GetRedSljokiceTex()->dirtyRect(), c.want) << c.what;
        EXPECT_EQ(Red()->GetPixel32(500, 500), kBlank) << c.what;
        EXPECT_EQ(f->arrayFarbe[size_t(500 * 512 + 500)], marker) << c.what;
        Lift();
    }
}

// A canvas changed behind the painter's back since its last upload is copied whole, so
// the working arrays stay the truth.
TEST_F(HistoryScene, ACanvasChangedBehindOurBackIsUploadedWhole) {
    EnterMode(Mode::Obrazi);
    Red()->SetPixel32(0, 0, C4(5, 5, 5, 5));
    Red()->Apply();
    Red()->ClearDirty();
    f->lastDistance = 0;
    Press(Px(0.3f, 0.3f));
    EXPECT_EQ(Red()->dirtyRect(), (eng::TextureRect{0, 0, 512, 512}));
    EXPECT_EQ(Red()->GetPixel32(0, 0), kBlank);
    EXPECT_EQ(Red()->GetPixels32(), f->arrayFarbe);
    Lift();
}
