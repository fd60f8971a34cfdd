// The list manager and the catalogue item kinds on a list of the game scene with the
// shipped catalogue: every category builds its kind from every record, each kind shows
// and applies its record, the delayed fill, the eraser and glitter entries, the palette
// in two paint modes, and the piercing lists.
#include "tests/lists/ListFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "src/catalogue/GirlData.h"
#include "src/character/Girl.h"
#include "src/character/PiercingManager.h"
#include "src/controller/Aplikacija.h"
#include "src/core/SharedState.h"
#include "src/lists/ScrollItems.h"
#include "src/paint/Farbanje.h"
#include "src/paint/PatternCreator.h"
#include "src/paint/ToolsManager.h"
#include "src/ui/ScrollManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <typeindex>

namespace {

using Lists = ListFixture;
using Mode = GlobalVariables::Mode;

// The record an item or a list entry holds, whatever its type (nullptr: none).
const void* DataOf(ScrollItemBase* k) {
    // The address is returned, not the contents, so comparing it with RecordOf tells whether the
    // item holds the very object of the catalogue rather than an equal copy. The casts also let a
    // null item through to the final nullptr.
    if (auto* i = dynamic_cast<ScrollItem<HairItem>*>(k)) return i->data.get();
    if (auto* i = dynamic_cast<ScrollItem<BrowItem>*>(k)) return i->data.get();
    if (auto* i = dynamic_cast<ScrollItem<EyelasheItem>*>(k)) return i->data.get();
    if (auto* i = dynamic_cast<ScrollItem<LipstickItem>*>(k)) return i->data.get();
    if (auto* i = dynamic_cast<ScrollItem<PaternItem>*>(k)) return i->data.get();
    if (auto* i = dynamic_cast<ScrollItem<PiercingItem>*>(k)) return i->data.get();
    if (auto* i = dynamic_cast<ScrollItem<ColorID>*>(k)) return i->data.get();
    return nullptr;
}
// Given a pointer, any_cast answers a type mismatch with null instead of throwing, which lets
// RecordOf simply try one record type after another.
template <class T> const void* As(const std::any& a) {
    const auto* p = std::any_cast<typename ScrollRecordOf<T>::type>(&a);
    return p ? p->get() : nullptr;
}
const void* RecordOf(const std::any& a) {
    for (const void* p :
         {As<HairItem>(a), As<BrowItem>(a), As<EyelasheItem>(a), As<LipstickItem>(a),
          As<PaternItem>(a), As<PiercingItem>(a), As<ColorID>(a)})
        if (p) return p;
    // Reached when no listed type matches, and also when the std::any holds a matching pointer
    // that is itself null.
    return nullptr;
}

// Ties the kind name in a manager's category to the class its items must have. A new kind needs an
// entry here, or the first test stops at its category; an entry that no category uses makes that
// test's count of kinds differ.
const std::map<std::string, std::type_index>& KindTypes() {
    static const std::map<std::string, std::type_index> kinds = {
        {"ScrolItemHair", typeid(ScrolItemHair)},
        {"ScrolItemHairColor", typeid(ScrolItemHairColor)},
        {"ScrolItemBrow", typeid(ScrolItemBrow)},
        {"ScrolItemBrowColor", typeid(ScrolItemBrowColor)},
        {"ScrolItemEyeColor", typeid(ScrolItemEyeColor)},
        {"ScrolItemEyelashe", typeid(ScrolItemEyelashe)},
        {"ScrolItemEyelasheColorBase", typeid(ScrolItemEyelasheColorBase)},
        {"ScrolItemEyelasheColorEdge", typeid(ScrolItemEyelasheColorEdge)},
        {"ScrolItemEdit", typeid(ScrolItemEdit)},
        {"ScrolItemPatern", typeid(ScrolItemPatern)},
        {"ScrolItemPaternColor", typeid(ScrolItemPaternColor)},
        {"ScrolItemPiercing", typeid(ScrolItemPiercing)},
        {"ScrolItemPiercingColor", typeid(ScrolItemPiercingColor)}};
    return kinds;
}

// With no child name this is the item's own image. The result is null when the child or its image
// is absent, so a test that dereferences it relies on the item's layout.
eng::Image* ImageOf(eng::SceneObject* item, const char* child = nullptr) {
    eng::SceneObject* o = child ? item->Find(child) : item;
    return o ? o->GetComponent<eng::Image>() : nullptr;
}

int Errors(const eng::LogCapture& log) {
    int n = 0;
    for (const auto& e : log.entries())
        n += e.level == eng::LogLevel::Error;
    return n;
}

} // namespace

// Opens the categories one after another on the same list and compares item i with record i by
// class, by record address and by number of button listeners.
TEST_F(Lists, EveryCategoryBuildsItsKindFromEveryShippedRecordInOrder) {
    std::map<std::string, int> kindsUsed;
    // Declared outside the loop so that errors logged while filling any of the categories are
    // still there for the count at the end.
    eng::LogCapture log;
    for (const ScrollManager::Category& c : ScrollManager::Categories()) {
        const std::string name(c.name);
        SCOPED_TRACE(name);
        // Has to come before the lookup with at() below, which throws on an unknown name; the
        // assertion reports the category instead.
        ASSERT_TRUE(KindTypes().count(std::string(c.kind)));
        ++kindsUsed[std::string(c.kind)];
        list.manager->OpenScroll(name);
        Step();
        const auto records = Records(name);
        const auto items = Items();
        ASSERT_FALSE(records.empty());
        // One index serves both vectors below, so a difference in length must stop the test here.
        ASSERT_EQ(items.size(), records.size());
        for (size_t i = 0; i < items.size(); ++i) {
            ScrollItemBase* k = KindOf(items[i]);
            ASSERT_TRUE(k);
            // typeid on the dereferenced pointer gives the object's dynamic class, so a subclass
            // of the expected kind fails here, where a dynamic_cast would accept it.
            EXPECT_EQ(std::type_index(typeid(*k)), KindTypes().at(std::string(c.kind))) << i;
            EXPECT_EQ(DataOf(k), RecordOf(records[i])) << "item " << i << " shows record " << i;
            // With no listener a press would do nothing, and with a second one a single press
            // would run two actions.
            EXPECT_EQ(items[i]->GetComponent<eng::Button>()->onClick.listenerCount(), 1);
        }
    }
    // The names counted were all found in KindTypes, so equal sizes mean that none of its entries
    // was left out. This check must stay ahead of the two below, because operator[] adds a missing
    // name to the map and would change the size.
    EXPECT_EQ(kindsUsed.size(), KindTypes().size()) << "every kind serves a category";
    EXPECT_EQ(kindsUsed["ScrolItemEdit"], 4);
    EXPECT_EQ(kindsUsed["ScrolItemPiercing"], 3);
    // Every thumbnail the shipped catalogue names exists, and every target was found.
    EXPECT_EQ(Errors(log), 0) << testing::PrintToString(log.Texts());
}

// First gives the template a known label and notes its colour, then opens each category and lets
// that category's check judge the items against the template and the record.
TEST_F(Lists, EachKindShowsItsRecord) {
    auto* frame = list.manager->spriteModel.get();
    ASSERT_TRUE(frame);
    const std::string templateLabel = "label";
    // A non-empty label separates the kinds that leave the text alone, which still show "label",
    // from those that clear it, which show "".
    list.buttonEmpty->GetComponentInChildren<eng::Text>(true)->text = templateLabel;
    const eng::Color tplColor = ImageOf(list.buttonEmpty)->color;

    struct Case {
        const char* category;
        // the item's record, its own image, "Thumb"'s image, its label: what it should show
        std::function<void(const std::any&, eng::Image&, eng::Image&, const std::string&)> check;
    };
    // The assertion on the sprite leaves only this lambda, which avoids reading the name of a null
    // sprite; the remaining checks of the calling lambda still run.
    auto thumbNamed = [](eng::Image& thumb, const std::string& name) {
        EXPECT_TRUE(thumb.enabled());
        ASSERT_TRUE(thumb.sprite);
        EXPECT_EQ(thumb.sprite->name, name);
    };
    // Makes the check for kinds that show a thumbnail in the model frame. nameOf picks the
    // expected sprite name from the record; it is captured by value because the parameter is gone
    // once this call returns, while the other captures are locals of the test and outlive the
    // table.
    auto model = [&](auto nameOf) {
        return [&, nameOf](const std::any& r, eng::Image& own, eng::Image& thumb,
                           const std::string& label) {
            EXPECT_EQ(own.sprite.get(), frame);
            EXPECT_EQ(own.color, tplColor);
            thumbNamed(thumb, nameOf(r));
            EXPECT_EQ(label, templateLabel);
        };
    };
    // Makes the check for colour entries, which tint their own image, do not use the model frame
    // and clear the label. thumbStays is captured by value for the same reason as nameOf.
    auto swatch = [&](bool thumbStays) {
        return [&, thumbStays](const std::any& r, eng::Image& own, eng::Image& thumb,
                               const std::string& label) {
            const auto& c = *std::any_cast<ColorIDRef>(r);
            EXPECT_EQ(own.color, c.color);
            EXPECT_NE(own.sprite.get(), frame);
            EXPECT_EQ(label, "");
            // Where the thumbnail is left alone, it is compared with the template's state, so the
            // check holds whether the template has it enabled or disabled.
            if (thumbStays)
                EXPECT_EQ(thumb.enabled(), ImageOf(list.buttonEmpty, "Thumb")->enabled());
            else
                EXPECT_FALSE(thumb.enabled());
        };
    };
    using HairRef = std::shared_ptr<HairItem>;
    using BrowRef = std::shared_ptr<BrowItem>;
    using LashRef = std::shared_ptr<EyelasheItem>;
    using PiercingRef = std::shared_ptr<PiercingItem>;
    for (const Case& c : std::vector<Case>{
             {"Hair", model([](const std::any&r) { return std::any_cast<HairRef>(r)->meshName; })},
             {"Brow", model([](const std::any&r) { return std::any_cast<BrowRef>(r)->idBrow; })},
             {"Eyelashe",
              model([](const std::any&r) { return std::any_cast<LashRef>(r)->texName; })},
             {"Hair_RGB", swatch(false)},
             {"Brow_RGB", swatch(false)},
             {"Eye_RGB", swatch(false)},
             {"Eyelashe_RGB_Base", swatch(false)},
             {"Eyelashe_RGB_Edge", swatch(false)},
             {"Patern_RGB", swatch(false)},
             {"Piercing_RGB", swatch(true)},
             {"Patern",
              [&](const std::any&r, eng::Image&own, eng::Image&thumb, const std::string&label) {
                  const auto& p = *std::any_cast<std::shared_ptr<PaternItem>>(r);
                  EXPECT_EQ(own.sprite.get(), frame);
                  EXPECT_EQ(own.color, (eng::Color{0, 0, 0, 1})) << "the frame in black";
                  // The entry without a pattern is marked by the text "null" in its texture name,
                  // not by a null pointer. It keeps the template's label, unlike the real
                  // patterns.
                  if (p.materialTextura == "null") {
                      thumbNamed(thumb, "null");
                      EXPECT_EQ(label, templateLabel);
                  } else {
                      // Texture name and both offsets form the sprite name: with integer offsets 1
                      // and 2, a texture "T" is expected as "TThumb_1_2".
                      thumbNamed(thumb, p.materialTextura + "Thumb_" +
                                            std::to_string(p.texOffsetX) + "_" +
                                            std::to_string(p.texOffsetY));
                      EXPECT_EQ(label, "");
                  }
              }},
             {"Piercing",
              [&](const std::any&r, eng::Image&own, eng::Image&thumb, const std::string&label) {
                  // Compared with the template's sprite rather than the model frame, since this
                  // kind leaves its own image as it was cloned.
                  EXPECT_EQ(own.sprite, ImageOf(list.buttonEmpty)->sprite) << "as the template";
                  EXPECT_EQ(own.color, tplColor);
                  thumbNamed(thumb, std::any_cast<PiercingRef>(r)->meshName);
                  EXPECT_EQ(label, templateLabel);
              }},
         }) {
        SCOPED_TRACE(c.category);
        list.manager->OpenScroll(c.category);
        Step();
        const auto records = Records(c.category);
        const auto items = Items();
        ASSERT_EQ(items.size(), records.size());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            c.check(records[i], *ImageOf(items[i]), *ImageOf(items[i], "Thumb"),
                    items[i]->GetComponentInChildren<eng::Text>(true)->text);
        }
    }
    // The pattern list has its entry without a pattern, shown by the "null" thumbnail.
    bool hasNone = false;
    // Without such a record the "null" branch of the pattern check would never run and the test
    // would pass without covering it.
    for (const auto& r : Records("Patern"))
        hasNone |= std::any_cast<std::shared_ptr<PaternItem>>(r)->materialTextura == "null";
    EXPECT_TRUE(hasNone);
}

// Presses one item in each category and asks the girl's data, or the component concerned, whether
// the record is worn. The cases share one scene, so each press adds to the look left by the
// earlier ones.
TEST_F(Lists, EachKindAppliesItsRecordWhenPressed) {
    Girl* girl = Shared().girlGlobal.get();
    ASSERT_TRUE(girl && girl->girlData);
    GirlData& look = *girl->girlData;
    auto* pm = scene.FindComponent<PiercingManager>(true);
    auto* pc = scene.FindComponent<PatternCreator>(true);
    ASSERT_TRUE(pm && pc && pc->girl);
    // Colours are compared by address, so the look must refer to the catalogue's own record. Hair,
    // brows, lashes, patterns and piercings are compared by id, which a copy would satisfy too.
    auto color = [](const std::any& r) { return std::any_cast<ColorIDRef>(r).get(); };
    struct Case {
        const char* category;
        std::function<bool(const std::any&)> applied; // the record pressed is now worn
    };
    for (const Case& c : std::vector<Case>{
             {"Hair",
              [&](const std::any& r) {
                  // The item is read through `look` on each call, so the check still holds if the
                  // press replaces the whole hair item instead of changing it.
                  return look.hairItem->idHair ==
                         std::any_cast<std::shared_ptr<HairItem>>(r)->idHair;
              }},
             {"Hair_RGB",
              [&](const std::any& r) { return look.hairItem->colorHair.get() == color(r); }},
             {"Brow",
              [&](const std::any& r) {
                  return look.browItem->idBrow ==
                         std::any_cast<std::shared_ptr<BrowItem>>(r)->idBrow;
              }},
             {"Brow_RGB",
              [&](const std::any& r) { return look.browItem->colorBrow.get() == color(r); }},
             {"Eye_RGB",
              [&](const std::any& r) { return look.eyeItem->colorEye.get() == color(r); }},
             {"Eyelashe",
              [&](const std::any& r) {
                  return look.eyelasheItem->idEyelashe ==
                         std::any_cast<std::shared_ptr<EyelasheItem>>(r)->idEyelashe;
              }},
             {"Eyelashe_RGB_Base",
              [&](const std::any& r) { return look.eyelasheItem->colorBase.get() == color(r); }},
             {"Eyelashe_RGB_Edge",
              [&](const std::any& r) { return look.eyelasheItem->colorEdge.get() == color(r); }},
             {"Patern",
              [&](const std::any& r) {
                  // The girl is asked for again on each check instead of being kept, so the answer
                  // follows whatever the creator returns at that moment.
                  return pc->girl()->paternItem->idPatern ==
                         std::any_cast<std::shared_ptr<PaternItem>>(r)->idPatern;
              }},
             {"Patern_RGB",
              [&](const std::any& r) {
                  return pc->girl()->paternItem->colorPatern.get() == color(r);
              }},
             {"Piercing",
              [&](const std::any& r) {
                  // The manager may hold no piercing before the press; the null test makes that
                  // count as "not applied" instead of dereferencing it.
                  return pm->piercingItem &&
                         pm->piercingItem->idPiercing ==
                             std::any_cast<std::shared_ptr<PiercingItem>>(r)->idPiercing;
              }},
             {"Piercing_RGB",
              [&](const std::any& r) {
                  // The colour belongs to the piercing in the slot at the current position. An
                  // empty slot counts as not applied, so a piercing must be worn there before a
                  // colour press can pass, and the position must not be negative.
                  const auto& worn = pm->girl()->listPiercingItem[size_t(pm->currentPosit)];
                  return worn && worn->colorPiercing.get() == color(r);
              }},
         }) {
        SCOPED_TRACE(c.category);
        list.manager->OpenScroll(c.category);
        Step();
        const auto records = Records(c.category);
        const auto items = Items();
        // With a single entry the last would also be the first, and the press might change
        // nothing.
        ASSERT_GE(items.size(), 2u);
        // The last entry: not what the girl starts with (the first of each list).
        const size_t pick = items.size() - 1;
        // If the record were already worn, the check after the click would pass even with a dead
        // button.
        ASSERT_FALSE(c.applied(records[pick]));
        items[pick]->GetComponent<eng::Button>()->Click();
        EXPECT_TRUE(c.applied(records[pick]));
    }
}

// Fills the list, scrolls it away from the start, then asks for an unknown category and checks
// that only the scroll position changes.
TEST_F(Lists, NotAListCategoryIsLoggedKeepsTheItemsAndScrollsToTheStart) {
    list.manager->OpenScroll("Hair");
    Step();
    // These are the item pointers themselves, so the later comparison means the same objects in
    // the same order, not a rebuilt list of equal length.
    const auto before = Items();
    // The list must be away from its start, or the return to 0 checked below would prove nothing.
    list.bar->SetValue(0.7f);
    Step();
    ASSERT_GT(list.view->horizontalNormalizedPosition(), 0.5f);
    // Capture begins after the valid category has been filled, so the "DestroyItem" count covers
    // the rejected request alone.
    eng::LogCapture log;
    list.manager->OpenScroll("Skin");
    EXPECT_TRUE(log.Contains("Pozvana je kategorija sa razlicitim imenom: - Skin"));
    // The bar must be back at 0 within the call itself, before a frame has run; the view's own
    // position is checked after the next step.
    EXPECT_FLOAT_EQ(list.bar->value(), 0);
    Step();
    EXPECT_EQ(Items(), before);
    EXPECT_FLOAT_EQ(list.view->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(log.Count("DestroyItem"), 0);
    // Case matters: "hair" is not "Hair".
    list.manager->OpenScroll("hair");
    EXPECT_TRUE(log.Contains("Pozvana je kategorija sa razlicitim imenom: - hair"));
}

// Asks for two different categories 0.2 s apart and checks from the arrival time and the item
// class that only the second is filled.
TEST_F(Lists, ASecondDelayedFillCancelsTheFirstAndFillsHalfASecondAfterIt) {
    eng::LogCapture log;
    list.manager->OpenScrollAfter("Hair");
    StepSeconds(0.2);
    // The 12 frames so far are shorter than the wait, so the first request must still be pending
    // when the second arrives.
    EXPECT_TRUE(Items().empty());
    list.manager->OpenScrollAfter("Brow_RGB");
    const double second = eng::Time::time();
    // The limit of 2 s ends the loop if no fill ever comes; the checks below then fail instead of
    // the test hanging.
    while (Items().empty() && eng::Time::time() < second + 2)
        Step();
    // A fill can only be seen at a frame's end, so one and a half frames, 0.025 s, are allowed.
    // With a wait of half a second, the first request would have filled about 0.3 s after the
    // second call, well outside that.
    EXPECT_NEAR(eng::Time::time() - second, GlobalVariables::timeForScrollRefresh, 1.5 / 60);
    const auto items = Items();
    ASSERT_EQ(items.size(), Records("Brow_RGB").size());
    // The class shows which request won: hair items here would mean that the first fill was not
    // cancelled.
    EXPECT_TRUE(dynamic_cast<ScrolItemBrowColor*>(KindOf(items[0])));
    EXPECT_FALSE(list.manager->fillPending());
    // Once: nothing more arrives, and one rebuild period ends.
    StepSeconds(3);
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(log.Count("ClearFlag"), 1);
}

// Checks the entries of four palettes against their records, which share one record type. Alpha 0
// in the colour marks the eraser; the record's type decides the glitter mark separately.
TEST_F(Lists, MakeUpPalettesShowTheEraserInWhiteAndMarkGlitter) {
    Aplikacija* app = Aplikacija::Instance();
    ASSERT_TRUE(app && app->editColorClear);
    for (const char* palette : {"Lipstick", "Powder", "Eyeshadow", "Eyeliner"}) {
        SCOPED_TRACE(palette);
        list.manager->OpenScroll(palette);
        Step();
        const auto records = Records(palette);
        const auto items = Items();
        ASSERT_EQ(items.size(), records.size());
        int erasers = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& rec = *std::any_cast<std::shared_ptr<LipstickItem>>(records[i]);
            eng::Image* disc = ImageOf(items[i], "ImageColor");
            // The eraser's own image is switched off and its disc gets the application's clear
            // sprite in opaque white. Tinting the disc with the record's colour, as for the
            // others, would make it invisible at alpha 0.
            if (rec.colorLipstick->color.a == 0) {
                ++erasers;
                EXPECT_FALSE(ImageOf(items[i])->enabled()) << i;
                EXPECT_EQ(disc->sprite, app->editColorClear) << i;
                EXPECT_EQ(disc->color, (eng::Color{1, 1, 1, 1})) << i;
            } else {
                EXPECT_TRUE(ImageOf(items[i])->enabled()) << i;
                EXPECT_EQ(disc->color, rec.colorLipstick->color) << i;
            }
            // The mark shows for any type other than "regular", and the eraser entry is held to
            // the same rule as the colours.
            EXPECT_EQ(items[i]->Find("Image")->activeSelf(), rec.type != "regular") << i;
        }
        EXPECT_EQ(erasers, 1) << "one eraser entry per palette";
    }
}

TEST_F(Lists, TheEraserPressedShowsTheCorrectorAndPaintsTheClearColour) {
    // The mode comes first because a palette press acts on the current mode; the lipstick and its
    // shared colour are what this test looks at.
    ASSERT_TRUE(Run("mode.lips"));
    Step();
    list.manager->OpenScroll("Lipstick");
    Step();
    const auto records = Records("Lipstick");
    const auto items = Items();
    // The record count serves as "not found", which the assertion after the loop rejects before it
    // can be used as an index.
    size_t eraser = records.size();
    for (size_t i = 0; i < records.size(); ++i)
        if (std::any_cast<std::shared_ptr<LipstickItem>>(records[i])->colorLipstick->color.a == 0)
            eraser = i;
    ASSERT_LT(eraser, records.size());
    auto* tools = scene.FindComponent<ToolsManager>(true);
    ASSERT_TRUE(tools && tools->corrector && tools->lipstick);
    // The corrector must start hidden, or its being active after the click would not be the
    // press's doing.
    ASSERT_FALSE(tools->corrector->activeSelf());
    items[eraser]->GetComponent<eng::Button>()->Click();
    EXPECT_TRUE(tools->corrector->activeSelf());
    EXPECT_FALSE(tools->lipstick->activeSelf());
    EXPECT_EQ(Shared().colorLipstick,
              std::any_cast<std::shared_ptr<LipstickItem>>(records[eraser]));
    EXPECT_EQ(scene.FindComponent<Farbanje>()->bojaAlfe.a, 0) << "alpha 0 erases";
}

// Presses the same button in lips mode and then in eyeshadow mode without refilling the list, so
// the item has to look up the mode at the time of the press, not when it was built.
TEST_F(Lists, OnePaletteItemPressedInTwoModesStoresTheColourOfEach) {
    auto* f = scene.FindComponent<Farbanje>();
    ASSERT_TRUE(f);
    list.manager->OpenScroll("Lipstick");
    Step();
    const auto records = Records("Lipstick");
    // A glitter entry, so the paint kind changes too; never a palette's start colour.
    size_t pick = records.size();
    // Starts at index 2 and stops at the first match, since the second condition fails once pick
    // is set. Types regular, glitter, regular, glitter would give 3, not 1.
    for (size_t i = 2; i < records.size() && pick == records.size(); ++i)
        if (std::any_cast<std::shared_ptr<LipstickItem>>(records[i])->type == "glitter") pick = i;
    ASSERT_LT(pick, records.size()) << "the lipstick palette has a glitter colour";
    const auto chosen = std::any_cast<std::shared_ptr<LipstickItem>>(records[pick]);
    // The button is fetched once and kept for both presses; opening a category in between would
    // replace the items and leave this pointer dangling.
    eng::Button* button = Items()[pick]->GetComponent<eng::Button>();

    ASSERT_TRUE(Run("mode.lips"));
    const auto eyeshadowBefore = Shared().colorEyeshadow;
    // Set by hand so that the "glitter" read after the click can only come from the press.
    f->lakType = "regular";
    button->Click();
    EXPECT_EQ(Shared().colorLipstick, chosen);
    EXPECT_EQ(Shared().colorEyeshadow, eyeshadowBefore);
    EXPECT_EQ(f->lakType, "glitter");

    ASSERT_TRUE(Run("mode.eyeshadow"));
    ASSERT_EQ(Shared().currentMode, Mode::Senka);
    // Shows that the first press did not reach the eyeshadow, so the equality after the second
    // click is that click's result.
    ASSERT_NE(Shared().colorEyeshadow, chosen);
    button->Click();
    EXPECT_EQ(Shared().colorEyeshadow, chosen);
    EXPECT_EQ(Shared().colorLipstick, chosen) << "the lips keep theirs";
    const eng::Color32 brush = f->bojaAlfe;
    // The brush holds bytes and the record floats, so the red channel is converted before
    // comparing.
    EXPECT_EQ(brush.r, eng::FloatToByte(chosen->colorLipstick->color.r));
}

// Checks the two piercing lists that hold part of the catalogue: both open with the empty entry,
// and the rest must be rings in one and non-rings in the other.
TEST_F(Lists, TheRingListStartsWithTheEmptyEntryThenTheRings) {
    const auto all = Records("Piercing");
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(std::any_cast<std::shared_ptr<PiercingItem>>(all.front())->meshName, "null")
        << "the shipped catalogue lists the empty entry first";
    for (const char* category : {"Piercing_Ring", "Piercing_Point"}) {
        SCOPED_TRACE(category);
        list.manager->OpenScroll(category);
        Step();
        const auto items = Items();
        ASSERT_GE(items.size(), 2u);
        // The expected isRing for the whole list: true for "Piercing_Ring", false for
        // "Piercing_Point".
        const bool rings = std::string(category) == "Piercing_Ring";
        for (size_t i = 0; i < items.size(); ++i) {
            auto* k = dynamic_cast<ScrolItemPiercing*>(KindOf(items[i]));
            ASSERT_TRUE(k && k->data);
            // The empty entry belongs to both lists, so its isRing is not checked, only its name
            // and thumbnail.
            if (i == 0) {
                EXPECT_EQ(k->data->meshName, "null");
                EXPECT_EQ(ImageOf(items[i], "Thumb")->sprite->name, "null");
            } else {
                // A second empty entry further down is an error, so the filter must let it through
                // once only.
                EXPECT_NE(k->data->meshName, "null") << i;
                EXPECT_EQ(k->data->isRing, rings) << i;
            }
        }
    }
}
