// The catalogue that ships: it reads cleanly, is big enough, and names only content the
// generator makes.
#include "content/ContentNames.h"
#include "src/catalogue/Parser.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The array size N is deduced from the argument, so one helper serves name lists of different
// lengths. It is a plain linear search.
template <size_t N> bool In(const std::array<content::Name, N>& names, const std::string& s) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

class ShippedShop : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so the tests below share one read of the catalogue. The root
    // is pointed at the source tree's assets for that read and then set to the relative "assets/"
    // path, so later suites in the same process do not inherit the absolute one.
    static void SetUpTestSuite() {
        eng::Resources::SetRoot(GLAM_SOURCE_DIR "/assets/");
        // Must exist before the read starts: the line searched for below is logged while the
        // catalogue is being parsed.
        eng::LogCapture log;
        result = Parser::ReadXMLShopItems();
        closed = log.Contains("Zavrsimo parsovanje golemoga");
        eng::Resources::SetRoot("assets/");
    }
    // A fatal failure here makes gtest skip the test body, so no test goes on to index lists from
    // a failed read, and the reader's own error text is printed.
    void SetUp() override { ASSERT_TRUE(result) << result.error; }

    // Turns a lookup that gives nothing into an empty list, so callers can use the result without
    // testing it first. The list is returned by value.
    template <class T> static ShopVector<T> List(const std::string& key) {
        auto l = Parser::GetCategoryShopAs<T>(key);
        return l ? *l : ShopVector<T>{};
    }

    // Static because SetUpTestSuite has no fixture instance; each test gets a new fixture object
    // but sees these same two values.
    static inline ShopReadResult result;
    static inline bool closed = false;
};

TEST_F(ShippedShop, ReadsToTheEnd) {
    EXPECT_TRUE(closed);
    EXPECT_EQ(Parser::dicCategoryShop().size(), 19u);
}

TEST_F(ShippedShop, Counts) {
    // Lower bounds rather than exact sizes, so the shop can gain items without a change here,
    // while losing items below a minimum fails.
    const struct {
        const char* key;
        size_t atLeast;
    } lists[] = {{"Hair", 8},
                 {"Hair_RGB", 16},
                 {"Brow", 6},
                 {"Brow_RGB", 12},
                 {"Eye_RGB", 12},
                 {"Eyelashe", 4},
                 {"Eyelashe_RGB_Base", 8},
                 {"Eyelashe_RGB_Edge", 8},
                 {"Patern", 17},
                 {"Patern_RGB", 12},
                 {"Piercing_RGB", 10}};
    for (const auto& l : lists) {
        auto list = Parser::GetCategoryShop(l.key);
        // Fatal, because the next line dereferences the list.
        ASSERT_TRUE(list) << l.key;
        // The lists hold different item types in one variant, so visit asks whichever vector is
        // present for its size.
        EXPECT_GE(std::visit([](const auto& v) { return v.size(); }, *list), l.atLeast) << l.key;
    }
    EXPECT_EQ(List<HairItem>("Hair")[0]->meshName, "Hair01");

    const auto skins = List<SkinData>("Skin");
    // Exact and fatal: the loop below indexes three presets against three texture names. The order
    // counts too, as the face-type tests pair presets with names by position.
    ASSERT_EQ(skins.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(skins[i]->texName, content::kFaceTextures[i]);
    // Distinct face shapes, each a sensible blend-shape weight.
    std::set<std::vector<float>> shapes;
    for (const auto& s : skins) {
        std::vector<float> v;
        for (const SkinItem& item : s->dicSkinParam) {
            EXPECT_GE(item.value, 0.f) << s->texName << " " << item.name;
            EXPECT_LE(item.value, 100.f) << s->texName << " " << item.name;
            v.push_back(item.value);
        }
        // Each preset's values form one key. Two presets with identical values would collapse into
        // a single entry, leaving 2 instead of 3.
        shapes.insert(v);
    }
    EXPECT_EQ(shapes.size(), 3u);
}

TEST_F(ShippedShop, PiercingsStartEmptyAndOfferStudsAndRings) {
    const auto all = List<PiercingItem>("Piercing");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0]->meshName, "null");
    // Compares the pointers, so the sub-lists must start with the very same "null" entry as the
    // full list, not with an equal copy.
    EXPECT_EQ(List<PiercingItem>("Piercing_Ring")[0], all[0]);
    EXPECT_EQ(List<PiercingItem>("Piercing_Point")[0], all[0]);
    // The leading "null" entry counts towards the six.
    EXPECT_GE(List<PiercingItem>("Piercing_Ring").size(), 6u);
    EXPECT_GE(List<PiercingItem>("Piercing_Point").size(), 6u);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](auto& p) { return p->isSecond_RGB; }));
    for (const auto& p : Shared().girlDataDefault->listPiercingItem)
        EXPECT_EQ(p->meshName, "null"); // the default girl wears none
}

TEST_F(ShippedShop, PalettesHaveClearGlitterAndRegularShades) {
    // Pairs each palette with a pointer to the member of ShopStartColors that holds its starting
    // shade, so one loop can check all four.
    const struct {
        const char* key;
        std::shared_ptr<LipstickItem> ShopStartColors::*slot;
    } palettes[] = {{"Lipstick", &ShopStartColors::lipstick},
                    {"Eyeshadow", &ShopStartColors::eyeshadow},
                    {"Eyeliner", &ShopStartColors::eyeliner},
                    {"Powder", &ShopStartColors::powder}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.key);
        const auto list = List<LipstickItem>(p.key);
        ASSERT_EQ(list.size(), 16u);
        int clear = 0, glitter = 0, regular = 0;
        std::set<std::string> ids;
        for (const auto& item : list) {
            // The comparison adds 0 or 1. Clear is judged by alpha alone, so the clear shade is
            // also counted below under its type.
            clear += item->colorLipstick->color.a == 0.f;
            glitter += item->type == "glitter";
            regular += item->type == "regular";
            ids.insert(item->colorLipstick->idColor);
        }
        EXPECT_EQ(clear, 1);
        EXPECT_GE(glitter, 2);
        // An item can match at most one of the two types, so a sum of 16 over 16 items means that
        // each has one of them. With 15 matches, one item would be of a third kind.
        EXPECT_EQ(glitter + regular, 16); // no other kinds
        EXPECT_EQ(ids.size(), 16u);
        const auto& start = result.startColors.*p.slot;
        // The start colour must be the same object as the second entry, not merely the same shade.
        ASSERT_EQ(start, list[1]);
        EXPECT_GT(start->colorLipstick->color.a, 0.f); // a tool never starts as the corrector
    }
}

TEST_F(ShippedShop, ColourIdsAreUniquePerList) {
    for (const char* key : {"Hair_RGB", "Brow_RGB", "Eye_RGB", "Eyelashe_RGB_Base",
                            "Eyelashe_RGB_Edge", "Patern_RGB", "Piercing_RGB"}) {
        // A repeated id is inserted once, so the set ends up smaller than the list: 16 colours
        // with one repeat give 15.
        std::set<std::string> ids;
        for (const auto& c : List<ColorID>(key)) {
            ids.insert(c->idColor);
            EXPECT_EQ(c->color.a, 1.f) << key << " " << c->idColor;
        }
        EXPECT_EQ(ids.size(), List<ColorID>(key).size()) << key;
    }
}

TEST_F(ShippedShop, EveryNameIsOneTheGeneratorMakes) {
    for (const auto& h : List<HairItem>("Hair"))
        EXPECT_TRUE(In(content::kHair, h->meshName)) << h->meshName;
    for (const auto& b : List<BrowItem>("Brow")) {
        // Fatal, so that the search below is sure to find the name and the band is a real index.
        ASSERT_TRUE(In(content::kBrows, b->idBrow)) << b->idBrow;
        // The band of the brow atlas holding this shape.
        const auto band = std::find(content::kBrows.begin(), content::kBrows.end(), b->idBrow) -
                          content::kBrows.begin();
        // Bands are numbered from 0 in the order of kBrows, so the third name must have positionY
        // equal to 2 / kBrowBands.
        EXPECT_FLOAT_EQ(b->positionY, float(band) / float(content::kBrowBands)) << b->idBrow;
    }
    for (const auto& l : List<EyelasheItem>("Eyelashe"))
        EXPECT_TRUE(In(content::kLashes, l->texName)) << l->texName;
    // Collects the distinct atlas cells in use. Since both offsets are checked to lie from 0 to
    // kPatternCells - 1, a set of kPatternCells squared entries means every cell is offered at
    // least once.
    std::set<std::pair<int, int>> cells;
    for (const auto& p : List<PaternItem>("Patern")) {
        if (p->materialTextura == "null") continue;
        EXPECT_EQ(p->materialTextura, content::kPatternAtlas);
        EXPECT_GE(p->texOffsetX, 0);
        EXPECT_LT(p->texOffsetX, content::kPatternCells);
        EXPECT_GE(p->texOffsetY, 0);
        EXPECT_LT(p->texOffsetY, content::kPatternCells);
        cells.insert({p->texOffsetX, p->texOffsetY});
    }
    EXPECT_EQ(cells.size(), size_t(content::kPatternCells * content::kPatternCells));
    EXPECT_EQ(List<PaternItem>("Patern")[0]->materialTextura, "null"); // no pattern by default
    for (const auto& p : List<PiercingItem>("Piercing")) {
        if (p->meshName == "null") continue;
        // isRing decides which name list applies, so a stud flagged as a ring fails even though
        // its mesh exists.
        EXPECT_TRUE(p->isRing ? In(content::kRings, p->meshName) : In(content::kStuds, p->meshName))
            << p->meshName;
        // A second colour needs a gem to show on, so such a piercing must also be in the gem list.
        if (p->isSecond_RGB) {
            EXPECT_TRUE(In(content::kPiercingsWithGem, p->meshName)) << p->meshName;
        }
    }
}

} // namespace
