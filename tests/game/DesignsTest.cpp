// Saving and loading designs in the real game scene: the files a save writes and their
// order, the thumbnail taken without the interface, a save right after start, loading back
// the look and the canvases and painting on, loading B after A, damaged canvases, a write
// failure at each file of a save, and the saved list rebuilt after damage.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"
#include "scene/Commands.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/controller/SaveManager.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "tests/game/FaceTargets.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

class Designs : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        saves = scene.FindComponent<SaveManager>();
        f = scene.FindComponent<Farbanje>();
        face = scene.FindComponent<FaceShader>();
        ui = scene.Find("Canvas")->GetComponent<eng::Canvas>();
        ASSERT_TRUE(saves && f && face && ui);
        // The screen as the renderer would give it; it notes whether the interface was on.
        eng::SetScreenReader([this](int, int, int w, int h) {
            readWithInterface = ui->enabled();
            auto t = std::make_shared<eng::Texture>(w, h);
            for (auto& p : t->Pixels())
                p = {200, 100, 50, 255};
            return t;
        });
    }
    void TearDown() override {
        eng::SetScreenReader({});
        eng::Files::SetFaultHook({});
        GameFixture::TearDown();
    }
    glam::CommandTable& Commands() { return *glam::CommandTable::Of(scene); }
    // Runs "save" and steps until the routine has ended; the number it ended with.
    int Save() {
        Commands().Run("save");
        WaitForSave();
        return saves->lastSave();
    }
    // The canvases are encoded on a helper thread: frames go on (a millisecond apart) until
    // the routine has ended, for at most a minute however loaded the machine is.
    void WaitForSave() {
        for (int i = 0; i < 60000 && saves->saving(); ++i) {
            Step();
            if (saves->saving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(saves->saving());
    }
    void PaintLips() {
        Commands().Run("mode.lips");
        Step();
        WaitForFraming(scene);
        auto lips = ScreenPointOfArea(scene, 1, kLipsBox);
        ASSERT_TRUE(lips);
        Stroke(*lips, 40);
    }
    std::vector<eng::Color32> Canvas(int i) const {
        const parts::Canvas& c = parts::kCanvases[size_t(i)];
        return face->GetCanvas(c.isRed, c.isGlitter)->GetPixels32();
    }
    static bool AllExist(int n) {
        for (const std::string& p : SaveManager::DesignFiles(n))
            if (!eng::Files::Exists(p)) return false;
        return true;
    }
    static bool NoneExist(int n) {
        for (const std::string& p : SaveManager::DesignFiles(n))
            if (eng::Files::Exists(p)) return false;
        return true;
    }
    // The list file as a later start reads it.
    static std::vector<int> ListedNumbers() {
        auto text = eng::Files::ReadAllText(Parser::SavedListPath());
        EXPECT_TRUE(text && Parser::ReadXMLsavedDesign(*text));
        std::vector<int> out;
        for (const auto& s : Shared().listSaveItem)
            out.push_back(s->indexName);
        return out;
    }

    SaveManager* saves = nullptr;
    Farbanje* f = nullptr;
    FaceShader* face = nullptr;
    eng::Canvas* ui = nullptr;
    bool readWithInterface = true;
};

TEST(DesignCapture, TheCentredSquareOfTheScreen) {
    struct Case {
        int w, h, y;
    } cases[] = {{1080, 1920, 420}, {1080, 2340, 630}, {540, 960, 210}};
    for (const Case& c : cases) {
        const SaveManager::Square s = SaveManager::CaptureSquare(c.w, c.h);
        EXPECT_EQ(s.x, 0);
        EXPECT_EQ(s.y, c.y) << c.w << " x " << c.h;
        EXPECT_EQ(s.side, c.w);
        EXPECT_EQ(s.side / 4, c.w == 1080 ? 270 : 135);
    }
}

TEST_F(Designs, ASaveRightAfterStartWritesEveryFileThenTheListEntry) {
    eng::LogCapture log;
    Commands().Run("save");
    Step(1);
    EXPECT_FALSE(ui->enabled()) << "the interface is hidden while the thumbnail is taken";
    EXPECT_TRUE(ListedNumbers().empty()) << "the list names the design only when it is whole";
    WaitForSave();
    EXPECT_TRUE(ui->enabled());
    EXPECT_FALSE(readWithInterface);
    EXPECT_TRUE(AllExist(2));
    EXPECT_EQ(ListedNumbers(), std::vector<int>{2});
    EXPECT_EQ(Shared().listSaveItem[0]->userName, "save_2");
    EXPECT_EQ(eng::Prefs::GetInt("SaveIndex"), 3);
    EXPECT_TRUE(log.Contains("CaptureScreenshot : " + SaveManager::ThumbnailPath(2)));

    auto thumb = SaveManager::GetTextureFormPath(SaveManager::ThumbnailPath(2));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), kViewWidth / 4);
    EXPECT_EQ(thumb->height(), kViewWidth / 4);
    auto bytes = eng::Files::ReadAllBytes(SaveManager::ThumbnailPath(2));
    ASSERT_TRUE(bytes && bytes->size() > 26);
    EXPECT_EQ((*bytes)[25], 2) << "an RGB picture, no alpha";

    // The document holds the look on screen: the start-up look, not the records' defaults.
    auto doc = Parser::ReadXMLDesignFile(Parser::DesignPath(2));
    ASSERT_TRUE(doc);
    const GirlData& shown = *scene.FindComponent<Girl>()->girlData;
    EXPECT_EQ(doc->hairItem->meshName, shown.hairItem->meshName);
    EXPECT_NE(doc->hairItem->meshName, "mesh");
    EXPECT_TRUE(shown.hairItem->colorHair);

    EXPECT_EQ(Save(), 3) << "the next save takes the next number";
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{3, 2}));
}

TEST_F(Designs, LoadingPutsTheCanvasesBackAndTheNextStrokePaintsOnThem) {
    PaintLips();
    const auto painted = Canvas(2);
    ASSERT_GT(PaintedTexels(*face->GetCanvas(false, false)), 100);
    ASSERT_EQ(Save(), 2);
    auto saved = Shared().listSaveItem[0];

    f->Clear();
    ASSERT_EQ(PaintedTexels(*face->GetCanvas(false, false)), 0);
    Girl* girl = scene.FindComponent<Girl>();
    girl->girlData->paternItem->position = 1;

    ASSERT_TRUE(saves->LoadDesign(*saved));
    EXPECT_EQ(Canvas(2), painted);
    EXPECT_EQ(f->listTexture[1], face->GetCanvas(false, false)) << "the engine paints the loaded";
    EXPECT_EQ(f->arrayFarbe, painted) << "the working arrays are the loaded canvas";

    // A stroke elsewhere keeps the loaded paint.
    const auto before = Canvas(2);
    Stroke(*ScreenPointOfArea(scene, 1, kLipsBox) + glm::vec2(0, 6), 40);
    const auto after = Canvas(2);
    int kept = 0, lost = 0;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].a > 0) (after[i].a > 0 ? kept : lost)++;
    EXPECT_GT(kept, 100);
    EXPECT_EQ(lost, 0) << "the stroke painted the cleared canvas back over the loaded one";
}

TEST_F(Designs, LoadingBReleasesAsTexturesAndDamagedCanvasesBecomeBlank) {
    PaintLips();
    ASSERT_EQ(Save(), 2);
    ASSERT_EQ(Save(), 3);
    auto a = Shared().listSaveItem[1], b = Shared().listSaveItem[0];
    ASSERT_TRUE(saves->LoadDesign(*a));
    std::vector<std::weak_ptr<eng::Texture>> ofA;
    for (auto& t : saves->loaded)
        ofA.push_back(t);

    // Design 3: one canvas missing, one of the wrong size, one not a PNG.
    eng::Files::Delete(SaveManager::CanvasPath("RedTex", 3));
    eng::Texture small(256, 256);
    eng::Files::WriteAllBytes(SaveManager::CanvasPath("GreenTex", 3), small.EncodeToPNG());
    eng::Files::WriteAllText(SaveManager::CanvasPath("GreenSljokiceTex", 3), "not a picture");
    eng::LogCapture log;
    ASSERT_TRUE(saves->LoadDesign(*b));
    for (auto& w : ofA)
        EXPECT_TRUE(w.expired()) << "design A's textures stay alive";
    for (const parts::Canvas& c : parts::kCanvases) {
        auto t = face->GetCanvas(c.isRed, c.isGlitter);
        ASSERT_TRUE(t) << c.fileStem;
        EXPECT_EQ(t->width(), FaceShader::kCanvasSize) << c.fileStem;
        EXPECT_EQ(t->height(), FaceShader::kCanvasSize) << c.fileStem;
    }
    EXPECT_EQ(PaintedTexels(*face->GetCanvas(false, false)), 0) << "a blank canvas for 256 x 256";
    int blanks = 0;
    for (const std::string& t : log.Texts())
        blanks += t.find("a blank canvas takes its place") != std::string::npos;
    EXPECT_EQ(blanks, 3);

    // A broken document applies nothing.
    const std::string hair = scene.FindComponent<Girl>()->girlData->hairItem->meshName;
    eng::Files::WriteAllText(Parser::DesignPath(2), "<girl><Skin id=\"x\"/></girl>");
    const auto canvas = Canvas(2);
    EXPECT_FALSE(saves->LoadDesign(*a));
    EXPECT_EQ(Canvas(2), canvas);
    EXPECT_EQ(scene.FindComponent<Girl>()->girlData->hairItem->meshName, hair);
}

TEST_F(Designs, AWriteFailureAtAnyFileLeavesTheListValidAndRemovesTheSave) {
    ASSERT_EQ(Save(), 2);
    // Each attempt takes the next number: the thumbnail, the document, the four canvases
    // of that number, then the list.
    int n = 3;
    for (size_t k = 0; k <= SaveManager::DesignFiles(n).size(); ++k) {
        const auto files = SaveManager::DesignFiles(n);
        const std::string failing = k < files.size() ? files[k] : Parser::SavedListPath();
        SCOPED_TRACE(failing);
        eng::Files::SetFaultHook([failing](eng::Files::Step, const std::string& path) {
            return path == failing ? ENOSPC : 0;
        });
        EXPECT_EQ(Save(), 0);
        eng::Files::SetFaultHook({});
        EXPECT_TRUE(ui->enabled());
        EXPECT_TRUE(NoneExist(n)) << "the failed save's files are removed";
        EXPECT_EQ(ListedNumbers(), std::vector<int>{2});
        EXPECT_TRUE(AllExist(2));
        ++n;
    }
    EXPECT_EQ(Save(), n) << "a failed save's number is not handed out again";
}

TEST_F(Designs, ABrokenSavedListIsKeptAsideAndRebuiltFromTheDocuments) {
    ASSERT_EQ(Save(), 2);
    ASSERT_EQ(Save(), 3);
    ASSERT_TRUE(eng::Files::WriteAllText(Parser::SavedListPath(), "<saves><saveItem indexName="));
    eng::LogCapture log;
    SaveManager::ReadSavedList(); // as the next start does
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{3, 2}));
    EXPECT_EQ(Shared().listSaveItem[1]->userName, "save_2");
    EXPECT_TRUE(eng::Files::Exists(Parser::SavedListPath() + ".bad"));
    bool said = false;
    for (const std::string& t : log.Texts())
        said |= t.find("rebuilt from 2 design documents") != std::string::npos;
    EXPECT_TRUE(said);

    eng::Files::Delete(Parser::SavedListPath()); // missing altogether
    SaveManager::ReadSavedList();
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{3, 2}));
}

} // namespace
