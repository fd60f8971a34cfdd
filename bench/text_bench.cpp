// Laying out a make-up desk's worth of labels (30 short texts in Serbian, a few in
// Cyrillic and one in Arabic) each frame, with a warm glyph atlas: with the shaped-run
// cache (the normal case), without it (every label shaped anew), and with best fit.
// Prints the glyph quads made per frame.
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

struct Label {
    std::string text;
    TextRect rect;
};

std::vector<Label> deskLabels() {
    const char* texts[] = {"Usta",      "Senka",     "Obrazi",        "Olovka",       "Ogledalo",
                           "Strana",    "Kopiraj",   "Umanji",        "Obriši",       "Vrati",
                           "Ponovi",    "Pozadina",  "Glitter",       "Clear",        "Karmin",
                           "Četkica 1", "Četkica 2", "Četkica 3",     "Glam Лице",    "Лице",
                           "Коса",      "Boja",      "Sačuvaj",       "Podeli",       "Oblik lica",
                           "Frizura",   "Nakit",     "Šminka za oči", "Izaberi boju", "مرحبا"};
    std::vector<Label> labels;
    int i = 0;
    for (const char* t : texts) {
        // Five columns 200 apart, each row 120 lower: i = 7 lands at x = 440, y = 1480. The 30
        // texts fill six rows, down to y = 1000.
        const float x = float(40 + (i % 5) * 200), y = float(1600 - (i / 5) * 120);
        labels.push_back({t, {x, y, 180, 60}});
        ++i;
    }
    return labels;
}

// Declaration order matters: the font comes from fonts, layout is made from atlas and shaper, and
// results takes its size from labels, so each must stay below what it uses.
struct Desk {
    FontLibrary fonts;
    Font font = fonts.DefaultFont();
    GlyphAtlas atlas{1024};
    TextShaper shaper;
    TextLayout layout{atlas, shaper};
    std::vector<Label> labels = deskLabels();
    std::vector<TextLayoutResult> results = std::vector<TextLayoutResult>(labels.size());

    // One frame's work: each label is laid out into its own result, kept from frame to frame, then
    // the atlas is flushed once for the lot. Returns the quads over all labels.
    size_t Frame(const TextStyle& style) {
        size_t quads = 0;
        for (size_t i = 0; i < labels.size(); ++i) {
            layout.Layout(labels[i].text, font, labels[i].rect, style, results[i]);
            quads += results[i].quads.size();
        }
        atlas.Flush();
        return quads;
    }
};

TextStyle deskStyle() {
    TextStyle s;
    s.pixelSize = 34;
    s.alignX = TextAlignX::Center;
    s.alignY = TextAlignY::Middle;
    return s;
}

void BM_DeskLabels(benchmark::State& state) {
    Desk desk;
    const TextStyle style = deskStyle();
    desk.Frame(style); // warm the atlas and the shaped-run cache
    // Overwritten by each frame, not summed, so the counter shows the quads of a single frame.
    size_t quads = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(quads = desk.Frame(style));
    state.counters["quads"] = double(quads);
    state.counters["labels"] = double(desk.labels.size());
}
BENCHMARK(BM_DeskLabels)->Unit(benchmark::kMicrosecond);

void BM_DeskLabelsShapedEveryFrame(benchmark::State& state) {
    Desk desk;
    const TextStyle style = deskStyle();
    // Fills the atlas first, so that the loop pays for shaping and not for drawing glyphs.
    desk.Frame(style);
    size_t quads = 0;
    for (auto _ : state) {
        // Cleared inside the timing, so emptying the cache is part of the figure.
        desk.shaper.ClearCache();
        benchmark::DoNotOptimize(quads = desk.Frame(style));
    }
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_DeskLabelsShapedEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_DeskLabelsBestFit(benchmark::State& state) {
    Desk desk;
    TextStyle style = deskStyle();
    style.bestFit = true;
    style.minSize = 12;
    style.maxSize = 48;
    // Warmed with the best-fit style itself, since the sizes it picks between 12 and 48 may need
    // glyphs that size 34 does not.
    desk.Frame(style);
    size_t quads = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(quads = desk.Frame(style));
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_DeskLabelsBestFit)->Unit(benchmark::kMicrosecond);

// Cold start: a fresh atlas renders every glyph of the desk once.
void BM_DeskLabelsColdAtlas(benchmark::State& state) {
    Desk desk;
    const TextStyle style = deskStyle();
    for (auto _ : state) {
        // Atlas and layout are made and dropped within the timing of each iteration. The shaper is
        // the desk's own and lives on, so runs it cached in the first iteration can serve the
        // later ones.
        GlyphAtlas atlas(1024);
        TextLayout layout(atlas, desk.shaper);
        for (size_t i = 0; i < desk.labels.size(); ++i)
            layout.Layout(desk.labels[i].text, desk.font, desk.labels[i].rect, style,
                          desk.results[i]);
        benchmark::DoNotOptimize(atlas.Flush());
    }
}
BENCHMARK(BM_DeskLabelsColdAtlas)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
