// Saving and loading designs in the real game scene: the files a save writes and their
// order, the thumbnail taken without the interface, a save right after start, loading back
// the look and the canvases and painting on, loading B after A, damaged canvases, a write
// failure at each file of a save, and the saved list rebuilt after damage; the browser of
// saved designs: its order, its thumbnails' window, read limit and crop, delete and load.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "scene/GameScene.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/controller/SaveManager.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/lists/ScrollLoad.h"
#include "src/paint/Farbanje.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"
#include "src/ui/PopUps.h"
#include "tests/game/FaceTargets.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <thread>

namespace {

// The fixture drives real saves and loads through the game scene, one frame at a time. SetUp looks
// up the components and replaces the screen reader with one that returns a flat picture, so a
// thumbnail needs no renderer. Save() runs the command and steps until the routine ends; the file
// helpers then look at the data folder, and Canvas() at the face. Browser and WorkingDesign build
// on it with their own helpers. TearDown takes the hooks out again, because they are set outside
// the scene.
class Designs : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        saves = scene.FindComponent<SaveManager>();
        f = scene.FindComponent<Farbanje>();
        face = scene.FindComponent<FaceShader>();
        ui = scene.Find("Canvas")->GetComponent<eng::Canvas>();
        // The reader below and the helpers use these pointers unchecked, so a null one must stop
        // the test here.
        ASSERT_TRUE(saves && f && face && ui);
        // The screen as the renderer would give it; it notes whether the interface was on.
        eng::SetScreenReader([this](int, int, int w, int h) {
            // Notes the state at the moment of the read, which is the only point where the
            // interface has to be off; by the end of a save it is on again.
            readWithInterface = ui->enabled();
            auto t = std::make_shared<eng::Texture>(w, h);
            for (auto& p : t->Pixels())
                p = {200, 100, 50, 255};
            return t;
        });
    }
    void TearDown() override {
        // The reader captures this fixture, so it must be gone before the fixture is. The fault
        // hook is cleared here as well, since a test that ends early on a failed assertion would
        // otherwise pass its write failures on to the next one.
        eng::SetScreenReader({});
        eng::Files::SetFaultHook({});
        GameFixture::TearDown();
    }
    glam::CommandTable& Commands() { return *glam::CommandTable::Of(scene); }
    // Runs "save" and steps until the routine has ended; the number it ended with.
    int Save() {
        Commands().Run("save");
        WaitForSave();
        // A number of 0 means that the save failed; the first save in an empty folder gives 2.
        return saves->lastSave();
    }
    // The canvases are encoded on a helper thread: frames go on (a millisecond apart) until
    // the routine has ended, for at most a minute however loaded the machine is.
    void WaitForSave() {
        // The cap is 60000 rounds of about 1 ms. saving() is asked again after the step, so no
        // sleep follows the frame that ends the routine, and a routine that hangs becomes a failed
        // expectation instead of an endless test.
        for (int i = 0; i < 60000 && saves->saving(); ++i) {
            Step();
            if (saves->saving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(saves->saving());
    }
    // The order matters: the mode moves the framing, and the lips' place on the screen can be
    // looked up only once that has settled. The stroke lands on the canvas that is neither red nor
    // glitter, Canvas(2). A failed assertion leaves this helper alone, so a test that needs the
    // paint checks the painted texels itself.
    void PaintLips() {
        Commands().Run("mode.lips");
        Step();
        WaitForFraming(scene);
        auto lips = ScreenPointOfArea(scene, 1, kLipsBox);
        ASSERT_TRUE(lips);
        Stroke(*lips, 40);
    }
    // Returns a copy of the pixels, so a result taken earlier can be compared after the canvas has
    // been cleared, painted or replaced.
    std::vector<eng::Color32> Canvas(int i) const {
        const parts::Canvas& c = parts::kCanvases[size_t(i)];
        return face->GetCanvas(c.isRed, c.isGlitter)->GetPixels32();
    }
    // Not the opposite of NoneExist: for a design with only some of its files both return false,
    // so a half-written or half-deleted one passes neither check.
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
        // Parsing refills Shared().listSaveItem, from which the numbers are then taken. A test
        // that looks at that list after this call therefore sees what the file holds, not what the
        // save left in memory. A missing or unreadable file fails the expectation.
        auto text = eng::Files::ReadAllText(Parser::SavedListPath());
        EXPECT_TRUE(text && Parser::ReadXMLsavedDesign(*text));
        std::vector<int> out;
        for (const auto& s : Shared().listSaveItem)
            out.push_back(s->indexName);
        return out;
    }

    // These point to components that the scene owns; they are valid only while its objects live.
    SaveManager* saves = nullptr;
    Farbanje* f = nullptr;
    FaceShader* face = nullptr;
    eng::Canvas* ui = nullptr;
    // Starts as true so that a save which never reads the screen fails the check for a hidden
    // interface.
    bool readWithInterface = true;
};

TEST(DesignCapture, TheCentredSquareOfTheScreen) {
    struct Case {
        int w, h, y;
    } cases[] = {{1080, 1920, 420}, {1080, 2340, 630}, {540, 960, 210}};
    // The side is the screen's width and the rest of the height is split evenly: for 1080 x 2340,
    // (2340 - 1080) / 2 = 630. A quarter of the side is the thumbnail's size, 1080 / 4 = 270.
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
    // One frame leaves the routine midway, with the interface off and the design not yet listed.
    // Waiting for its end first would hide both states.
    Step(1);
    EXPECT_FALSE(ui->enabled()) << "the interface is hidden while the thumbnail is taken";
    EXPECT_TRUE(ListedNumbers().empty()) << "the list names the design only when it is whole";
    WaitForSave();
    EXPECT_TRUE(ui->enabled());
    EXPECT_FALSE(readWithInterface);
    EXPECT_TRUE(AllExist(2));
    EXPECT_EQ(ListedNumbers(), std::vector<int>{2});
    EXPECT_EQ(Shared().listSaveItem[0]->userName, "save_2");
    // The preference holds the next number to give, not the last one used: 3 after design 2.
    EXPECT_EQ(eng::Prefs::GetInt("SaveIndex"), 3);
    EXPECT_TRUE(log.Contains("CaptureScreenshot : " + SaveManager::ThumbnailPath(2)));

    auto thumb = SaveManager::GetTextureFormPath(SaveManager::ThumbnailPath(2));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), kViewWidth / 4);
    EXPECT_EQ(thumb->height(), kViewWidth / 4);
    auto bytes = eng::Files::ReadAllBytes(SaveManager::ThumbnailPath(2));
    ASSERT_TRUE(bytes && bytes->size() > 26);
    // In a PNG the colour type is byte 25: 8 bytes of signature, 4 of length, 4 of chunk type, 4
    // of width, 4 of height and 1 of bit depth come before it. The value 2 means RGB, while 6
    // would be RGB with alpha.
    EXPECT_EQ((*bytes)[25], 2) << "an RGB picture, no alpha";

    // The document holds the look on screen: the start-up look, not the records' defaults.
    auto doc = Parser::ReadXMLDesignFile(Parser::DesignPath(2));
    ASSERT_TRUE(doc);
    const GirlData& shown = *scene.FindComponent<Girl>()->girlData;
    EXPECT_EQ(doc->hairItem->meshName, shown.hairItem->meshName);
    // The comparison above would also hold if the look on screen were still the bare record, so
    // the record's default name is ruled out separately.
    EXPECT_NE(doc->hairItem->meshName, "mesh");
    EXPECT_TRUE(shown.hairItem->colorHair);

    EXPECT_EQ(Save(), 3) << "the next save takes the next number";
    // Newest first, which is why the tests find the latest save at index 0.
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{3, 2}));
}

TEST_F(Designs, LoadingPutsTheCanvasesBackAndTheNextStrokePaintsOnThem) {
    PaintLips();
    const auto painted = Canvas(2);
    ASSERT_GT(PaintedTexels(*face->GetCanvas(false, false)), 100);
    ASSERT_EQ(Save(), 2);
    auto saved = Shared().listSaveItem[0];

    // The face is emptied first, so paint found after the load can only have come from the files.
    f->Clear();
    ASSERT_EQ(PaintedTexels(*face->GetCanvas(false, false)), 0);
    Girl* girl = scene.FindComponent<Girl>();
    girl->girlData->paternItem->position = 1;

    ASSERT_TRUE(saves->LoadDesign(*saved));
    EXPECT_EQ(Canvas(2), painted);
    // Compares the texture objects, not their pixels: with an equal copy here, later strokes would
    // go to a texture that the face does not show.
    EXPECT_EQ(f->listTexture[1], face->GetCanvas(false, false)) << "the engine paints the loaded";
    EXPECT_EQ(f->arrayFarbe, painted) << "the working arrays are the loaded canvas";

    // A stroke elsewhere keeps the loaded paint.
    const auto before = Canvas(2);
    // Six pixels off the first stroke, so that it is a new stroke near the loaded paint. The
    // engine paints from its working arrays; if those still held the cleared canvas, this stroke
    // would wipe what was loaded.
    Stroke(*ScreenPointOfArea(scene, 1, kLipsBox) + glm::vec2(0, 6), 40);
    const auto after = Canvas(2);
    int kept = 0, lost = 0;
    // Only texels that had paint before the stroke are counted, as the stroke may well add new
    // ones.
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].a > 0) (after[i].a > 0 ? kept : lost)++;
    // Without a minimum the check for lost texels would also pass on an empty canvas.
    EXPECT_GT(kept, 100);
    EXPECT_EQ(lost, 0) << "the stroke painted the cleared canvas back over the loaded one";
}

TEST_F(Designs, LoadingBReleasesAsTexturesAndDamagedCanvasesBecomeBlank) {
    PaintLips();
    ASSERT_EQ(Save(), 2);
    ASSERT_EQ(Save(), 3);
    // With the newest first, index 1 is design 2 and index 0 is design 3.
    auto a = Shared().listSaveItem[1], b = Shared().listSaveItem[0];
    ASSERT_TRUE(saves->LoadDesign(*a));
    // Weak pointers watch the textures without keeping them alive, and the loop below goes by
    // reference for the same reason. An owner left here would make the check for released textures
    // fail by itself.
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
    // Design 2's canvas files are still whole and hold painted lips, while the face now shows a
    // blank there. A load that put canvases back before it had accepted the document would
    // therefore show up in the comparison.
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
    // The bound is inclusive on purpose: indices 0 to 5 are the design's six files and index 6
    // stands for the list. The seven attempts use the numbers 3 to 9, so n is 10 after the loop.
    for (size_t k = 0; k <= SaveManager::DesignFiles(n).size(); ++k) {
        const auto files = SaveManager::DesignFiles(n);
        const std::string failing = k < files.size() ? files[k] : Parser::SavedListPath();
        SCOPED_TRACE(failing);
        // Answers with a disk-full error at whichever step touches the chosen path and lets other
        // paths through, so one file fails per attempt.
        eng::Files::SetFaultHook([failing](eng::Files::Step, const std::string& path) {
            return path == failing ? ENOSPC : 0;
        });
        EXPECT_EQ(Save(), 0);
        // Taken off before the checks, which work with the same files; in the last round the
        // failing path is the list that ListedNumbers() reads.
        eng::Files::SetFaultHook({});
        EXPECT_TRUE(ui->enabled());
        EXPECT_TRUE(NoneExist(n)) << "the failed save's files are removed";
        // Holds for the last round too, where writing the list itself fails: the earlier list must
        // still be there and parse.
        EXPECT_EQ(ListedNumbers(), std::vector<int>{2});
        EXPECT_TRUE(AllExist(2));
        ++n;
    }
    EXPECT_EQ(Save(), n) << "a failed save's number is not handed out again";
}

TEST_F(Designs, ABrokenSavedListIsKeptAsideAndRebuiltFromTheDocuments) {
    ASSERT_EQ(Save(), 2);
    ASSERT_EQ(Save(), 3);
    // The text stops inside a tag, as a write cut short would leave it.
    ASSERT_TRUE(eng::Files::WriteAllText(Parser::SavedListPath(), "<saves><saveItem indexName="));
    eng::LogCapture log;
    // Needs no scene object, only the files and the shared list. ListedNumbers() then reads the
    // disk again, which shows that the rebuilt list was written and not merely held in memory.
    SaveManager::ReadSavedList(); // as the next start does
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{3, 2}));
    EXPECT_EQ(Shared().listSaveItem[1]->userName, "save_2");
    EXPECT_TRUE(eng::Files::Exists(Parser::SavedListPath() + ".bad"));
    bool said = false;
    for (const std::string& t : log.Texts())
        said |= t.find("rebuilt from 2 design documents") != std::string::npos;
    EXPECT_TRUE(said);

    // With no list file there is nothing to keep aside, and the documents alone must be enough.
    eng::Files::Delete(Parser::SavedListPath()); // missing altogether
    SaveManager::ReadSavedList();
    EXPECT_EQ(ListedNumbers(), (std::vector<int>{3, 2}));
}

} // namespace

// --- the saved-designs browser -------------------------------------------------------

TEST(SavedDesignsWindow, TheEntriesInAndNearTheVisibleWindow) {
    struct Case {
        int n;
        float s, v, lower, upper;
    } cases[] = {{9, 0.5f, 1, -4, 5}, {9, 0.5f, 0, 4, 13}, {2, 1, 1, -1, 2}};
    // The bounds may lie outside the list: a first argument of 9 gives -4 to 5 at one end and 4 to
    // 13 at the other, though the last index is 8. They are limits to compare an index with, not
    // indices to use directly.
    for (const Case& c : cases) {
        const ScrollLoad::Window w = ScrollLoad::VisibleWindow(c.n, c.s, c.v);
        EXPECT_FLOAT_EQ(w.lower, c.lower) << c.n << " " << c.s << " " << c.v;
        EXPECT_FLOAT_EQ(w.upper, c.upper) << c.n << " " << c.s << " " << c.v;
    }
}

TEST(SavedDesignsThumbnail, ANonSquarePictureShowsItsCentredSquare) {
    struct Case {
        int w, h, x, y, side;
    } cases[] = {{270, 270, 0, 0, 270},
                 {400, 300, 50, 0, 300},
                 {301, 300, 0, 0, 300},
                 {300, 400, 0, 50, 300}};
    // The side is the shorter edge, and half of what is left over is cut from either end of the
    // longer one: 400 x 300 gives (400 - 300) / 2 = 50. An odd remainder is rounded down, so 301 x
    // 300 starts at 0.
    for (const Case& c : cases) {
        const ScrollItemLoad::Square s = ScrollItemLoad::ThumbSquare(c.w, c.h);
        EXPECT_EQ(s.x, c.x) << c.w << " x " << c.h;
        EXPECT_EQ(s.y, c.y) << c.w << " x " << c.h;
        EXPECT_EQ(s.side, c.side) << c.w << " x " << c.h;
    }
}

// Adds the list component and ways to look at its entries. Tests either make real saves or, where
// only thumbnail sizes matter, call FakeSaves() before opening; after that SettleLoads() steps
// until the thumbnail reads have ended, and only then are sprites worth checking.
class Browser : public Designs {
  protected:
    void SetUp() override {
        Designs::SetUp();
        list = scene.FindComponent<ScrollLoad>(true);
        ASSERT_TRUE(list);
    }
    // Entries as the saved list names them, with thumbnails of the given sizes and no other
    // file (the browser reads only the thumbnails).
    void FakeSaves(const std::vector<glm::ivec2>& thumbs) {
        Shared().listSaveItem.clear();
        int n = 2;
        for (glm::ivec2 size : thumbs) {
            auto item = std::make_shared<SaveItem>();
            item->indexName = n;
            item->userName = "save_" + std::to_string(n);
            // Inserted at the front to keep the newest first, so the sizes come out reversed: of
            // three, the first becomes design 2 and the last entry, and the middle one design 3 at
            // index 1.
            Shared().listSaveItem.insert(Shared().listSaveItem.begin(), item);
            eng::Texture t(size.x, size.y);
            ASSERT_TRUE(eng::Files::WriteAllBytes(SaveManager::ThumbnailPath(n), t.EncodeToPNG()));
            ++n;
        }
    }
    // Opens the browser without stepping, so that its first reads are watched from the start.
    void Open() { ASSERT_TRUE(Commands().Run("menu.LoadDesign")); }
    std::vector<ScrollItemLoad*> Entries() const {
        // Gathered afresh on each call. A vector kept from before a delete still holds the pointer
        // of the removed entry, so tests ask again after one.
        std::vector<ScrollItemLoad*> out;
        for (eng::SceneObject* o : list->Items())
            if (auto* e = o->GetComponent<ScrollItemLoad>()) out.push_back(e);
        return out;
    }
    static eng::Image* Thumb(ScrollItemLoad* e) {
        return e->sceneObject().Find("Images/Image")->GetComponent<eng::Image>();
    }
    static bool Shows(ScrollItemLoad* e) { return Thumb(e)->sprite != nullptr; }
    static std::string LabelOf(ScrollItemLoad* e) {
        return e->sceneObject().Find("Label")->GetComponent<eng::Text>()->text;
    }
    // Steps until the window's reads have begun and none runs any more, noting the most
    // reads at once and whether an entry waited with its spinner while two read. The reads
    // run on a helper thread: frames go on (a millisecond apart) for at most a minute.
    struct Settled {
        int most = 0;
        bool waited = false;
    };
    Settled SettleLoads() {
        Settled out;
        for (int i = 0; i < 60000; ++i) {
            bool running = false;
            for (ScrollItemLoad* e : Entries()) {
                running = running || e->loadRunning();
                if (Shared().semafor == 2 && e->loadRunning() && !e->tex &&
                    e->loading->activeSelf())
                    out.waited = true;
            }
            // Shared().semafor counts the reads that hold a slot. It is sampled once a frame, and
            // the highest value seen is what the limit is checked against.
            out.most = std::max(out.most, Shared().semafor);
            // At 60 frames a second 0.1 s is six frames. Being idle counts as finished only from i
            // = 11 on; otherwise the loop would end before the first read had begun.
            if (!running && i > 10) break; // the first window comes 0.1 s after opening
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return out;
    }
    bool CaptionShown() const { return list->empty->activeSelf(); }

    ScrollLoad* list = nullptr;
};

TEST_F(Browser, ListsTheSavesNewestFirstEachTimeItOpens) {
    Show("LoadDesign");
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(CaptionShown());

    // The browser is closed while the designs are saved, so the next opening has to build its
    // entries from the changed list.
    Show("ShareMenu");
    for (int n : {2, 3, 4})
        ASSERT_EQ(Save(), n);
    Show("LoadDesign");
    SettleLoads();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int n = 4 - int(i);
        EXPECT_EQ(entries[i]->data->indexName, n);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The line break in the prefix keeps "Design 2" from matching "Design 20".
        EXPECT_EQ(LabelOf(entries[i]).rfind("Design " + std::to_string(n) + "\n", 0), 0u)
            << LabelOf(entries[i]);
        ASSERT_TRUE(Shows(entries[i])) << "the thumbnail of design " << n;
        EXPECT_EQ(Thumb(entries[i])->sprite->w, float(kViewWidth / 4));
        EXPECT_EQ(Thumb(entries[i])->color.r, 1.f);
        EXPECT_FALSE(entries[i]->loading->activeSelf()) << "the spinner stops";
    }
    EXPECT_FALSE(CaptionShown());
    // Each read has to give its slot back; one kept for good would leave fewer for later
    // thumbnails.
    EXPECT_EQ(Shared().semafor, 0);
}

// An entry's name, date and load button in the current language: the table's words and
// its order of the date's parts, the load button's word from the language document.
TEST_F(Browser, AnEntryIsWordedInTheLanguage) {
    Show("ShareMenu");
    ASSERT_EQ(Save(), 2);
    Show("LoadDesign");
    SettleLoads();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The texts are changed in place while the entry is already on show, so the new words can
    // reach it only through OnLanguageChange().
    LanguageTexts& t = LanguageManager::texts();
    t.table["saves.design"] = "Entwurf";
    t.table["saves.date"] = "{year}/{month}/{day} {time}";
    for (int m = 1; m <= 12; ++m) {
        const std::string n = std::to_string(m);
        t.table[std::string("saves.month").append(n)] = std::string("M").append(n);
    }
    t.loadItem = "LADEN";
    entries[0]->OnLanguageChange();
    const std::string label = LabelOf(entries[0]);
    ASSERT_EQ(label.rfind("Entwurf 2\n", 0), 0u) << label;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char extra = 0;
    // The offset 10 skips "Entwurf 2" and its line break: 7 letters, a space, a digit and the
    // break. The last %c is there to fail: a result of 5 means the label ends right after the
    // minutes, and anything more would make it 6.
    EXPECT_EQ(std::sscanf(label.c_str() + 10, "%4d/M%d/%d %d:%d%c", &year, &month, &day, &hour,
                          &minute, &extra),
              5)
        << label;
    EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << label;
    EXPECT_EQ(entries[0]->sceneObject().Find("Load/Text")->GetComponent<eng::Text>()->text,
              "LADEN");
}

TEST_F(Browser, AtMostTwoThumbnailsLoadAtOnceAndAWideOneIsCropped) {
    // Three thumbnails against a limit of two reads, so one has to wait. The wide one is in the
    // middle and keeps index 1 when the order is reversed.
    FakeSaves({{270, 270}, {400, 300}, {270, 270}});
    Open();
    // The three start together; one waits with its spinner while two read.
    const Settled settled = SettleLoads();
    EXPECT_EQ(settled.most, 2);
    EXPECT_TRUE(settled.waited);
    EXPECT_EQ(Shared().semafor, 0);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (ScrollItemLoad* e : entries)
        ASSERT_TRUE(Shows(e));
    const eng::Sprite& wide = *Thumb(entries[1])->sprite; // design 3, 400 x 300
    EXPECT_EQ(wide.x, 50);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.w, 300);
    EXPECT_EQ(wide.h, 300);
    EXPECT_EQ(Thumb(entries[0])->sprite->w, 270);
}

TEST_F(Browser, OnlyTheEntriesNearTheWindowHoldThumbnails) {
    // Twelve entries are more than the window and its margin reach, so the first and the last
    // cannot both hold a thumbnail.
    FakeSaves(std::vector<glm::ivec2>(12, glm::ivec2{64, 64}));
    Show("LoadDesign");
    SettleLoads();
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_TRUE(Shows(entries[0]));
    EXPECT_FALSE(Shows(entries[11])) << "the bottom is out of reach at the top";

    auto* view = list->sceneObject().parent()->GetComponent<eng::ScrollView>();
    // A vertical position of 0 is the bottom of the list.
    view->SetNormalizedPosition({0, 0});
    SettleLoads();
    entries = Entries();
    EXPECT_FALSE(Shows(entries[0])) << "released once scrolled away";
    EXPECT_TRUE(Shows(entries[11]));

    Show("MainMenu"); // closing releases every thumbnail, the entries stay
    for (ScrollItemLoad* e : Entries())
        EXPECT_FALSE(Shows(e));
    EXPECT_EQ(Entries().size(), 12u);
}

TEST_F(Browser, DeleteAfterYesRemovesTheSixFilesAndTheEntryNoKeepsThem) {
    Show("ShareMenu");
    ASSERT_EQ(Save(), 2);
    ASSERT_EQ(Save(), 3);
    Show("LoadDesign");
    SettleLoads();
    ASSERT_EQ(Entries().size(), 2u);
    const std::string dialog = "Canvas/popUpTemplate/Dialog/Answers/";

    // No: nothing changes.
    const auto listText = eng::Files::ReadAllText(Parser::SavedListPath());
    eng::LogCapture asked;
    Entries()[0]->button->Click();
    Step(kOpenFrames);
    // The entry is remembered in the shared state between the press and the answer; Yes acts on
    // it, and it must be null again afterwards.
    EXPECT_EQ(Shared().scrollLoadForDelete, Entries()[0]);
    EXPECT_EQ(asked.Count("Button OnDelete!"), 1) << "one question a press";
    EXPECT_TRUE(scene.Find("Canvas/popUpTemplate")) << "the question is on show";
    Click((dialog + "No").c_str());
    Step(kOpenFrames);
    EXPECT_TRUE(AllExist(3));
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Shared().listSaveItem.size(), 2u);
    EXPECT_EQ(eng::Files::ReadAllText(Parser::SavedListPath()), listText);

    // Yes: design 3 goes, its files first.
    eng::LogCapture log;
    Entries()[0]->button->Click();
    Step(kOpenFrames);
    Click((dialog + "Yes").c_str());
    Step(kOpenFrames);
    EXPECT_TRUE(NoneExist(3));
    EXPECT_TRUE(AllExist(2));
    EXPECT_TRUE(log.Contains("Delete file at : " + SaveManager::ThumbnailPath(3)));
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0]->data->indexName, 2);
    EXPECT_EQ(Shared().scrollLoadForDelete, nullptr);
    // Read from the disk, so the entry must be gone from the file and not just from the screen.
    EXPECT_EQ(ListedNumbers(), std::vector<int>{2});
    EXPECT_FALSE(CaptionShown());

    // The last one: the caption comes back; the number is not given again.
    Entries()[0]->button->Click();
    Step(kOpenFrames);
    Click((dialog + "Yes").c_str());
    Step(kOpenFrames);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(CaptionShown());
    Show("ShareMenu");
    // Both designs are gone, yet the next number is 4: numbers come from the stored counter, not
    // from the highest one in the list.
    EXPECT_EQ(Save(), 4);
}

TEST_F(Browser, DeletingWhileItsThumbnailLoadsGivesTheSlotBack) {
    FakeSaves({{64, 64}});
    const int before = Shared().semafor;
    Open();
    // Up to the moment its read holds a slot.
    ScrollItemLoad* e = nullptr;
    // Stops at the first frame on which the count has risen by one, since the delete has to come
    // while the read still holds its slot.
    for (int i = 0; i < 120 && !e; ++i) {
        Step();
        if (Shared().semafor == before + 1) e = Entries().at(0);
    }
    ASSERT_TRUE(e) << "no read took a slot";
    ASSERT_TRUE(e->loadRunning());
    // Called directly, because the frames a dialog needs would let the read finish. The entry's
    // pointer is not used after this.
    e->DeleteItemData();
    EXPECT_EQ(Shared().semafor, before);
    // Frames for the abandoned read to run out. If its end gave the slot back a second time, the
    // count would fall below where it started.
    Step(40);
    EXPECT_EQ(Shared().semafor, before);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(eng::Files::Exists(SaveManager::ThumbnailPath(2)));
}

TEST_F(Browser, ATapLoadsTheDesignAndGoesToTheDesk) {
    PaintLips();
    std::vector<std::vector<eng::Color32>> painted;
    for (int i = 0; i < 4; ++i)
        painted.push_back(Canvas(i));
    Show("ShareMenu");
    ASSERT_EQ(Save(), 2);
    f->Clear();
    // Makes sure the clearing took effect; otherwise the comparison after the tap would pass
    // without any load.
    ASSERT_NE(Canvas(2), painted[2]);

    Show("LoadDesign");
    SettleLoads();
    ASSERT_EQ(Entries().size(), 1u);
    Click("Canvas/LoadDesign/Designs/Viewport/Content/ButtonEmpty(Clone)/Load");
    Step(kOpenFrames);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Canvas(i), painted[size_t(i)]) << parts::kCanvases[size_t(i)].fileStem;
    auto* menus = scene.Find("Canvas")->GetComponent<MenuManager>();
    EXPECT_EQ(menus->CurrentMenu->sceneObject().name, "BuildMode2");
}

// The look in progress kept across runs of the game (the working design).
class WorkingDesign : public Designs {
  protected:
    // The game ends: the scene goes as the app's does, newest objects first.
    void EndRun() {
        // Taking the last root each time gives newest first. The working design is written as the
        // scene goes, with no separate call, so a test must copy the look and canvases it wants to
        // compare before this.
        while (!scene.roots().empty())
            scene.DestroyImmediate(scene.roots().back().get());
        // The components went with the scene, so the pointers are cleared rather than left
        // dangling.
        saves = nullptr;
        f = nullptr;
        face = nullptr;
        ui = nullptr;
    }
    // The next start over the data folder as the last run left it.
    static std::unique_ptr<eng::Scene> NextRun() {
        // A scene of its own, owned by the caller, that shares only the files with the fixture's.
        // Its frames are driven by hand here, and the working design is back in place after two of
        // them.
        auto next = std::make_unique<eng::Scene>();
        glam::BuildGameScene(*next);
        for (int i = 0; i < 2; ++i) {
            next->Frame();
            eng::Input::BeginFrame();
        }
        return next;
    }
    static bool WorkingFilesExist() {
        // The document and the four canvases count as one set. With only part of it there, both
        // this and NoWorkingFile() return false.
        bool all = eng::Files::Exists(SaveManager::WorkingDocumentPath());
        for (const parts::Canvas& c : parts::kCanvases)
            all = all && eng::Files::Exists(SaveManager::WorkingCanvasPath(c.fileStem));
        return all;
    }
    static bool NoWorkingFile() {
        bool none = !eng::Files::Exists(SaveManager::WorkingDocumentPath());
        for (const parts::Canvas& c : parts::kCanvases)
            none = none && !eng::Files::Exists(SaveManager::WorkingCanvasPath(c.fileStem));
        return none;
    }
    std::string Hair() const { return scene.FindComponent<Girl>()->girlData->hairItem->meshName; }
    // Lips painted and the next hair style: a look unlike the default.
    void ChangeTheLook() {
        // The lips come first because painting switches the mode; the hair category is picked
        // afterwards so that the key changes the hair style.
        PaintLips();
        ASSERT_GT(PaintedTexels(*face->GetCanvas(false, false)), 100);
        const std::string before = Hair();
        Click("HeadHair");
        Step();
        Key('h');
        ASSERT_NE(Hair(), before);
    }
    // 3600 frames, at 60 a second.
    static constexpr int kMinute = 60 * 60; // frames at the fixed clock
};

TEST_F(WorkingDesign, APaintedLookWithOtherHairComesBackAtTheNextStart) {
    ChangeTheLook();
    const std::string hair = Hair();
    const auto lips = Canvas(2);
    EndRun();
    EXPECT_TRUE(WorkingFilesExist());
    EXPECT_TRUE(ListedNumbers().empty()) << "the working design is not a saved design";

    eng::LogCapture log;
    auto next = NextRun();
    EXPECT_TRUE(log.Contains("Working design put back"));
    EXPECT_EQ(next->FindComponent<Girl>()->girlData->hairItem->meshName, hair);
    FaceShader* face2 = next->FindComponent<FaceShader>();
    EXPECT_EQ(face2->GetCanvas(false, false)->GetPixels32(), lips);
    EXPECT_EQ(next->FindComponent<Farbanje>()->listTexture[1], face2->GetCanvas(false, false))
        << "the painting engine goes on on the canvas put back";
}

TEST_F(WorkingDesign, AMinuteWithChangesWritesItAMinuteWithoutDoesNot) {
    // Ten frames more than a minute, so the check falls after the timer has come round and not on
    // its edge.
    Step(kMinute + 10);
    EXPECT_TRUE(NoWorkingFile()) << "nothing changed in the first minute";

    ChangeTheLook();
    const auto lips = Canvas(2);
    Step(kMinute + 10);
    // The write may go on for some frames after the minute is up, so the files are looked at only
    // when it has ended.
    for (int i = 0; i < 600 && saves->writingWorking(); ++i)
        Step();
    ASSERT_TRUE(WorkingFilesExist());
    auto doc = Parser::ReadXMLDesignFile(SaveManager::WorkingDocumentPath());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->hairItem->meshName, Hair());
    auto kept = SaveManager::GetTextureFormPath(SaveManager::WorkingCanvasPath("GreenTex"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetPixels32(), lips);

    // The next minute has no change: nothing is written again.
    eng::Files::Delete(SaveManager::WorkingDocumentPath());
    Step(kMinute + 10);
    EXPECT_FALSE(eng::Files::Exists(SaveManager::WorkingDocumentPath()));
}

TEST_F(WorkingDesign, ADamagedOneIsSetAsideAndTheDefaultLookStarts) {
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"bad XML",
         [] { eng::Files::WriteAllText(SaveManager::WorkingDocumentPath(), "<girl><Skin"); }},
        {"a canvas missing",
         [] { eng::Files::Delete(SaveManager::WorkingCanvasPath("RedSljokiceTex")); }},
    };
    ChangeTheLook();
    for (const auto& c : cases) {
        // Written again for each case, as the start in the case before has moved the files away.
        // The fixture's scene still holds the changed look, so what differs in the next run comes
        // from the damage.
        ASSERT_TRUE(saves->WriteWorkingDesignNow()) << c.what;
        c.damage();
        eng::LogCapture log;
        auto next = NextRun();
        const auto texts = log.Texts();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& t) {
                                    return t.find("set aside as .bad") != std::string::npos;
                                }),
                  1)
            << c.what;
        EXPECT_TRUE(eng::Files::Exists(SaveManager::WorkingDocumentPath() + ".bad")) << c.what;
        // The undamaged canvases must leave the working place too, or a later start would find
        // half a design.
        EXPECT_TRUE(NoWorkingFile()) << c.what;
        // Taken from the new scene's own state, since the fixture's scene has a separate one.
        const auto& def = next->State<SharedState>().girlDataDefault;
        ASSERT_TRUE(def);
        EXPECT_EQ(next->FindComponent<Girl>()->girlData->hairItem->meshName,
                  def->hairItem->meshName)
            << c.what;
        EXPECT_EQ(PaintedTexels(*next->FindComponent<FaceShader>()->GetCanvas(false, false)), 0)
            << c.what;
    }
}

TEST_F(WorkingDesign, NewLookAfterYesStartsFromTheDefaultAfterNoKeepsEverything) {
    ChangeTheLook();
    const std::string hair = Hair();
    // Puts the files on disk beforehand, so that No has something to keep and Yes something to
    // remove.
    ASSERT_TRUE(saves->WriteWorkingDesignNow());
    const std::string dialog = "Canvas/popUpTemplate/Dialog/Answers/";

    Click("NewLook");
    Step(kOpenFrames);
    auto* question = scene.FindComponent<PopUpYesNo>(true);
    ASSERT_TRUE(question && question->textPitanje.get());
    EXPECT_EQ(question->textPitanje->text, "Start a new look? This one will be cleared.");
    Click((dialog + "No").c_str());
    Step(kOpenFrames);
    EXPECT_EQ(Hair(), hair);
    EXPECT_GT(PaintedTexels(*face->GetCanvas(false, false)), 100);
    EXPECT_TRUE(WorkingFilesExist());

    Click("NewLook");
    Step(kOpenFrames);
    Click((dialog + "Yes").c_str());
    Step(kOpenFrames);
    EXPECT_EQ(Hair(), Shared().girlDataDefault->hairItem->meshName);
    for (const parts::Canvas& c : parts::kCanvases)
        EXPECT_EQ(PaintedTexels(*face->GetCanvas(c.isRed, c.isGlitter)), 0) << c.fileStem;
    // With steps left in the history, an undo could bring paint of the cleared look back onto the
    // new one.
    EXPECT_EQ(f->undoCount() + f->redoCount(), 0);
    EXPECT_TRUE(NoWorkingFile());
}
