// The desk's item list: which list each head category and mode opens, the tabs shown
// with it, the ring on what the face shows (following keys and presses), the scroll to
// it when its list opens, and the colour wheel's colour reaching the right target.
#include "scene/DeskLists.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorWheel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/Commands.h"
#include "src/catalogue/GirlData.h"
#include "src/catalogue/Parser.h"
#include "src/character/Girl.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/FarbanjeManager.h"
#include "src/ui/Scroll.h"
#include "src/ui/ScrollManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The helpers read the scene as it stands when called. Click calls a button without running a
// frame once its screen is up, so the tests step before asking about the strip; Key runs its own
// frames and needs no step after it.
class DeskListsTest : public GameFixture {
  protected:
    glam::DeskLists& Lists() { return *scene.FindComponent<glam::DeskLists>(); }
    ScrollManager& Manager() { return *Lists().manager.get(); }

    // Looks at the direct children of the tab holder. A tab under a hidden parent is left out too,
    // so a hidden strip gives an empty set. A set makes the comparison with the table independent
    // of the tabs' order.
    std::set<std::string> ShownTabs() {
        std::set<std::string> out;
        for (const auto& t : Lists().tabs->children())
            if (t->activeInHierarchy()) out.insert(t->name);
        return out;
    }
    // The items whose ring is lit.
    std::vector<std::string> Ringed() {
        // Names come in strip order. A ring is unlit by disabling its image, not by deactivating
        // its object, so the image is what gets asked. A second lit ring would add a second name
        // and fail a comparison with a one-name list.
        std::vector<std::string> out;
        for (eng::SceneObject* item : Manager().scroll->Items())
            if (item->Find("Selected")->GetComponent<eng::Image>()->enabled())
                out.push_back(item->name);
        return out;
    }
    // Tests the horizontal extent alone, with half a unit of slack at each end for rounding. Both
    // edges must fit: in a view from 0 to 500, an item from 450 to 550 counts as out of view.
    bool InView(const std::string& item) {
        const eng::UiBox& view = scene.Find("Viewport")->GetComponent<eng::RectTransform>()->rect();
        const eng::UiBox& r = scene.Find(item)->GetComponent<eng::RectTransform>()->rect();
        return r.min.x >= view.min.x - 0.5f &&
               r.min.x + r.size.x <= view.min.x + view.size.x + 0.5f;
    }
};

// The cases share one scene and run in table order, so each starts from what the one before it
// left: LashTips is pressed while the tabs opened by HeadLashes are up. Inserting or moving a row
// changes the starting point of the next.
TEST_F(DeskListsTest, EachCategoryAndModeOpensItsListWithItsTabs) {
    const struct {
        const char* press; // a button, or a command
        const char* list;  // "" : the strip hidden
        std::set<std::string> tabs;
    } kCases[] = {
        {"HeadHair", "Hair", {"HairStyle", "ColorButton0"}},
        {"ColorButton0", "Hair_RGB", {"HairStyle", "ColorButton0"}},
        {"HeadBrows", "Brow", {"BrowStyle", "ColorButton1"}},
        {"HeadEyes", "Eye_RGB", {}},
        {"HeadLashes", "Eyelashe", {"LashStyle", "LashBase", "LashTips"}},
        {"LashTips", "Eyelashe_RGB_Edge", {"LashStyle", "LashBase", "LashTips"}},
        {"HeadPattern", "Patern", {"PatternMotif", "PatternColor", "PatternSide"}},
        {"HeadPiercingBrows", "Piercing", {"PiercingJewel", "ColorButton2", "PiercingPlace"}},
        {"HeadPiercingLips", "Piercing_Point", {"PiercingJewel", "ColorButton2", "PiercingPlace"}},
        {"HeadPiercingNose", "Piercing_Ring", {"PiercingJewel", "ColorButton2", "PiercingPlace"}},
        {"ColorButton2", "Piercing_RGB", {"PiercingJewel", "ColorButton2", "PiercingPlace"}},
        {"mode.lips", "Lipstick", {}},
        {"mode.cheeks", "Powder", {}},
        {"mode.eyeshadow", "Eyeshadow", {}},
        {"mode.eyeliner", "Eyeliner", {}},
        {"mode.idle", "", {}}, // the whole face, on the desk
        {"menu.facePiercing", "Piercing_RGB", {"PiercingJewel", "ColorButton2", "PiercingPlace"}},
        {"menu.faceHair", "Patern", {"PatternMotif", "PatternColor", "PatternSide"}},
        {"menu.MainMenu", "", {}},
    };
    for (const auto& c : kCases) {
        const std::string press = c.press;
        // A dot tells a command from a button: "mode.lips" is run through the command table,
        // "HeadHair" is clicked. A button with a dot in its name would be taken for a command.
        if (press.find('.') != std::string::npos)
            ASSERT_TRUE(glam::CommandTable::Of(scene)->Run(press)) << press;
        else
            Click(c.press);
        Step();
        const bool shown = *c.list != 0;
        EXPECT_EQ(Lists().band->activeInHierarchy(), shown) << press;
        if (shown) {
            EXPECT_EQ(Manager().shown, c.list) << press;
            EXPECT_EQ(Lists().category(), c.list) << press;
            // The item type differs from one category to another, so the size is taken through a
            // visit of whichever list the variant holds. The strip must have exactly one item for
            // each catalogue record.
            const auto records = Parser::GetCategoryShop(c.list);
            EXPECT_EQ(Manager().scroll->Items().size(),
                      std::visit([](const auto& v) { return v.size(); }, *records))
                << press;
        }
        // Checked for a hidden strip as well, where the expected set is empty, so tabs left over
        // from the previous case are caught.
        EXPECT_EQ(ShownTabs(), c.tabs) << press;
        // The piercing markers float round the head on the piercing screen only.
        EXPECT_EQ(Lists().piercingPicker->activeSelf(), Lists().screen() == "facePiercing")
            << press;
    }
}

TEST_F(DeskListsTest, TheRingFollowsWhatTheFaceShowsByKeyAndByPress) {
    Click("HeadHair");
    Step();
    EXPECT_EQ(Ringed(), std::vector<std::string>{"HairItem0"}) << "the default girl's hair";
    Key('h'); // the next hair by key
    EXPECT_EQ(Ringed(), std::vector<std::string>{"HairItem1"});
    Click("HairItem4");
    Step();
    EXPECT_EQ(Ringed(), std::vector<std::string>{"HairItem4"});
    // A palette: the part's colour; stepping it by key moves the ring.
    ASSERT_TRUE(glam::CommandTable::Of(scene)->Run("mode.lips"));
    Step();
    // The expected item is worked out from the palette instead of being written down: the entry
    // equal to the part's present colour gives the index, so a match at 3 gives "LipstickItem3".
    // With no match the name stays empty and the comparison below fails.
    const auto palette = Parser::GetCategoryShopAs<LipstickItem>("Lipstick");
    const auto& now = FarbanjeManager::ColorOf(*parts::Of(GlobalVariables::Mode::Usta));
    std::string expected;
    for (size_t i = 0; i < palette->size(); ++i)
        if ((*palette)[i] == now) expected = "LipstickItem" + std::to_string(i);
    EXPECT_EQ(Ringed(), std::vector<std::string>{expected});
    Key(']');
    EXPECT_NE(Ringed(), std::vector<std::string>{expected});
    // The inequality above would also hold with no ring lit, or with two; this check asks that the
    // ring moved and is still a single one.
    EXPECT_EQ(Ringed().size(), 1u);
}

TEST_F(DeskListsTest, AListOpensScrolledToItsRingedItem) {
    Click("HeadHair");
    // The index comes from the catalogue, so the test still picks the end of the list when styles
    // are added: 12 records give HairItem11.
    const int last = int(Parser::GetCategoryShopAs<HairItem>("Hair")->size()) - 1;
    Click(("HairItem" + std::to_string(last)).c_str());
    Step(3);
    // Leaving for another list and coming back makes the hair list open again, so the scroll seen
    // below comes from the opening and not from the click on the item. The frames in between
    // matter because InView reads laid-out rectangles.
    Click("HeadBrows");
    Step(3);
    Click("HeadHair");
    Step(3);
    const std::string item = "HairItem" + std::to_string(last);
    EXPECT_EQ(Ringed(), std::vector<std::string>{item});
    EXPECT_TRUE(InView(item)) << "the last hair style is scrolled into view";
    EXPECT_FALSE(InView("HairItem0")) << "the list moved (it is longer than the strip)";
}

TEST_F(DeskListsTest, TheColourWheelColoursTheOpenListsTarget) {
    Girl* girl = Shared().girlGlobal.get();
    ASSERT_TRUE(girl && girl->girlData);
    // One picker object is followed through the whole test, so its active flag tells whether the
    // wheel is open whichever list is showing.
    eng::SceneObject* picker = Lists().picker.get();
    ASSERT_TRUE(picker);
    auto* wheel = picker->GetComponent<eng::ColorWheel>();
    const eng::Color mine{0.2f, 0.6f, 0.3f, 1};
    // Not a colour list: no button, the command opens nothing.
    Click("HeadHair");
    EXPECT_FALSE(Lists().custom->activeInHierarchy());
    // The command still returns true here, so it is the picker's own state that shows nothing was
    // opened.
    ASSERT_TRUE(glam::CommandTable::Of(scene)->Run("color.custom"));
    EXPECT_FALSE(picker->activeSelf());
    // Hair colours: opens on the hair's colour; a pick is a "custom" colour of the hair.
    Click("ColorButton0");
    Click("CustomColor");
    ASSERT_TRUE(picker->activeSelf());
    // Copied by value before the pick, so the wheel is compared with the colour the hair had when
    // it opened.
    const eng::Color hair = girl->girlData->hairItem->colorHair->color;
    EXPECT_NEAR(wheel->color().r, hair.r, 0.01f);
    EXPECT_NEAR(wheel->color().b, hair.b, 0.01f);
    // Raising the commit event directly tests where the colour goes without dragging on the wheel.
    wheel->onCommitted.Invoke(mine);
    ASSERT_TRUE(girl->girlData->hairItem->colorHair->IsCustom());
    EXPECT_EQ(girl->girlData->hairItem->colorHair->color, mine);
    EXPECT_TRUE(Ringed().empty()) << "no catalogue colour is the hair's now";
    Click("ColorPickerDone");
    EXPECT_FALSE(picker->activeSelf());
    // A palette: the part's colour, regular, the other parts untouched.
    const auto blush = FarbanjeManager::ColorOf(*parts::Of(GlobalVariables::Mode::Obrazi));
    ASSERT_TRUE(glam::CommandTable::Of(scene)->Run("mode.lips"));
    Click("CustomColor");
    wheel->onCommitted.Invoke(mine);
    const auto& lips = FarbanjeManager::ColorOf(*parts::Of(GlobalVariables::Mode::Usta));
    EXPECT_EQ(lips->colorLipstick->color, mine);
    EXPECT_EQ(lips->type, "regular");
    EXPECT_EQ(FarbanjeManager::ColorOf(*parts::Of(GlobalVariables::Mode::Obrazi)), blush);
    // Another list closes the wheel.
    ASSERT_TRUE(glam::CommandTable::Of(scene)->Run("mode.cheeks"));
    // No frame runs between the command and this check, so the wheel has to close while the
    // command runs, not at the next update.
    EXPECT_FALSE(picker->activeSelf());
}

} // namespace
