/*
 * Runs the face pattern painter on small generated textures and checks single texels of the
 * result. The fixture writes two face images to a temporary folder, points the global resource
 * root at it, and wires a painter to a face material, an in-memory atlas and a girl record. A test
 * prepares the atlas and the record, then calls scene.Frame(), which starts the components and
 * paints once. Later changes go through the painter's setters, and Shown() gives the texture they
 * leave on the face. Misfit input is judged by the captured log lines as well.
 */
#include "src/paint/PatternCreator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Resources.h"
#include "src/catalogue/GirlData.h"
#include "src/character/FaceShader.h"
#include "src/paint/TextureScale.h"
#include "tests/UniqueTemp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using eng::Color32;
using Pos = PatternCreator::PatternPosition;

namespace {

// Opaque, so an equally opaque pattern texel and the skin get the same weight in the mix.
constexpr Color32 kSkin{200, 150, 100, 255};

void WritePng(const std::filesystem::path& file, const eng::Texture& tex) {
    const auto png = tex.EncodeToPNG();
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before a loader opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// A face of one skin colour ("FaceSkin") and a transparent one ("FaceClear"), 512 x 512,
// and a pattern atlas made by each test.
struct PatternFixture : ::testing::Test {
    std::filesystem::path root = UniqueTempDir("glam-pattern");
    eng::Scene scene;
    std::shared_ptr<GirlData> girl = std::make_shared<GirlData>();
    PatternCreator* pc = nullptr;
    FaceShader* face = nullptr;
    // Shared with the painter through texPattern, so pixels written here before the first frame
    // are the ones it starts with.
    std::shared_ptr<eng::Texture> atlas = std::make_shared<eng::Texture>(512, 512);

    // Stops short of scene.Frame(), because tests still have to set the atlas, the face type or
    // the record before the components start.
    void SetUp() override {
        std::filesystem::create_directories(root / "Textures");
        eng::Texture skin(512, 512);
        for (auto& p : skin.Pixels())
            p = kSkin;
        WritePng(root / "Textures/FaceSkin.png", skin);
        WritePng(root / "Textures/FaceClear.png", eng::Texture(512, 512));
        eng::Resources::SetRoot(root.string());
        girl->faceType = "FaceSkin";

        eng::SceneObject* head = scene.CreateObject("Face");
        head->AddComponent<eng::MeshRenderer>()->materials = {std::make_shared<eng::Material>()};
        face = head->AddComponent<FaceShader>();
        face->texFarbanje = std::make_shared<eng::Texture>(512, 512);
        pc = scene.CreateObject("PatternCreator")->AddComponent<PatternCreator>();
        pc->faceShader = face;
        pc->texPattern = atlas;
        // The lambda holds its own shared_ptr, so the raw pointer it returns stays valid as long
        // as the painter keeps the callback.
        pc->girl = [g = girl] { return g.get(); };
    }
    void TearDown() override {
        // The root is global state; without this reset, later tests in the same process would look
        // in the folder deleted next.
        eng::Resources::SetRoot("assets/");
        std::filesystem::remove_all(root);
    }
    // Every atlas texel opaque and telling its place: r = column, g = row, b = 77.
    void NumberAtlas() {
        // The casts wrap at 256, so column 300 is stored as 44: a texel tells its place only
        // within a 256 x 256 block.
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                atlas->Pixels()[size_t(y * 512 + x)] = {uint8_t(x), uint8_t(y), 77, 255};
    }
    // x and y name a cell of the 4 x 4 atlas, and size 1 takes it from the full atlas.
    // SetPaternItem blends at once, so Shown() can be read without another frame.
    void Pattern(int x, int y, int size) {
        auto item = std::make_shared<PaternItem>();
        item->materialTextura = "FacePattern";
        item->texOffsetX = x;
        item->texOffsetY = y;
        item->size = size;
        pc->SetPaternItem(*item);
    }
    std::shared_ptr<eng::Texture> Shown() const { return face->shaderFaca->mainTexture(); }
};

// The empty part is ruled out first, because find("") succeeds on any string and would report a
// line that was not asked for.
bool HasPart(const eng::LogCapture& log, std::string_view part) {
    for (const std::string& t : log.Texts())
        if (!part.empty() && t.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST_F(PatternFixture, TintsAndMixesByAlphaKeepingTheFaceAlpha) {
    for (auto& p : atlas->Pixels())
        p = {255, 255, 255, 128};
    scene.Frame(); // starts: red, the plain face
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->GetPixel32(300, 370), kSkin);
    Pattern(0, 0, 1);
    auto tex = Shown();
    ASSERT_TRUE(tex);
    // The red tint turns the white texel into (255, 0, 0). The weights are the two alphas over
    // their sum, 128/383 and 255/383, so red is 255 * 0.334 + 200 * 0.666 = 218, green 150 * 0.666
    // = 99 and blue 66, fractions dropped.
    EXPECT_EQ(tex->GetPixel32(290, 360), (Color32{218, 99, 66, 255}));
    // A 128-texel cell that starts at (290, 360) ends at (417, 487); the next three checks sit
    // just outside it.
    EXPECT_EQ(tex->GetPixel32(417, 487), (Color32{218, 99, 66, 255}));
    EXPECT_EQ(tex->GetPixel32(289, 360), kSkin);
    EXPECT_EQ(tex->GetPixel32(418, 487), kSkin);
    EXPECT_EQ(tex->GetPixel32(290, 488), kSkin);
    EXPECT_EQ(eng::Resources::LoadTexture("Textures/FaceSkin")->GetPixel32(290, 360), kSkin)
        << "the face-type texture itself is never stamped";
}

TEST_F(PatternFixture, PlacesTheCellOnEachSide) {
    NumberAtlas();
    girl->faceType = "FaceClear"; // alpha 0: the tinted pattern texel comes through whole
    scene.Frame();
    // White leaves the atlas channels as they are, so the numbers can be read back from the face.
    pc->SetPaternColor(std::make_shared<ColorID>("w", 1.f, 1.f, 1.f, 1.f));
    struct Case {
        Pos pos;
        bool left, right;
    };
    for (Case c : {Case{Pos::Levo, true, false}, Case{Pos::Desno, false, true},
                   Case{Pos::Obostrano, true, true}}) {
        // Setting the field paints nothing by itself. The Pattern call does, and takes the side
        // from here, since its item sets no position.
        pc->currentPosition = c.pos;
        Pattern(1, 2, 1); // c = 128: the cell starts at atlas column 128, row 256
        auto tex = Shown();
        ASSERT_TRUE(tex);
        for (int i : {0, 5, 127})
            for (int k : {0, 9, 127}) {
                // For i = 5 and k = 9 the source is column 137, row 261, stored as (137, 5, 77);
                // the final 0 is the face's own alpha.
                const Color32 want{uint8_t(128 + k), uint8_t(256 + i), 77, 0};
                const Color32 none{0, 0, 0, 0};
                EXPECT_EQ(tex->GetPixel32(290 + k, 360 + i), c.left ? want : none)
                    << int(c.pos) << " left " << i << "," << k;
                // The right copy is mirrored: column x on the left matches 512 - x, so k = 0 lands
                // on 222 and k = 127 on 95.
                EXPECT_EQ(tex->GetPixel32(512 - 290 - k, 360 + i), c.right ? want : none)
                    << int(c.pos) << " right " << i << "," << k;
            }
    }
}

TEST_F(PatternFixture, SmallPatternsComeFromTheHalfAtlasFromTheFirstBlend) {
    NumberAtlas();
    girl->faceType = "FaceClear";
    girl->paternItem->materialTextura = "FacePattern";
    girl->paternItem->size = 0; // small already at start: the half atlas must exist then
    pc->testTexX = 2;
    pc->testTexY = 1;
    scene.Frame();
    ASSERT_TRUE(pc->texPatternHalf);
    ASSERT_EQ(pc->texPatternHalf->width(), 256);
    // The expected half atlas comes from the same scaler, so the comparison holds whatever values
    // its filtering gives.
    eng::Texture half(512, 512);
    half.SetPixels32(atlas->Pixels());
    TextureScale::ThreadedScale(half, 256, 256, true, 1);
    EXPECT_EQ(pc->texPatternHalf->GetPixels32(), half.GetPixels32());
    auto tex = Shown();
    ASSERT_TRUE(tex);
    for (int i : {0, 63})
        for (int k : {0, 31, 63}) {
            Color32 want = half.GetPixel32(128 + k, 64 + i); // c = 64, cell (2, 1)
            want.r = uint8_t(want.r * 1.f), want.g = 0, want.b = 0, want.a = 0; // red tint
            EXPECT_EQ(tex->GetPixel32(330 + k, 380 + i), want) << i << "," << k;
        }
    // The small cell starts at column 330 and is 64 wide, so 394 is the first column past it.
    EXPECT_EQ(tex->GetPixel32(330 + 64, 380), (Color32{0, 0, 0, 0}));
}

TEST_F(PatternFixture, EveryBlendStartsFromTheCleanFace) {
    for (auto& p : atlas->Pixels())
        p = {255, 255, 255, 255};
    scene.Frame();
    pc->SetCurrenPatternPosition(int(Pos::Levo));
    Pattern(0, 0, 1);
    EXPECT_NE(Shown()->GetPixel32(300, 370), kSkin);
    // Changing the side repaints at once and also writes the side to the record.
    pc->SetCurrenPatternPosition(int(Pos::Desno));
    EXPECT_EQ(girl->paternItem->position, int(Pos::Desno));
    auto tex = Shown();
    EXPECT_EQ(tex->GetPixel32(300, 370), kSkin) << "no copy left on the left";
    EXPECT_NE(tex->GetPixel32(512 - 300, 370), kSkin);
    // A colour alone does not re-blend; on the face it does, over the clean face again.
    auto green = std::make_shared<ColorID>("g", 0.f, 1.f, 0.f, 1.f);
    pc->SetPaternColor(green);
    EXPECT_EQ(Shown(), tex);
    EXPECT_EQ(girl->paternItem->colorPatern, green);
    pc->SetPaternColorOnFace(green);
    // Two opaque texels mix half and half: 200/2 = 100, (150 + 255)/2 = 202 and 100/2 = 50.
    // Blending over the earlier red stamp would give a lower red and green.
    EXPECT_EQ(Shown()->GetPixel32(512 - 300, 370), (Color32{100, 202, 50, 255}));
    // "null" gives the plain face back, as a new texture.
    auto none = std::make_shared<PaternItem>();
    pc->SetPaternItem(*none);
    EXPECT_EQ(Shown()->GetPixels32(),
              eng::Resources::LoadTexture("Textures/FaceSkin")->GetPixels32());
    EXPECT_NE(Shown(), eng::Resources::LoadTexture("Textures/FaceSkin"));
}

TEST_F(PatternFixture, LoadSetsTheSideFromTheRecord) {
    for (auto& p : atlas->Pixels())
        p = {255, 255, 255, 255};
    scene.Frame();
    auto item = std::make_shared<PaternItem>();
    item->materialTextura = "FacePattern";
    item->size = 1;
    item->position = int(Pos::Obostrano);
    // This call takes the side from the record, where SetPaternItem keeps the painter's current
    // one.
    pc->SetPaternItemLoad(*item);
    EXPECT_EQ(pc->currentPosition, Pos::Obostrano);
    EXPECT_NE(Shown()->GetPixel32(300, 370), kSkin);
    EXPECT_NE(Shown()->GetPixel32(512 - 300, 370), kSkin);
}

// A hostile atlas or cell costs one line, never one a texel: a 16384 x 1 atlas and one press
// of the pattern key wrote 16 773 120 lines, a cell at row 4 16 384 a press. The face shows
// no pattern (or the part of the cell that fits) and the game runs on.
TEST_F(PatternFixture, AnAtlasOrCellThatDoesNotFitCostsOneLine) {
    struct Case {
        const char* what;
        int atlasW, atlasH;
        int x, y;
        const char* startLine; // empty: the atlas is taken
        const char* pressLine;
        bool stamped; // the part of the cell that fits
    };
    // 516 divides by 4, but its half, 258, does not, so small cells would not be whole. In the
    // 1024 atlas a cell is 256 wide; placed at column 290 it would reach 545, past the face's last
    // column, 511.
    const Case cases[] = {
        {"one row of 16384", 16384, 1, 0, 0,
         "the pattern atlas \"Textures/FacePattern\" is 16384 x 1, not a square of 4 x 4 cells", "",
         false},
        {"a side not a multiple of 8", 516, 516, 0, 0, "is 516 x 516, not a square", "", false},
        {"a cell at row 4", 512, 512, 0, 4, "", "pattern cell (0, 4) is outside the 4 x 4 atlas",
         false},
        {"a cell at column -1", 512, 512, -1, 0, "",
         "pattern cell (-1, 0) is outside the 4 x 4 atlas", false},
        {"cells larger than the face", 1024, 1024, 3, 3, "",
         "texels of cell (3, 3) fall outside the atlas or the face texture; left out", true},
    };
    scene.Frame(); // the face's material
    const auto clean = eng::Resources::LoadTexture("Textures/FaceSkin")->GetPixels32();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case gives each painter its own start, while the face and its material
        // stay the fixture's.
        eng::Scene local;
        auto* creator = local.CreateObject("PatternCreator")->AddComponent<PatternCreator>();
        creator->faceShader = face;
        creator->texPattern = std::make_shared<eng::Texture>(c.atlasW, c.atlasH);
        creator->texPattern->name = "Textures/FacePattern";
        for (auto& p : creator->texPattern->Pixels())
            p = {255, 255, 255, 255};
        creator->girl = [g = girl] { return g.get(); };
        eng::LogCapture log;
        local.Frame();
        EXPECT_EQ(HasPart(log, c.startLine), *c.startLine != 0);
        EXPECT_LE(log.entries().size(), 2u);
        // Opened after the start lines are counted, so the press is judged by its own lines alone.
        eng::LogCapture press;
        auto item = std::make_shared<PaternItem>();
        item->materialTextura = "FacePattern";
        item->texOffsetX = c.x;
        item->texOffsetY = c.y;
        item->size = 1;
        creator->SetPaternItem(*item);
        // The atlases refused at start have had their line already, so a press on them must add
        // none.
        if (*c.pressLine) {
            EXPECT_EQ(press.entries().size(), 1u);
            EXPECT_TRUE(HasPart(press, c.pressLine));
        } else {
            EXPECT_TRUE(press.entries().empty());
        }
        if (c.stamped)
            EXPECT_NE(Shown()->GetPixel32(300, 370), kSkin);
        else
            EXPECT_EQ(Shown()->GetPixels32(), clean) << "no pattern";
    }
}

TEST_F(PatternFixture, AFaceTypeTheLoaderRefusesKeepsThePreviousFace) {
    scene.Frame();
    auto before = pc->texBase;
    ASSERT_TRUE(before);
    for (const char* bad : {"../FaceSkin", "NoSuchFace"}) {
        eng::LogCapture log;
        girl->faceType = bad;
        // This blend looks the face type up again; when that fails, the old base must survive for
        // the pattern to be painted on.
        Pattern(0, 0, 1);
        EXPECT_EQ(pc->texBase, before) << bad;
        EXPECT_FALSE(log.entries().empty()) << bad;
    }
}
