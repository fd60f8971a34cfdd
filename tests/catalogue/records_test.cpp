// Catalogue and appearance records: defaults, the shape-only copies, the face-shape set.
#include "src/catalogue/CatalogueRecords.h"
#include "src/catalogue/GirlData.h"
#include "src/core/GlobalVariables.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// A fresh record carries placeholders, such as the string "0" as its id, and a null colour
// reference, so code that reads a colour must test the reference first. Both pattern offsets,
// position and size start at the number 0, while isRing is the flag that starts out true.
TEST(CatalogueRecords, Defaults) {
    ColorID c;
    EXPECT_EQ(c.idColor, "0");
    EXPECT_EQ(c.color, (eng::Color{1, 1, 1, 1}));

    HairItem h;
    EXPECT_EQ(h.idHair, "0");
    EXPECT_EQ(h.meshName, "mesh");
    EXPECT_FALSE(h.isOverFace);
    EXPECT_FALSE(h.colorHair);

    BrowItem b;
    EXPECT_EQ(b.idBrow, "0");
    EXPECT_EQ(b.positionY, 0.f);
    EXPECT_FALSE(b.colorBrow);

    EXPECT_FALSE(EyeItem().colorEye);

    EyelasheItem e;
    EXPECT_EQ(e.idEyelashe, "0");
    EXPECT_EQ(e.texName, "tex");
    EXPECT_FALSE(e.colorBase);
    EXPECT_FALSE(e.colorEdge);

    LipstickItem l;
    EXPECT_EQ(l.type, "regular");
    EXPECT_FALSE(l.colorLipstick);

    PaternItem p;
    EXPECT_EQ(p.idPatern, "0");
    EXPECT_EQ(p.materialTextura, "null");
    EXPECT_EQ(p.texOffsetX, 0);
    EXPECT_EQ(p.texOffsetY, 0);
    EXPECT_EQ(p.position, 0);
    EXPECT_EQ(p.size, 0);

    PiercingItem pi;
    EXPECT_EQ(pi.idPiercing, "0");
    EXPECT_EQ(pi.meshName, "mesh");
    EXPECT_FALSE(pi.isSecond_RGB);
    EXPECT_TRUE(pi.isRing);
    EXPECT_FALSE(pi.colorPiercing);
}

// The id and four channels passed to these constructors go into a new ColorID that the item then
// holds. ASSERT_TRUE comes before each dereference because a null reference would crash the test
// program instead of failing one test.
TEST(CatalogueRecords, ColourConstructorsMakeTheirOwnColour) {
    BrowItem b("Brow3", 0.25f, "c7", 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(b.idBrow, "Brow3");
    EXPECT_EQ(b.positionY, 0.25f);
    ASSERT_TRUE(b.colorBrow);
    EXPECT_EQ(b.colorBrow->idColor, "c7");
    EXPECT_EQ(b.colorBrow->color, (eng::Color{0.1f, 0.2f, 0.3f, 0.4f}));

    EyeItem e("e1", 0.5f, 0.6f, 0.7f, 1.f);
    ASSERT_TRUE(e.colorEye);
    EXPECT_EQ(e.colorEye->idColor, "e1");
    EXPECT_EQ(e.colorEye->color, (eng::Color{0.5f, 0.6f, 0.7f, 1.f}));

    LipstickItem l("L2", 1.f, 0.f, 0.5f, 0.f, "glitter");
    ASSERT_TRUE(l.colorLipstick);
    EXPECT_EQ(l.colorLipstick->idColor, "L2");
    EXPECT_EQ(l.colorLipstick->color, (eng::Color{1.f, 0.f, 0.5f, 0.f}));
    EXPECT_EQ(l.type, "glitter");

    LipstickItem l2("L2", 1.f, 0.f, 0.5f, 0.f, "glitter");
    // This compares the two references, not the colours behind them. Equal arguments still give
    // two separate ColorID objects, so the constructor does not pool colours by id.
    EXPECT_NE(l.colorLipstick, l2.colorLipstick);
}

TEST(CatalogueRecords, SaveItemDate) {
    using namespace std::chrono;
    SaveItem s;
    EXPECT_EQ(s.indexName, 0);
    EXPECT_TRUE(s.userName.empty());
    EXPECT_EQ(s.date, local_days{year{2000} / January / 1});
    EXPECT_TRUE(SaveItem::IsNoDate(s.date));
    // IsNoDate covers the whole year 2000, not just the default instant. 31 December 2000 at 23:00
    // still counts as no date, while 31 December 1999 at 23:00, one hour before the default,
    // counts as a real one. A save stamped with any day in 2000 would therefore read as undated.
    EXPECT_TRUE(SaveItem::IsNoDate(local_days{year{2000} / December / 31} + hours{23}));
    EXPECT_FALSE(SaveItem::IsNoDate(local_days{year{1999} / December / 31} + hours{23}));
    EXPECT_FALSE(SaveItem::IsNoDate(local_days{year{2024} / March / 5}));

    const SaveItem::Date when = local_days{year{2024} / March / 5} + hours{14} + minutes{3};
    SaveItem t(7, "save_7", when);
    EXPECT_EQ(t.indexName, 7);
    EXPECT_EQ(t.userName, "save_7");
    EXPECT_EQ(t.date, when);
}

// Builds an opaque black colour that differs from the others only in its id. Each call allocates a
// new object, so the tests can tell colours apart by pointer.
ColorIDRef Col(const char* id) {
    return std::make_shared<const ColorID>(id, 0.f, 0.f, 0.f, 1.f);
}

// Each block gives the source a colour and checks that SetItemNoColor moves the shape fields
// across while the target's colour reference stays as it was, whether set or null.
TEST(CatalogueRecords, SetItemNoColorCopiesShapeOnly) {
    {
        HairItem src, dst;
        src.idHair = "Hair04";
        src.meshName = "Hair04";
        src.isOverFace = true;
        src.colorHair = Col("a");
        dst.colorHair = Col("b");
        // Holds a second reference to the target's colour, so the check after the copy proves that
        // the very same object is still there, not just one that looks equal.
        const auto keep = dst.colorHair;
        dst.SetItemNoColor(src);
        EXPECT_EQ(dst.idHair, "Hair04");
        EXPECT_EQ(dst.meshName, "Hair04");
        EXPECT_TRUE(dst.isOverFace);
        EXPECT_EQ(dst.colorHair, keep);
    }
    {
        BrowItem src("Brow2", -0.5f, "a", 0, 0, 0, 1), dst;
        dst.colorBrow = Col("b");
        const auto keep = dst.colorBrow;
        dst.SetItemNoColor(src);
        EXPECT_EQ(dst.idBrow, "Brow2");
        EXPECT_EQ(dst.positionY, -0.5f);
        EXPECT_EQ(dst.colorBrow, keep);
    }
    {
        EyelasheItem src, dst;
        src.idEyelashe = "3";
        src.texName = "Lash03";
        src.colorBase = Col("a");
        src.colorEdge = Col("a2");
        dst.colorBase = Col("b");
        const auto keepBase = dst.colorBase;
        dst.SetItemNoColor(src);
        EXPECT_EQ(dst.idEyelashe, "3");
        EXPECT_EQ(dst.texName, "Lash03");
        EXPECT_EQ(dst.colorBase, keepBase);
        // The target never had an edge colour, and the source's "a2" must not fill the gap: a null
        // reference stays null.
        EXPECT_FALSE(dst.colorEdge);
    }
    {
        PaternItem src, dst;
        src.idPatern = "9";
        src.materialTextura = "PatternAtlas";
        src.texOffsetX = 2;
        src.texOffsetY = 3;
        src.size = 1;
        // The source's 5 differs from the target's 2, so the check below shows which of them
        // survived. Position is the one non-colour field here that the copy leaves out.
        src.position = 5;
        src.colorPatern = Col("a");
        dst.position = 2; // the placement the player chose stays
        dst.SetItemNoColor(src);
        EXPECT_EQ(dst.idPatern, "9");
        EXPECT_EQ(dst.materialTextura, "PatternAtlas");
        EXPECT_EQ(dst.texOffsetX, 2);
        EXPECT_EQ(dst.texOffsetY, 3);
        EXPECT_EQ(dst.size, 1);
        EXPECT_EQ(dst.position, 2);
        EXPECT_FALSE(dst.colorPatern);
    }
    {
        PiercingItem src, dst;
        src.idPiercing = "4";
        src.meshName = "Stud02";
        src.isSecond_RGB = true;
        // Set against the default of true, as otherwise the check on the target would pass even if
        // the flag were never copied.
        src.isRing = false;
        src.colorPiercing = Col("a");
        dst.SetItemNoColor(src);
        EXPECT_EQ(dst.idPiercing, "4");
        EXPECT_EQ(dst.meshName, "Stud02");
        EXPECT_TRUE(dst.isSecond_RGB);
        EXPECT_FALSE(dst.isRing);
        EXPECT_FALSE(dst.colorPiercing);
    }
}

TEST(CatalogueRecords, ItemsShareColoursByReference) {
    auto gold = Col("gold"), silver = Col("silver");
    PiercingItem a, b;
    a.colorPiercing = gold;
    b.colorPiercing = gold;
    EXPECT_EQ(a.colorPiercing.get(), b.colorPiercing.get());
    // Assigning here only points a at another colour. The gold object is const and shared, so b
    // still sees it unchanged; recolouring an item means replacing its reference, not editing the
    // colour.
    a.colorPiercing = silver;
    EXPECT_EQ(b.colorPiercing, gold);
    EXPECT_EQ(gold->idColor, "gold");
}

TEST(SkinData, NewSetFollowsTheSharedTable) {
    SkinData s;
    EXPECT_TRUE(s.texName.empty());
    // The loop below indexes 22 entries, so a wrong size has to stop the test here.
    ASSERT_EQ(s.dicSkinParam.size(), 22u);
    for (int k = 0; k < 22; ++k) {
        const SkinItem& item = s.dicSkinParam[k];
        EXPECT_EQ(item.name, GlobalVariables::skinParamNames[k]);
        EXPECT_EQ(item.index, GlobalVariables::skinParamIndex[k]);
        EXPECT_EQ(item.indexPiercing, GlobalVariables::skinPiercingParamIndex[k]);
        EXPECT_EQ(item.value, 0.f);
    }
    EXPECT_EQ(s.dicSkinParam.front().name, "ForheadSize");
    EXPECT_EQ(s.dicSkinParam.back().name, "JawWidth");
    // GetIndex returns the index stored in the item, not its place in dicSkinParam. ChinShape
    // gives 0 although ForheadSize is the first entry, and NostrillsSize gives 36 in a list of 22.
    EXPECT_EQ(s.GetIndex("ChinShape"), 0);
    EXPECT_EQ(s.GetItem("ChinShape").indexPiercing, 1);
    EXPECT_EQ(s.GetIndex("NostrillsSize"), 36);
}

TEST(SkinData, Operations) {
    SkinData s;
    s.SetParam("NoseHump", 42.5f);
    EXPECT_EQ(s.GetParam("NoseHump"), 42.5f);
    EXPECT_EQ(s.GetParam("NoseWide"), 0.f);

    SkinItem& item = s.SetParamGetIndex("EyeSize", 12.f);
    // Despite its name, SetParamGetIndex returns a reference to the stored item itself. The
    // matching addresses show that it is not a copy, so writing through it would change the set.
    EXPECT_EQ(&item, &s.GetItem("EyeSize"));
    EXPECT_EQ(item.value, 12.f);
    EXPECT_EQ(item.index, 1);

    EXPECT_THROW(s.SetParam("NostrilsSize", 1.f), std::out_of_range); // the table's spelling only
    // Names are matched with case, and reading an unknown one throws just as setting it does,
    // rather than returning 0.
    EXPECT_THROW(s.GetParam("forheadsize"), std::out_of_range);
}

TEST(SkinData, SetSkinDataCopiesNameAndValuesButKeepsIndices) {
    SkinData src, dst;
    src.texName = "FaceAfricanTexture";
    for (int k = 0; k < 22; ++k) {
        // Gives 1, 4, 7 and so on up to 64. No value equals the default 0 and no two are alike, so
        // a skipped or shifted entry would show. These small whole numbers are exact in float,
        // which makes plain equality fit for the check.
        src.dicSkinParam[k].value = float(k) * 3.f + 1.f;
        // The source gets its own numbering, 100 to 121 here and 200 to 221 below, so that indices
        // leaking into the target can be noticed.
        src.dicSkinParam[k].index = 100 + k;
        src.dicSkinParam[k].indexPiercing = 200 + k;
    }
    dst.SetSkinData(src);
    EXPECT_EQ(dst.texName, "FaceAfricanTexture");
    for (int k = 0; k < 22; ++k) {
        EXPECT_EQ(dst.dicSkinParam[k].value, float(k) * 3.f + 1.f);
        EXPECT_EQ(dst.dicSkinParam[k].index, GlobalVariables::skinParamIndex[k]);
        EXPECT_EQ(dst.dicSkinParam[k].indexPiercing, GlobalVariables::skinPiercingParamIndex[k]);
    }
}

TEST(GirlData, NewLook) {
    GirlData g;
    EXPECT_EQ(g.faceType, "FaceEuropeTexture");
    ASSERT_TRUE(g.skinData);
    // The new look names a face type, but its skin set starts with an empty texture name; the two
    // fields are separate.
    EXPECT_TRUE(g.skinData->texName.empty());
    EXPECT_EQ(g.skinData->dicSkinParam.size(), 22u);
    ASSERT_TRUE(g.hairItem && g.browItem && g.eyeItem && g.eyelasheItem && g.paternItem);
    EXPECT_EQ(g.hairItem->meshName, "mesh");
    EXPECT_FALSE(g.eyeItem->colorEye);
    EXPECT_EQ(g.paternItem->materialTextura, "null");
    ASSERT_EQ(g.listPiercingItem.size(), 16u);
    // A set of raw pointers drops repeats, so 16 list slots sharing one record would leave a size
    // of 1.
    std::set<const PiercingItem*> distinct;
    for (const auto& p : g.listPiercingItem) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->isRing);
        distinct.insert(p.get());
    }
    EXPECT_EQ(distinct.size(), 16u); // each position has its own record

    GirlData other;
    // Two looks must not share their parts, or changing the hair or skin of one would alter the
    // other.
    EXPECT_NE(g.hairItem, other.hairItem);
    EXPECT_NE(g.skinData, other.skinData);
}

} // namespace

TEST(CatalogueRecords, ACustomColourKeepsItsChannelsAndMatchesNoCatalogueEntry) {
    const ColorIDRef custom = ColorID::Custom({0.25f, 0.5f, 0.75f, 1});
    EXPECT_EQ(custom->idColor, "custom");
    EXPECT_TRUE(custom->IsCustom());
    EXPECT_EQ(custom->color, (eng::Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FALSE(ColorID("black", 0, 0, 0, 1).IsCustom());

    // The order matters, because the expected results are positions in this list: black 0, brown
    // 1, custom 2.
    const std::vector<ColorIDRef> list = {
        std::make_shared<const ColorID>("black", 0.f, 0.f, 0.f, 1.f),
        std::make_shared<const ColorID>("brown", 0.4f, 0.2f, 0.1f, 1.f),
        std::make_shared<const ColorID>("custom", 1.f, 1.f, 1.f, 1.f), // a stray catalogue name
    };
    const struct {
        const char* what;
        ColorIDRef colour;
        // An empty optional means no match, which keeps it distinct from position 0, a valid
        // result.
        std::optional<size_t> at;
    } kCases[] = {
        {"the catalogue's own record", list[1], 1},
        {"read back from a design: same id",
         std::make_shared<const ColorID>("brown", 0.4f, 0.2f, 0.1f, 1.f), 1},
        {"an id the list lacks", std::make_shared<const ColorID>("teal", 0.f, 0.5f, 0.5f, 1.f),
         std::nullopt},
        {"the player's colour", custom, std::nullopt},
        {"none", nullptr, std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CatalogueIndexOf(list, c.colour), c.at) << c.what;
    EXPECT_EQ(custom->color, (eng::Color{0.25f, 0.5f, 0.75f, 1}))
        << "looking it up changes nothing";
}
