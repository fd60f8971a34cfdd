// Scroll views and scrollbars: the content follows the pointer, keeps going and springs
// back, the wheel, the scrollbars in both directions, and taps on items inside a list.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The list's viewport: 600 x 400 units at the canvas centre, so (240, 760) to (840, 1160).
constexpr glm::vec2 kCentre{540, 960};
// The travel of a list is its content's length less this size on the scrolling axis: 1800 - 600
// across and 1600 - 400 down both leave 1200 units, the figure the expected values are divided by.
constexpr glm::vec2 kView{600, 400};

// Two units of length meet here. Anchored positions and sizes are in canvas units, pointer
// positions in view pixels, and one pixel is two units: a list dragged by 100 pixels moves 200
// units. A test builds a List() or a Bar(), steps a couple of frames so that layout and bar
// settle, and only then moves the pointer.
class ScrollTest : public UiFixture {
  protected:
    // Between the cases of a table: the canvas emptied, the pointer and the clock reset.
    void Fresh() {
        // The children are copied out first, so that destroying them does not change the container
        // being walked.
        std::vector<eng::SceneObject*> kids;
        for (const auto& ch : canvasObj->children())
            kids.push_back(ch.get());
        for (auto* k : kids)
            scene.DestroyImmediate(k);
        // A press or a velocity sample left from the previous case would otherwise leak into the
        // next one.
        eng::Input::Reset();
        eng::Time::Reset();
        changes.clear();
    }
    // A list whose content starts at the left end (horizontal) or the top (vertical).
    eng::ScrollView* List(bool horizontalList, float contentLength) {
        auto* bg = ImageAt("List", nullptr, {0.5f, 0.5f}, {0, 0}, kView);
        // Cuts the list off at the viewport, so content hanging over the edge does not count as
        // part of it.
        bg->sceneObject().AddComponent<eng::RectMask>();
        auto* sv = bg->sceneObject().AddComponent<eng::ScrollView>();
        // Exactly one axis scrolls, which is why a diagonal drag is expected to move the content
        // along that axis alone.
        sv->horizontal = horizontalList;
        sv->vertical = !horizontalList;
        auto* c = Element("Content", &bg->sceneObject(), {0, 0}, {0, 0}, {0, 0});
        // Anchor and pivot sit on the same edge, so anchoredPosition is zero at the start and
        // measures the scrolling directly. A horizontal list runs from x = 0 to minus the travel,
        // a vertical one from y = 0 at the top to plus the travel, as its content moves up to show
        // what is below.
        if (horizontalList)
            c->SetAnchored({0, 0.5f}, {0, 0}, {contentLength, kView.y}, {0, 0.5f});
        else
            c->SetAnchored({0.5f, 1}, {0, 0}, {kView.x, contentLength}, {0.5f, 1});
        sv->content.reset(c);
        content = c;
        changes.clear();
        // Attached after the content is set, so that changes holds what this list reports from
        // here on. Tests clear it again after their first frames, to count just the events of the
        // action under test.
        sv->AddListener([this](glm::vec2 n) { changes.push_back(n); });
        return sv;
    }
    // A bar below the list: its sliding area fills it, the handle is placed by the bar.
    eng::Scrollbar* Bar(eng::Scrollbar::Direction dir, glm::vec2 pos, glm::vec2 size) {
        // Anchored to the canvas's lower left corner, so pos is the bar's centre in canvas units:
        // {540, 700} with {600, 40} spans x 240 to 840, just under the list's lower edge at 760.
        auto* img = ImageAt("Bar", nullptr, {0, 0}, pos, size);
        auto* area = Element("Sliding Area", &img->sceneObject(), {0, 0}, {0, 0}, {0, 0});
        area->SetStretch();
        auto* handle = ImageAt("Handle", &area->sceneObject(), {0, 0}, {0, 0}, {0, 0});
        // Stretched without margins, the handle has no size of its own. The anchors the bar writes
        // to it decide both its place and its length.
        handle->rectTransform()->SetStretch();
        auto* bar = img->sceneObject().AddComponent<eng::Scrollbar>();
        bar->direction = dir;
        bar->handleRect.reset(handle->rectTransform());
        return bar;
    }
    // Press at from, pass the drag threshold along dir, then move by `by` pixels in
    // `steps` equal frames, holding.
    void DragHeld(glm::vec2 from, glm::vec2 by, int steps = 4) {
        // A zero `by` has no direction and would divide by zero, so the threshold is then passed
        // along +x.
        const glm::vec2 dir = glm::length(by) > 0 ? by / glm::length(by) : glm::vec2(1, 0);
        Down(from);
        // Twelve pixels are enough to start a drag, while the wobbles of 4 and 5 pixels in the
        // tests below still count as taps. The pointer ends at from + 12 dir + by, which is where
        // a release without a further move has to be made.
        const glm::vec2 start = from + dir * 12.f;
        MoveTo(start);
        // Each position is computed from start, not added to the last one, so the final frame
        // lands on start + by without summed rounding.
        for (int i = 1; i <= steps; ++i)
            MoveTo(start + by * (float(i) / float(steps)));
    }
    glm::vec2 Pos() const { return content->anchoredPosition; }
    // The offset is in canvas units but the result is in view pixels, so anything added to the
    // result is in pixels: ListPoint({200, 0}) + (-112, 0) lies 224 units left of a point 200
    // units right of the centre.
    static glm::vec2 ListPoint(glm::vec2 unitsFromCentre = {0, 0}) {
        return View(kCentre + unitsFromCentre);
    }

    // Set by List(). Fresh() destroys the object it points to, so Pos() needs a new List() after
    // it.
    eng::RectTransform* content = nullptr;
    // The normalized positions the list reported, oldest first. Empty means that no event was
    // raised.
    std::vector<glm::vec2> changes;
};

} // namespace

TEST_F(ScrollTest, TheContentFollowsADragAndTheScrollbarFollowsTheContent) {
    using MT = eng::ScrollView::MovementType;
    struct Case {
        const char* name;
        bool horizontal;
        MT movement;
        glm::vec2 dragPx;     // after the threshold
        glm::vec2 expected;   // the content's anchoredPosition while held
        glm::vec2 normalized; // 1200 units of travel on the scrolling axis
    };
    // The normalized value grows to the right but falls downwards: a horizontal list starts at 0,
    // a vertical one at 1. Dragging up by 150 pixels moves the content 300 of 1200 units, which
    // gives 1 - 0.25 = 0.75. The 12 pixels of threshold are not part of the list's movement.
    for (const Case& c : std::vector<Case>{
             {"left", true, MT::Elastic, {-100, 0}, {-200, 0}, {200.f / 1200, 0}},
             {"diagonal: only x", true, MT::Elastic, {-150, -60}, {-300, 0}, {0.25f, 0}},
             {"up: towards the bottom", false, MT::Elastic, {0, 150}, {0, 300}, {0, 0.75f}},
             {"clamped at the start", true, MT::Clamped, {100, 0}, {0, 0}, {0, 0}},
             {"unrestricted past the start",
              true,
              MT::Unrestricted,
              {100, 0},
              {200, 0},
              {-200.f / 1200, 0}},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto* sv = List(c.horizontal, c.horizontal ? 1800 : 1600);
        sv->movementType = c.movement;
        // With inertia the content would go on after the release, and the check that it stays put
        // would fail.
        sv->inertia = false;
        using D = eng::Scrollbar::Direction;
        auto* bar = c.horizontal ? Bar(D::LeftToRight, {540, 700}, {600, 40})
                                 : Bar(D::BottomToTop, {870, 960}, {40, 400});
        (c.horizontal ? sv->horizontalScrollbar : sv->verticalScrollbar).reset(bar);
        Step(2);
        const float startValue = c.horizontal ? 0.f : 1.f;
        EXPECT_FLOAT_EQ(bar->value(), startValue);
        // The first frames may report the starting position, which is not a result of the drag.
        changes.clear();

        DragHeld(ListPoint(), c.dragPx);
        EXPECT_NEAR(Pos().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(Pos().y, c.expected.y, 1e-3f);
        EXPECT_NEAR(sv->normalizedPosition().x, c.normalized.x, 1e-4f);
        EXPECT_NEAR(sv->normalizedPosition().y, c.normalized.y, 1e-4f);
        const float n = c.horizontal ? c.normalized.x : c.normalized.y;
        // A bar cannot show a place outside the content: the unrestricted case has a normalized
        // position of -200 / 1200, and its bar stays at 0.
        EXPECT_NEAR(bar->value(), std::clamp(n, 0.f, 1.f), 1e-4f);
        // True just for the clamped case, where the drag pushes against the start. The
        // unrestricted case does raise events, although its bar shows the same 0 as before.
        if (n == startValue) {
            EXPECT_TRUE(changes.empty()) << "no move, no event";
        } else {
            ASSERT_FALSE(changes.empty());
            EXPECT_NEAR(changes.back().x, c.normalized.x, 1e-4f);
            EXPECT_NEAR(changes.back().y, c.normalized.y, 1e-4f);
        }
        Up(ListPoint() + c.dragPx);
        // Read after the release, so whatever the release frame itself did is left out and the
        // five frames that follow are compared with it. The unrestricted content stays 200 units
        // before its start, as no spring acts on it.
        const glm::vec2 released = Pos();
        Step(5);
        EXPECT_EQ(Pos(), released) << "no inertia, inside the ends: it stays";
    }
}

TEST_F(ScrollTest, ElasticDragFollowsLessPastAnEndAndSpringsBackWithoutOvershoot) {
    struct Case {
        const char* name;
        float startNormalized;
        float dragPx;
        float edge; // the content's x at the end it was pulled past
    };
    for (const Case& c : std::vector<Case>{
             {"past the start", 0, 150, 0},
             {"past the end", 1, -150, -1200},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto* sv = List(true, 1800);
        Step(2);
        sv->SetHorizontalNormalizedPosition(c.startNormalized);
        Step();
        ASSERT_FLOAT_EQ(Pos().x, c.edge);

        DragHeld(ListPoint(), {c.dragPx, 0});
        // The pull and the drag have the same sign in both cases, so the ratio is positive either
        // way. The pointer goes 2 * 150 = 300 units, so the bounds accept a pull of 30 to 240
        // units.
        const float pulled = (Pos().x - c.edge) / (2 * c.dragPx); // of the pointer's way
        EXPECT_GT(pulled, 0.1f) << "it follows";
        EXPECT_LT(pulled, 0.8f) << "but less than the pointer";
        EXPECT_TRUE(sv->normalizedPosition().x < 0 || sv->normalizedPosition().x > 1);

        // The release is made where the pointer already is, 150 + 12 pixels out, so it adds no
        // movement that the spring would have to undo.
        Up(ListPoint() + glm::vec2(c.dragPx + 12 * (c.dragPx > 0 ? 1 : -1), 0));
        float beyond = std::abs(Pos().x - c.edge);
        for (int f = 0; f < 60; ++f) { // one second
            Step();
            const float now = std::abs(Pos().x - c.edge);
            // Compared with the previous frame and not just with the start, so a swing back
            // outwards in any frame fails, however small.
            EXPECT_LE(now, beyond) << "frame " << f << ": it only comes back";
            const bool sameSide =
                c.dragPx > 0 ? Pos().x > c.edge - 1e-3f : Pos().x < c.edge + 1e-3f;
            EXPECT_TRUE(sameSide) << "frame " << f << ": it never passes the end";
            beyond = now;
        }
        EXPECT_NEAR(Pos().x, c.edge, 1e-3f) << "back at the end (to float precision)";
        // Exactly zero, not nearly: the spring has to finish and drop its velocity, or the content
        // would creep on through the 30 frames below.
        EXPECT_EQ(sv->velocity(), glm::vec2(0));
        const float rest = Pos().x;
        Step(30);
        EXPECT_EQ(Pos().x, rest) << "and at rest";
    }
}

TEST_F(ScrollTest, AFlingPastTheEndComesBackAndStaysAtIt) {
    auto* sv = List(true, 1800);
    Step(2);
    // The content stands at -1080. The pointer then goes 200 units to the left, 80 more than are
    // left, so the release happens at the end with about 1200 units/s still pointing outwards.
    sv->SetHorizontalNormalizedPosition(0.9f); // 120 units before the end
    Step();
    DragHeld(ListPoint({200, 0}), {-100, 0}, 10); // 200 units in 1/6 s, still moving
    Up(ListPoint({200, 0}) + glm::vec2(-112, 0));
    float farthest = 0;
    for (int f = 0; f < 120; ++f) {
        Step();
        // Pos().x + 1200 is negative beyond the end, so the smallest value is the farthest
        // overshoot. Starting from 0, it stays 0 if the content never gets there.
        farthest = std::min(farthest, Pos().x + 1200);
    }
    EXPECT_LT(farthest, 0) << "it went past the end";
    EXPECT_NEAR(Pos().x, -1200, 1e-3f) << "and came back to it";
    EXPECT_EQ(sv->velocity(), glm::vec2(0));
}

TEST_F(ScrollTest, InertiaKeepsGoingAfterReleaseThenStopsAlikeAtAnyFrameRate) {
    // Each drag lasts half a second: 15 frames at 30 fps, 60 at 120 and 30 at 60. The release
    // speed is therefore the same, and what differs is the length of a frame.
    struct Case {
        double step;
        int frames;    // of the drag
        float pxFrame; // pointer speed: 600 px/s = 1200 units/s in both
        bool inertia;
    };
    std::vector<float> travelled;
    for (const Case& c : std::vector<Case>{
             {1.0 / 30, 15, -20, true},
             {1.0 / 120, 60, -5, true},
             {1.0 / 60, 30, -10, false},
         }) {
        SCOPED_TRACE(1 / c.step);
        // The step is set before Fresh(), so the frame counts below add up to seconds only as long
        // as Time::Reset leaves the step in place.
        eng::Time::SetFixedStep(c.step);
        Fresh();
        // A content of 8000 leaves 7400 units of travel. The drag takes about 600 and the glide
        // about 600 more, so neither end gets to slow the motion.
        auto* sv = List(true, 8000);
        sv->inertia = c.inertia;
        Step(2);
        const glm::vec2 from = ListPoint({200, 0});
        Down(from);
        MoveTo(from + glm::vec2(-12, 0));
        glm::vec2 p = from + glm::vec2(-12, 0);
        for (int i = 0; i < c.frames; ++i)
            MoveTo(p += glm::vec2(c.pxFrame, 0));
        // Taken before Up, so the distance covered in the release frame counts towards the second.
        const float atRelease = Pos().x;
        Up(p);                                  // the release frame moves on its own
        // Up has already used one frame, so 29 more make a second at 30 fps. The quotient is
        // rounded because 1 / c.step may fall just short of a whole number, and a plain conversion
        // to int would then lose a frame.
        Step(int(std::lround(1 / c.step)) - 1); // one second
        const float oneSecond = atRelease - Pos().x;
        if (!c.inertia) {
            EXPECT_EQ(oneSecond, 0) << "without inertia it stops on release";
            // This case has no glide to compare, so travelled holds just the two with inertia.
            continue;
        }
        // v0 e^(-2t) from about 1200 units/s: 1200 (1 - e^-2) / 2 = 519 units in a second.
        EXPECT_NEAR(oneSecond, 519, 519 * 0.1f);
        travelled.push_back(oneSecond);
        Step(int(std::lround(10 / c.step)));
        const float settled = Pos().x;
        EXPECT_EQ(sv->velocity(), glm::vec2(0)) << "it stops";
        Step(10);
        EXPECT_EQ(Pos().x, settled);
        // The glide must outlast the first second: by the same formula it covers 1200 / 2 = 600
        // units in all, so about 80 are still to come after the first 519.
        EXPECT_LT(settled, atRelease - oneSecond);
        EXPECT_GT(settled, -(8000 - 600)) << "well inside the content";
    }
    ASSERT_EQ(travelled.size(), 2u);
    // Much tighter than the 10 % allowed against the formula: the two frame rates must agree with
    // each other better than with the ideal curve.
    EXPECT_NEAR(travelled[0], travelled[1], travelled[1] * 0.01f) << "30 against 120 fps";
}

TEST_F(ScrollTest, APressInTheListStopsTheMotion) {
    auto* sv = List(true, 8000);
    Step(2);
    DragHeld(ListPoint({200, 0}), {-100, 0}, 5);
    Up(ListPoint({200, 0}) + glm::vec2(-112, 0));
    Step(3);
    // Makes sure there is motion to stop, as the checks below would also pass on a list already at
    // rest. The velocity is negative because the content moves left.
    ASSERT_LT(sv->velocity().x, 0);
    Down(ListPoint());
    const float held = Pos().x;
    // The press alone is enough, with no drag begun: the velocity is gone in the frame of the
    // press, and the content stays while the pointer is held.
    EXPECT_EQ(sv->velocity(), glm::vec2(0));
    Step(5);
    EXPECT_EQ(Pos().x, held);
}

TEST_F(ScrollTest, ATapOnAnItemClicksItButADragAcrossItScrollsInstead) {
    auto* sv = List(true, 1800);
    sv->inertia = false;
    // The item is 200 wide with its centre 150 units from the content's left edge, which is at
    // canvas x 240 while the list is at its start. That puts the item's centre at x 390.
    auto* item = ButtonAt("Item", &content->sceneObject(), {0, 0.5f}, {150, 0}, {200, 200});
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    Step(2);
    const glm::vec2 onItem = View({240 + 150, 960});

    Tap(onItem);
    EXPECT_EQ(clicks, 1) << "press and release without a move";
    EXPECT_EQ(Pos(), glm::vec2(0));

    // A small wobble under the drag threshold still clicks.
    Down(onItem);
    // The wobble is 5 pixels long, since its sides are 4 and 3.
    MoveTo(onItem + glm::vec2(-4, 3));
    Up(onItem + glm::vec2(-4, 3));
    EXPECT_EQ(clicks, 2);

    // A drag that starts on it moves the list and does not click, even when released
    // over the item again.
    DragHeld(onItem, {-40, 0});
    EXPECT_FALSE(item->pressed()) << "the drag took the press";
    EXPECT_LT(Pos().x, 0);
    // The pointer has gone 104 units left and the item 80, so it is released 24 units left of the
    // item's centre, well within the half width of 100. The click is missing because of the drag,
    // not because of a miss.
    Up(onItem + glm::vec2(-52, 0)); // still over the moved item
    EXPECT_EQ(clicks, 2);
    EXPECT_NEAR(Pos().x, -80, 1e-3f);
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerAndStopsAtTheEnds) {
    struct Case {
        const char* name;
        bool horizontal;
        glm::vec2 pointerUnits; // from the list's centre
        float start;            // normalized on the scrolling axis
        float steps;
        float expected;
    };
    // 35 units a step, 1200 units of travel.
    const float step = 35.f / 1200;
    for (const Case& c : std::vector<Case>{
             {"down: towards the bottom", false, {0, 0}, 1, -2, 1 - 2 * step},
             {"up at the top: stays", false, {0, 0}, 1, 3, 1},
             {"up from the middle", false, {0, 0}, 0.5f, 1, 0.5f + step},
             {"far down: stops at the bottom", false, {0, 0}, 1, -100, 0},
             {"outside the list: nothing", false, {0, 400}, 1, -2, 1},
             {"horizontal, down: towards the right", true, {0, 0}, 0, -2, 2 * step},
             {"horizontal, up at the left: stays", true, {0, 0}, 0, 2, 0},
             {"horizontal, far down: stops at the right", true, {0, 0}, 0.5f, -50, 1},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto* sv = List(c.horizontal, c.horizontal ? 1800 : 1600);
        // The index of the scrolling axis in a glm vector: 0 is x, 1 is y.
        const int a = c.horizontal ? 0 : 1;
        Step(2);
        c.horizontal ? sv->SetHorizontalNormalizedPosition(c.start)
                     : sv->SetVerticalNormalizedPosition(c.start);
        // The pointer gets its place, and two frames to be noticed there, before the wheel turns.
        // The offset of 400 units in the outside case is clear of the list, whose upper edge is
        // 200 above its centre.
        eng::Input::SetPointer(ListPoint(c.pointerUnits));
        Step(2);
        changes.clear();
        eng::Input::AddScroll(c.steps);
        Step();
        EXPECT_NEAR(sv->normalizedPosition()[a], c.expected, 1e-4f);
        // A wheel turned against an end moves nothing and must stay silent. A turn that moves the
        // list raises one event, even if it is cut short: 100 steps would be 3500 units, but the
        // list stops after 1200.
        EXPECT_EQ(changes.size(), c.expected != c.start ? 1u : 0u);
        // The wheel leaves no glide behind and nothing springs back, as it does not push the
        // content past an end.
        Step(30);
        EXPECT_NEAR(sv->normalizedPosition()[a], c.expected, 1e-4f) << "and stays there";
    }
}

TEST_F(ScrollTest, TheScrollbarMovesTheContentAndTakesItsSizeFromIt) {
    using D = eng::Scrollbar::Direction;
    auto* sv = List(true, 1800);
    auto* bar = Bar(D::LeftToRight, {540, 700}, {600, 40});
    sv->horizontalScrollbar.reset(bar);
    Step(2);
    EXPECT_FLOAT_EQ(bar->size(), 600.f / 1800);

    // Set from code (as a list does to show its first items) or by the player.
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Pos().x, -600) << "at once";
    Step();
    // The list writes its position back to the bar in the next frame. The round trip must give the
    // same value, or bar and content would push each other along.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(sv->normalizedPosition().x, 0.5f);
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().x, 0.5f);
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(Pos().x, 0);

    // Dragging the handle: 600 units of bar, a third of it handle, 400 units of travel.
    Step();
    // At value 0 the handle covers the first 200 of the bar's 600 units, from x 240 to 440, so its
    // centre is at 340.
    const glm::vec2 handleCentre{240 + 100, 700};
    DragHeld(View(handleCentre), {50, 0}); // 100 units past the threshold
    // Unlike a list, the bar counts the way from the press, threshold included: 24 + 100 = 124
    // units of 400 give 0.31, which puts the content at -372.
    const float v = (12 * 2 + 100) / 400.f;
    EXPECT_NEAR(bar->value(), v, 1e-4f) << "the grabbed point follows the pointer";
    EXPECT_NEAR(Pos().x, -v * 1200, 1e-2f);
    Up(View(handleCentre) + glm::vec2(62, 0));
    Step();
    // Pressing the track centres the handle there.
    Tap(View({840 - 100, 700}));
    // A handle centred at x 740 begins at 640, which is 400 units from the bar's left end and so
    // its whole travel.
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    EXPECT_NEAR(Pos().x, -1200, 1e-2f);

    // The handle's share follows the content / viewport ratio, and is whole for a
    // content that fits.
    for (const float length : {1200.f, 2400.f, 600.f, 300.f}) {
        content->sizeDelta.x = length;
        Step(2);
        // The lengths give 0.5, 0.25, 1 and 1. Without the limit the last would be 2, a handle
        // twice as long as its bar.
        const float expected = std::min(1.f, 600.f / length);
        EXPECT_FLOAT_EQ(bar->size(), expected) << length;
        const auto* h = bar->handleRect.get();
        EXPECT_FLOAT_EQ(h->anchorMax.x - h->anchorMin.x, expected) << length;
        EXPECT_NEAR(h->rect().size.x, 600 * expected, 1e-3f) << length;
    }
}

TEST_F(ScrollTest, ScrollbarPointerEventsComeInOrderWithTheDragFlag) {
    using D = eng::Scrollbar::Direction;
    struct Case {
        const char* name;
        glm::vec2 move; // pixels after the press
        std::vector<std::string> expected;
    };
    // The moves run across this vertical bar, so a drag can begin and end without changing the
    // value, which is expected to be 0 in each case. When a drag is released, the pointer up comes
    // before the end of the drag and carries the flag.
    for (const Case& c : std::vector<Case>{
             {"press, drag, release", {40, 0}, {"down", "begin", "up dragging", "end"}},
             {"press, release", {0, 0}, {"down", "up"}},
             {"a wobble under the threshold", {4, 0}, {"down", "up"}},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto* bar = Bar(D::BottomToTop, {540, 960}, {40, 600});
        // No list drives this bar, so its handle size is set by hand: a quarter of 600 is 150
        // units, with the centre 75 above the bar's lower end at y 660.
        bar->SetSize(0.25f);
        std::vector<std::string> seen;
        bar->onPointerDown.AddListener([&] { seen.push_back("down"); });
        bar->onBeginDrag.AddListener([&] { seen.push_back("begin"); });
        bar->onEndDrag.AddListener([&] { seen.push_back("end"); });
        bar->onPointerUp.AddListener(
            [&](bool dragging) { seen.push_back(dragging ? "up dragging" : "up"); });
        Step(2);
        const glm::vec2 p = View({540, 960 - 300 + 75}); // the handle's centre at value 0
        Down(p);
        const float atPress = bar->value();
        EXPECT_FLOAT_EQ(atPress, 0) << "pressing the handle does not move it";
        for (int i = 1; i <= 4; ++i)
            MoveTo(p + c.move * (float(i) / 4));
        Up(p + c.move);
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(bar->dragging());
        EXPECT_FALSE(bar->pressed());
        // 600 units, a quarter handle: 450 units of travel.
        EXPECT_NEAR(bar->value(), std::clamp(c.move.y * 2 / 450, 0.f, 1.f), 1e-4f);
    }
}

TEST_F(ScrollTest, ADraggedVerticalBarFollowsThePointerUp) {
    using D = eng::Scrollbar::Direction;
    auto* bar = Bar(D::BottomToTop, {540, 960}, {40, 600});
    bar->SetSize(0.25f);
    std::vector<float> values;
    bar->AddListener([&](float v) { values.push_back(v); });
    Step(2);
    const glm::vec2 p = View({540, 960 - 300 + 75});
    DragHeld(p, {0, 90}); // 180 units past 24 of threshold
    EXPECT_NEAR(bar->value(), (24 + 180) / 450.f, 1e-4f);
    ASSERT_FALSE(values.empty());
    // Listeners must have heard the final value, not one from an earlier frame of the drag.
    EXPECT_FLOAT_EQ(values.back(), bar->value());
    Up(p + glm::vec2(0, 102));
    // Not interactable: it ignores the pointer but still reports it.
    bar->interactable = false;
    int downs = 0;
    bar->onPointerDown.AddListener([&] { ++downs; });
    const size_t heard = values.size();
    // The tap is at y 680, near the bottom of the bar. The drag left the handle at about 864 to
    // 1014, so this is bare track, and a press there would send an interactable bar to 0. An
    // unchanged count of values therefore shows that the press was ignored.
    Tap(View({540, 960 - 280}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(values.size(), heard);
}

TEST_F(ScrollTest, AContentThatFitsTheViewportDoesNotScroll) {
    for (const bool horizontalList : {true, false}) {
        SCOPED_TRACE(horizontalList ? "horizontal" : "vertical");
        Fresh();
        auto* sv = List(horizontalList, horizontalList ? 500 : 300);
        content->anchoredPosition = {20, -10}; // placed by the scene, not by the list
        using D = eng::Scrollbar::Direction;
        auto* bar = Bar(horizontalList ? D::LeftToRight : D::BottomToTop, {100, 100}, {300, 300});
        (horizontalList ? sv->horizontalScrollbar : sv->verticalScrollbar).reset(bar);
        Step(2);
        changes.clear();
        const glm::vec2 placed = Pos();
        // Both axes are asked: one is switched off, and on the other the content is shorter than
        // the viewport, 500 against 600 or 300 against 400.
        EXPECT_FALSE(sv->Scrolls(0));
        EXPECT_FALSE(sv->Scrolls(1));

        // Drag, wheel, a position set from code and the scrollbar are tried in turn. None may move
        // the content, not even to align it with the viewport's edge.
        DragHeld(ListPoint(), {-80, 60});
        Up(ListPoint() + glm::vec2(-92, 69));
        eng::Input::AddScroll(-3);
        Step(20);
        sv->SetNormalizedPosition({1, 0.5f});
        bar->SetValue(0.7f);
        Step(2);
        EXPECT_EQ(Pos(), placed);
        // With nothing to scroll, both axes read 0, the vertical one too, although a vertical list
        // that scrolls reads 1 at its top.
        EXPECT_EQ(sv->normalizedPosition(), glm::vec2(0));
        EXPECT_TRUE(changes.empty());
        EXPECT_FLOAT_EQ(bar->size(), 1);
    }
}

TEST_F(ScrollTest, AListLaidOutByItsItemsScrollsToItsLastItem) {
    // As the game's lists: a row that grows with its items, a bar that shows the share.
    auto* sv = List(true, 0);
    auto* row = content->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = 20;
    // The fitter gives the content the row's preferred width, so the length of 0 passed to List()
    // is replaced once layout has run.
    content->sceneObject().AddComponent<eng::ContentSizeFitter>()->horizontalFit =
        eng::ContentSizeFitter::Fit::PreferredSize;
    auto* bar = Bar(eng::Scrollbar::Direction::LeftToRight, {540, 700}, {600, 40});
    sv->horizontalScrollbar.reset(bar);
    std::vector<eng::Button*> items;
    const auto Rect = [](eng::Button* b) {
        return b->sceneObject().GetComponent<eng::RectTransform>()->rect();
    };
    for (int i = 0; i < 5; ++i) {
        items.push_back(ButtonAt("Item", &content->sceneObject(), {0, 0}, {0, 0}, {0, 0}));
        // The buttons are created without a size, and the row takes their width from here: five of
        // 220 and four gaps of 20 make 1180, which leaves 580 units to scroll.
        items.back()->sceneObject().AddComponent<eng::LayoutElement>()->preferredSize = {220, 400};
    }
    Step(2);
    ASSERT_FLOAT_EQ(content->rect().size.x, 5 * 220 + 4 * 20);
    EXPECT_FLOAT_EQ(bar->size(), 600.f / 1180);
    EXPECT_FLOAT_EQ(Rect(items[0]).min.x, 240) << "the first at the left";

    bar->SetValue(1);
    Step();
    EXPECT_NEAR(Rect(items[4]).max().x, 840, 1e-3f) << "the last at the right";
    // The last item takes a tap where it is now drawn.
    int clicks = 0;
    items[4]->onClick.AddListener([&] { ++clicks; });
    Tap(View(Rect(items[4]).center()));
    EXPECT_EQ(clicks, 1);

    // Fewer items: the list fits, the handle fills the bar.
    for (int i = 2; i < 5; ++i)
        scene.Destroy(&items[i]->sceneObject());
    // Destroy is not immediate, unlike the call in Fresh(), so frames are needed for the items to
    // go and for the row, the list and the bar to follow. The two that remain take 2 * 220 + 20 =
    // 460 units, less than the viewport's 600.
    Step(3);
    EXPECT_FLOAT_EQ(bar->size(), 1);
    EXPECT_FALSE(sv->Scrolls(0));
}

TEST_F(ScrollTest, AFlickBackFromPastTheStartStopsAtTheStart) {
    auto* sv = List(true, 1800);
    Step(2);
    const glm::vec2 from = ListPoint();
    DragHeld(from, {300, 0});
    ASSERT_GT(Pos().x, 150) << "well past the start";
    MoveTo(from + glm::vec2(12 + 4, 0)); // back fast in one frame, still a little past it
    ASSERT_GT(Pos().x, 0);
    // The content is released just past the start with a high speed inwards. The spring's target
    // is only a few units away, so a spring that kept this speed would carry the content into the
    // list, where no end would pull it back.
    Up(from + glm::vec2(12 + 4, 0));
    Step(60);
    EXPECT_NEAR(Pos().x, 0, 1e-3f) << "the spring stops at the end, not beyond it inwards";
    EXPECT_EQ(sv->velocity(), glm::vec2(0));
}
