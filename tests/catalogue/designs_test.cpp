// Design documents and the saved list: round trips under two locales, the exact texts
// written, the piercing slots, every way a document is refused, the saved list's dates and
// save numbers, deleting an entry by identity.
#include "src/catalogue/Parser.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "tests/UniqueTemp.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale>

namespace {

namespace fs = std::filesystem;

// A look with a value in every field, none of them a default.
std::shared_ptr<GirlData> SampleGirl() {
    auto g = std::make_shared<GirlData>();
    g->faceType = "FaceAsianTexture";
    g->skinData->texName = "FaceAsianTexture";
    // Each step multiplies by -1.37 and adds 0.011, so the sign flips and the size grows:
    // 0.1234567, then about -0.1581, then about 0.2276. Every parameter gets its own value, and a
    // swapped name, a lost sign or a skipped parameter shows up when the look is read back.
    float v = 0.1234567f;
    for (const std::string& n : GlobalVariables::skinParamNames) {
        g->skinData->SetParam(n, v);
        v = -v * 1.37f + 0.011f;
    }
    g->hairItem->idHair = "7";
    g->hairItem->meshName = "Hair_Bob";
    g->hairItem->isOverFace = true;
    // Whole and fractional channels are mixed on purpose of the text checks below, which expect 1,
    // 0.5 and 0 to be written without padding zeros.
    g->hairItem->colorHair = std::make_shared<ColorID>("12", 1.f, 0.5f, 0.f, 1.f);
    g->browItem->idBrow = "3";
    g->browItem->positionY = -0.0125f;
    g->browItem->colorBrow = std::make_shared<ColorID>("4", 0.1f, 0.2f, 0.3f, 0.9f);
    g->eyeItem->colorEye = std::make_shared<ColorID>("5", 0.333333f, 0.7f, 0.01f, 1.f);
    g->eyelasheItem->idEyelashe = "2";
    g->eyelasheItem->texName = "Lashes_Long";
    g->eyelasheItem->colorBase = std::make_shared<ColorID>("b", 0.f, 0.f, 0.f, 1.f);
    // Custom takes only the channels and supplies the id itself; the text test expects that id to
    // come out as "custom".
    g->eyelasheItem->colorEdge = ColorID::Custom({0.25f, 0.75f, 0.125f, 0.5f});
    g->paternItem->idPatern = "9";
    g->paternItem->materialTextura = "PatternAtlas";
    g->paternItem->texOffsetX = 3;
    g->paternItem->texOffsetY = -1;
    g->paternItem->position = 2;
    g->paternItem->size = 1;
    g->paternItem->colorPatern = std::make_shared<ColorID>("p", 0.9f, 0.1f, 0.4f, 1.f);
    // The three remainders keep name, second colour and ring flag from moving together. Slot 0 is
    // "null", true, false; slot 1 is "Ring1", false, true; slot 4 is "Ring4", true, false. Ids run
    // from 100, so a slot read into the wrong place is noticed.
    for (int i = 0; i < GirlData::kPiercingCount; ++i) {
        PiercingItem& p = *g->listPiercingItem[size_t(i)];
        p.idPiercing = std::to_string(100 + i);
        p.meshName = i % 3 ? std::string("Ring").append(std::to_string(i)) : "null";
        p.isSecond_RGB = i % 2 == 0;
        p.isRing = i % 4 != 0;
        p.colorPiercing = std::make_shared<ColorID>(std::string("c").append(std::to_string(i)),
                                                    0.05f * float(i), 1.f, 0.f, 1.f);
    }
    return g;
}

void ExpectColour(const ColorIDRef& a, const ColorIDRef& b) {
    // ASSERT leaves only the function it stands in, so a null colour ends this helper before the
    // pointers are used, while the caller goes on to its next field.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->idColor, b->idColor);
    // Channels are compared exactly, without the margin the skin values get, so the text must hold
    // enough digits for the same float to come back.
    EXPECT_EQ(a->color.r, b->color.r);
    EXPECT_EQ(a->color.g, b->color.g);
    EXPECT_EQ(a->color.b, b->color.b);
    EXPECT_EQ(a->color.a, b->color.a);
}

void ExpectSameLook(const GirlData& a, const GirlData& b) {
    EXPECT_EQ(a.faceType, b.faceType);
    EXPECT_EQ(a.skinData->texName, b.skinData->texName);
    for (const std::string& n : GlobalVariables::skinParamNames) {
        const float x = a.skinData->GetParam(n), y = b.skinData->GetParam(n);
        // Rounding to seven digits moves a value by at most half a unit in the last one, a
        // relative error of 5e-7 at worst, which fits the 1e-6 margin. The margin scales with x:
        // 0.1234567 allows about 1.2e-7, and a zero would have to come back as exactly zero.
        EXPECT_LE(std::abs(x - y), std::abs(x) * 1e-6f) << n; // seven significant digits
    }
    EXPECT_EQ(a.hairItem->idHair, b.hairItem->idHair);
    EXPECT_EQ(a.hairItem->meshName, b.hairItem->meshName);
    EXPECT_EQ(a.hairItem->isOverFace, b.hairItem->isOverFace);
    ExpectColour(a.hairItem->colorHair, b.hairItem->colorHair);
    EXPECT_EQ(a.browItem->idBrow, b.browItem->idBrow);
    EXPECT_EQ(a.browItem->positionY, b.browItem->positionY);
    ExpectColour(a.browItem->colorBrow, b.browItem->colorBrow);
    ExpectColour(a.eyeItem->colorEye, b.eyeItem->colorEye);
    EXPECT_EQ(a.eyelasheItem->idEyelashe, b.eyelasheItem->idEyelashe);
    EXPECT_EQ(a.eyelasheItem->texName, b.eyelasheItem->texName);
    ExpectColour(a.eyelasheItem->colorBase, b.eyelasheItem->colorBase);
    ExpectColour(a.eyelasheItem->colorEdge, b.eyelasheItem->colorEdge);
    const PaternItem &p = *a.paternItem, &q = *b.paternItem;
    EXPECT_EQ(p.idPatern, q.idPatern);
    EXPECT_EQ(p.materialTextura, q.materialTextura);
    EXPECT_EQ(p.texOffsetX, q.texOffsetX);
    EXPECT_EQ(p.texOffsetY, q.texOffsetY);
    EXPECT_EQ(p.position, q.position);
    EXPECT_EQ(p.size, q.size);
    ExpectColour(p.colorPatern, q.colorPatern);
    // The first look sets the number of slots compared, so the second must have at least as many.
    // The index is added to each message because all slots share these lines.
    for (size_t i = 0; i < a.listPiercingItem.size(); ++i) {
        const PiercingItem &x = *a.listPiercingItem[i], &y = *b.listPiercingItem[i];
        EXPECT_EQ(x.idPiercing, y.idPiercing) << i;
        EXPECT_EQ(x.meshName, y.meshName) << i;
        EXPECT_EQ(x.isSecond_RGB, y.isSecond_RGB) << i;
        EXPECT_EQ(x.isRing, y.isRing) << i;
        ExpectColour(x.colorPiercing, y.colorPiercing);
    }
}

// The process's locale set to one with a comma decimal point while the test runs.
class ScopedLocale {
  public:
    explicit ScopedLocale(const char* name) {
        // setlocale with a null name only asks for the current setting. The returned text belongs
        // to the C library and a later setlocale call may overwrite it, so it is copied into a
        // string before the locale is changed.
        old_ = std::setlocale(LC_ALL, nullptr);
        oldGlobal_ = std::locale();
        // A null result means the system lacks this locale and nothing was changed. The C++ locale
        // is then left alone too, because constructing std::locale from an unknown name throws;
        // the caller has to ask ok() before relying on the setting.
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
        if (ok_) std::locale::global(std::locale(name));
    }
    ~ScopedLocale() {
        // Both the C setting and the C++ global locale are put back, since number formatting may
        // go through either. This also runs when a test returns early through a failed ASSERT or a
        // skip, so the next test starts from the old setting.
        std::setlocale(LC_ALL, old_.c_str());
        std::locale::global(oldGlobal_);
    }
    bool ok() const { return ok_; }

  private:
    std::string old_;
    std::locale oldGlobal_;
    bool ok_ = false;
};

TEST(DesignDocument, RoundTripUnderTwoLocales) {
    auto girl = SampleGirl();
    // This text is made before any locale change and is the yardstick for both passes. Comparing
    // against it catches a decimal comma even if the reader would accept one.
    const std::string plain = Parser::DesignText(*girl);
    for (const char* name : {"C", "de_DE.UTF-8"}) {
        ScopedLocale loc(name);
        // The skip returns from the test, so it has to come after the "C" pass, which needs no
        // installed language; that pass has then already been checked.
        if (!loc.ok()) GTEST_SKIP() << "locale " << name << " is not installed";
        const std::string text = Parser::DesignText(*girl);
        EXPECT_EQ(text, plain) << name; // the same bytes whatever the language settings
        std::string error;
        auto back = Parser::ReadXMLDesign(text, &error);
        ASSERT_TRUE(back) << name << ": " << error;
        ExpectSameLook(*girl, *back);
    }
}

TEST(DesignDocument, WritesTheFormatsTexts) {
    const std::string text = Parser::DesignText(*SampleGirl());
    // Searching backwards from position 0 can match only at the very start, so the result is 0 for
    // the right opening and npos otherwise, without a scan through the rest of the text.
    EXPECT_EQ(
        text.rfind(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<girl faceType=\"FaceAsianTexture\">\n"
            "  <Skin id=\"FaceAsianTexture\">\n    <ForheadSize value=\"0.1234567\" />",
            0),
        0u)
        << text;
    // The format spells flags in two ways: isOverFace is a number, "1", while the piercing flags
    // are the words "true" and "false". The pieces include line breaks and indentation, so a
    // change of layout fails here as well as a change of value.
    for (const char* part : {
             "<Head id=\"7\" meshName=\"Hair_Bob\" isOverFace=\"1\">\n"
             "    <COLOR id=\"12\" red=\"1\" green=\"0.5\" blue=\"0\" alpha=\"1\" />",
             "<Brow id=\"3\" positionY=\"-0.0125\">",
             "<Eye>\n    <COLOR id=\"5\"",
             "<Eyelashe id=\"2\" texName=\"Lashes_Long\">\n    <COLOR_BASE id=\"b\"",
             "<COLOR_EDGE id=\"custom\" red=\"0.25\" green=\"0.75\" blue=\"0.125\" alpha=\"0.5\" "
             "/>",
             "<Patern id=\"9\" materialTextura=\"PatternAtlas\" texOffsetX=\"3\" texOffsetY=\"-1\" "
             "position=\"2\" size=\"1\">",
             "<Piercing id=\"100\" meshName=\"null\" isSecond_RGB=\"true\" isRing=\"false\">",
         })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // The elements in their order.
    size_t at = 0;
    for (const char* e :
         {"<Skin", "<Head", "<Brow", "<Eye>", "<Eyelashe", "<Patern", "<Piercing_List"}) {
        // Each search starts at the previous hit, so an element that stands too early is not
        // found. "<Eye>" carries its closing bracket because "<Eye" would also match the start of
        // "<Eyelashe".
        const size_t next = text.find(e, at);
        ASSERT_NE(next, std::string::npos) << e;
        at = next;
    }
}

// A design document built by hand: `piercings` Piercing elements, root faceType given.
std::string Document(int piercings, const std::string& rootFace = "FaceEuropeTexture",
                     const std::string& skinId = "FaceAfricanTexture") {
    auto g = SampleGirl();
    g->faceType = rootFace;
    g->skinData->texName = skinId;
    std::string text = Parser::DesignText(*g);
    // The space after the name keeps this from matching "<Piercing_List". Everything before the
    // first Piercing element is kept as the head, everything from the closing list tag as the
    // tail.
    const size_t first = text.find("    <Piercing ");
    const size_t end = text.find("  </Piercing_List>");
    // The closing line is 4 spaces, 11 characters of tag and a line break, 16 in all, so the cut
    // takes one whole element with its colour. Each copy therefore has slot 0's id, "100"; a count
    // of 0 leaves the list empty.
    std::string one = text.substr(first, text.find("    </Piercing>", first) + 16 - first);
    std::string many;
    for (int i = 0; i < piercings; ++i)
        many += one;
    return text.substr(0, first) + many + text.substr(end);
}

TEST(DesignDocument, PiercingSlotsAndTheSkinIdDecideTheFaceType) {
    // The root and the Skin element name different faces here, which is the only way to see which
    // of them wins: the look takes the Skin id.
    auto four = Parser::ReadXMLDesign(Document(4, "FaceEuropeTexture", "FaceAfricanTexture"));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->faceType, "FaceAfricanTexture");
    for (int i = 0; i < GirlData::kPiercingCount; ++i) {
        const PiercingItem& p = *four->listPiercingItem[size_t(i)];
        // Elements fill the slots from the front. Slots 0 to 3 come from the document, and slots 4
        // to 15 keep the state of a new piercing, which has no colour object, so users of a read
        // design must expect a null colour there.
        if (i < 4) {
            EXPECT_EQ(p.idPiercing, "100") << i;
            EXPECT_TRUE(p.colorPiercing) << i;
        } else { // a default piercing
            EXPECT_EQ(p.idPiercing, "0") << i;
            EXPECT_EQ(p.meshName, "mesh") << i;
            EXPECT_TRUE(p.isRing) << i;
            EXPECT_FALSE(p.colorPiercing) << i;
        }
    }
    // Sixteen fills every slot and is accepted; seventeen refuses the whole document instead of
    // dropping the extra element.
    EXPECT_TRUE(Parser::ReadXMLDesign(Document(16)));
    std::string error;
    EXPECT_FALSE(Parser::ReadXMLDesign(Document(17), &error));
    EXPECT_NE(error.find("more than 16 piercings"), std::string::npos) << error;
}

TEST(DesignDocument, BrokenDocumentsGiveNothing) {
    const std::string good = Parser::DesignText(*SampleGirl());
    auto replaced = [&](const std::string& from, const std::string& to,
                        std::string t = std::string()) {
        // An empty third argument stands for the good document; passing a text lets two
        // replacements be chained. Only the first match changes, and a pattern that is not there
        // fails the test, so a case cannot pass by leaving the document whole.
        if (t.empty()) t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Both Brow tags are renamed, as a lone opening tag would fail as broken XML and not as a
    // missing element. The error column is just a part of the message, enough to prove that the
    // document was refused for the intended reason.
    struct Case {
        std::string what, text, error;
    } cases[] = {
        {"not XML", "<girl><Skin>", "line"},
        {"another root", "<boy/>", "\"boy\""},
        {"no Brow", replaced("</Brow>", "</Brew>", replaced("<Brow ", "<Brew ")), "Brow"},
        {"a face value missing", replaced("<JawWidth ", "<JawWide "), "JawWidth"},
        {"a comma decimal", replaced("positionY=\"-0.0125\"", "positionY=\"-0,0125\""),
         "positionY"},
        {"an integer with a point", replaced("texOffsetX=\"3\"", "texOffsetX=\"3.5\""),
         "texOffsetX"},
        {"a colour channel missing", replaced("green=\"0.5\"", "gren=\"0.5\""), "green"},
        {"no lash edge colour", replaced("COLOR_EDGE", "COLOR_EDGY"), "COLOR_EDGE"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parser::ReadXMLDesign(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // A byte-order mark is taken.
    EXPECT_TRUE(Parser::ReadXMLDesign("\xEF\xBB\xBF" + good));
}

// A data folder of the test's own, with fresh preferences and an empty saved list.
class SavedListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = UniqueTempDir("glam_designs");
        // The data path must be set before the folder is created, because that folder's name is
        // built from DataPath(). Preferences and the shared list outlive a test, so both are
        // emptied here and again in TearDown.
        eng::Files::SetDataPath(dir_.string());
        eng::Prefs::Reset();
        eng::Files::CreateDirectory(eng::Files::DataPath() + "Save/XML");
        Shared().listSaveItem.clear();
    }
    void TearDown() override {
        Shared().listSaveItem.clear();
        eng::Prefs::Reset();
        eng::Files::SetDataPath("");
        std::error_code ec;
        // The overload with an error code does not throw on a file system failure, so leftovers in
        // the temporary folder cannot fail a test that has passed.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(SavedListTest, DatesRoundTripAndTheNoDateMark) {
    using namespace std::chrono;
    // Year, month, day, hour, minute and second all differ, so a dropped or swapped part changes
    // the date. The time is a local one without a zone.
    const SaveItem::Date when =
        local_days{year{2024} / March / 7} + hours{15} + minutes{4} + seconds{9};
    for (const char* name : {"C", "de_DE.UTF-8"}) {
        ScopedLocale loc(name);
        if (!loc.ok()) GTEST_SKIP() << "locale " << name << " is not installed";
        auto& list = Shared().listSaveItem;
        list = {std::make_shared<SaveItem>(9, "save_9", when),
                std::make_shared<SaveItem>(5, "save_5", SaveItem::DefaultDate())};
        const std::string text = Parser::SavedListText();
        EXPECT_NE(text.find("<saveItem indexName=\"5\" userName=\"save_5\" date=\"-\" />"),
                  std::string::npos)
            << text;
        // Reading replaces the shared list: the two entries put there by hand are followed by two
        // read ones, yet the size stays 2. The reference stays usable because it names the list,
        // not its entries.
        ASSERT_TRUE(Parser::ReadXMLsavedDesign(text));
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0]->indexName, 9);
        EXPECT_EQ(list[0]->date, when) << name << ": " << text;
        EXPECT_EQ(list[1]->date, SaveItem::DefaultDate());
    }
}

TEST_F(SavedListTest, AnUnreadableDateKeepsTheEntryAndBrokenEntriesStopTheRead) {
    eng::LogCapture log;
    // A date that cannot be read costs only the date. The entry stays with the same default that
    // "-" stands for, and the read still reports success.
    ASSERT_TRUE(Parser::ReadXMLsavedDesign(
        "\xEF\xBB\xBF<saves><saveItem indexName=\"4\" userName=\"save_4\" date=\"Marz 7th\"/>"
        "<saveItem indexName=\"3\" userName=\"mine\" date=\"-\"/></saves>"));
    ASSERT_EQ(Shared().listSaveItem.size(), 2u);
    EXPECT_EQ(Shared().listSaveItem[0]->date, SaveItem::DefaultDate());
    EXPECT_EQ(Shared().listSaveItem[1]->userName, "mine");

    std::string error;
    // A bad save number is treated more strictly than a bad date. Entry "a" is stored, "x" stops
    // the read with false, and "c" is not reached; the two entries from the earlier read are gone
    // as well.
    EXPECT_FALSE(
        Parser::ReadXMLsavedDesign("<saves><saveItem indexName=\"4\" userName=\"a\" date=\"-\"/>"
                                   "<saveItem indexName=\"x\" userName=\"b\" date=\"-\"/>"
                                   "<saveItem indexName=\"2\" userName=\"c\" date=\"-\"/></saves>",
                                   &error));
    EXPECT_NE(error.find("indexName"), std::string::npos) << error;
    ASSERT_EQ(Shared().listSaveItem.size(), 1u); // the entries before the break stay
    EXPECT_EQ(Shared().listSaveItem[0]->userName, "a");
}

TEST_F(SavedListTest, SaveNumbersStartAtTwoAndAreNeverReused) {
    eng::Prefs::SetInt("SaveIndex", 2); // what the first start stores
    // The call hands out the stored number and stores the next one: 2 is returned and 3 kept, then
    // 3 is returned. The number handed out also lands in Shared().saveIndex, which AddSaveItemXML
    // uses for its entry.
    EXPECT_EQ(Parser::SetSaveIndex(), 2);
    EXPECT_EQ(eng::Prefs::GetInt("SaveIndex"), 3);
    EXPECT_EQ(Parser::SetSaveIndex(), 3);
    EXPECT_EQ(Shared().saveIndex, 3);

    // The preferences lost: the list and the documents present still rule out their numbers.
    eng::Prefs::DeleteKey("SaveIndex");
    // With no stored number, the highest one in the list decides: 6 is taken, so 7 is next.
    Shared().listSaveItem = {std::make_shared<SaveItem>(6, "save_6", SaveItem::DefaultDate())};
    EXPECT_EQ(Parser::SetSaveIndex(), 7);
    eng::Prefs::DeleteKey("SaveIndex");
    Shared().listSaveItem.clear();
    // Now only a file is left to go by. Its number 11 counts although "<girl/>" is no complete
    // design, while "1x" is not a number and is passed over, giving 12 and a stored 13.
    ASSERT_TRUE(eng::Files::WriteAllText(Parser::DesignPath(11), "<girl/>"));
    ASSERT_TRUE(eng::Files::WriteAllText(eng::Files::DataPath() + "Save/XML/SakaSave1x.xml", ""));
    EXPECT_EQ(Parser::SetSaveIndex(), 12);
    EXPECT_EQ(eng::Prefs::GetInt("SaveIndex"), 13);
}

TEST_F(SavedListTest, AddPutsTheEntryOnTopAndDeleteGoesByIdentity) {
    eng::LogCapture log;
    Shared().saveIndex = 5;
    ASSERT_TRUE(Parser::AddSaveItemXML());
    Shared().saveIndex = 6;
    ASSERT_TRUE(Parser::AddSaveItemXML());
    auto& list = Shared().listSaveItem;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->indexName, 6);
    EXPECT_EQ(list[1]->userName, "save_5");
    EXPECT_FALSE(SaveItem::IsNoDate(list[0]->date));

    // An equal record that is not the listed one is not deleted.
    SaveItem twin(5, "save_5", list[1]->date);
    EXPECT_FALSE(Parser::DeleteSaveItemXML(&twin));
    EXPECT_TRUE(log.Contains("Ovaj save item ne postoji u listSave"));
    EXPECT_EQ(list.size(), 2u);

    // The number in the log line is taken after the removal: two entries less one leaves 1.
    ASSERT_TRUE(Parser::DeleteSaveItemXML(list[1].get()));
    EXPECT_TRUE(log.Contains("Brisem iz listSave. Ostalo je jos: 1"));
    auto text = eng::Files::ReadAllText(Parser::SavedListPath());
    ASSERT_TRUE(text);
    // Reading the file replaces the list in memory, so the checks after it prove that the deletion
    // reached the disk and not just the shared list.
    ASSERT_TRUE(Parser::ReadXMLsavedDesign(*text));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->indexName, 6);
}

TEST_F(SavedListTest, DesignFilesAreBoundedAndRegularOnly) {
    eng::LogCapture log;
    EXPECT_FALSE(Parser::ReadXMLDesignFile(Parser::DesignPath(2))); // missing
    fs::create_directory(Parser::DesignPath(3));                    // a folder by that name
    EXPECT_FALSE(Parser::ReadXMLDesignFile(Parser::DesignPath(3)));
    std::string big = Parser::DesignText(*SampleGirl());
    // Spaces after the root element are valid XML, so the text stays a good design and only its
    // size, now above the limit by the length of the design, can be the reason for refusing it.
    big.append(eng::Limits::kTextAsset, ' ');
    ASSERT_TRUE(eng::Files::WriteAllText(Parser::DesignPath(4), big));
    EXPECT_FALSE(Parser::ReadXMLDesignFile(Parser::DesignPath(4)));
    ASSERT_TRUE(Parser::SaveXMLDesign(*SampleGirl(), Parser::DesignPath(5)));
    EXPECT_TRUE(Parser::ReadXMLDesignFile(Parser::DesignPath(5)));
}

} // namespace

namespace {

// The fuzz seeds stay valid documents of their kind (first byte: which reader).
TEST_F(SavedListTest, FuzzSeedsAreValidDocuments) {
    for (const char* name : {"design.xml", "saved_list.xml"}) {
        auto bytes =
            eng::Files::ReadAllText(std::string(GLAM_SOURCE_DIR) + "/fuzz/corpus/designs/" + name);
        ASSERT_TRUE(bytes && !bytes->empty()) << name;
        const std::string text = bytes->substr(1);
        // The lowest bit of the first byte picks the reader: '1' is 0x31 and odd, for a saved
        // list, and '0' is 0x30 and even, for a design. The byte is not part of the document and
        // is cut off before reading.
        if ((*bytes)[0] & 1) {
            EXPECT_TRUE(Parser::ReadXMLsavedDesign(text)) << name;
            EXPECT_EQ(Shared().listSaveItem.size(), 2u);
        } else {
            EXPECT_TRUE(Parser::ReadXMLDesign(text)) << name;
        }
    }
}

} // namespace
