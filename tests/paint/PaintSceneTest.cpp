// The painting engine in a small scene (PaintSceneFixture.h): hit test, strokes, the
// driver's branches, uploads and the refresh routine.
#include "PaintSceneFixture.h"

#include "src/core/SharedState.h"
#include "src/paint/PaintRules.h"

#include <limits>
#include <set>

using eng::Color32;
using Mode = GlobalVariables::Mode;

TEST(PaintRules, ThresholdsTable) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        Mode mode;
        bool red;
        float u, v;
        bool ok;
    };
    // Most rows sit close to a limit. Lips pass at v 0.4 and fail at 0.41, while eyeshadow passes
    // at 0.4 and fails at 0.39, so both modes accept 0.4 itself. The 1e30 rows are finite, so a
    // check for NaN and infinity alone would not refuse them.
    const Case cases[] = {
        {Mode::Obrazi, true, 0.7f, 0.6f, true},
        {Mode::Obrazi, true, 0.5f, 0.6f, false},
        {Mode::Obrazi, true, 0.5f, 0.43f, true},
        {Mode::Obrazi, true, 0.668f, 0.9f, true},
        {Mode::Liner, true, 0.668f, 0.45f, true},
        {Mode::Liner, true, 0.67f, 0.5f, false},
        {Mode::Liner, true, 0.3f, 0.449f, false},
        {Mode::Usta, false, 0.5f, 0.4f, true},
        {Mode::Usta, false, 0.5f, 0.41f, false},
        {Mode::Senka, false, 0.5f, 0.4f, true},
        {Mode::Senka, false, 0.5f, 0.39f, false},
        // A broken model's coordinates: every comparison with NaN is false, so each rule
        // let it through, and the texel it became was an undefined conversion.
        {Mode::Senka, false, 0.5f, kNaN, false},
        {Mode::Usta, false, kNaN, 0.4f, false},
        {Mode::Obrazi, true, kInf, 0.6f, false},
        {Mode::Senka, false, 0.5f, 1e30f, false},
        {Mode::Usta, false, -1e30f, 0.4f, false},
        {Mode::Obrazi, true, 0.7f, kInf, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paint::UvAllowed(c.mode, c.red, c.u, c.v), c.ok)
            << int(c.mode) << " " << c.u << "," << c.v;
}

TEST_F(PaintScene, CanvasSlotsAreFourDistinctCopiesOfTheTemplate) {
    auto all = {faceShader->GetRedTex(), faceShader->GetGreenTex(), faceShader->GetRedSljokiceTex(),
                faceShader->GetGreenSljokiceTex()};
    // A set of raw pointers collapses slots that share a texture, so its size proves that all four
    // differ.
    std::set<eng::Texture*> distinct;
    for (auto& t : all) {
        // Stops the test on an empty slot, because the lines below dereference it.
        ASSERT_TRUE(t);
        EXPECT_NE(t, faceShader->texFarbanje);
        EXPECT_EQ(t->width(), 512);
        distinct.insert(t.get());
    }
    EXPECT_EQ(distinct.size(), 4u);
    // Index 0 of the painter's lists is the red canvas and index 1 the green one, for colour and
    // mask alike.
    EXPECT_EQ(f->listTexture[0], faceShader->GetRedTex());
    EXPECT_EQ(f->listTextureMaskaSljokice[1], faceShader->GetGreenSljokiceTex());
    auto mine = std::make_shared<eng::Texture>(512, 512);
    // A replaced slot has to show up in two places: the getter and the texture property of the
    // face material.
    faceShader->SetGreenSljokiceTex(mine);
    EXPECT_EQ(faceShader->GetGreenSljokiceTex(), mine);
    EXPECT_EQ(faceShader->shaderFaca->GetTexture("_MaskaSljokiceGreen"), mine);
}

TEST_F(PaintScene, HitTestTable) {
    const Color32 none = C4(0, 0, 0, 255), red = C4(9, 0, 0, 255), green = C4(0, 9, 0, 255);
    struct Case {
        const char* what;
        Mode mode;
        float u, v;
        // Each point in the table has u greater than v, which puts it in triangle 1, the one that
        // owns BR. One marked vertex out of its three is therefore enough to accept the hit.
        Color32 br; // colour of the corner BR (triangle below the diagonal); others unmarked
        bool want;
    };
    const Case cases[] = {
        {"lips above 0.4 on an unmarked triangle", Mode::Usta, 0.6f, 0.41f, none, false},
        {"lips above 0.4 on a green triangle", Mode::Usta, 0.6f, 0.41f, green, false},
        {"lips below 0.4 on an unmarked triangle", Mode::Usta, 0.6f, 0.39f, none, false},
        {"lips below 0.4, one green vertex", Mode::Usta, 0.6f, 0.39f, green, true},
        {"cheek at (0.7, 0.6), red triangle", Mode::Obrazi, 0.7f, 0.6f, red, true},
        {"cheek at (0.7, 0.6), green only", Mode::Obrazi, 0.7f, 0.6f, green, false},
        {"eyeliner just inside", Mode::Liner, 0.667f, 0.452f, red, true},
        {"eyeliner at (0.67, 0.5)", Mode::Liner, 0.67f, 0.5f, red, false},
        {"eyeshadow above 0.4", Mode::Senka, 0.8f, 0.45f, green, true},
    };
    for (const Case& c : cases) {
        // The collider and renderer hold this same mesh object, so changing its colours in place
        // is enough and the collider is not set again.
        mesh->colors32 = {none, c.br, none, none};
        EnterMode(c.mode);
        // Created after EnterMode and anew for each case, so entry 0 is the first message of this
        // hit test.
        eng::LogCapture log;
        EXPECT_EQ(f->PronadjiTackuSudara(Px(c.u, c.v)), c.want) << c.what;
        if (c.want) {
            EXPECT_EQ(f->texPozicija, Texel(c.u, c.v)) << c.what;
        }
        // The empty check comes first because Texts()[0] needs an entry. rfind with position 0
        // tests for a prefix.
        const bool logged = !log.entries().empty() && log.Texts()[0].rfind("X,Y = ", 0) == 0;
        // The coordinates are logged in the green modes and not in the red ones, whether or not
        // the hit is accepted.
        EXPECT_EQ(logged, !Shared().isRed) << c.what;
        // The marker follows, its tip beside the touch (not on it) on the side the tool
        // leans to: down and to the left, 50 pixels of a 960-pixel view away.
        const glm::vec3 at = cam->WorldToScreenPoint(tool->transform.position());
        // The offset scales with the screen: 50 * 1080 / 960 is 56.25 pixels. It is checked for
        // refused points too, so the marker follows the touch even where painting is not allowed.
        const glm::vec2 away = glm::vec2(at) - glm::vec2(Px(c.u, c.v));
        EXPECT_NEAR(glm::length(away), 50.f * 1080 / 960, 0.5f) << c.what;
        EXPECT_LT(away.x, 0) << c.what;
        EXPECT_LT(away.y, 0) << c.what;
    }
}

// In Idle the hit test must leave its side effects out as well: the marker stays where SetUp put
// it and the desk stays open.
TEST_F(PaintScene, HitTestInIdleDoesNothing) {
    Shared().currentMode = Mode::Idle;
    EXPECT_FALSE(f->PronadjiTackuSudara(Px(0.5f, 0.3f)));
    EXPECT_EQ(tool->transform.position(), glm::vec3(5, 5, -3));
    EXPECT_TRUE(desk->GetBool("IsOpen"));
}

TEST_F(PaintScene, LayerNineColliderMovesTheMarkerAndClosesTheDesk) {
    auto* blocker = scene.CreateObject("Blocker");
    blocker->layer = 9;
    blocker->transform.localPosition = {1.5f, 1.5f, -1.f};
    blocker->AddComponent<eng::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    EnterMode(Mode::Obrazi);
    // The view shows 4 world units over 1080 pixels, or 270 pixels per unit, so 945 / 270 - 2
    // gives 1.5. The blocker covers 1.3 to 1.7 there and the face ends at 1. The result is false
    // because there is nothing to paint, although the marker moves.
    EXPECT_FALSE(f->PronadjiTackuSudara({945, 945, 0})); // world (1.5, 1.5): off the face
    EXPECT_NEAR(tool->transform.position().x, 1.5f, 1e-3);
    EXPECT_NEAR(tool->transform.position().y, 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(tool->transform.position().z, -3.f) << "z kept";
    EXPECT_FALSE(desk->GetBool("IsOpen"));
}

TEST_F(PaintScene, MeshWithoutColoursIsRefusedWithAnError) {
    // Two colours for four vertices: a lookup by vertex index would run past the end, so the hit
    // must be refused before it.
    mesh->colors32.resize(2);
    EnterMode(Mode::Obrazi);
    eng::LogCapture log;
    EXPECT_FALSE(f->PronadjiTackuSudara(Px(0.5f, 0.3f)));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, eng::LogLevel::Error);
}

TEST_F(PaintScene, WholeStrokeReachesTheFaceCanvas) {
    EnterMode(Mode::Obrazi);
    const uint64_t v0 = Red()->version();
    Press(Px(0.34f, 0.38f));
    EXPECT_EQ(RedAt(Texel(0.34f, 0.38f)), kPaint);
    EXPECT_GT(Red()->version(), v0) << "uploaded";
    // Each step is 0.02 * 540 = 10.8 pixels, above the 5 pixel drag limit, so every move counts as
    // a drag step.
    for (float u = 0.36f; u <= 0.64f; u += 0.02f)
        Move(Px(u, 0.38f));
    // These points lie between the sampled positions, so they are painted only if the stroke is
    // filled in between moves.
    for (float u : {0.39f, 0.47f, 0.55f, 0.59f})
        EXPECT_EQ(RedAt(Texel(u, 0.38f)).a, 255) << u;
    // 25 texels up from row 194 is row 219, still inside the cheek region, so it is the brush
    // radius of 9 that keeps it blank and not the region limit.
    EXPECT_EQ(RedAt(Texel(0.49f, 0.38f + 25.f / 512)).a, 0) << "beyond the brush";
    Lift();
    // {0, 0} stands for "no previous point", so the next stroke does not join up with this one.
    EXPECT_EQ(f->texPozicijaOld, (Point{0, 0}));
    EXPECT_FALSE(f->isDrawSomething);
    for (auto& t : {Green(), faceShader->GetRedSljokiceTex(), faceShader->GetGreenSljokiceTex()})
        EXPECT_EQ(t->GetPixels32(), std::vector<Color32>(512 * 512, kBlank));
    // One undo record for the stroke, taken before its first paint.
    EXPECT_EQ(f->undoCount(), 1);
    const auto painted = Red()->GetPixels32();
    // Undo has to restore the working array along with the texture; otherwise the next upload
    // would bring the old paint back.
    f->UndoAction();
    EXPECT_EQ(Red()->GetPixels32(), std::vector<Color32>(512 * 512, kBlank));
    EXPECT_EQ(f->arrayFarbe[0], kBlank);
    // Redo puts the stroke back, texel for texel, and the next stroke paints over it.
    f->RedoAction();
    EXPECT_EQ(Red()->GetPixels32(), painted);
    EXPECT_EQ(f->arrayFarbe, painted) << "working arrays follow the redo";
    // Undone again so that redo holds a record, which the next press must then discard.
    f->UndoAction();
    Press(Px(0.66f, 0.38f));
    Lift();
    EXPECT_EQ(f->redoCount(), 0) << "a new stroke empties redo";
    EXPECT_EQ(RedAt(Texel(0.44f, 0.38f)).a, 0) << "the undone stroke stays undone";
    EXPECT_EQ(RedAt(Texel(0.66f, 0.38f)), kPaint);
}

TEST_F(PaintScene, DragThresholdOn1080WideScreen) {
    EnterMode(Mode::Obrazi);
    const glm::vec3 p0 = Px(0.3f, 0.3f);
    Press(p0);
    f->lastDistance = 0;
    // Exactly 5 pixels does not count as a drag, so the reference point stays at p0. The next move
    // is therefore measured from p0 as 5.1, not from here as 0.1.
    Move(p0 + glm::vec3(5.f, 0, 0));
    EXPECT_EQ(f->prethodnaPozicija, p0) << "5 px is a rest";
    EXPECT_EQ(f->lastDistance, 0.f);
    Move(p0 + glm::vec3(5.1f, 0, 0));
    EXPECT_EQ(f->prethodnaPozicija, p0 + glm::vec3(5.1f, 0, 0)) << "5.1 px is a drag step";
    EXPECT_NEAR(f->lastDistance, 5.1f, 1e-4);
    EXPECT_NEAR(f->lastDirection.x, 5.1f, 1e-4);
}

TEST_F(PaintScene, NothingPaintsOutsidePaintModesButTheBrushIsRebuilt) {
    struct Case {
        Mode mode;
        bool disableGUI;
    };
    for (Case c :
         {Case{Mode::Idle, false}, Case{Mode::ShareIdle, false}, Case{Mode::Obrazi, true}}) {
        // EnterMode selects the red canvas pair first; overwriting currentMode afterwards changes
        // the mode without switching canvases.
        EnterMode(Mode::Obrazi);
        Shared().currentMode = c.mode;
        Shared().disableGUI = c.disableGUI;
        f->SetParametarskuCetkicu(5);
        const uint64_t v = Red()->version();
        Press(Px(0.3f, 0.3f));
        Move(Px(0.4f, 0.3f));
        Lift();
        EXPECT_EQ(Red()->version(), v) << int(c.mode);
        EXPECT_FALSE(f->promenjeniParametri);
        // The brush width is 2 * 5 + 1 = 11.
        EXPECT_EQ(f->dimenzijeCetkice.x, 11) << "rebuilt at radius 5";
        // Shared() outlives the loop pass and SetUp does not reset this flag, so leaving it set
        // would stop painting in later cases and tests.
        Shared().disableGUI = false;
    }
}

TEST_F(PaintScene, TapPaintsAtFullRadiusAndNoTail) {
    EnterMode(Mode::Obrazi);
    const Point t = Texel(0.45f, 0.38f);
    Press(Px(0.45f, 0.38f));
    EXPECT_EQ(f->poludimenzija, 9);
    // The two checks bracket the brush edge: 8 texels out still has paint, and at 9 the alpha has
    // dropped to 0.
    EXPECT_GT(RedAt({t.x + 8, t.y}).a, 0) << "painted at radius 9, not 4";
    EXPECT_EQ(RedAt({t.x + 9, t.y}).a, 0);
    const auto before = Red()->GetPixels32();
    // The release draws its tail from lastDistance, so zero means there is nothing to extend.
    f->lastDistance = 0;
    Lift();
    EXPECT_EQ(Red()->GetPixels32(), before) << "no tail without an earlier drag";
}

TEST_F(PaintScene, ReleaseDrawsATaperedTail) {
    EnterMode(Mode::Obrazi);
    Press(Px(0.34f, 0.38f));
    for (int i = 1; i <= 5; ++i)
        Move(Px(0.34f + 0.03f * float(i), 0.38f)); // 16.2 px steps
    const Point last = f->texPozicija;
    // 16 texels is beyond the brush radius of 9, so the last drag step cannot have reached this
    // texel. A step of 16.2 pixels is about 15.4 texels, which brings the tapering tail close
    // enough.
    const Point ahead{last.x + 16, last.y}; // reached only by the tail (15 texels on)
    EXPECT_EQ(RedAt(ahead).a, 0);
    Lift();
    EXPECT_GT(RedAt(ahead).a, 0);
    EXPECT_LT(f->poludimenzija, 9) << "tapered";
    // The tail uses up the distance, so a following tap does not draw another one.
    EXPECT_EQ(f->lastDistance, 0.f);
}

TEST_F(PaintScene, StampsAreSpacedByMoreThan115Widths) {
    auto brush = std::make_shared<eng::Texture>(126, 126);
    for (auto& p : brush->Pixels())
        p = C4(0, 0, 0, 255);
    f->teksturaCetkice = brush;
    f->isTackastaPecat = false;
    EnterMode(Mode::Obrazi);
    f->SetTeksturaCetkicu(2); // 63 x 63
    // The routine started by the brush change puts a saved canvas back a frame later, so it must
    // finish before the press or it could overwrite the stamp.
    Frame();
    Frame(); // the refresh routine has run out
    ASSERT_EQ(f->dimenzijeCetkice.x, 63);
    Press(Px(0.05f, 0.2f));
    const Point first = f->texPozicijaOld;
    // The limit is 1.15 * 63 = 72.45 texels, and 70 pixels * 512 / 540 is 66.4.
    Move(Px(0.05f, 0.2f) + glm::vec3(70, 0, 0)); // 66 texels
    EXPECT_EQ(f->texPozicijaOld, first) << "too close for the next stamp";
    // Only 10 pixels from the previous pointer position but 80 from the first stamp: spacing is
    // measured from the last stamp, not from the last move.
    Move(Px(0.05f, 0.2f) + glm::vec3(80, 0, 0)); // 75.8 texels > 72.45
    EXPECT_EQ(f->texPozicijaOld, f->texPozicija);
    EXPECT_NE(f->texPozicijaOld, first);
}

TEST_F(PaintScene, RestingSprayPulsesEverySecondFrame) {
    EnterMode(Mode::Obrazi);
    f->SetSprejCetkicu();
    // Fixes the phase of the pulse, because the expected pattern depends on which frame comes
    // first.
    f->countFrame = 0;
    Press(Px(0.3f, 0.2f));
    std::vector<bool> uploaded;
    for (int i = 0; i < 4; ++i) {
        const uint64_t v = Red()->version();
        // Moving to the same point gives zero distance, so any upload comes from the resting spray
        // and not from a drag.
        Move(Px(0.3f, 0.2f));
        uploaded.push_back(Red()->version() != v);
    }
    EXPECT_EQ(uploaded, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PaintScene, LeavingTheFaceBreaksTheLine) {
    EnterMode(Mode::Obrazi);
    Press(Px(0.33f, 0.38f));
    Move(Px(0.43f, 0.38f));
    // Pixel x is 540 * 0.1 = 54, still on the screen, while the face starts at 270.
    Move(Px(-0.4f, 0.38f)); // off the face
    EXPECT_EQ(f->texPozicijaOld, (Point{0, 0}));
    // The button is still down, so coming back onto the face paints again without a new press. A
    // line drawn from 0.43 would cross 0.55, the texel checked next.
    Move(Px(0.66f, 0.38f));
    EXPECT_EQ(RedAt(Texel(0.55f, 0.38f)).a, 0) << "the two segments are not joined";
    EXPECT_EQ(RedAt(Texel(0.66f, 0.38f)).a, 255);
}

TEST_F(PaintScene, PressOffTheFaceForgetsAnUnfinishedStroke) {
    EnterMode(Mode::Obrazi);
    f->texPozicijaOld = {50, 50}; // a release that was never seen
    Press(Px(-0.4f, 0.3f));
    // The press itself clears the stale point, even though it misses the face.
    EXPECT_EQ(f->texPozicijaOld, (Point{0, 0}));
    EXPECT_EQ(f->poludimenzija, 4) << "off the face the stroke starts small";
    Move(Px(0.6f, 0.3f));
    EXPECT_EQ(RedAt({52, 52}).a, 0);
}

// Below 200 px of width T is 0, and the press's zero distance is not less than T: only a
// drag step paints there.
TEST_F(PaintScene, NoDabOnScreensNarrowerThan200Pixels) {
    struct Case {
        int size;
        bool dab;
    };
    for (Case c : {Case{199, false}, Case{200, true}}) {
        eng::Application::SetScreenSize(c.size, c.size);
        EnterMode(Mode::Obrazi);
        // The canvas survives from one case to the next, so it is wiped or the first case's paint
        // would fail the blank check.
        f->Clear();
        // Px assumes 1080 pixels; here half the size times (u + 0.5) gives 0.5 * 0.95 = 0.475 and
        // 0.5 * 0.88 = 0.44.
        const glm::vec3 p{0.475f * float(c.size), 0.44f * float(c.size), 0.f}; // uv (0.45, 0.38)
        // A press has distance 0. At 200 pixels the limit is above 0 and the dab is painted; at
        // 199 the limit is 0, and 0 is not less than 0.
        Press(p);
        EXPECT_EQ(f->isDrawSomething, c.dab) << c.size;
        EXPECT_EQ(f->poludimenzija, c.dab ? 9 : 4) << c.size;
        EXPECT_EQ(Red()->GetPixels32() != std::vector<Color32>(512 * 512, kBlank), c.dab) << c.size;
        Move(p + glm::vec3(3.f, 0.f, 0.f)); // more than T: a drag step
        EXPECT_TRUE(f->isDrawSomething) << c.size;
        EXPECT_EQ(RedAt(f->texPozicija).a, 255) << c.size;
        Lift();
    }
}

// lastDistance is consumed only by a tail; a spray stroke leaves it, and a later tap with
// the parametric brush draws its tail from it along the old direction.
TEST_F(PaintScene, TapAfterASprayDragDrawsATailFromTheKeptDistance) {
    EnterMode(Mode::Obrazi);
    f->SetSprejCetkicu();
    Press(Px(0.34f, 0.38f));
    Move(Px(0.39f, 0.38f)); // 27 px to the right
    Lift();                 // the spray has no tail
    EXPECT_NEAR(f->lastDistance, 27.f, 1e-3);
    f->SetParametarskuCetkicu(9);
    // Blanks the canvas but leaves lastDistance alone, so what is checked below comes from the tap
    // and its tail.
    f->Clear();
    const Point t = Texel(0.6f, 0.38f);
    Press(Px(0.6f, 0.38f));
    EXPECT_NEAR(f->lastDistance, 27.f, 1e-3) << "a press does not reset it";
    EXPECT_GT(RedAt({t.x + 8, t.y}).a, 0);
    // Blank before the release, so the paint found here afterwards can only come from the tail.
    EXPECT_EQ(RedAt({t.x + 17, t.y}).a, 0);
    Lift();
    EXPECT_GT(RedAt({t.x + 17, t.y}).a, 0) << "16 px of tail, tapering from radius 9";
    // 10 texels behind is just outside the radius of 9, so paint here would mean a tail drawn the
    // wrong way.
    EXPECT_EQ(RedAt({t.x - 10, t.y}).a, 0) << "only ahead of the tap";
    EXPECT_EQ(f->poludimenzija, 5);
    EXPECT_EQ(f->lastDistance, 0.f);
}

TEST_F(PaintScene, ClosedGateBlindsThePainter) {
    EnterMode(Mode::Obrazi);
    // The gate is static and outlasts this test; TearDown opens it again.
    Input::TurnOffUserInteraction();
    const uint64_t v = Red()->version();
    Press(Px(0.3f, 0.3f));
    Move(Px(0.4f, 0.3f));
    EXPECT_EQ(Red()->version(), v);
    // With the gate closed, the shared input reports this far-off position instead of the pointer
    // set by Press and Move.
    EXPECT_EQ(Shared().input.mousePosition, glm::vec3(-55555, 555555, 55555));
}

TEST_F(PaintScene, RefreshPutsTheCanvasBackOneFrameLater) {
    EnterMode(Mode::Obrazi);
    Press(Px(0.3f, 0.3f));
    Lift();
    const auto painted = Red()->GetPixels32();
    f->SetTeksturaCetkicu(2); // copy taken now
    // Written after the copy was taken, so this texel must vanish when the copy is put back. The
    // working array has to match as well.
    Red()->SetPixel32(0, 0, C4(1, 2, 3, 4));
    Red()->Apply();
    Frame();
    EXPECT_EQ(Red()->GetPixels32(), painted);
    EXPECT_EQ(f->arrayFarbe, painted);
}

TEST_F(PaintScene, RefreshNeverWritesIntoAnotherPair) {
    EnterMode(Mode::Obrazi);
    Press(Px(0.3f, 0.3f));
    Lift();
    // The copy now waiting to be put back belongs to the red pair.
    f->SetTeksturaCetkicu(2);
    EnterMode(Mode::Usta); // the green pair is active before the routine resumes
    Frame();
    EXPECT_EQ(Green()->GetPixels32(), std::vector<Color32>(512 * 512, kBlank));
    // The working array must follow the newly active pair too; red data left in it would reach the
    // green canvas with the next upload.
    EXPECT_EQ(f->arrayFarbe, Green()->GetPixels32());
}
