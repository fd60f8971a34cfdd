// FarbanjeManager: brush presets, the mode table, colours and the controller's colour
// tags, mirror copy and clearing of face parts on the real canvases, the shader switch.
#include "PaintManagerFixture.h"
#include "src/core/SharedState.h"

#include <functional>
#include <optional>
#include <span>

namespace {

// The result of one brush preset. Rows are filled by position, so changing the order of the fields
// means changing Read and the tables too. Alpha strength and the change flag are left out, because
// they must end at the same values after each preset and are checked directly.
struct Brush {
    bool sprej, param;
    int radius, radiusMax, growth;
    bool tinted;
    int scale;
};

// Fills Brush by position: growth comes from suzenjeNaPocetku and tinted from teksturaSaBojenjem.
// The neighbouring ints have the same type, so swapping two of them would still compile and would
// only show up as wrong expectations.
Brush Read(const Farbanje& f) {
    return {f.sprejCetkica,     f.parametarskaCetkica, f.poludimenzija, f.poludimenzijaMax,
            f.suzenjeNaPocetku, f.teksturaSaBojenjem,  f.scaleTex};
}

// Settings no preset uses, so that "left alone" is visible.
void Scramble(Farbanje& f) {
    // Both flags start true, a pair that no expected row contains, so each preset has to clear at
    // least one of them.
    f.sprejCetkica = true;
    f.parametarskaCetkica = true;
    f.intenzitetAlfe = 7;
    f.poludimenzija = 77;
    f.poludimenzijaMax = 66;
    f.suzenjeNaPocetku = 55;
    f.teksturaSaBojenjem = false;
    f.scaleTex = 99;
    // Lowered so that a preset or mode that raises it again can be told from one that does
    // nothing.
    f.promenjeniParametri = false;
}

} // namespace

// Start has to end in the state of the GetSmallBrush row below: radius and maximum 3, growth 0.
// That preset does not touch tinting and scale, so they are not compared here.
TEST_F(PaintManagerScene, StartAppliesTheSmallBrush) {
    const Brush b = Read(*f);
    EXPECT_FALSE(b.sprej);
    EXPECT_TRUE(b.param);
    EXPECT_EQ(b.radius, 3);
    EXPECT_EQ(b.radiusMax, 3);
    EXPECT_EQ(b.growth, 0);
}

// Each row starts from the scrambled settings, calls one preset by its string name and compares
// the whole result. The round presets set radius and growth but leave tinting and scale; the point
// presets do the reverse; the spray sets the radius to 100 and leaves the maximum at 66.
TEST_F(PaintManagerScene, BrushPresets) {
    // Called by name, as the brush controls do.
    struct Case {
        const char* preset;
        Brush want; // 77 / 66 / 55 / false / 99: left alone
        // Also stands for the refresh routine: the presets that log are the ones that start it, so
        // this one flag drives both checks.
        bool logs;  // logs "<preset>()"
    };
    const Case cases[] = {
        {"GetSmallBrush", {false, true, 3, 3, 0, false, 99}, false},
        {"GetMediumBrush", {false, true, 9, 9, 1, false, 99}, false},
        {"GetLargeBrush", {false, true, 20, 20, 2, false, 99}, false},
        {"GetPointBrushFull", {false, false, 77, 66, 55, true, 1}, true},
        {"GetPointBrushHalf", {false, false, 77, 66, 55, true, 2}, true},
        {"GetPointBrushQuater", {false, false, 77, 66, 55, true, 4}, true},
        {"GetSprejCetkicu", {true, false, 100, 66, 55, false, 99}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        Scramble(*f);
        // No frame runs between rows, so a routine started by one point brush would still be
        // waiting in the next row and push its count above the expected 0 or 1.
        f->StopAllRoutines();
        eng::LogCapture log;
        // A preset whose name is not found ends the test here, since the checks below would
        // otherwise only report the scrambled values.
        ASSERT_TRUE(fm->CallMethod(c.preset));
        const Brush b = Read(*f);
        EXPECT_EQ(b.sprej, c.want.sprej);
        EXPECT_EQ(b.param, c.want.param);
        EXPECT_EQ(b.radius, c.want.radius);
        EXPECT_EQ(b.radiusMax, c.want.radiusMax);
        EXPECT_EQ(b.growth, c.want.growth);
        EXPECT_EQ(b.tinted, c.want.tinted);
        EXPECT_EQ(b.scale, c.want.scale);
        EXPECT_EQ(f->intenzitetAlfe, 255);
        EXPECT_TRUE(f->promenjeniParametri);
        // The point brushes start the Farbanje's refresh routine (it waits one frame).
        EXPECT_EQ(f->routineCount(), c.logs ? 1 : 0);
        const std::vector<std::string> want =
            c.logs ? std::vector<std::string>{std::string(c.preset) + "()"}
                   : std::vector<std::string>{};
        EXPECT_EQ(log.Texts(), want);
    }
}

// Entering a mode must choose the canvas pair, the brush and the remembered colour, and tell the
// controller once. Obrazi and Liner use the red pair, Usta and Senka the other one. The brushes
// match the presets: 9 with growth 1 is medium, 20 with 2 large, 3 with 0 small.
TEST_F(PaintManagerScene, ModeTable) {
    Shared().colorLipstick = Item("lip", 0.8f, 0.1f, 0.2f, 1.f, "glitter");
    Shared().colorPowder = Item("pow", 0.9f, 0.5f, 0.5f, 1.f);
    Shared().colorEyeshadow = Item("es", 0.3f, 0.2f, 0.6f, 1.f, "glitter");
    Shared().colorEyeliner = Item("el", 0.f, 0.f, 0.f, 1.f);
    struct Case {
        Mode mode;
        bool red;
        int radius, growth;
        std::shared_ptr<LipstickItem> color;
        const char* tag;
    };
    // The rows hold the same shared pointers as the slots, so the item check at the end of the
    // loop compares identity and not just equal colours.
    const Case cases[] = {
        {Mode::Usta, false, 9, 1, Shared().colorLipstick, "Lipstick"},
        {Mode::Obrazi, true, 20, 2, Shared().colorPowder, "Powder"},
        {Mode::Senka, false, 9, 1, Shared().colorEyeshadow, "Eyeshadow"},
        {Mode::Liner, true, 3, 0, Shared().colorEyeliner, "Eyeliner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Scramble(*f);
        // Starts on the wrong pair, so the mode has to switch it; a leftover value from the
        // previous row cannot pass.
        Shared().isRed = !c.red;
        f->lakType = "none";
        // Drops the calls of the previous row, so that the count of one below belongs to this mode
        // alone.
        hooks.calls.clear();
        EnterMode(c.mode);
        EXPECT_EQ(Shared().isRed, c.red);
        EXPECT_FALSE(f->sprejCetkica);
        EXPECT_TRUE(f->parametarskaCetkica);
        EXPECT_EQ(f->intenzitetAlfe, 255);
        EXPECT_EQ(f->poludimenzija, c.radius);
        EXPECT_EQ(f->poludimenzijaMax, c.radius);
        EXPECT_EQ(f->suzenjeNaPocetku, c.growth);
        EXPECT_TRUE(f->promenjeniParametri);
        EXPECT_EQ(f->bojaAlfe, eng::ToColor32(c.color->colorLipstick->color));
        EXPECT_EQ(f->lakType, c.color->type);
        // The mode's pair is the one being edited.
        EXPECT_EQ(f->teksturaFarbe, PaintTex(c.red));
        EXPECT_EQ(f->teksturaFarbeMaskaSljokice, MaskTex(c.red));
        ASSERT_EQ(hooks.calls.size(), 1u);
        EXPECT_EQ(hooks.calls[0].tag, c.tag);
        EXPECT_EQ(hooks.calls[0].item, c.color);
    }
}

// A lipstick colour is available and isRed starts true, so falling into the lips branch by mistake
// would lower isRed, load the medium brush and report a colour tag. None of that may happen in the
// two idle modes.
TEST_F(PaintManagerScene, OutsideThePaintModesSetModeChangesNothing) {
    Shared().colorLipstick = Item("lip", 0.8f, 0.1f, 0.2f, 1.f);
    for (Mode m : {Mode::Idle, Mode::ShareIdle}) {
        Scramble(*f);
        Shared().isRed = true;
        const auto active = f->teksturaFarbe;
        const eng::Color32 colour = f->bojaAlfe;
        EnterMode(m);
        EXPECT_TRUE(Shared().isRed);
        EXPECT_EQ(f->poludimenzija, 77);
        EXPECT_TRUE(f->sprejCetkica);
        EXPECT_FALSE(f->promenjeniParametri);
        EXPECT_EQ(f->teksturaFarbe, active);
        EXPECT_EQ(f->bojaAlfe, colour);
        EXPECT_TRUE(hooks.calls.empty());
    }
}

// Leaves the liner and returns to it. The picked colour is kept in the liner's own slot and comes
// back, while the brush is chosen anew by the mode: the large brush's radius 20 is gone and the
// radius is 3 again.
TEST_F(PaintManagerScene, EnteringLinerSelectsTheRedPairRadius3AndTheRememberedColour) {
    Shared().colorEyeliner = Item("el", 0.1f, 0.1f, 0.1f, 1.f);
    Shared().colorLipstick = Item("lip", 1.f, 0.f, 0.f, 1.f);
    const auto navy = Item("navy", 0.f, 0.f, 0.5f, 1.f, "glitter");
    EnterMode(Mode::Liner);
    fm->SetMakeUpColor(navy); // picked from the list
    fm->GetLargeBrush();      // brush controls do not stick to the part
    EnterMode(Mode::Usta);
    EXPECT_EQ(f->bojaAlfe, C4(255, 0, 0, 255));
    EnterMode(Mode::Liner);
    EXPECT_TRUE(Shared().isRed);
    EXPECT_EQ(f->teksturaFarbe, face->GetRedTex());
    EXPECT_TRUE(f->parametarskaCetkica);
    EXPECT_EQ(f->poludimenzija, 3);
    EXPECT_EQ(f->poludimenzijaMax, 3);
    EXPECT_EQ(f->suzenjeNaPocetku, 0);
    EXPECT_EQ(Shared().colorEyeliner, navy);
    // The blue of 0.5 becomes 0.5 * 255 = 127.5, which rounds to 128.
    EXPECT_EQ(f->bojaAlfe, C4(0, 0, 128, 255));
    EXPECT_EQ(f->lakType, "glitter");
}

// Channels are clamped to 0..1, multiplied by 255 and rounded to the nearest byte, with exact
// halves going to the even neighbour. In the second row 0.1f gives slightly more than 25.5 because
// of float precision, so it becomes 26 and is no tie.
TEST_F(PaintManagerScene, SetMakeUpColorConvertsToBytesRoundingHalvesToEven) {
    struct Case {
        float r, g, b, a;
        eng::Color32 want;
    };
    const Case cases[] = {
        {0.5f, 0.f, 1.f, 1.f, C4(128, 0, 255, 255)},    // 127.5 -> 128, the even neighbour
        {0.25f, 0.75f, 0.1f, 0.f, C4(64, 191, 26, 0)},  // 63.75, 191.25, 25.50000038
        {-0.3f, 1.7f, 0.5f, 2.f, C4(0, 255, 128, 255)}, // clamped first
    };
    Shared().currentMode = Mode::Obrazi;
    for (const Case& c : cases) {
        // Lowered before each pick, since the pick in the previous row has already raised it.
        f->promenjeniParametri = false;
        fm->SetMakeUpColor(Item("x", c.r, c.g, c.b, c.a));
        EXPECT_EQ(f->bojaAlfe, c.want) << c.r << " " << c.g << " " << c.b << " " << c.a;
        EXPECT_TRUE(f->promenjeniParametri);
    }
}

TEST_F(PaintManagerScene, SetMakeUpColorStoresThePartsColourAndTellsTheController) {
    struct Case {
        Mode mode;
        // Points at the live slot in the shared state, so it can be compared by address with the
        // slots array. A null pointer matches none of them, which means that all four slots must
        // keep their old item.
        std::shared_ptr<LipstickItem>* slot;
        const char* tag;
    };
    const Case cases[] = {
        {Mode::Usta, &Shared().colorLipstick, "Lipstick"},
        {Mode::Obrazi, &Shared().colorPowder, "Powder"},
        {Mode::Senka, &Shared().colorEyeshadow, "Eyeshadow"},
        {Mode::Liner, &Shared().colorEyeliner, "Eyeliner"},
        {Mode::Idle, nullptr, nullptr},
        {Mode::ShareIdle, nullptr, nullptr},
    };
    std::shared_ptr<LipstickItem>* slots[] = {&Shared().colorLipstick, &Shared().colorPowder,
                                              &Shared().colorEyeshadow, &Shared().colorEyeliner};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const auto before = Item("before", 0.f, 0.f, 0.f, 1.f);
        // Refills all four slots with one known item, so that a pick written to the wrong slot, or
        // to more than one, is caught by the loop after the call.
        for (auto* s : slots)
            *s = before;
        hooks.calls.clear();
        Shared().currentMode = c.mode;
        const auto pick = Item("pick", 0.2f, 0.4f, 0.6f, 0.8f);
        fm->SetMakeUpColor(pick);
        for (auto* s : slots)
            EXPECT_EQ(*s, s == c.slot ? pick : before);
        if (c.tag) {
            ASSERT_EQ(hooks.calls.size(), 1u);
            EXPECT_EQ(hooks.calls[0].tag, c.tag);
            EXPECT_EQ(hooks.calls[0].item, pick);
        } else {
            EXPECT_TRUE(hooks.calls.empty());
        }
        // The paint colour follows in every mode.
        EXPECT_EQ(f->bojaAlfe, C4(51, 102, 153, 204));
    }
}

// Storing the colour must not depend on a controller being installed. The second half installs a
// short-lived one and lets it go out of scope; if its address stayed registered, the next pick
// would call into a destroyed object.
TEST_F(PaintManagerScene, WithoutAControllerTheColourTagsAreSkipped) {
    ControllerHooks::SetInstance(nullptr);
    Shared().currentMode = Mode::Usta;
    const auto pick = Item("pick", 1.f, 0.f, 0.f, 1.f);
    fm->SetMakeUpColor(pick);
    EXPECT_EQ(Shared().colorLipstick, pick);
    {
        RecordingHooks gone;
        ControllerHooks::SetInstance(&gone);
    } // destroying the installed controller uninstalls it
    EXPECT_EQ(ControllerHooks::Instance(), nullptr);
    fm->SetMakeUpColor(pick);
    // The fixture's own recorder was replaced at the start and is not put back by the destruction
    // of the other one, so it must have seen neither pick.
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(PaintManagerScene, AMissingColourLeavesThePaintColourAlone) {
    EnterMode(Mode::Senka); // no catalogue read: colorEyeshadow is empty
    // Set after entering the mode, so the check below shows what the null pick does and not what
    // the mode change did.
    f->bojaAlfe = C4(1, 2, 3, 4);
    // Capturing starts after EnterMode, so the single expected entry comes from SetMakeUpColor
    // itself. The empty recorder covers both steps: neither the empty slot nor the null pick is
    // reported.
    eng::LogCapture log;
    fm->SetMakeUpColor(nullptr);
    EXPECT_EQ(f->bojaAlfe, C4(1, 2, 3, 4));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(hooks.calls.empty());
}

// A colour with all channels zero is handled as the corrector. It replaces the shown tool, becomes
// the mode's remembered colour and paints with alpha 0, which wipes both the paint and the glitter
// mask while the mode's own canvas pair stays selected.
TEST_F(PaintManagerScene, ACorrectorInSenkaShowsOnlyTheCorrectorAndErases) {
    Shared().colorEyeshadow = Item("es", 0.4f, 0.2f, 0.6f, 1.f, "glitter");
    EnterMode(Mode::Senka);
    tm->SetTool();
    ASSERT_EQ(Shown(), std::vector<std::string>{"Eyeshadow"});
    // A glitter eyeshadow dab on the green pair.
    const Point at{220, 250};
    // The arrays are stored row by row, 512 texels wide, so the point (220, 250) is at 250 * 512 +
    // 220 = 128220.
    const size_t t = size_t(at.y * 512 + at.x);
    scene.Frame(); // the stroke driver builds the mode's brush
    f->NamestiListuBojaZaTexturu(std::span<const Point>(&at, 1), 1, false);
    // 0.4, 0.2 and 0.6 times 255 give 102, 51 and 153. The full mask value next to it proves that
    // there is glitter to remove later.
    ASSERT_EQ(f->arrayFarbe[t], C4(102, 51, 153, 255));
    ASSERT_EQ(f->arrayFarbeMaskaSljokice[t], C4(255, 255, 255, 255));
    const auto clear = Item("clear", 0.f, 0.f, 0.f, 0.f);
    // What the make-up colour list does on a pick.
    fm->SetMakeUpColor(clear);
    tm->SetColor(0.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Corrector"});
    EXPECT_EQ(tm->currentIndexTool, 0);
    EXPECT_EQ(f->bojaAlfe.a, 0);
    EXPECT_EQ(Shared().colorEyeshadow, clear);
    // The next stroke over the dab removes the eyeshadow and its glitter.
    scene.Frame();
    f->NamestiListuBojaZaTexturu(std::span<const Point>(&at, 1), 1, false);
    EXPECT_EQ(f->arrayFarbe[t].a, 0);
    EXPECT_EQ(f->arrayFarbeMaskaSljokice[t], C4(0, 0, 0, 0));
    EXPECT_EQ(f->teksturaFarbe, PaintTex(false)) << "still the eyeshadow's pair";
}

// A new colour must reach the brush texels, not just bojaAlfe. The pick raises the change flag,
// and the next frame rebuilds the brush with the new colour without falling back from the spray to
// the mode's round brush.
TEST_F(PaintManagerScene, ColourChangeWhileSprayingRebuildsTheSprayBeforeTheNextStroke) {
    Shared().colorPowder = Item("pink", 1.f, 0.5f, 0.5f, 1.f);
    EnterMode(Mode::Obrazi);
    fm->GetSprejCetkicu();
    scene.Frame(); // the stroke driver builds the spray
    // The side is twice the radius plus the centre texel: 2 * 100 + 1 = 201.
    ASSERT_EQ(f->dimenzijeCetkice, (Point{201, 201}));
    ASSERT_EQ(f->arrayCetkice[size_t(f->cetIndexCentra)], C4(255, 128, 128, 255));
    // The frame that built the brush has also lowered the flag, so finding it raised after the
    // pick below is a result of the pick.
    ASSERT_FALSE(f->promenjeniParametri);

    fm->SetMakeUpColor(Item("plum", 0.5f, 0.f, 0.25f, 1.f));
    EXPECT_TRUE(f->promenjeniParametri);
    scene.Frame();
    EXPECT_EQ(f->dimenzijeCetkice, (Point{201, 201})) << "still the spray";
    EXPECT_EQ(f->arrayCetkice[size_t(f->cetIndexCentra)], C4(128, 0, 64, 255));
    // A texel away from the centre may have another alpha, so alpha is set to 0 on both sides and
    // only the colour is compared.
    const eng::Color32 rim = f->arrayCetkice[size_t(f->cetIndexCentra + 36)];
    EXPECT_EQ(C4(rim.r, rim.g, rim.b, 0), C4(128, 0, 64, 0)) << "every texel carries it";
}

namespace {
// Paint and mask get different marks, so copying one canvas into the other would be noticed.
constexpr eng::Color32 kMark{10, 200, 30, 255};
constexpr eng::Color32 kMarkMask{90, 90, 90, 90};
constexpr eng::Color32 kBlank{0, 0, 0, 0};
} // namespace

// The mirror keeps y and turns x into 511 - x, so 160 goes to 351 and 255 to 256. The points sit
// on region borders: for the cheeks x = 160 is copied and 159 is not, and y = 229 is copied while
// 230 is not.
TEST_F(PaintManagerScene, CopySimetricMirrorsTheCurrentPartFromTheChosenSide) {
    struct Case {
        Mode mode;
        bool left;
        bool red;                     // pair of the mode
        Point from, to;               // inside the part's region
        Point outside, outsideMirror; // beside the region: not copied
    };
    const Case cases[] = {
        {Mode::Obrazi, true, true, {160, 160}, {351, 160}, {159, 160}, {352, 160}},
        {Mode::Obrazi, false, true, {351, 229}, {160, 229}, {351, 230}, {160, 230}},
        {Mode::Senka, true, false, {255, 289}, {256, 289}, {200, 290}, {311, 290}},
        {Mode::Senka, false, false, {300, 210}, {211, 210}, {300, 209}, {211, 209}},
        {Mode::Liner, true, true, {200, 230}, {311, 230}, {200, 229}, {311, 229}},
        {Mode::Liner, false, true, {311, 269}, {200, 269}, {311, 270}, {200, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << (c.left ? " left" : " right"));
        // Clears the marks of the previous row, which could otherwise lie on a point that has to
        // be blank in this one.
        f->ResetTexture();
        for (auto p : {c.from, c.outside}) {
            PaintTex(c.red)->SetPixel32(p.x, p.y, kMark);
            MaskTex(c.red)->SetPixel32(p.x, p.y, kMarkMask);
        }
        Shared().isLeftSide = c.left;
        // Entered after the marks are drawn, because setting the mode reloads the working canvas
        // from the textures that were just changed.
        EnterMode(c.mode);
        fm->CopySimetric();
        EXPECT_EQ(PaintTex(c.red)->GetPixel32(c.to.x, c.to.y), kMark);
        EXPECT_EQ(MaskTex(c.red)->GetPixel32(c.to.x, c.to.y), kMarkMask);
        EXPECT_EQ(PaintTex(c.red)->GetPixel32(c.from.x, c.from.y), kMark) << "source kept";
        EXPECT_EQ(PaintTex(c.red)->GetPixel32(c.outsideMirror.x, c.outsideMirror.y), kBlank);
        EXPECT_EQ(PaintTex(!c.red)->GetPixel32(c.to.x, c.to.y), kBlank) << "other pair";
    }
}

// In the lips mode the call logs one error and leaves the canvas alone, whichever side is chosen.
// In the idle modes it does nothing either, but without a log entry.
TEST_F(PaintManagerScene, CopySimetricRefusesTheLips) {
    for (bool left : {true, false}) {
        f->ResetTexture();
        PaintTex(false)->SetPixel32(200, 150, kMark);
        PaintTex(false)->SetPixel32(311, 150, kMark);
        Shared().isLeftSide = left;
        EnterMode(Mode::Usta);
        const auto before = PaintTex(false)->GetPixels32();
        // Capturing begins after the mode change, so the count of one covers CopySimetric alone.
        eng::LogCapture log;
        fm->CopySimetric();
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].text, "Za ovu opciju dugme treba da se skloni sa ekrana.");
        EXPECT_EQ(log.entries()[0].level, eng::LogLevel::Error);
        EXPECT_EQ(PaintTex(false)->GetPixels32(), before);
    }
    for (Mode m : {Mode::Idle, Mode::ShareIdle}) {
        Shared().currentMode = m;
        const auto before = PaintTex(false)->GetPixels32();
        eng::LogCapture log;
        fm->CopySimetric();
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(PaintTex(false)->GetPixels32(), before);
    }
}

// Clearing has to reach both canvases of the mode's pair and stop at the border of the part. For
// cheeks the kept point is the mirror image, 511 - 200 = 311, so the other side must survive; the
// lips rows test just outside the outer corners, at x 175 and 336.
TEST_F(PaintManagerScene, ClearCurretnPartDesignClearsThePartOnTheChosenSide) {
    struct Case {
        Mode mode;
        bool left;
        bool red;
        Point cleared, kept; // inside the part on the chosen side / just beside it
    };
    const Case cases[] = {
        {Mode::Usta, true, false, {176, 100}, {175, 100}},
        {Mode::Usta, false, false, {335, 209}, {336, 209}},
        {Mode::Obrazi, true, true, {200, 200}, {311, 200}},
        {Mode::Obrazi, false, true, {311, 200}, {200, 200}},
        {Mode::Senka, true, false, {255, 289}, {256, 289}},
        {Mode::Senka, false, false, {256, 210}, {256, 209}},
        {Mode::Liner, true, true, {160, 269}, {160, 270}},
        {Mode::Liner, false, true, {351, 230}, {351, 229}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.mode) << (c.left ? " left" : " right"));
        // All four canvases are filled, so anything cleared too far, or in the wrong pair, leaves
        // a visible hole.
        for (auto& t : AllCanvases()) {
            for (auto& p : t->Pixels())
                p = kMark;
            t->Apply();
        }
        Shared().isLeftSide = c.left;
        EnterMode(c.mode);
        fm->ClearCurretnPartDesign();
        EXPECT_EQ(PaintTex(c.red)->GetPixel32(c.cleared.x, c.cleared.y), kBlank);
        EXPECT_EQ(MaskTex(c.red)->GetPixel32(c.cleared.x, c.cleared.y), kBlank);
        EXPECT_EQ(PaintTex(c.red)->GetPixel32(c.kept.x, c.kept.y), kMark);
        EXPECT_EQ(PaintTex(!c.red)->GetPixel32(c.cleared.x, c.cleared.y), kMark) << "other pair";
    }
}

// With no part selected, the same call clears everything. The two marks lie far from the
// coordinates used by the part tests, and the comparison covers whole canvases.
TEST_F(PaintManagerScene, ClearCurretnPartDesignOutsideThePaintModesResetsAllFourCanvases) {
    for (Mode m : {Mode::Idle, Mode::ShareIdle}) {
        for (auto& t : AllCanvases()) {
            t->SetPixel32(3, 4, kMark);
            t->SetPixel32(500, 400, kMark);
            t->Apply();
        }
        Shared().currentMode = m;
        fm->ClearCurretnPartDesign();
        const auto blank = Blank()->GetPixels32();
        for (auto& t : AllCanvases())
            EXPECT_EQ(t->GetPixels32(), blank) << int(m);
    }
}

// The label text serves as the state of the switch: "ShaderPhisics" leads to FaceLow and
// "ShaderLit" back to FaceHigh. Changing these texts therefore changes what the next call does.
TEST_F(PaintManagerScene, ChangeShaderTwiceReturnsToWhereItWas) {
    ASSERT_EQ(head->material()->shader, "FaceHigh");
    fm->ChangeShader();
    EXPECT_EQ(label->text, "ShaderLit");
    EXPECT_EQ(head->material()->shader, "FaceLow");
    fm->ChangeShader();
    EXPECT_EQ(label->text, "ShaderPhisics");
    EXPECT_EQ(head->material()->shader, "FaceHigh");

    label->text = "anything else"; // any other label switches to the high shader
    // The material is already on FaceHigh after the second call, so it is set to low first to make
    // the switch visible.
    head->material()->shader = "FaceLow";
    fm->ChangeShader();
    EXPECT_EQ(label->text, "ShaderPhisics");
    EXPECT_EQ(head->material()->shader, "FaceHigh");
}

// The switch needs its label to decide the direction. When it is null, one entry is logged and the
// material keeps its shader, so there is no half-finished change.
TEST_F(PaintManagerScene, ChangeShaderWithoutItsLabelChangesNothing) {
    fm->btnChange = nullptr;
    eng::LogCapture log;
    fm->ChangeShader();
    EXPECT_EQ(head->material()->shader, "FaceHigh");
    EXPECT_EQ(log.entries().size(), 1u);
}

// The names are plain strings, so renaming a method, even to correct its spelling, breaks its
// controls at run time and not at compile time. The steps build on each other: SetMode selects the
// lips pair, which the later canvas checks use.
TEST_F(PaintManagerScene, ControlsReachTheOperationsByName) {
    Shared().currentMode = Mode::Usta;
    Shared().isRed = true;
    eng::LogCapture log;
    EXPECT_TRUE(fm->CallMethod("SetMode"));
    EXPECT_FALSE(Shared().isRed);
    EXPECT_TRUE(fm->CallMethod("CopySimetric"));
    EXPECT_TRUE(log.Contains("Za ovu opciju dugme treba da se skloni sa ekrana."));
    EXPECT_TRUE(fm->CallMethod("ChangeShader"));
    EXPECT_EQ(label->text, "ShaderLit");
    PaintTex(false)->SetPixel32(200, 150, C4(1, 2, 3, 4));
    fm->SetMode(); // reload the lips' canvas
    EXPECT_TRUE(fm->CallMethod("ClearCurretnPartDesign"));
    EXPECT_EQ(PaintTex(false)->GetPixel32(200, 150), C4(0, 0, 0, 0));
    EXPECT_TRUE(tm->CallMethod("SetTool"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Lipstick"});
    Shared().isLeftSide = true;
    // Moved to the origin first, because SetTool may already have placed the holder and
    // SetDefultPosition would then have nothing to show.
    holder->transform.localPosition = {};
    EXPECT_TRUE(tm->CallMethod("SetDefultPosition"));
    EXPECT_EQ(holder->transform.localPosition.x, 38.3f);
    EXPECT_TRUE(tm->CallMethod("CloseAll"));
    EXPECT_TRUE(Shown().empty());
}
