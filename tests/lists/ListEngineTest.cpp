// The list engine on a list of the game scene: rebuilds, the template, the rebuild period,
// one click per item, item kinds by name, and the scrollbar's painting pause.
#include "tests/lists/ListFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "src/catalogue/GirlData.h"
#include "src/character/Girl.h"
#include "src/core/SharedState.h"
#include "src/lists/ScrollItems.h"
#include "src/paint/Farbanje.h"
#include "src/ui/ScrollManager.h"
#include "tests/game/FaceTargets.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Lists = ListFixture;

// One AddList call. An empty category still names a kind, since a list with no records is a valid
// list to build.
struct Fill {
    const char* kind;     // class name handed to AddList
    const char* category; // whose records; "" for none
};

} // namespace

TEST_F(Lists, RebuildsLeaveTheLastListAndTheTemplateUntouched) {
    struct Case {
        const char* name;
        std::vector<Fill> fills; // all in one frame
        const char* lastCategory;
        std::function<bool(ScrollItemBase*)> isLastKind;
    };
    // The kind is told by the component's class. In the cases that end on an empty list there are
    // no items, so the check is not called.
    auto isHair = [](ScrollItemBase* k) { return dynamic_cast<ScrolItemHair*>(k) != nullptr; };
    auto isHairColor = [](ScrollItemBase* k) {
        return dynamic_cast<ScrolItemHairColor*>(k) != nullptr;
    };
    for (const Case& c : std::vector<Case>{
             {"an empty list", {{"ScrolItemHair", ""}}, "", isHair},
             {"one list", {{"ScrolItemHair", "Hair"}}, "Hair", isHair},
             {"two lists in one frame",
              {{"ScrolItemHair", "Hair"}, {"ScrolItemHairColor", "Hair_RGB"}},
              "Hair_RGB",
              isHairColor},
             {"a list, then an empty one",
              {{"ScrolItemHair", "Hair"}, {"ScrolItemHair", ""}},
              "",
              isHair},
         }) {
        SCOPED_TRACE(c.name);
        // Start from a list of brow colours shown for a while.
        list.manager->OpenScroll("Brow_RGB");
        // Longer than the rebuild period of 2 s, so the period begun by OpenScroll is over and
        // each case starts from a settled list.
        StepSeconds(2.5);
        const size_t before = Items().size();
        ASSERT_GT(before, 0u);
        eng::SceneObject* tpl = list.buttonEmpty;
        // The plain pointer serves to compare identity; the Ref beside it turns empty if a rebuild
        // destroys the template.
        eng::Ref<eng::SceneObject> tplRef(tpl);

        eng::LogCapture log;
        // For the two lists in one frame, with B brow colours shown and H hairs: the first fill
        // destroys B, the second the H just made, so B + H are expected. The last list's items are
        // not counted.
        size_t expectedDestroys = before, made = 0; // each fill destroys the one before
        for (const Fill& f : c.fills) {
            const auto records = *f.category ? Records(f.category) : std::vector<std::any>{};
            expectedDestroys += made;
            made = records.size();
            // Lowered before each fill, so that every AddList has to raise it itself.
            list.scroll->refreshLaguage = false;
            list.scroll->AddList(f.kind, records);
            EXPECT_TRUE(list.scroll->refreshLaguage);
            EXPECT_TRUE(list.scroll->onClear);
        }
        EXPECT_TRUE(list.scroll->IsInvoking("ClearFlag"));
        // Destroyed items leave the scene during the frame, so the children are counted after it.
        Step();

        const auto expected = *c.lastCategory ? Records(c.lastCategory) : std::vector<std::any>{};
        const auto items = Items();
        ASSERT_EQ(items.size(), expected.size());
        for (eng::SceneObject* item : items)
            EXPECT_TRUE(c.isLastKind(KindOf(item))) << item->path();
        // Only the template and the last list's items are left under the content.
        EXPECT_EQ(size_t(list.content->childCount()), expected.size() + 1);
        EXPECT_EQ(log.Count("DestroyItem"), int(expectedDestroys));

        // The template: the same object, hidden, with no item kind and no click handler.
        ASSERT_TRUE(tplRef);
        EXPECT_EQ(list.scroll->buttonEmpty.get(), tpl);
        EXPECT_FALSE(tpl->activeSelf());
        EXPECT_TRUE(tpl->GetComponents<ScrollItemBase>().empty());
        EXPECT_EQ(tpl->GetComponent<eng::Button>()->onClick.listenerCount(), 0);

        // The rebuild period ends 2 s after the last rebuild.
        EXPECT_TRUE(list.scroll->onClear);
        StepSeconds(Scroll::kClearDelay);
        EXPECT_FALSE(list.scroll->onClear);
        EXPECT_GE(log.Count("ClearFlag"), 1);
    }
}

TEST_F(Lists, AnItemWhoseStartUpRanTwiceActsOncePerPress) {
    // A scene action bound in the template survives into every item; it is not ours to drop.
    int templateActions = 0;
    // The action is bound before the list is built, because the items are cloned from the template
    // as it stands then.
    list.buttonEmpty->GetComponent<eng::Button>()->onClick.AddSceneAction(
        "counted", [&] { ++templateActions; });
    list.manager->OpenScroll("Hair");
    Step(); // the items' own start-up runs now, after the one SetData ran
    const auto items = Items();
    const auto hairs = Records("Hair");
    ASSERT_EQ(items.size(), hairs.size());
    // The click below goes to the third item.
    ASSERT_GE(items.size(), 3u);
    for (eng::SceneObject* item : items) {
        ASSERT_TRUE(KindOf(item)->started());
        // The scene action is not part of this count. The 1 is the item's own handler; a start-up
        // that added it again without removing the first would make it 2.
        EXPECT_EQ(item->GetComponent<eng::Button>()->onClick.listenerCount(), 1);
    }

    Girl* girl = Shared().girlGlobal.get();
    ASSERT_TRUE(girl && girl->girlData);
    eng::LogCapture log;
    // One press has to give one log line and one run of the template's action, since a doubled
    // handler would act twice.
    items[2]->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(log.Count("Button pressed!"), 1);
    EXPECT_EQ(templateActions, 1);
    // Items are built in the order of the records, so the third item stands for the third hair.
    const auto& chosen = std::any_cast<std::shared_ptr<HairItem>>(hairs[2]);
    EXPECT_EQ(girl->girlData->hairItem->meshName, chosen->meshName);
    EXPECT_EQ(girl->girlData->hairItem->idHair, chosen->idHair);
}

TEST_F(Lists, AnUnknownItemKindIsLoggedAndAttachesNothing) {
    eng::LogCapture log;
    // The name is one letter longer than the real kind, "ScrolItemHair", so a near match must not
    // be accepted.
    EXPECT_EQ(list.scroll->AddButton("ScrolItemHairs", Records("Hair").front()), nullptr);
    EXPECT_TRUE(log.Contains("No list item kind \"ScrolItemHairs\""));
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u); // the bare clone AddButton made
    EXPECT_TRUE(items[0]->GetComponents<ScrollItemBase>().empty());
    // A record of another kind is refused by the kind, which shows nothing.
    log.Clear();
    // The kind is known here, so the item is made and returned, but a hair record does not fit it
    // and its data stays null. The single log entry is that refusal.
    ScrollItemBase* brow = list.scroll->AddButton("ScrolItemBrow", Records("Hair").front());
    ASSERT_TRUE(brow);
    EXPECT_FALSE(static_cast<ScrolItemBrow*>(brow)->data);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(Lists, AScrollEventWithoutAScrollbarIsReportedOutsideTheRebuildPeriod) {
    struct Case {
        const char* name;
        bool withBar, rebuilding;
        int errors;
    };
    const char* kError = "Nemas prikacen ni jedan scrollbar";
    for (const Case& c : std::vector<Case>{{"with a bar", true, false, 0},
                                           {"no bar", false, false, 1},
                                           {"no bar while rebuilding", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        // Each case sets both conditions by hand, so no list has to be rebuilt to get into the
        // rebuild period.
        list.view->horizontalScrollbar.reset(c.withBar ? list.bar : nullptr);
        list.scroll->onClear = c.rebuilding;
        eng::LogCapture log;
        list.scroll->OnScrolling();
        // The first frame serves the event and the second would show it being served again, so the
        // count must stay at 1.
        Step(2);
        EXPECT_EQ(log.Count(kError), c.errors) << "served once";
        EXPECT_FALSE(list.scroll->isCalled);
    }
    // The end of a rebuild period is a scroll event too.
    list.view->horizontalScrollbar.reset(nullptr);
    eng::LogCapture log;
    list.scroll->AddList("ScrolItemHair", {});
    // The wait goes just past the period's end. While rebuilding the missing bar is not reported,
    // so the one error comes from the event at the end.
    StepSeconds(Scroll::kClearDelay + 0.1);
    EXPECT_EQ(log.Count(kError), 1);
}

TEST_F(Lists, DraggingTheScrollbarPaintsNothingAndATapResumesPaintingAtOnce) {
    ASSERT_TRUE(Run("mode.lips"));
    // The lips' screen point is taken below, so the camera has to be at rest on them first.
    WaitForFraming(scene);
    list.manager->OpenScroll("Lipstick");
    Step(2);
    ASSERT_TRUE(list.view->Scrolls(0)) << "the palette is longer than the list";
    auto* f = scene.FindComponent<Farbanje>();
    ASSERT_TRUE(f);
    const auto lips = ScreenPointOfArea(scene, 1, kLipsBox);
    ASSERT_TRUE(lips);
    const glm::vec2 bar = CentreOf(list.bar->sceneObject());

    // Press on the bar, drag up over the lips and along them, release there.
    eng::Input::SetPointer(bar);
    eng::Input::PressButton(0);
    Step();
    EXPECT_TRUE(Shared().disableGUI) << "a press on the bar";
    // Twelve equal steps from the bar: the first goes a twelfth of the way and the last lands on
    // the lips, so the drag passes over the screen as a finger would.
    for (int i = 1; i <= 12; ++i) {
        eng::Input::SetPointer(bar + (*lips - bar) * (float(i) / 12));
        Step();
    }
    // Eleven points from 40 left of the lips to 40 right of them, 8 apart: a path that would leave
    // paint if painting were on.
    for (int i = 0; i <= 10; ++i) {
        eng::Input::SetPointer(*lips + glm::vec2(-40 + 8 * i, 0));
        Step();
        EXPECT_TRUE(Shared().disableGUI);
    }
    eng::Input::ReleaseButton(0);
    Step();
    EXPECT_FALSE(Shared().disableGUI) << "the drag's end";
    Step();
    // Checked one frame after the flag fell, so paint put down late would show too. This is the
    // texture the stroke at the end does mark.
    EXPECT_EQ(PaintedTexels(*f->listTexture[1]), 0) << "nothing painted under the drag";
    EXPECT_EQ(PaintedTexels(*f->listTexture[0]), 0);

    // A tap on the bar: painting is back as the finger lifts.
    eng::Input::SetPointer(bar);
    // The pointer does not move between press and release, so no drag begins and no drag's end can
    // lower the flag; the release itself has to.
    eng::Input::PressButton(0);
    Step();
    EXPECT_TRUE(Shared().disableGUI);
    eng::Input::ReleaseButton(0);
    Step();
    EXPECT_FALSE(Shared().disableGUI) << "released without a drag";
    // Shows that painting works at this very point, without which the zeros above would prove
    // nothing.
    Stroke(*lips, 40);
    EXPECT_GT(PaintedTexels(*f->listTexture[1]), 100) << "the next stroke paints";
}

TEST_F(Lists, TheBuiltListShowsWholeFingerSizedItemsInsideItsPanel) {
    list.manager->OpenScroll("Hair");
    Step(2);
    auto rectOf = [](const eng::SceneObject& o) {
        return o.GetComponent<eng::RectTransform>()->rect();
    };
    // One axis at a time, because the items run out of the viewport sideways by design and only
    // their height must fit. The small margin takes up float rounding.
    auto inside = [](const eng::UiBox& in, const eng::UiBox& out, int axis) {
        return in.min[axis] >= out.min[axis] - 1e-3f && in.max()[axis] <= out.max()[axis] + 1e-3f;
    };
    const eng::UiBox panel = rectOf(*list.root);
    const eng::UiBox viewport = rectOf(list.view->sceneObject());
    const eng::UiBox bar = rectOf(list.bar->sceneObject());
    for (int axis : {0, 1}) {
        EXPECT_TRUE(inside(viewport, panel, axis)) << axis;
        EXPECT_TRUE(inside(bar, panel, axis)) << axis;
    }
    // Canvas y grows upwards, so the bar's top edge lies at or below the viewport's bottom edge.
    EXPECT_GE(viewport.min.y, bar.max().y) << "the bar is under the items, not over them";
    const auto items = Items();
    ASSERT_GT(items.size(), 3u);
    EXPECT_TRUE(list.view->Scrolls(0));
    for (eng::SceneObject* item : items) {
        const eng::UiBox r = rectOf(*item);
        EXPECT_TRUE(inside(r, viewport, 1)) << "uncut top and bottom";
        EXPECT_GE(r.size.x, 120.f) << "finger-sized (canvas units)";
        EXPECT_FLOAT_EQ(r.size.x, r.size.y);
        // The picture and the colour patch are both children of each item and must stay within its
        // square on both axes.
        for (const char* child : {"Thumb", "ImageColor"})
            for (int axis : {0, 1})
                EXPECT_TRUE(inside(rectOf(*item->Find(child)), r, axis)) << child << axis;
    }
    // Sideways this holds for the first item in a freshly opened list, which stands at its start;
    // later items may be cut or out of view.
    EXPECT_TRUE(inside(rectOf(*items.front()), viewport, 0)) << "the first item shows whole";
}
