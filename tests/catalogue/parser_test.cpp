// Catalogue reader on small XML fixtures: the category map, the default look, the start
// colours, and every way a broken catalogue stops the read.
#include "src/catalogue/Parser.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>
#include <sstream>

namespace {

struct Cat {
    std::string name;
    std::string body;
};

// Channels are passed as texts and go in unchanged, so a test can write forms a number could not
// carry, such as "4O" or " 25.5 ". Nothing is escaped, so quotes or angle brackets in an argument
// would break the XML.
std::string Col(const std::string& id, const std::string& r, const std::string& g,
                const std::string& b, const std::string& a) {
    return "<COLOR id=\"" + id + "\" red=\"" + r + "\" green=\"" + g + "\" blue=\"" + b +
           "\" alpha=\"" + a + "\"/>";
}

// A palette entry is a COLOR with a type as well. The RGB values are the same for all of them, so
// entries differ by id, type and alpha only.
std::string Pal(const std::string& type, const std::string& id, const std::string& a = "255") {
    return "<COLOR type=\"" + type + "\" id=\"" + id +
           "\" red=\"200\" green=\"50\" blue=\"80\" "
           "alpha=\"" +
           a + "\"/>";
}

// Parameter k gets the value base + k, so each value tells which parameter and which skin it came
// from: JawWidth has k = 21, hence 22 in the skin with base 1 and 51 in the one with base 30.
// std::to_string writes six decimals, which is why tests search for "22.000000".
std::string Skin(const std::string& id, float base) {
    std::string s = "<Skin id=\"" + id + "\">";
    for (int k = 0; k < GlobalVariables::kSkinParamCount; ++k)
        s += "<" + GlobalVariables::skinParamNames[k] + " value=\"" +
             std::to_string(base + float(k)) + "\"/>";
    return s + "</Skin>";
}

// A small but complete catalogue. Paths in error texts depend on this layout:
// categories 1..11 in this order; two Hair entries, one Brow, one Patern colour, ...
std::vector<Cat> Base() {
    // Each list has at least the entries the reader demands, two for a palette and one elsewhere,
    // and the first entries are distinct enough to recognise in the default look. Each palette
    // opens with an alpha of 0, so taking the first entry as a start colour by mistake would show.
    return {
        {"Hair", "<Hair id=\"h1\" meshName=\"Hair01\" isOverFace=\"1\"/>"
                 "<Hair id=\"h2\" meshName=\"Hair02\" isOverFace=\"0\"/>" +
                     Col("hc1", "10", "20", "30", "255") + Col("hc2", "40", "50", "60", "255")},
        {"Brow", "<Brow id=\"Brow01\" positionY=\"-0.25\"/>" + Col("bc1", "1", "2", "3", "255")},
        {"Eye", Col("ec1", "0", "128", "255", "255") + Col("ec2", "5", "5", "5", "255")},
        {"Eyelashe", "<Eyelashe id=\"l1\" texName=\"Lash01\"/>"
                     "<COLOR_BASE>" +
                         Col("lb1", "0", "0", "0", "255") +
                         "</COLOR_BASE>"
                         "<COLOR_EDGE>" +
                         Col("le1", "9", "9", "9", "255") + Col("le2", "8", "8", "8", "255") +
                         "</COLOR_EDGE>"},
        {"Patern", "<Patern id=\"p1\" materialTextura=\"null\" texOffsetX=\"0\" texOffsetY=\"0\" "
                   "size=\"0\"/>"
                   "<Patern id=\"p2\" materialTextura=\"PatternSmall\" texOffsetX=\"2\" "
                   "texOffsetY=\"3\" size=\"1\"/>" +
                       Col("pc1", "255", "255", "255", "255")},
        {"Piercing",
         "<Piercing id=\"0\" meshName=\"null\" isSecond_RGB=\"false\" isRing=\"false\"/>"
         "<Piercing id=\"1\" meshName=\"Ring01\" isSecond_RGB=\"true\" isRing=\"true\"/>"
         "<Piercing id=\"2\" meshName=\"Stud01\" isSecond_RGB=\"false\" isRing=\"false\"/>" +
             Col("gold", "212", "175", "55", "255") + Col("silver", "192", "192", "192", "255")},
        {"Skin", Skin("FaceEuropeTexture", 1) + Skin("FaceAfricanTexture", 30)},
        {"Lipstick", Pal("regular", "lip0", "0") + Pal("regular", "lip1") + Pal("glitter", "lip2")},
        {"Eyeshadow", Pal("regular", "es0", "0") + Pal("glitter", "es1") + Pal("regular", "es2")},
        {"Eyeliner", Pal("regular", "el0", "0") + Pal("regular", "el1")},
        {"Powder", Pal("regular", "pw0", "0") + Pal("regular", "pw1") + Pal("regular", "pw2")},
    };
}

std::string Doc(const std::vector<Cat>& cats) {
    std::string s = "<Shop>\n";
    for (const Cat& c : cats)
        s += (c.name == "<none>" ? std::string("  <category>")
                                 : "  <category name=\"" + c.name + "\">") +
             c.body + "</category>\n";
    return s + "</Shop>\n";
}

Cat& Find(std::vector<Cat>& cats, const std::string& name) {
    // The reference points into the vector, so it goes stale once a category is inserted or
    // removed. An unknown name throws, which turns a typing error in a test into a failure.
    for (Cat& c : cats)
        if (c.name == name) return c;
    throw std::runtime_error("no fixture category " + name);
}

void Replace(std::vector<Cat>& cats, const std::string& name, const std::string& from,
             const std::string& to) {
    std::string& body = Find(cats, name).body;
    // Only the first match in the category's body is changed, so the search text must be long
    // enough to pick the right entry: isOverFace="0" finds the second hair, size="0" the first
    // pattern. A text that is not found throws, because an edit that did nothing would leave a
    // sound catalogue and a misleading result.
    const size_t at = body.find(from);
    if (at == std::string::npos) throw std::runtime_error("fixture has no " + from);
    body.replace(at, from.size(), to);
}

ShopReadResult ReadDoc(const std::string& text) {
    return Parser::ReadXMLShopItemsFromText(text, "fixture.xml");
}

// Canonical text of the whole map, to compare two reads.
std::string Dump() {
    std::ostringstream o;
    // Colours are written by value and not by address, so the same catalogue read twice gives the
    // same text although every object is new. A null colour becomes "-".
    auto col = [&](const ColorIDRef& c) {
        if (!c) return std::string("-");
        return c->idColor + "(" + std::to_string(c->color.r) + "," + std::to_string(c->color.g) +
               "," + std::to_string(c->color.b) + "," + std::to_string(c->color.a) + ")";
    };
    // The map yields its keys in sorted order, which makes the text independent of the order of
    // the categories in the file. Entries within a list keep their order, so a change there does
    // show.
    for (const auto& [key, list] : Parser::dicCategoryShop()) {
        o << key << ":";
        std::visit(
            [&](const auto& v) {
                // Each list holds one kind of record, and the generic lambda is compiled once per
                // kind, with if constexpr keeping only the branch that fits. A new kind would add
                // no text here until it gets its own branch, and differences in it would go
                // unseen.
                for (const auto& r : v) {
                    using T = std::decay_t<decltype(*r)>;
                    if constexpr (std::is_same_v<T, ColorID>) o << " " << col(r);
                    if constexpr (std::is_same_v<T, HairItem>)
                        o << " " << r->idHair << "/" << r->meshName << "/" << r->isOverFace;
                    if constexpr (std::is_same_v<T, BrowItem>)
                        o << " " << r->idBrow << "/" << r->positionY;
                    if constexpr (std::is_same_v<T, EyelasheItem>)
                        o << " " << r->idEyelashe << "/" << r->texName;
                    if constexpr (std::is_same_v<T, PaternItem>)
                        o << " " << r->idPatern << "/" << r->materialTextura << "/" << r->texOffsetX
                          << "/" << r->texOffsetY << "/" << r->size << "/" << r->position;
                    if constexpr (std::is_same_v<T, PiercingItem>)
                        o << " " << r->idPiercing << "/" << r->meshName << "/" << r->isSecond_RGB
                          << "/" << r->isRing;
                    if constexpr (std::is_same_v<T, SkinData>) {
                        o << " " << r->texName;
                        for (const SkinItem& s : r->dicSkinParam)
                            o << "/" << s.value;
                    }
                    if constexpr (std::is_same_v<T, LipstickItem>)
                        o << " " << r->type << ":" << col(r->colorLipstick);
                }
            },
            *list);
        o << "\n";
    }
    return o.str();
}

template <class T> ShopVector<T> List(const std::string& key) {
    // The result is null for an unknown key and also for a list of another kind, so it is checked
    // before use. The vector is copied but its shared pointers are not remade: tests can compare
    // addresses with the catalogue's own records.
    auto l = Parser::GetCategoryShopAs<T>(key);
    if (!l) throw std::runtime_error("no list " + key);
    return *l;
}

TEST(ShopParser, ReadsEveryListAndLogsTheClosingLine) {
    eng::LogCapture log;
    ASSERT_TRUE(ReadDoc(Doc(Base()))) << log.Texts().back();
    EXPECT_TRUE(log.Contains("Zavrsimo parsovanje golemoga"));

    std::vector<std::string> keys;
    // Eleven categories give nineteen lists, as colours and the piercing kinds are stored under
    // keys of their own. Eye has colours only, so there is an "Eye_RGB" but no "Eye".
    for (const auto& [k, l] : Parser::dicCategoryShop())
        keys.push_back(k);
    const std::vector<std::string> expected = {
        "Brow",         "Brow_RGB",          "Eye_RGB",
        "Eyelashe",     "Eyelashe_RGB_Base", "Eyelashe_RGB_Edge",
        "Eyeliner",     "Eyeshadow",         "Hair",
        "Hair_RGB",     "Lipstick",          "Patern",
        "Patern_RGB",   "Piercing",          "Piercing_Point",
        "Piercing_RGB", "Piercing_Ring",     "Powder",
        "Skin"};
    EXPECT_EQ(keys, expected);

    auto hair = List<HairItem>("Hair");
    ASSERT_EQ(hair.size(), 2u);
    EXPECT_EQ(hair[0]->idHair, "h1");
    EXPECT_EQ(hair[0]->meshName, "Hair01");
    EXPECT_TRUE(hair[0]->isOverFace);
    EXPECT_FALSE(hair[0]->colorHair); // catalogue items carry no colour of their own
    EXPECT_EQ(List<BrowItem>("Brow")[0]->positionY, -0.25f);
    EXPECT_EQ(List<ColorID>("Eye_RGB").size(), 2u);
    EXPECT_EQ(List<ColorID>("Eyelashe_RGB_Base").size(), 1u);
    EXPECT_EQ(List<ColorID>("Eyelashe_RGB_Edge")[1]->idColor, "le2");
    auto patern = List<PaternItem>("Patern");
    EXPECT_EQ(patern[1]->materialTextura, "PatternSmall");
    EXPECT_EQ(patern[1]->texOffsetX, 2);
    EXPECT_EQ(patern[1]->texOffsetY, 3);
    EXPECT_EQ(patern[1]->size, 1);
    EXPECT_EQ(patern[1]->position, 0);
    auto skins = List<SkinData>("Skin");
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[1]->texName, "FaceAfricanTexture");
    // The values confirm that each element went to its own parameter: 30 + 0 for the first name
    // and 30 + 21 for JawWidth. GetIndex gives 34 for that same name, so its result must not be
    // used as a position in skinParamNames.
    EXPECT_EQ(skins[1]->GetParam("ForheadSize"), 30.f);
    EXPECT_EQ(skins[1]->GetParam("JawWidth"), 51.f);
    EXPECT_EQ(skins[1]->GetIndex("JawWidth"), 34);
    auto lip = List<LipstickItem>("Lipstick");
    ASSERT_EQ(lip.size(), 3u);
    EXPECT_EQ(lip[2]->type, "glitter");
    EXPECT_EQ(lip[0]->colorLipstick->color.a, 0.f);

    EXPECT_FALSE(Parser::GetCategoryShop("Eye")); // colours only
    // Keys are case-sensitive, and a lookup that asks for the wrong record type gets null instead
    // of a list read as something it is not.
    EXPECT_FALSE(Parser::GetCategoryShop("hair"));
    EXPECT_FALSE(Parser::GetCategoryShopAs<ColorID>("Hair")); // another kind
}

TEST(ShopParser, CategoryOrderDoesNotMatter) {
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    const std::string straight = Dump();
    auto cats = Base();
    std::reverse(cats.begin(), cats.end());
    // After the reversal and the rotation Skin comes first, Hair stands in the middle and Lipstick
    // ends the file. No category keeps its place next to the one it used to follow, so a hidden
    // dependence on order would change the text.
    std::rotate(cats.begin(), cats.begin() + 4, cats.end());
    ASSERT_TRUE(ReadDoc(Doc(cats)));
    EXPECT_EQ(Dump(), straight);
}

TEST(ShopParser, UnknownCategoriesAndOtherElementsAreSkipped) {
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    const std::string plain = Dump();
    auto cats = Base();
    // The colour in this category has empty channels and would stop the read if it were parsed, so
    // the success below proves that unknown categories are not looked into.
    cats.insert(cats.begin() + 2, {"Hats", "<Hat id=\"x\"/>" + Col("", "", "", "", "")});
    cats.push_back({"hair", "garbage <b/>"}); // names are case-sensitive
    cats.push_back({"Hats", ""});             // an unknown name may even repeat
    Replace(cats, "Hair", "isOverFace=\"1\"", "isOverFace=\"1\" extra=\"ignored\"");
    std::string doc = Doc(cats);
    // The capital C makes this a different element, not a second Hair category, which would be
    // refused as a repeat.
    doc.insert(doc.find("</Shop>"), "<notes>anything</notes><Category name=\"Hair\"/>");
    ASSERT_TRUE(ReadDoc(doc));
    EXPECT_EQ(Dump(), plain);
}

// Inside an entry, attributes and face-shape elements are found by name; only the first
// COLOR_BASE / COLOR_EDGE group of the lashes counts, and only a category's own COLOR
// children are its colours.
TEST(ShopParser, PartsOfAnEntryAreFoundByName) {
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    const std::string plain = Dump();
    auto cats = Base();
    // The same colour with its attributes backwards; a reader going by position would take the
    // alpha for the id.
    Replace(cats, "Eye", Col("ec1", "0", "128", "255", "255"),
            "<COLOR alpha=\"255\" blue=\"255\" green=\"128\" red=\"0\" id=\"ec1\"/>");
    std::string reversed = "<Skin id=\"FaceAfricanTexture\"><note/>";
    // The face-shape elements run backwards, after a stray note element, with the values kept on
    // their names. Reading by position would turn the 30 of the first parameter into the last
    // one's.
    for (int k = GlobalVariables::kSkinParamCount - 1; k >= 0; --k)
        reversed += "<" + GlobalVariables::skinParamNames[k] + " value=\"" +
                    std::to_string(30.f + float(k)) + "\"/>";
    Replace(cats, "Skin", Skin("FaceAfricanTexture", 30), reversed + "</Skin>");
    // A second base group with a colour and an empty edge group are added. If they counted, the
    // base list would have two entries and the edge list could end up with none.
    Find(cats, "Eyelashe").body +=
        "<COLOR_BASE>" + Col("late", "1", "1", "1", "255") + "</COLOR_BASE><COLOR_EDGE/>";
    // This colour sits inside a Hair entry. A search through all descendants would add it to
    // "Hair_RGB" and change the dump.
    Replace(cats, "Hair", "<Hair id=\"h2\" meshName=\"Hair02\" isOverFace=\"0\"/>",
            "<Hair id=\"h2\" meshName=\"Hair02\" isOverFace=\"0\">" +
                Col("inner", "1", "1", "1", "255") + "</Hair>");
    ASSERT_TRUE(ReadDoc(Doc(cats)));
    EXPECT_EQ(Dump(), plain);
}

TEST(ShopParser, PiercingListsSplitByKindAndNullGoesEverywhere) {
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    auto all = List<PiercingItem>("Piercing");
    auto rings = List<PiercingItem>("Piercing_Ring");
    auto points = List<PiercingItem>("Piercing_Point");
    ASSERT_EQ(all.size(), 3u);
    const auto& none = all[0];
    const auto& ring = all[1];
    const auto& stud = all[2];
    EXPECT_EQ(none->meshName, "null");
    EXPECT_TRUE(ring->isRing);
    EXPECT_TRUE(ring->isSecond_RGB);
    EXPECT_FALSE(stud->isRing);
    // The same objects, in document order.
    EXPECT_EQ(rings, (ShopVector<PiercingItem>{none, ring}));
    EXPECT_EQ(points, (ShopVector<PiercingItem>{none, stud}));
}

TEST(ShopParser, EachPaletteStartsItsToolWithTheSecondEntry) {
    const ShopReadResult r = ReadDoc(Doc(Base()));
    ASSERT_TRUE(r);
    // The member pointer names the field of ShopStartColors to look at, so one loop can check all
    // four tools.
    const struct {
        const char* key;
        std::shared_ptr<LipstickItem> ShopStartColors::*slot;
        const char* id;
    } cases[] = {{"Lipstick", &ShopStartColors::lipstick, "lip1"},
                 {"Eyeshadow", &ShopStartColors::eyeshadow, "es1"},
                 {"Eyeliner", &ShopStartColors::eyeliner, "el1"},
                 {"Powder", &ShopStartColors::powder, "pw1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& start = r.startColors.*c.slot;
        // This is a shared pointer to the record in the catalogue's list, not a copy, so changing
        // its fields would change the palette entry too.
        ASSERT_TRUE(start);
        EXPECT_EQ(start, List<LipstickItem>(c.key)[1]); // the catalogue's own record
        EXPECT_EQ(start->colorLipstick->idColor, c.id);
    }
    // The second eyeshadow is a glitter one while the other three start colours are regular: place
    // in the list decides, not type.
    EXPECT_EQ(r.startColors.eyeshadow->type, "glitter");
    EXPECT_EQ(r.girlDefault, Shared().girlDataDefault) << "the published default";
}

TEST(ShopParser, ChannelTexts) {
    // Channels are divided by 255: 127.5 gives 0.5, 51 gives 0.2 and 25.5 gives 0.1. Surrounding
    // spaces, a plus sign and an exponent are accepted, so 2.55e2 is 255 and gives 1.
    const struct {
        const char *r, *g, *b, *a;
        eng::Color want;
    } cases[] = {
        {"255", "0", "127.5", "255", {1.f, 0.f, 0.5f, 1.f}},
        {"51", "102", "204", "0", {0.2f, 0.4f, 0.8f, 0.f}},
        {" 25.5 ", "+0", "2.55e2", "0.0", {0.1f, 0.f, 1.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.r) + " " + c.g + " " + c.b + " " + c.a);
        auto cats = Base();
        Replace(cats, "Eye", Col("ec1", "0", "128", "255", "255"), Col("x", c.r, c.g, c.b, c.a));
        // The same texts are also put into a palette entry, so that plain colours and palette
        // colours are held to one rule.
        Replace(cats, "Lipstick", Pal("regular", "lip1"),
                "<COLOR type=\"regular\" id=\"y\" red=\"" + std::string(c.r) + "\" green=\"" + c.g +
                    "\" blue=\"" + c.b + "\" alpha=\"" + c.a + "\"/>");
        ASSERT_TRUE(ReadDoc(Doc(cats)));
        for (const eng::Color& got : {List<ColorID>("Eye_RGB")[0]->color,
                                      List<LipstickItem>("Lipstick")[1]->colorLipstick->color}) {
            EXPECT_FLOAT_EQ(got.r, c.want.r);
            EXPECT_FLOAT_EQ(got.g, c.want.g);
            EXPECT_FLOAT_EQ(got.b, c.want.b);
            EXPECT_FLOAT_EQ(got.a, c.want.a);
        }
    }
}

// Decimals read the same under a language whose decimal point is a comma.
TEST(ShopParser, NumbersIgnoreTheMachinesLocale) {
    auto cats = Base(); // made first: the fixture's own number texts follow the locale
    Replace(cats, "Eye", Col("ec1", "0", "128", "255", "255"), Col("x", "127.5", "0", "0", "255"));
    const std::string doc = Doc(cats);

    std::string name;
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, n)) {
            name = n;
            break;
        }
    if (name.empty()) GTEST_SKIP() << "no comma-decimal locale installed";
    // The C++ global locale is switched as well, since streams follow it and not the C setting.
    // The fixture text was finished before this, so only the reading runs under the comma.
    const std::locale before = std::locale::global(std::locale(name));
    const ShopReadResult r = ReadDoc(doc);
    std::locale::global(before);
    // Both settings go back before anything is asserted. A failed ASSERT returns at once and would
    // otherwise leave the comma locale on for later tests.
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(r) << r.error;
    // A number routine that follows the locale would stop at the point and read 127, giving about
    // 0.498 and not 0.5.
    EXPECT_FLOAT_EQ(List<ColorID>("Eye_RGB")[0]->color.r, 0.5f);
    EXPECT_EQ(List<BrowItem>("Brow")[0]->positionY, -0.25f);
    EXPECT_EQ(List<SkinData>("Skin")[1]->GetParam("HeadWidth"), 31.f);
}

TEST(ShopParser, FlagTexts) {
    // isOverFace is read as an integer and is true for the value 1 alone, so "+1" counts while "2"
    // and "-1" do not. The piercing flags are true only for the exact text "true": "True", "true "
    // and "1" all mean false and raise no error.
    const struct {
        const char* overFace;
        const char* second;
        const char* ring;
        bool wantOver, wantSecond, wantRing;
    } cases[] = {
        {"1", "true", "true", true, true, true},       {"2", "True", "True", false, false, false},
        {"0", "TRUE", "1", false, false, false},       {"+1", "false", "yes", true, false, false},
        {"-1", "true ", "false", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.overFace) + " " + c.second + " " + c.ring);
        auto cats = Base();
        Replace(cats, "Hair", "isOverFace=\"1\"", std::string("isOverFace=\"") + c.overFace + "\"");
        Replace(cats, "Piercing", "isSecond_RGB=\"true\" isRing=\"true\"",
                std::string("isSecond_RGB=\"") + c.second + "\" isRing=\"" + c.ring + "\"");
        ASSERT_TRUE(ReadDoc(Doc(cats)));
        EXPECT_EQ(List<HairItem>("Hair")[0]->isOverFace, c.wantOver);
        const auto ring = List<PiercingItem>("Piercing")[1];
        EXPECT_EQ(ring->isSecond_RGB, c.wantSecond);
        EXPECT_EQ(ring->isRing, c.wantRing);
        // A "Ring01" that is not a ring is a stud.
        const auto rings = List<PiercingItem>("Piercing_Ring");
        // Membership follows the flag and not the mesh name: with isRing false the record named
        // "Ring01" is absent from the ring list.
        EXPECT_EQ(std::count(rings.begin(), rings.end(), ring), c.wantRing ? 1 : 0);
    }
}

TEST(ShopParser, DefaultLookTakesTheFirstEntriesAndSharesTheirColours) {
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    const auto def = Shared().girlDataDefault;
    ASSERT_TRUE(def);
    EXPECT_EQ(def->faceType, "FaceEuropeTexture");

    const auto hair = List<HairItem>("Hair");
    const auto hairColors = List<ColorID>("Hair_RGB");
    // The default look needs a hair record of its own because it also carries a colour, which
    // catalogue items leave empty. Using the list's entry would put that colour into the
    // catalogue.
    EXPECT_NE(def->hairItem, hair[0]); // its own record, copied from the first entry
    EXPECT_EQ(def->hairItem->idHair, "h1");
    EXPECT_EQ(def->hairItem->meshName, "Hair01");
    EXPECT_TRUE(def->hairItem->isOverFace);
    EXPECT_EQ(def->hairItem->colorHair, hairColors[0]); // the same colour object

    EXPECT_EQ(def->browItem->idBrow, "Brow01");
    EXPECT_EQ(def->browItem->positionY, -0.25f);
    EXPECT_EQ(def->browItem->colorBrow, List<ColorID>("Brow_RGB")[0]);
    EXPECT_EQ(def->eyeItem->colorEye, List<ColorID>("Eye_RGB")[0]);
    EXPECT_EQ(def->eyelasheItem->idEyelashe, "l1");
    EXPECT_EQ(def->eyelasheItem->texName, "Lash01");
    EXPECT_EQ(def->eyelasheItem->colorBase, List<ColorID>("Eyelashe_RGB_Base")[0]);
    EXPECT_EQ(def->eyelasheItem->colorEdge, List<ColorID>("Eyelashe_RGB_Edge")[0]);
    EXPECT_EQ(def->paternItem->idPatern, "p1");
    EXPECT_EQ(def->paternItem->materialTextura, "null");
    EXPECT_EQ(def->paternItem->colorPatern, List<ColorID>("Patern_RGB")[0]);
    // Unlike the hair, the skin is shared, so a parameter changed through the default look would
    // change the first preset in the catalogue as well. Code that edits a face has to work on a
    // copy.
    EXPECT_EQ(def->skinData, List<SkinData>("Skin")[0]); // the preset itself, not a copy

    const auto firstPiercing = List<PiercingItem>("Piercing")[0];
    const auto gold = List<ColorID>("Piercing_RGB")[0];
    // Every slot gets the first piercing's values in a record separate from the catalogue's, and
    // all of them point to the one first piercing colour.
    for (const auto& p : def->listPiercingItem) {
        EXPECT_NE(p, firstPiercing);
        EXPECT_EQ(p->meshName, "null");
        EXPECT_EQ(p->idPiercing, "0");
        EXPECT_FALSE(p->isRing);
        EXPECT_EQ(p->colorPiercing, gold);
    }

    // Pointing the default hair at another colour leaves the catalogue list alone.
    def->hairItem->colorHair = hairColors[1];
    EXPECT_EQ(List<ColorID>("Hair_RGB")[0]->idColor, "hc1");
    EXPECT_EQ(List<ColorID>("Hair_RGB")[0], hairColors[0]);
    EXPECT_EQ(def->listPiercingItem[3]->colorPiercing, gold);
}

TEST(ShopParser, EveryReadStartsAfresh) {
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    const auto oldDefault = Shared().girlDataDefault;
    const auto oldHair = Parser::GetCategoryShopAs<HairItem>("Hair");
    auto cats = Base();
    // With h1 removed, h2 moves to the front and becomes the default, under its new mesh name
    // Hair07. The second read must therefore neither add to the old list nor keep the old look.
    Replace(cats, "Hair", "<Hair id=\"h1\" meshName=\"Hair01\" isOverFace=\"1\"/>", "");
    Replace(cats, "Hair", "meshName=\"Hair02\"", "meshName=\"Hair07\""); // one style now
    ASSERT_TRUE(ReadDoc(Doc(cats)));
    EXPECT_EQ(List<HairItem>("Hair").size(), 1u);
    EXPECT_NE(Shared().girlDataDefault, oldDefault);
    EXPECT_EQ(Shared().girlDataDefault->hairItem->meshName, "Hair07");
    // The old shared pointer keeps its list alive, still with two entries and the name Hair02. A
    // read builds new lists and does not edit those already handed out, so a holder sees old data
    // until it fetches again.
    ASSERT_TRUE(oldHair); // a list fetched earlier stays valid
    EXPECT_EQ((*oldHair)[1]->meshName, "Hair02");
}

TEST(ShopParser, GetListColorIDs) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<g><COLOR id=\"a\" red=\"255\" green=\"0\" blue=\"0\" alpha=\"255\"/>"
                        "<Other/><COLOR id=\"b\" red=\"0\" green=\"0\" blue=\"51\" "
                        "alpha=\"0\"/><e/><bad><COLOR id=\"c\"/></bad></g>"));
    std::string error;
    // Only direct COLOR children are taken. The colour inside "bad" lacks its channels and would
    // fail, but it is one level deeper and is not looked at, so the error stays empty.
    auto list = Parser::GetListColorIDs(doc.child("g"), &error);
    EXPECT_TRUE(error.empty());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->idColor, "a");
    EXPECT_EQ(list[0]->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(list[1]->idColor, "b");
    EXPECT_FLOAT_EQ(list[1]->color.b, 0.2f);
    // An element without colours gives an empty list and no error; demanding a minimum number is
    // left to the caller.
    EXPECT_TRUE(Parser::GetListColorIDs(doc.child("g").child("e"), &error).empty());
    EXPECT_TRUE(error.empty());

    // A broken colour gives an empty list too, so the list alone cannot tell failure from absence.
    // Callers must look at the error text, which has the path from the root and the attribute at
    // fault.
    EXPECT_TRUE(Parser::GetListColorIDs(doc.child("g").child("bad"), &error).empty());
    EXPECT_EQ(error, "g/bad/COLOR: attribute \"red\" is missing");
}

// One broken thing per case: the read stops with this detail, keeps what was stored
// before it and lacks what comes after.
struct Broken {
    const char* what;
    // Changes a fresh copy of the base catalogue. The edit is kept as a function so that it runs
    // inside the test loop, under that case's trace.
    std::function<void(std::vector<Cat>&)> edit;
    // The message after the file name. A path step has a number, counted from 1, only where the
    // parent holds several elements of that name: Hair[2] among two, plain Brow for a single one.
    std::string detail;
    const char* kept;    // a list stored before the break ("" for none)
    const char* missing; // a list the read never got to
};

std::vector<Broken> BrokenCases() {
    auto rep = [](const char* cat, std::string from, std::string to) {
        // The texts are captured by value because the returned function runs after this call has
        // ended; captured references would then point to dead parameters.
        return [=](std::vector<Cat>& c) { Replace(c, cat, from, to); };
    };
    // What is kept shows the order of work. A broken entry stops its list from being stored, so a
    // bad second Hair leaves no "Hair". Item lists are stored before colours, so a bad hair colour
    // leaves "Hair" without "Hair_RGB". Counts are checked after storing, so a category with no
    // skins still leaves an empty "Skin" list.
    return {
        {"missing item attribute", rep("Hair", " meshName=\"Hair02\"", ""),
         "Shop/category[1]/Hair[2]: attribute \"meshName\" is missing", "", "Hair"},
        {"flag not an integer", rep("Hair", "isOverFace=\"0\"", "isOverFace=\"yes\""),
         "Shop/category[1]/Hair[2]: attribute \"isOverFace\" is not an integer: \"yes\"", "",
         "Hair"},
        {"colour of a stored item list", rep("Hair", "red=\"40\"", "red=\"4O\""),
         "Shop/category[1]/COLOR[2]: attribute \"red\" is not a channel value from 0 to 255: "
         "\"4O\"",
         "Hair", "Hair_RGB"},
        {"channel above 255", rep("Eye", "blue=\"255\"", "blue=\"256\""),
         "Shop/category[3]/COLOR[1]: attribute \"blue\" is not a channel value from 0 to 255: "
         "\"256\"",
         "Brow_RGB", "Eye_RGB"},
        {"negative channel", rep("Eye", "green=\"5\"", "green=\"-1\""),
         "Shop/category[3]/COLOR[2]: attribute \"green\" is not a channel value from 0 to 255: "
         "\"-1\"",
         "Brow_RGB", "Eye_RGB"},
        {"decimal comma", rep("Brow", "-0.25", "-0,25"),
         "Shop/category[2]/Brow: attribute \"positionY\" is not a number: \"-0,25\"", "Hair_RGB",
         "Brow"},
        {"decimal not finite", rep("Brow", "-0.25", "NaN"),
         "Shop/category[2]/Brow: attribute \"positionY\" is not a number: \"NaN\"", "Hair_RGB",
         "Brow"},
        {"missing colour attribute", rep("Brow", " alpha=\"255\"", ""),
         "Shop/category[2]/COLOR: attribute \"alpha\" is missing", "Brow", "Brow_RGB"},
        {"missing base group",
         [](std::vector<Cat>& c) {
             // Opening and closing tags are renamed together to keep the XML well formed;
             // otherwise the parser would report mismatched tags and the check for the group would
             // not be reached.
             Replace(c, "Eyelashe", "<COLOR_BASE>", "<COLOR_BASES>");
             Replace(c, "Eyelashe", "</COLOR_BASE>", "</COLOR_BASES>");
         },
         "Shop/category[4]: element \"COLOR_BASE\" is missing", "Eyelashe", "Eyelashe_RGB_Base"},
        {"empty edge group",
         rep("Eyelashe", Col("le1", "9", "9", "9", "255") + Col("le2", "8", "8", "8", "255"), ""),
         "Shop/category[4]: category \"Eyelashe\" needs at least 1 \"COLOR_EDGE/COLOR\" entry, "
         "has 0",
         "Eyelashe_RGB_Edge", "Patern"},
        {"integer with a point", rep("Patern", "texOffsetX=\"2\"", "texOffsetX=\"2.0\""),
         "Shop/category[5]/Patern[2]: attribute \"texOffsetX\" is not an integer: \"2.0\"",
         "Eyelashe_RGB_Edge", "Patern"},
        {"missing size", rep("Patern", " size=\"0\"", ""),
         "Shop/category[5]/Patern[1]: attribute \"size\" is missing", "Eyelashe_RGB_Edge",
         "Patern"},
        // Values the game cannot show: a pattern cell outside the 4 x 4 atlas logged a line
        // per texel, a face shape of 1e4 filled the screen with the head.
        {"pattern cell past the atlas", rep("Patern", "texOffsetY=\"3\"", "texOffsetY=\"4\""),
         "Shop/category[5]/Patern[2]: attribute \"texOffsetY\" is \"4\", outside 0 to 3",
         "Eyelashe_RGB_Edge", "Patern"},
        {"negative pattern cell", rep("Patern", "texOffsetX=\"0\"", "texOffsetX=\"-1\""),
         "Shop/category[5]/Patern[1]: attribute \"texOffsetX\" is \"-1\", outside 0 to 3",
         "Eyelashe_RGB_Edge", "Patern"},
        {"pattern size other than 0 or 1", rep("Patern", "size=\"1\"", "size=\"2\""),
         "Shop/category[5]/Patern[2]: attribute \"size\" is \"2\", outside 0 to 1",
         "Eyelashe_RGB_Edge", "Patern"},
        {"brow offset past the atlas", rep("Brow", "-0.25", "-1.5"),
         "Shop/category[2]/Brow: attribute \"positionY\" is \"-1.5\", outside -1 to 1", "Hair_RGB",
         "Brow"},
        {"huge face shape",
         rep("Skin", "<NoseHump value=\"39.000000\"/>", "<NoseHump value=\"1e4\"/>"),
         "Shop/category[7]/Skin[2]/NoseHump: attribute \"value\" is \"1e4\", outside 0 to 100",
         "Piercing_RGB", "Skin"},
        {"negative face shape",
         rep("Skin", "<JawWidth value=\"22.000000\"/>", "<JawWidth value=\"-1e6\"/>"),
         "Shop/category[7]/Skin[1]/JawWidth: attribute \"value\" is \"-1e6\", outside 0 to 100",
         "Piercing_RGB", "Skin"},
        {"face shape near float's end",
         rep("Skin", "<JawWidth value=\"22.000000\"/>", "<JawWidth value=\"3e38\"/>"),
         "Shop/category[7]/Skin[1]/JawWidth: attribute \"value\" is \"3e38\", outside 0 to 100",
         "Piercing_RGB", "Skin"},
        {"missing piercing flag", rep("Piercing", " isRing=\"true\"", ""),
         "Shop/category[6]/Piercing[2]: attribute \"isRing\" is missing", "Patern_RGB", "Piercing"},
        {"no piercing colours",
         rep("Piercing",
             Col("gold", "212", "175", "55", "255") + Col("silver", "192", "192", "192", "255"),
             ""),
         "Shop/category[6]: category \"Piercing\" needs at least 1 \"COLOR\" entry, has 0",
         "Piercing_RGB", "Skin"},
        {"missing face-shape element", rep("Skin", "<JawWidth value=\"22.000000\"/>", ""),
         "Shop/category[7]/Skin[1]: element \"JawWidth\" is missing", "Piercing_RGB", "Skin"},
        {"bad face-shape value",
         rep("Skin", "<NoseHump value=\"39.000000\"/>", "<NoseHump value=\"\"/>"),
         "Shop/category[7]/Skin[2]/NoseHump: attribute \"value\" is not a number: \"\"",
         "Piercing_RGB", "Skin"},
        {"missing skin id", rep("Skin", "<Skin id=\"FaceEuropeTexture\">", "<Skin>"),
         "Shop/category[7]/Skin[1]: attribute \"id\" is missing", "Piercing_RGB", "Skin"},
        {"no skins", [](std::vector<Cat>& c) { Find(c, "Skin").body = "<skin id=\"x\"/>"; },
         "Shop/category[7]: category \"Skin\" needs at least 1 \"Skin\" entry, has 0", "Skin",
         "Lipstick"},
        {"no eye colours", [](std::vector<Cat>& c) { Find(c, "Eye").body = ""; },
         "Shop/category[3]: category \"Eye\" needs at least 1 \"COLOR\" entry, has 0", "Eye_RGB",
         "Eyelashe"},
        {"palette of one", rep("Eyeliner", Pal("regular", "el1"), ""),
         "Shop/category[10]: category \"Eyeliner\" needs at least 2 \"COLOR\" entries, has 1",
         "Eyeliner", "Powder"},
        {"palette entry without type",
         rep("Powder", "<COLOR type=\"regular\" id=\"pw2\"", "<COLOR id=\"pw2\""),
         "Shop/category[11]/COLOR[3]: attribute \"type\" is missing", "Eyeliner", "Powder"},
        {"repeated category", [](std::vector<Cat>& c) { c.insert(c.begin() + 3, Find(c, "Brow")); },
         "Shop/category[4]: category \"Brow\" occurs twice", "Eye_RGB", "Eyelashe"},
        {"repeated palette", [](std::vector<Cat>& c) { c.push_back(Find(c, "Lipstick")); },
         "Shop/category[12]: category \"Lipstick\" occurs twice", "Powder", ""},
        {"category without a name",
         [](std::vector<Cat>& c) {
             // The nameless category becomes the second one, so Hair is already stored when the
             // read stops and Brow is not reached.
             c.insert(c.begin() + 1, {"<none>", ""});
         },
         "Shop/category[2]: attribute \"name\" is missing", "Hair_RGB", "Brow"},
    };
}

TEST(ShopParser, BrokenCataloguesStopWithFileElementAndReason) {
    for (const Broken& b : BrokenCases()) {
        SCOPED_TRACE(b.what);
        // Each case starts from a new base, so edits do not add up. The map is shared between
        // cases, and the lists checked as absent below also prove that the previous case's lists
        // were cleared.
        auto cats = Base();
        b.edit(cats);
        eng::LogCapture log;
        const ShopReadResult r = ReadDoc(Doc(cats));
        EXPECT_FALSE(r);
        // Callers can rely on this: after a failure there is no start colour or default look in
        // the result, even when the read got as far as storing some lists.
        EXPECT_FALSE(r.startColors.lipstick || r.startColors.powder || r.girlDefault)
            << "a broken read hands back nothing to apply";
        const std::string want = "Cannot read the catalogue fixture.xml: " + b.detail;
        EXPECT_EQ(r.error, want);
        // Counted and not just searched for, so that a message logged by both an inner and an
        // outer step would fail. It is also the last entry, at error level.
        EXPECT_EQ(log.Count(want), 1);
        ASSERT_FALSE(log.entries().empty());
        EXPECT_EQ(log.entries().back().level, eng::LogLevel::Error);
        EXPECT_FALSE(log.Contains("Zavrsimo parsovanje golemoga"));
        // An empty name marks a case with no list to check on that side, such as a break in the
        // very first category.
        if (*b.kept) {
            EXPECT_TRUE(Parser::GetCategoryShop(b.kept)) << b.kept;
        }
        if (*b.missing) {
            EXPECT_FALSE(Parser::GetCategoryShop(b.missing)) << b.missing;
        }
    }
}

TEST(ShopParser, EmptyHairListFails) {
    auto cats = Base();
    Replace(cats, "Hair", "<Hair id=\"h1\" meshName=\"Hair01\" isOverFace=\"1\"/>", "");
    Replace(cats, "Hair", "<Hair id=\"h2\" meshName=\"Hair02\" isOverFace=\"0\"/>", "");
    const ShopReadResult r = ReadDoc(Doc(cats));
    // With no hair entries the list is empty but readable, so the read goes on to the colours and
    // stores both lists before it counts. A broken entry, by contrast, stops it at once.
    EXPECT_EQ(r.error, "Cannot read the catalogue fixture.xml: Shop/category[1]: category "
                       "\"Hair\" needs at least 1 \"Hair\" entry, has 0");
    EXPECT_TRUE(Parser::GetCategoryShop("Hair_RGB")); // both lists were stored first
    EXPECT_FALSE(Parser::GetCategoryShop("Brow"));
}

TEST(ShopParser, MalformedXmlNamesLineAndColumn) {
    // Columns count from 1. In the first case column 3 is the S after "</". In the third, 46
    // characters come before the red value, so column 47 is where that value starts; its missing
    // closing quote makes the rest of the text part of it.
    const struct {
        std::string text;
        std::string detail;
    } cases[] = {
        {"<Shop>\n  <category name=\"Hair\">\n</Shop>\n",
         "line 3, column 3: Start-end tags mismatch"},
        {"", "line 1, column 1: No document element found"},
        {"<Shop><category name=\"Eye\"><COLOR id=\"a\" red=\"1/></category></Shop>",
         "line 1, column 47: Error parsing element attribute"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A good read comes first in each round to fill the map. The last check needs this: a text
        // that fails to parse leaves the earlier lists alone, while a break found inside parsed
        // XML does not.
        ASSERT_TRUE(ReadDoc(Doc(Base())));
        eng::LogCapture log;
        const ShopReadResult r = ReadDoc(c.text);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, "Cannot read the catalogue fixture.xml: " + c.detail);
        EXPECT_TRUE(log.Contains(r.error));
        EXPECT_FALSE(log.Contains("Zavrsimo parsovanje golemoga"));
        EXPECT_TRUE(Parser::GetCategoryShop("Powder")); // not parsed, so nothing replaced
    }
}

// The game's own catalogue must hold every category it reads, under its own root element.
TEST(ShopParser, ACatalogueWithoutACategoryOrItsRootElementIsRefused) {
    struct Case {
        std::string what, text, detail;
    };
    std::vector<Case> cases;
    for (const Cat& c : Base()) {
        auto cats = Base();
        // The category is taken out and its body put back under a longer name, such as "Hairs", so
        // the data is still in the file and only the exact name can make the difference.
        std::erase_if(cats, [&](const Cat& x) { return x.name == c.name; });
        cats.push_back({c.name + "s", c.body}); // a near name does not count
        cases.push_back(
            {"no " + c.name, Doc(cats), "Shop: category \"" + c.name + "\" is missing"});
    }
    auto two = Base();
    // Two gaps are reported in one message with the plural wording, in the reader's own category
    // order, so Hair comes before Eyeliner.
    std::erase_if(two, [](const Cat& x) { return x.name == "Eyeliner" || x.name == "Hair"; });
    cases.push_back(
        {"two missing", Doc(two), "Shop: categories \"Hair\", \"Eyeliner\" are missing"});
    cases.push_back({"empty root", "<Shop/>",
                     "Shop: categories \"Hair\", \"Brow\", \"Eye\", \"Eyelashe\", \"Patern\", "
                     "\"Piercing\", \"Skin\", \"Lipstick\", \"Eyeshadow\", \"Eyeliner\", "
                     "\"Powder\" are missing"});
    std::string other = Doc(Base());
    // The numbers 6 and 7 are the lengths of "<Shop>" and "</Shop>". Both tags change, which keeps
    // the text well formed with all categories inside, so the root's name is the sole reason for
    // the refusal.
    other.replace(other.find("<Shop>"), 6, "<Catalogue>");
    other.replace(other.find("</Shop>"), 7, "</Catalogue>");
    cases.push_back({"another root", other, "the root element is \"Catalogue\", not \"Shop\""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        const ShopReadResult r = ReadDoc(c.text);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, "Cannot read the catalogue fixture.xml: " + c.detail);
        EXPECT_TRUE(log.Contains(r.error));
        EXPECT_FALSE(log.Contains("Zavrsimo parsovanje golemoga"));
    }
}

// Text from the file reaches messages escaped: an escape sequence cannot clear the screen.
TEST(ShopParser, OutsideTextInMessagesIsEscaped) {
    auto cats = Base();
    // The value holds a real escape byte, 0x1b. In the message it appears as the four printable
    // characters \x1b, with the printable rest of the value unchanged.
    Replace(cats, "Patern", "texOffsetX=\"2\"", "texOffsetX=\"\x1b[2J\"");
    eng::LogCapture log;
    ShopReadResult r = ReadDoc(Doc(cats));
    EXPECT_EQ(r.error, "Cannot read the catalogue fixture.xml: Shop/category[5]/Patern[2]: "
                       "attribute \"texOffsetX\" is not an integer: \"\\x1b[2J\"");
    cats = Base();
    Replace(cats, "Brow", "positionY=\"-0.25\"", "positionY=\"\x1b]0;x\x07\"");
    r = ReadDoc(Doc(cats));
    EXPECT_NE(r.error.find("is not a number: \"\\x1b]0;x\\x07\""), std::string::npos) << r.error;
    // The file name is outside text as well and gets the same escaping. The search from position 0
    // pins the match to the start of the message.
    r = Parser::ReadXMLShopItemsFromText("<Shop/>", "bad\x1b[2J.xml");
    EXPECT_EQ(r.error.rfind("Cannot read the catalogue bad\\x1b[2J.xml: ", 0), 0u) << r.error;

    // A lash texture name from the catalogue, as the default look loads it.
    cats = Base();
    Replace(cats, "Eyelashe", "texName=\"Lash01\"", "texName=\"\x1b[2JLash\"");
    // A control character in a name does not stop the read, and the record keeps the raw bytes.
    // Escaping belongs to the writing of messages, so every place that logs such a name has to do
    // it again.
    ASSERT_TRUE(ReadDoc(Doc(cats)));
    const std::string texName = Shared().girlDataDefault->eyelasheItem->texName;
    ASSERT_EQ(texName, "\x1b[2JLash");
    // The log is emptied so that the loop below sees only what the failed texture lookup writes.
    // Each of those entries must show the escaped name and none may hold the raw byte.
    log.Clear();
    EXPECT_FALSE(GlobalVariables::GetTexture2D("Eyelashes/" + texName));
    ASSERT_FALSE(log.entries().empty());
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.text.find('\x1b'), std::string::npos) << e.text;
        EXPECT_NE(e.text.find("\\x1b[2JLash"), std::string::npos) << e.text;
    }
}

struct TempRoot {
    std::string dir;
    TempRoot() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/glam_shop_XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
        // The closing slash matters, since tests and the expected messages join file names
        // straight onto this text.
        dir = std::string(tmpl) + "/";
        eng::Resources::SetRoot(dir);
    }
    ~TempRoot() {
        // The root goes back to the fixed value "assets/", because it is global and later tests
        // would otherwise look in a deleted folder. The error code overload keeps a failed removal
        // from throwing out of the destructor.
        eng::Resources::SetRoot("assets/");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST(ShopParser, ReadsTheAssetUnderTheResourceRoot) {
    TempRoot root;
    ASSERT_TRUE(eng::Files::CreateDirectory(root.dir + "XML"));
    // The file starts with a byte-order mark, which the reader must pass over before the root
    // element.
    ASSERT_TRUE(eng::Files::WriteAllText(root.dir + "XML/Shop.xml", "\xEF\xBB\xBF" + Doc(Base())));
    eng::LogCapture log;
    ASSERT_TRUE(Parser::ReadXMLShopItems());
    EXPECT_EQ(List<HairItem>("Hair").size(), 2u);

    auto cats = Base();
    Replace(cats, "Brow", "-0.25", "x");
    ASSERT_TRUE(eng::Files::WriteAllText(root.dir + "XML/Shop.xml", Doc(cats)));
    const ShopReadResult r = Parser::ReadXMLShopItems();
    // For a file the message has the full path under the resource root, where the text reader
    // shows whatever name it was given.
    EXPECT_EQ(r.error, "Cannot read the catalogue " + root.dir +
                           "XML/Shop.xml: Shop/category[2]/Brow: attribute \"positionY\" is "
                           "not a number: \"x\"");
}

TEST(ShopParser, OnlyARegularFileOfACataloguesSizeIsRead) {
    TempRoot root;
    // A folder takes the name of the catalogue file. It can be opened on some systems, so the kind
    // of file is checked and not merely its existence.
    ASSERT_TRUE(eng::Files::CreateDirectory(root.dir + "XML/Shop.xml"));
    ShopReadResult r = Parser::ReadXMLShopItems();
    EXPECT_EQ(r.error,
              "Cannot read the catalogue " + root.dir + "XML/Shop.xml: not a regular file");
    std::filesystem::remove(root.dir + "XML/Shop.xml");

    // A valid catalogue padded with spaces past the limit (a sparse file: no disk used).
    ASSERT_TRUE(eng::Files::WriteAllText(root.dir + "XML/Shop.xml", Doc(Base())));
    // Reading it once at its normal size proves that the content is good, so the refusal after the
    // resize can only come from the length.
    ASSERT_TRUE(Parser::ReadXMLShopItems());
    // 4 << 20 is 4194304, the largest size allowed, and one more byte makes 4194305. resize_file
    // extends the file with zero bytes, and the size is refused before the content could matter.
    std::filesystem::resize_file(root.dir + "XML/Shop.xml", (uintmax_t(4) << 20) + 1);
    r = Parser::ReadXMLShopItems();
    EXPECT_EQ(r.error, "Cannot read the catalogue " + root.dir +
                           "XML/Shop.xml: 4194305 bytes, more than the 4194304 a catalogue may "
                           "have");
}

TEST(ShopParser, MissingAssetFailsAtOnceAndKeepsTheOldMap) {
    // This fills the map from text, before the root is switched to an empty folder. The later
    // check for "Powder" depends on it.
    ASSERT_TRUE(ReadDoc(Doc(Base())));
    TempRoot root;
    eng::LogCapture log;
    const ShopReadResult r = Parser::ReadXMLShopItems();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error,
              "Cannot read the catalogue " + root.dir + "XML/Shop.xml: the file is missing");
    EXPECT_TRUE(log.Contains(r.error));
    EXPECT_FALSE(log.Contains("Zavrsimo parsovanje golemoga"));
    EXPECT_TRUE(Parser::GetCategoryShop("Powder")); // nothing was read, nothing replaced
    EXPECT_FALSE(r.startColors.lipstick);
    EXPECT_FALSE(r.girlDefault);
}

} // namespace

TEST(ShopParser, ValuesAtTheEndsOfTheirRangesAreRead) {
    auto cats = Base();
    // Every value here is the last one allowed: 3 for a pattern cell, -1 for the brow offset, 100
    // and 0 for a face shape. One step further, such as a cell of 4, is refused, so the limits
    // themselves belong to the range.
    Replace(cats, "Patern", "texOffsetX=\"2\"", "texOffsetX=\"3\"");
    Replace(cats, "Brow", "-0.25", "-1");
    // The search text selects the skin: NoseHump is 39 only in the second one, 30 + 9, and
    // JawWidth is 22 only in the first, 1 + 21. The checks below look at those two entries
    // accordingly.
    Replace(cats, "Skin", "<NoseHump value=\"39.000000\"/>", "<NoseHump value=\"100\"/>");
    Replace(cats, "Skin", "<JawWidth value=\"22.000000\"/>", "<JawWidth value=\"0\"/>");
    ASSERT_TRUE(ReadDoc(Doc(cats)));
    EXPECT_EQ(List<PaternItem>("Patern")[1]->texOffsetX, 3);
    EXPECT_EQ(List<BrowItem>("Brow")[0]->positionY, -1.f);
    EXPECT_EQ(List<SkinData>("Skin")[1]->GetParam("NoseHump"), 100.f);
    EXPECT_EQ(List<SkinData>("Skin")[0]->GetParam("JawWidth"), 0.f);
}
