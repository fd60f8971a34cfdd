// The interface pass of a make-up desk, per frame on the CPU: the canvas's layout and the
// build of its draw list, for a desk-sized tree (a sliced panel; 40 buttons with a frame
// and an icon from one sprite sheet, in a grid and in rows; 20 text labels, half on
// buttons, half in a column), with a warm glyph atlas. Counters give the draw calls the
// renderer makes for it (the null renderer merges as the GL one does), the quads and the
// text layouts redone per frame (0 once everything is cached). Target: under 0.5 ms.
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/platform/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/GameScene.h"

#include "BenchAssets.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::shared_ptr<Sprite> Cell(const std::shared_ptr<Texture>& sheet, int i) {
    auto s = std::make_shared<Sprite>();
    s->name = "cell" + std::to_string(i);
    s->texture = sheet;
    s->x = float((i % 8) * 64);
    s->y = float((i / 8) * 64);
    s->w = s->h = 64;
    return s;
}

RectTransform* Child(Scene& s, const std::string& name, SceneObject* parent) {
    return s.CreateObject(name, parent)->AddComponent<RectTransform>();
}

struct Desk {
    Scene scene;
    Canvas* canvas = nullptr;
    std::vector<Text*> texts;

    explicit Desk(bool labelsOnButtons) {
        auto sheet = std::make_shared<Texture>(512, 512);
        sheet->Apply();
        const char* names[] = {"Usta",    "Senka",    "Obrazi",  "Olovka", "Ogledalo",
                               "Strana",  "Kopiraj",  "Umanji",  "Obriši", "Vrati",
                               "Ponovi",  "Pozadina", "Glitter", "Clear",  "Karmin",
                               "Četka 1", "Četka 2",  "Четка 3", "Лице",   "Kosa"};
        SceneObject* root = scene.CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();

        auto* panel = Child(scene, "Desk", root);
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 0};
        panel->pivot = {0.5f, 0};
        panel->sizeDelta = {0, 760};
        auto* frame = panel->sceneObject().AddComponent<Image>();
        frame->sprite = Cell(sheet, 63);
        frame->type = Image::Type::Sliced;
        frame->border = {16, 16, 16, 16};
        auto* v = panel->sceneObject().AddComponent<VerticalLayoutGroup>();
        v->padding = {20, 20, 20, 20};
        v->spacing = 12;
        v->childForceExpandWidth = true;

        // Four rows of five buttons (modes, brushes, tools), then a grid of twenty.
        int n = 0, label = 0;
        auto button = [&](SceneObject* parent) {
            auto* rt = Child(scene, "Button" + std::to_string(n), parent);
            rt->sceneObject().AddComponent<LayoutElement>()->preferredSize = {120, 120};
            auto* img = rt->sceneObject().AddComponent<Image>();
            img->sprite = Cell(sheet, n % 40);
            rt->sceneObject().AddComponent<Button>();
            auto* icon = Child(scene, "Icon", &rt->sceneObject());
            icon->SetStretch({16, 16}, {16, 16});
            auto* iconImg = icon->sceneObject().AddComponent<Image>();
            iconImg->sprite = Cell(sheet, 40 + n % 20);
            iconImg->raycastTarget = false;
            if (labelsOnButtons && label < 10) {
                auto* l = Child(scene, "Label", &rt->sceneObject());
                l->SetStretch();
                auto* t = l->sceneObject().AddComponent<Text>();
                t->text = names[label++];
                t->fontSize = 28;
                t->alignX = TextAlignX::Center;
                t->alignY = TextAlignY::Bottom;
                t->raycastTarget = false;
                texts.push_back(t);
            }
            ++n;
        };
        for (int r = 0; r < 4; ++r) {
            auto* row = Child(scene, "Row" + std::to_string(r), &panel->sceneObject());
            auto* h = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
            h->spacing = 10;
            for (int i = 0; i < 5; ++i)
                button(&row->sceneObject());
        }
        auto* gridRt = Child(scene, "Grid", root);
        gridRt->SetAnchored({0, 1}, {20, -20}, {700, 600}, {0, 1});
        auto* grid = gridRt->sceneObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {120, 120};
        grid->spacing = {10, 10};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 5;
        for (int i = 0; i < 20; ++i)
            button(&gridRt->sceneObject());

        // The rest of the labels in a column at the right.
        auto* col = Child(scene, "Names", root);
        col->SetAnchored({1, 1}, {-20, -20}, {300, 900}, {1, 1});
        auto* cv = col->sceneObject().AddComponent<VerticalLayoutGroup>();
        cv->spacing = 6;
        cv->childForceExpandWidth = true;
        while (label < 20) {
            auto* l = Child(scene, "Name", &col->sceneObject());
            auto* t = l->sceneObject().AddComponent<Text>();
            t->text = names[label++];
            t->fontSize = 40;
            t->raycastTarget = false;
            texts.push_back(t);
        }
    }

    int Layouts() const {
        int n = 0;
        for (const Text* t : texts)
            n += t->layoutCount();
        return n;
    }
};

void Run(benchmark::State& state, bool labelsOnButtons) {
    Desk desk(labelsOnButtons);
    UiDrawList list;
    desk.canvas->Layout(1080, 1920);
    Canvas::BuildAll(desk.scene, list); // warms the atlas and every text's layout
    const int layoutsBefore = desk.Layouts();
    int64_t frames = 0;
    for (auto _ : state) {
        desk.canvas->Layout(1080, 1920);
        Canvas::BuildAll(desk.scene, list);
        benchmark::DoNotOptimize(list.indices.data());
        ++frames;
    }
    NullRenderer null(1080, 1920);
    null.Render(desk.scene, &list);
    state.counters["draw_calls"] = double(null.lastInterfaceDraws().size());
    state.counters["commands"] = double(list.commands.size());
    state.counters["quads"] = double(list.vertices.size() / 4);
    state.counters["texts"] = double(desk.texts.size());
    state.counters["relayouts_per_frame"] =
        frames ? double(desk.Layouts() - layoutsBefore) / double(frames) : 0;
}

void BM_DeskInterfaceFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_DeskInterfaceFrame)->Unit(benchmark::kMicrosecond);

// The same desk with every label in the column: images and glyphs no longer alternate,
// so the draw calls show what hierarchy order costs.
void BM_DeskInterfaceFrameLabelsApart(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_DeskInterfaceFrameLabelsApart)->Unit(benchmark::kMicrosecond);

// Only the build (the canvas laid out once): what the render hook adds each frame.
void BM_DeskInterfaceBuildOnly(benchmark::State& state) {
    Desk desk(true);
    UiDrawList list;
    desk.canvas->Layout(1080, 1920);
    Canvas::BuildAll(desk.scene, list);
    for (auto _ : state) {
        Canvas::BuildAll(desk.scene, list);
        benchmark::DoNotOptimize(list.indices.data());
    }
}
BENCHMARK(BM_DeskInterfaceBuildOnly)->Unit(benchmark::kMicrosecond);

// The game's own make-up desk (the game scene built from the generated assets, its canvas
// laid out for the 1080 x 1920 reference view): layout and build per frame, and the draw
// calls. Assets: <exe dir>/../assets (the build tree), or the folder in GLAM_ASSETS.
std::string g_assets;

void BM_GameDeskInterfaceFrame(benchmark::State& state) {
    Resources::SetRoot(g_assets);
    Scene scene;
    glam::BuildGameScene(scene);
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene);
    if (canvases.empty()) {
        state.SkipWithError(("no desk canvas: are the assets in " + g_assets + "?").c_str());
        return;
    }
    UiDrawList list;
    auto frame = [&] {
        for (Canvas* c : canvases)
            c->Layout(1080, 1920);
        Canvas::BuildAll(scene, list);
    };
    frame(); // warms the atlas and the labels
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.indices.data());
    }
    NullRenderer null(1080, 1920);
    null.Render(scene, &list);
    state.counters["draw_calls"] = double(null.lastInterfaceDraws().size());
    state.counters["quads"] = double(list.vertices.size() / 4);
}
BENCHMARK(BM_GameDeskInterfaceFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    g_assets = BenchAssetsDir(argv[0]);
    // The game scene keeps preferences and saved designs in the data folder: a folder of
    // the run's own, never the player's.
    char folder[] = "/tmp/glam_ui_bench_XXXXXX";
    if (mkdtemp(folder)) eng::Files::SetDataPath(folder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
