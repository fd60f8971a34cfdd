// Rect layout, layout groups and content fitting.
#include "UiFixture.h"

#include "engine/ui/Layout.h"

#include <cmath>

using eng::RectTransform;

// The canvas scale expected here is the square root of (w / 1080) * (h / 1920). At 1200 x 1600
// that is about 0.962, which makes the canvas about 1247 x 1663 units, so an element that only
// fits 9:16 fails in the other two views.
TEST_F(UiFixture, AnchorsHoldUnderThreeAspectRatios) {
    // A bar across the top, a button in the lower-right corner, a centred panel.
    auto* bar = Element("Bar", nullptr, {0, 1}, {0, 0}, {0, 200});
    // With the x anchors on opposite sides, the size of 0 is added to the parent's width, so the
    // bar is as wide as the canvas. Both y anchors are 1, so 200 is a plain height, and the top
    // pivot makes the bar hang from that edge.
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    auto* corner = Element("Corner", nullptr, {1, 0}, {-20, 20}, {150, 150});
    // The offset places the pivot, so {-20, 20} is the gap between the two corners. A centred
    // pivot would push 55 of the 150 units off the right side.
    corner->pivot = {1, 0};
    auto* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 400});

    struct Case {
        int w, h;
        float scale; // view pixels per canvas unit
    };
    for (auto [w, h, scale] :
         std::vector<Case>{{540, 960, 0.5f}, // the game's 9:16 view
                           {1200, 1600, std::sqrt((1200.f / 1080) * (1600.f / 1920))}, // 3:4 tablet
                           {1080, 2400, std::sqrt(1.f * (2400.f / 1920))}}) { // a tall phone
        canvas->Layout(w, h);
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4) << w << "x" << h;
        // Rects are in canvas units, so the expected edges are the view size divided by the scale,
        // as in 540 / 0.5 = 1080.
        const glm::vec2 units{w / scale, h / scale};
        EXPECT_NEAR(bar->rect().min.x, 0, 1e-3);
        EXPECT_NEAR(bar->rect().size.x, units.x, 1e-2) << "the bar spans the width";
        EXPECT_NEAR(bar->rect().max().y, units.y, 1e-2) << "and touches the top";
        EXPECT_NEAR(bar->rect().size.y, 200, 1e-3);
        EXPECT_NEAR(corner->rect().max().x, units.x - 20, 1e-2);
        EXPECT_NEAR(corner->rect().min.y, 20, 1e-3);
        EXPECT_NEAR(panel->rect().center().x, units.x / 2, 1e-2);
        EXPECT_NEAR(panel->rect().center().y, units.y / 2, 1e-2);
        // Everything stays on screen.
        for (auto* rt : {bar, corner, panel}) {
            EXPECT_GE(rt->rect().min.x, -1e-3);
            EXPECT_LE(rt->rect().max().x * scale, float(w) + 1e-2);
            EXPECT_LE(rt->rect().max().y * scale, float(h) + 1e-2);
        }
    }
}

TEST_F(UiFixture, StretchInsetsAndNestedPivots) {
    auto* frame = Element("Frame", nullptr, {0, 0}, {0, 0}, {0, 0});
    frame->SetStretch({10, 20}, {30, 40}); // left/bottom, right/top insets
    // The child hangs from the frame's top-right corner, not the canvas's. Its right edge is 1080
    // - 30 - 5 = 1045 and its top is 1920 - 40 - 5 = 1875, so the box starts at {945, 1825}.
    auto* child = Element("Child", &frame->sceneObject(), {1, 1}, {-5, -5}, {100, 50});
    child->pivot = {1, 1};
    canvas->Layout(1080, 1920);
    EXPECT_EQ(frame->rect(), (eng::UiBox{{10, 20}, {1080 - 40, 1920 - 60}}));
    EXPECT_EQ(child->rect(), (eng::UiBox{{1080 - 30 - 5 - 100, 1920 - 40 - 5 - 50}, {100, 50}}));
}

TEST_F(UiFixture, RowColumnAndGridPlaceTheirChildren) {
    // A row that fits its content: padding 5, spacing 10, widths 100 / 200 / 100.
    auto* row = Element("Row", nullptr, {0, 1}, {0, 0}, {0, 80});
    row->pivot = {0, 1};
    auto* h = row->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    h->padding = {5, 5, 5, 5};
    h->spacing = 10;
    row->sceneObject().AddComponent<eng::ContentSizeFitter>()->horizontalFit =
        eng::ContentSizeFitter::Fit::PreferredSize;
    for (float w : {100.f, 200.f, 100.f}) {
        auto* c = Element("Cell", &row->sceneObject(), {0, 0}, {0, 0}, {1, 1});
        c->sceneObject().AddComponent<eng::LayoutElement>()->preferredSize = {w, 40};
    }
    auto* hidden = Element("Hidden", &row->sceneObject(), {0, 0}, {0, 0}, {999, 999});
    hidden->sceneObject().SetActive(false); // takes no place

    // A column of two, the second flexible: it takes the height the first leaves.
    auto* col = Element("Column", nullptr, {1, 0}, {0, 0}, {300, 500});
    col->pivot = {1, 0};
    auto* v = col->sceneObject().AddComponent<eng::VerticalLayoutGroup>();
    // Top takes 100 of the 500 units and the spacing takes 20, which leaves 380 for the flexible
    // child.
    v->spacing = 20;
    v->childForceExpandWidth = true;
    auto* top = Element("Top", &col->sceneObject(), {0, 0}, {0, 0}, {1, 1});
    top->sceneObject().AddComponent<eng::LayoutElement>()->preferredSize = {-1, 100};
    auto* rest = Element("Rest", &col->sceneObject(), {0, 0}, {0, 0}, {1, 1});
    rest->sceneObject().AddComponent<eng::LayoutElement>()->flexibleSize = {-1, 1};

    // A grid of five 100 x 50 cells in two columns, growing downwards with its rows.
    auto* grid = Element("Grid", nullptr, {0, 0}, {0, 0}, {400, 10});
    // With the pivot at the top, the fitter's growth from 10 to 160 units moves the bottom edge
    // and leaves the top at 1000.
    grid->pivot = {0, 1};
    grid->anchoredPosition = {0, 1000};
    auto* g = grid->sceneObject().AddComponent<eng::GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    grid->sceneObject().AddComponent<eng::ContentSizeFitter>()->verticalFit =
        eng::ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 5; ++i)
        Element("Item", &grid->sceneObject(), {0, 0}, {0, 0}, {1, 1});

    canvas->Layout(1080, 1920);
    EXPECT_FLOAT_EQ(row->rect().size.x, 5 + 100 + 10 + 200 + 10 + 100 + 5);
    auto cell = [](RectTransform* parent, int i) {
        return parent->sceneObject().child(i)->GetComponent<RectTransform>()->rect();
    };
    // The y axis points up, so a cell's bottom is the row's top less padding and height. Each x
    // adds the previous width and the spacing: 5 + 100 + 10 = 115, then 115 + 200 + 10 = 325.
    EXPECT_EQ(cell(row, 0), (eng::UiBox{{5, 1920 - 45}, {100, 40}}));
    EXPECT_EQ(cell(row, 1), (eng::UiBox{{115, 1920 - 45}, {200, 40}}));
    EXPECT_EQ(cell(row, 2), (eng::UiBox{{325, 1920 - 45}, {100, 40}}));

    EXPECT_EQ(top->rect(), (eng::UiBox{{780, 400}, {300, 100}})) << "columns run top down";
    EXPECT_EQ(rest->rect(), (eng::UiBox{{780, 0}, {300, 380}}));

    EXPECT_FLOAT_EQ(grid->rect().size.y, 3 * 50 + 2 * 5);
    EXPECT_EQ(cell(grid, 0), (eng::UiBox{{0, 1000 - 50}, {100, 50}}));
    EXPECT_EQ(cell(grid, 1), (eng::UiBox{{110, 1000 - 50}, {100, 50}}));
    // The fifth item is alone in the third row. Its top is 1000 - 2 * (50 + 5) = 890 and its
    // bottom is 840.
    EXPECT_EQ(cell(grid, 4), (eng::UiBox{{0, 1000 - 160}, {100, 50}}));
}
