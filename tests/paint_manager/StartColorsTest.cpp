// Start colours: the catalogue read hands back each palette's second entry, and the
// game's start-up passes them on to the paint manager's current colours and to the tool
// tints; a failed read applies nothing and stops the game with the error.
#include "PaintManagerFixture.h"
#include "tests/UniqueTemp.h"

#include "scene/GameStartup.h"
#include "src/catalogue/Parser.h"
#include "src/core/SharedState.h"

#include "engine/core/Application.h"
#include "engine/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Builds one palette entry and leaves the type attribute out when it is empty. For example,
// Col("hc", 10, 20, 30, 255) gives an element with id "hc", red 10, green 20, blue 30 and alpha
// 255, and no type.
std::string Col(const std::string& id, int r, int g, int b, int a, const std::string& type = "") {
    return "<COLOR " + (type.empty() ? std::string() : "type=\"" + type + "\" ") + "id=\"" + id +
           "\" red=\"" + std::to_string(r) + "\" green=\"" + std::to_string(g) + "\" blue=\"" +
           std::to_string(b) + "\" alpha=\"" + std::to_string(a) + "\"/>";
}

// Takes the element names from the shared list, so the test catalogue stays complete when a skin
// parameter is added there.
std::string Skin(const std::string& id) {
    std::string s = "<Skin id=\"" + id + "\">";
    for (const std::string& n : GlobalVariables::skinParamNames)
        s += "<" + n + " value=\"0.5\"/>";
    return s + "</Skin>";
}

// A small complete catalogue; palette entry 1 is each tool's start colour.
std::string Catalogue(const std::string& eyelinerSecondRed = "51") {
    // Wraps a body in a named category. The order of the calls below matters to the failure test:
    // Lipstick comes before Eyeliner, so it has been read when the eyeliner's bad number is met.
    auto cat = [](const std::string& name, const std::string& body) {
        return "<category name=\"" + name + "\">" + body + "</category>";
    };
    return "<Shop>" +
           cat("Hair", "<Hair id=\"h1\" meshName=\"Hair01\" isOverFace=\"0\"/>" +
                           Col("hc", 10, 20, 30, 255)) +
           cat("Brow", "<Brow id=\"b1\" positionY=\"0\"/>" + Col("bc", 1, 2, 3, 255)) +
           cat("Eye", Col("ec", 0, 128, 255, 255)) +
           cat("Eyelashe", "<Eyelashe id=\"l1\" texName=\"Lash01\"/><COLOR_BASE>" +
                               Col("lb", 0, 0, 0, 255) + "</COLOR_BASE><COLOR_EDGE>" +
                               Col("le", 9, 9, 9, 255) + "</COLOR_EDGE>") +
           cat("Patern", "<Patern id=\"p1\" materialTextura=\"null\" texOffsetX=\"0\" "
                         "texOffsetY=\"0\" size=\"0\"/>" +
                             Col("pc", 255, 255, 255, 255)) +
           cat("Piercing", "<Piercing id=\"0\" meshName=\"null\" isSecond_RGB=\"false\" "
                           "isRing=\"false\"/>" +
                               Col("gold", 212, 175, 55, 255)) +
           cat("Skin", Skin("FaceEuropeTexture")) +
           cat("Lipstick", Col("lip0", 0, 0, 0, 0, "regular") +
                               Col("lip1", 204, 0, 51, 255, "glitter") +
                               Col("lip2", 1, 1, 1, 255, "regular")) +
           cat("Eyeshadow",
               Col("es0", 0, 0, 0, 0, "regular") + Col("es1", 102, 51, 153, 255, "regular")) +
           cat("Eyeliner", Col("el0", 0, 0, 0, 0, "regular") +
                               "<COLOR type=\"regular\" id=\"el1\" red=\"" + eyelinerSecondRed +
                               "\" green=\"0\" blue=\"0\" alpha=\"255\"/>") +
           cat("Powder",
               Col("pw0", 0, 0, 0, 0, "regular") + Col("pw1", 255, 153, 153, 255, "regular")) +
           "</Shop>";
}

// Gives each test its own resource folder and an Application without a pending error. Both are
// process-wide settings, so they are put back afterwards; otherwise later tests would look for
// files in a deleted folder or see an old fatal error.
class StartColorsScene : public PaintManagerScene {
  protected:
    void SetUp() override {
        PaintManagerScene::SetUp();
        // Has to be read before SetRoot replaces it, because TearDown restores this value.
        oldRoot = eng::Resources::Root();
        dir = UniqueTempDir("glam_startcolors");
        std::filesystem::create_directories(dir / "XML");
        eng::Resources::SetRoot(dir.string());
        eng::Application::ClearQuit();
    }
    void TearDown() override {
        eng::Application::ClearQuit();
        eng::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a read starts. The XML folder must exist already, which SetUp sees to.
    void WriteShop(const std::string& text) { std::ofstream(dir / "XML" / "Shop.xml") << text; }
    // The game's start-up read, handed the tools as the scene builder does.
    void RunStartup(ToolsManager* tools) { glam::ReadCatalogueAndApply(scene, tools); }
    std::string oldRoot;
    std::filesystem::path dir;
};

// Converts bytes to the 0..1 range for exact comparison with the parsed colours, for example 51 /
// 255 = 0.2 and 204 / 255 = 0.8.
eng::Color Rgba(int r, int g, int b, int a) {
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
}

} // namespace

// Follows a good catalogue all the way: the parser's second entries land in the shared slots, tint
// the tool models, and are used as paint once a mode is entered.
TEST_F(StartColorsScene, TheSecondPaletteEntriesBecomeTheColoursAndToolTints) {
    WriteShop(Catalogue());
    eng::LogCapture log;
    RunStartup(tm);
    EXPECT_TRUE(eng::Application::fatalError().empty()) << eng::Application::fatalError();
    EXPECT_TRUE(log.Contains("Zavrsimo parsovanje golemoga"));

    struct Case {
        // A reference to the live slot, not a copy of the pointer. The table is built after the
        // start-up run, so the slots are already filled.
        const std::shared_ptr<LipstickItem>& slot;
        const char* id;
        const char* model;
        eng::Color color;
    };
    const Case cases[] = {
        {Shared().colorLipstick, "lip1", "Lipstick", Rgba(204, 0, 51, 255)},
        {Shared().colorEyeshadow, "es1", "Eyeshadow", Rgba(102, 51, 153, 255)},
        {Shared().colorEyeliner, "el1", "Eyeliner", Rgba(51, 0, 0, 255)},
        {Shared().colorPowder, "pw1", "Powder", Rgba(255, 153, 153, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_TRUE(c.slot);
        EXPECT_EQ(c.slot->colorLipstick->idColor, c.id);
        EXPECT_EQ(ModelMat(c.model)->GetColor("_Color"), c.color);
    }
    // The current colours are the catalogue's own records, not copies.
    auto lip = Parser::GetCategoryShopAs<LipstickItem>("Lipstick");
    ASSERT_TRUE(lip);
    // Compares pointers: index 1 is the second entry of the palette, and the slot must share that
    // very record.
    EXPECT_EQ(Shared().colorLipstick, (*lip)[1]);
    EXPECT_TRUE(Shown().empty()) << "tinting shows no tool";
    EXPECT_FALSE(ModelMat("Corrector")->HasColor("_Color"));

    // Entering a mode now paints in the start colour.
    Shared().currentMode = Mode::Usta;
    fm->SetMode();
    // The byte values survive the trip through floats: 204 / 255 is 0.8, and 0.8 * 255 rounds back
    // to 204.
    EXPECT_EQ(f->bojaAlfe, C4(204, 0, 51, 255));
    EXPECT_EQ(f->lakType, "glitter");
}

// Start colours are applied all or none. The lipstick palette is valid and comes before the bad
// eyeliner number, yet its slot must keep the old item, and no tool gets a tint.
TEST_F(StartColorsScene, AFailedReadAppliesNothingAndStopsTheGame) {
    const auto before = Item("before", 0.f, 0.f, 0.f, 1.f);
    Shared().colorLipstick = Shared().colorEyeliner = before;
    WriteShop(Catalogue("5l")); // a bad number in the last palette but one
    // Reads the catalogue directly first to obtain the parser's error text, which the start-up run
    // must then pass on unchanged as the fatal error.
    const ShopReadResult r = Parser::ReadXMLShopItems();
    ASSERT_FALSE(r);
    RunStartup(tm);
    EXPECT_EQ(eng::Application::fatalError(), r.error) << "the read's own error text";
    EXPECT_EQ(Shared().colorLipstick, before) << "read before the failure, not applied";
    EXPECT_EQ(Shared().colorEyeliner, before);
    for (const char* m : {"Lipstick", "Powder", "Eyeshadow", "Eyeliner"})
        EXPECT_FALSE(ModelMat(m)->HasColor("_Color")) << m;

    // Removes the first error, so that the text checked next can only come from the run with the
    // missing file.
    eng::Application::ClearQuit();
    std::filesystem::remove(dir / "XML" / "Shop.xml");
    RunStartup(tm);
    EXPECT_NE(eng::Application::fatalError().find("the file is missing"), std::string::npos)
        << "missing catalogue";
    EXPECT_EQ(Shared().colorLipstick, before);
}

// The tools are optional. With a null pointer the shared colours are still set and the start-up is
// not stopped; the missing tints are only reported in the log.
TEST_F(StartColorsScene, WithoutToolsTheColoursAreStillSet) {
    WriteShop(Catalogue());
    eng::LogCapture log;
    RunStartup(nullptr);
    EXPECT_TRUE(eng::Application::fatalError().empty());
    ASSERT_TRUE(Shared().colorPowder);
    EXPECT_EQ(Shared().colorPowder->colorLipstick->idColor, "pw1");
    EXPECT_TRUE(log.Contains("Start-up: no ToolsManager: the tools stay untinted"));
    EXPECT_FALSE(ModelMat("Powder")->HasColor("_Color"));
}

// The start-up uses the pointer it is given and does not search for the holder by name, so
// renaming the object must not cost the tools their tint.
TEST_F(StartColorsScene, TheToolsHandedOverAreTintedWhateverTheirObjectIsCalled) {
    holder->name = "Tools"; // no object is called "ToolHolder" now
    WriteShop(Catalogue());
    RunStartup(tm);
    EXPECT_EQ(ModelMat("Eyeliner")->GetColor("_Color"), Rgba(51, 0, 0, 255));
}

// The paint side of the seam on its own: empty slots are copied as empty, and leave the
// tool as it is.
TEST_F(StartColorsScene, EmptySlotsClearTheColourAndLeaveTheToolUntinted) {
    // An old value that must disappear, which shows that the empty powder slot overwrites it and
    // is not skipped.
    Shared().colorPowder = Item("old", 1.f, 1.f, 1.f, 1.f);
    ShopStartColors colors;
    colors.eyeshadow = Item("es", 0.4f, 0.2f, 0.6f, 1.f);
    // The item exists but its inner colour is null, so code that tints must check both levels. The
    // shared slot still receives this record as it is.
    colors.eyeliner = std::make_shared<LipstickItem>(); // a record without a colour
    FarbanjeManager::SetStartColors(colors);
    EXPECT_EQ(Shared().colorEyeshadow, colors.eyeshadow);
    EXPECT_FALSE(Shared().colorPowder) << "an empty slot is copied too";
    EXPECT_FALSE(Shared().colorLipstick);
    EXPECT_EQ(Shared().colorEyeliner, colors.eyeliner);

    // The same colours now go to the tools. Only the eyeshadow has a usable colour; the null items
    // and the record without a colour must leave their models without a "_Color" entry.
    tm->SetStartColors(colors);
    EXPECT_EQ(ModelMat("Eyeshadow")->GetColor("_Color"), (eng::Color{0.4f, 0.2f, 0.6f, 1.f}));
    for (const char* m : {"Lipstick", "Powder", "Eyeliner", "Corrector"})
        EXPECT_FALSE(ModelMat(m)->HasColor("_Color")) << m;
    EXPECT_TRUE(Shown().empty());
}
