// Text elements: glyph quads in the element's rectangle, alignment, best fit, mixed
// scripts, preferred size inside a row, and the kept layout.
#include "UiFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSystem.h"

#include <algorithm>
#include <cfloat>

using eng::Text;
using eng::TextAlignX;
using eng::TextAlignY;

namespace {

// The corners start inverted, so the first vertex sets all four. An empty list leaves x0 at
// FLT_MAX and x1 at -FLT_MAX, which would pass a check such as x0 >= 120, so a test must establish
// separately that something was drawn.
struct Bounds {
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
};

// The box around every vertex of the list, and how many quads it holds.
Bounds BoundsOf(const eng::UiDrawList& list) {
    Bounds b;
    for (const auto& v : list.vertices) {
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

} // namespace

// Tests set fields on a Text, call Draw, then read either the returned vertices or what the
// element kept in laidOut(). Both are in view pixels, while the fields are in canvas units, so
// expected numbers are half of the configured ones.
class TextFixture : public UiFixture {
  protected:
    // A label with its rectangle at a point of the canvas, in canvas units.
    Text* Label(const char* name, eng::SceneObject* parent, glm::vec2 pos, glm::vec2 size,
                std::string text) {
        // The anchor is the parent's centre, so pos is an offset from there. A null parent means
        // the canvas itself, as Element substitutes it.
        auto* t =
            Element(name, parent, {0.5f, 0.5f}, pos, size)->sceneObject().AddComponent<Text>();
        t->text = std::move(text);
        return t;
    }
    // Layout runs before BuildAll so that the rectangles are settled when the glyph quads are
    // made. Each call fills a new list, so its vertices come from this pass alone, and it also
    // puts the canvas back to 540 x 960.
    eng::UiDrawList Draw() {
        canvas->Layout(540, 960);
        eng::UiDrawList list;
        eng::Canvas::BuildAll(scene, list);
        return list;
    }
};

TEST_F(TextFixture, QuadsSitInsideTheRectangleWithTheAtlasPages) {
    // 600 x 200 units at the centre: view pixels 120..420 x 430..530 at scale 0.5.
    auto* t = Label("Title", nullptr, {0, 0}, {600, 200}, "Glamface");
    t->fontSize = 80;
    t->color = {1, 0, 0, 1};
    const auto list = Draw();
    // This asserts rather than expects because the bounds checks below would pass on an empty list
    // and vertices[0] would not exist.
    ASSERT_EQ(list.vertices.size(), 4u * 8u) << "one quad per letter";
    const Bounds b = BoundsOf(list);
    EXPECT_GE(b.x0, 120.f);
    EXPECT_LE(b.x1, 420.f);
    EXPECT_GE(b.y0, 430.f);
    EXPECT_LE(b.y1, 530.f);
    EXPECT_EQ(t->laidOut().pixelSize, 40) << "80 units at half scale";
    auto& atlas = eng::TextSystem::Get().atlas();
    for (const auto& cmd : list.commands) {
        ASSERT_TRUE(cmd.texture);
        EXPECT_EQ(cmd.texture, atlas.page(0));
        EXPECT_TRUE(atlas.dirty(0).empty()) << "drawing flushes the new glyphs";
    }
    EXPECT_EQ(list.vertices[0].color, (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(eng::MergedCommands(list).size(), 1u) << "one draw for the whole label";
}

TEST_F(TextFixture, AlignmentMovesTheQuads) {
    auto* t = Label("Label", nullptr, {0, 0}, {800, 400}, "Usta");
    t->fontSize = 60;
    // The rectangle in view pixels: x 70..470, y 380..580.
    struct Case {
        TextAlignX x;
        TextAlignY y;
        // A value of -1 means the centre is not checked; those cases test the edges that the text
        // is aligned to instead.
        float centreX, centreY; // where the text's box should sit, within a few pixels
    };
    for (const Case& c : std::vector<Case>{{TextAlignX::Left, TextAlignY::Top, -1, -1},
                                           {TextAlignX::Center, TextAlignY::Middle, 270, 480},
                                           {TextAlignX::Right, TextAlignY::Bottom, -1, -1}}) {
        t->alignX = c.x;
        t->alignY = c.y;
        const Bounds b = BoundsOf(Draw());
        if (c.x == TextAlignX::Left) {
            EXPECT_NEAR(b.x0, 70, 4);
            // View y grows upwards, so the top of the rectangle is the larger value, 580, and the
            // bottom is 380.
            EXPECT_NEAR(b.y1, 580, 12) << "the first line hangs from the top";
        }
        if (c.x == TextAlignX::Right) {
            EXPECT_NEAR(b.x1, 470, 4);
            EXPECT_NEAR(b.y0, 380, 12) << "the last line sits on the bottom";
        }
        if (c.centreX > 0) {
            EXPECT_NEAR((b.x0 + b.x1) / 2, c.centreX, 3);
            EXPECT_NEAR((b.y0 + b.y1) / 2, c.centreY, 8);
        }
    }
}

TEST_F(TextFixture, BestFitShrinksALongLabelIntoItsRectangle) {
    const char* text = "Šminka za oči i obraze, karmin i olovka";
    // 200 x 60 view pixels: room for one line of 30 pixels, not for this one.
    auto* fixed = Label("Fixed", nullptr, {0, 300}, {400, 120}, text);
    auto* fit = Label("Fit", nullptr, {0, -300}, {400, 120}, text);
    for (Text* t : {fixed, fit}) {
        t->fontSize = 60;
        // Without wrapping, the long text cannot break into more lines, so it has to overflow the
        // width or shrink.
        t->wrap = false;
    }
    // Only this label may shrink; the other is the control that shows the text really overflows at
    // full size. At half scale the limits of 10 and 60 units become 5 and 30 pixels, which are the
    // bounds checked below.
    fit->bestFit = true;
    fit->minSize = 10;
    fit->maxSize = 60;
    Draw();
    EXPECT_EQ(fixed->laidOut().pixelSize, 30);
    EXPECT_FALSE(fixed->laidOut().fits);
    EXPECT_LT(fit->laidOut().pixelSize, 30);
    EXPECT_GE(fit->laidOut().pixelSize, 5);
    EXPECT_TRUE(fit->laidOut().fits);
    EXPECT_LE(fit->laidOut().width, 200.f + 0.01f) << "fits the 200 view pixels";
    // A short label at the same settings keeps the largest size.
    fit->text = "Usta";
    // The same element is used again, so this also shows that the earlier shrunken size does not
    // stick once the text is short enough.
    Draw();
    EXPECT_EQ(fit->laidOut().pixelSize, 30);
}

TEST_F(TextFixture, AMixedLatinAndCyrillicLabelDrawsEveryGlyph) {
    auto* t = Label("Name", nullptr, {0, 0}, {800, 200}, "Glam Лице");
    t->language = "sr";
    const auto list = Draw();
    EXPECT_EQ(t->laidOut().missing, 0);
    EXPECT_EQ(list.vertices.size(), 4u * 8u) << "eight letters, the space draws nothing";
    // Each glyph takes four consecutive vertices, and q and q + 2 are opposite corners. Positive
    // differences on both axes rule out empty or flipped quads.
    for (size_t q = 0; q < list.vertices.size(); q += 4) {
        const auto& a = list.vertices[q].position;
        const auto& c = list.vertices[q + 2].position;
        EXPECT_GT(c.x - a.x, 1.f) << "glyph " << q / 4 << " has ink";
        EXPECT_GT(c.y - a.y, 1.f) << "glyph " << q / 4 << " has ink";
    }
}

TEST_F(TextFixture, PreferredWidthSizesTheLabelInARow) {
    auto* row = Element("Row", nullptr, {0, 1}, {0, 0}, {1000, 100});
    // Anchor and pivot both at the top left put the row's left edge at canvas x = 0, so a child's
    // min.x is simply the widths and gaps before it.
    row->pivot = {0, 1};
    auto* h = row->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    h->spacing = 20;
    // The labels are created 1 unit wide, so any larger width must come from the group asking each
    // Text for its preferred size.
    h->childControlWidth = true;
    auto* shortLabel = Label("Short", &row->sceneObject(), {0, 0}, {1, 1}, "Usta");
    auto* longLabel = Label("Long", &row->sceneObject(), {0, 0}, {1, 1}, "Usta i obrazi");
    auto* after = Element("After", &row->sceneObject(), {0, 0}, {0, 0}, {1, 1});
    // This element's position exposes the sum of everything before it: with label widths of 80 and
    // 230, the long label would start at 100 and this one at 350.
    after->sceneObject().AddComponent<eng::LayoutElement>()->preferredSize = {50, 50};
    Draw();
    const float shortW = shortLabel->rectTransform()->rect().size.x;
    const float longW = longLabel->rectTransform()->rect().size.x;
    // One line at 40 units: a few letters are ~20 units each, never nothing.
    EXPECT_GT(shortW, 40.f);
    EXPECT_LT(shortW, 200.f);
    EXPECT_GT(longW, shortW * 2);
    EXPECT_NEAR(longLabel->rectTransform()->rect().min.x, shortW + 20, 1e-3);
    EXPECT_NEAR(after->rect().min.x, shortW + 20 + longW + 20, 1e-3);
    // Laid out at that width, each label is one line that fits.
    for (Text* t : {shortLabel, longLabel}) {
        EXPECT_EQ(t->laidOut().lines, 1) << t->text;
        EXPECT_TRUE(t->laidOut().fits) << t->text;
    }
    // Wrapped at a narrower width, the preferred height grows with the lines.
    eng::LayoutSize one, two;
    // Axis 1 asks for the height at a given width. At longW the text stays on one line; 1.5 times
    // shortW is narrower than the text, since longW was found to exceed twice shortW, so it must
    // wrap.
    longLabel->LayoutSizes(1, longW, one);
    longLabel->LayoutSizes(1, shortW * 1.5f, two);
    EXPECT_GT(two.preferred, one.preferred * 1.5f);
}

TEST_F(TextFixture, KeepsItsLayoutUntilSomethingChanges) {
    auto* t = Label("Label", nullptr, {0, 0}, {400, 100}, "Senka");
    Draw();
    // The second draw changes nothing; it lets the count settle before the cases begin.
    Draw();
    const int once = t->layoutCount();
    struct Change {
        const char* what;
        std::function<void()> apply;
        // Each case carries its own draw because the same one must be repeated to show that the
        // layout is kept.
        std::function<void()> draw;
    };
    auto plain = [&] { Draw(); };
    // The changes pile up on one label, so each must differ from the state the previous case left.
    // The scale case stays last: a plain draw after it would return to the old scale and could
    // raise the count by itself.
    for (const Change& c :
         std::vector<Change>{{"text", [&] { t->text = "Obrazi"; }, plain},
                             {"size", [&] { t->fontSize = 50; }, plain},
                             {"alignment", [&] { t->alignX = TextAlignX::Right; }, plain},
                             {"rectangle",
                              [&] {
                                  t->rectTransform()->sizeDelta = {500, 100};
                              },
                              plain},
                             {"scale", [] {},
                              [&] {
                                  // Twice the size in pixels takes the scale from 0.5 to 1. Draw
                                  // cannot be used here, as it would lay the canvas out at 540 x
                                  // 960 again.
                                  canvas->Layout(1080, 1920);
                                  eng::UiDrawList list;
                                  canvas->Build(list);
                              }}}) {
        const int before = t->layoutCount();
        c.apply();
        c.draw();
        EXPECT_GT(t->layoutCount(), before) << c.what;
        const int after = t->layoutCount();
        // The second, identical draw must reuse the kept layout, so the count may not move.
        c.draw();
        EXPECT_EQ(t->layoutCount(), after) << c.what << ": nothing changed since";
    }
    EXPECT_GT(once, 0);
}
