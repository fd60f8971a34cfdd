// Piercings and patterns: the 16 anchors' update after a shape change on the generated
// head (target under 0.5 ms), one pattern blend into the 1024 x 1024 face texture, and
// the bilinear resize of 1080 x 1080 to 270 x 270 (and a larger one) on 1, 2, 4, 8 and
// all cores (target: at least 0.7 x the worker count up to 8, compared with the 1-worker
// run; pin the run to that many idle cores, e.g. taskset -c 0-7).
// Assets: <exe dir>/../assets (the build tree), or the folder in GLAM_ASSETS.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkerPool.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "src/catalogue/GirlData.h"
#include "src/character/PiercingManager.h"
#include "src/paint/PatternCreator.h"
#include "src/paint/TextureScale.h"
#include "content/ContentNames.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {
std::string g_assets;

struct Head {
    eng::Scene scene;
    PiercingManager* pm = nullptr;
    bool ok = false;
    Head() {
        eng::SceneObject* root =
            eng::LoadGltfScene(scene, g_assets + "/" + std::string(content::kHeadFile));
        eng::SceneObject* mgr =
            root ? root->FindDeep(std::string(content::kPiercingManager)) : nullptr;
        if (!mgr) return;
        pm = mgr->AddComponent<PiercingManager>();
        scene.Frame();
        ok = bool(pm->skin);
    }
};

void BM_AnchorsAfterShapeChange(benchmark::State& state) {
    static Head h;
    if (!h.ok) {
        state.SkipWithError("no generated head");
        return;
    }
    float w = 0;
    for (auto _ : state) {
        w = w >= 100.f ? 0.f : w + 7.f;
        h.pm->skin->SetBlendShapeWeight(19, w); // NoseWide on the zones mesh
        h.pm->FollowFace();
        benchmark::DoNotOptimize(h.pm->arrPircingObjects[11]->transform.localPosition);
    }
}
BENCHMARK(BM_AnchorsAfterShapeChange)->Unit(benchmark::kMicrosecond);

void BM_PatternBlend(benchmark::State& state) {
    eng::Resources::SetRoot(g_assets);
    static eng::Scene scene;
    static std::shared_ptr<GirlData> girl = std::make_shared<GirlData>();
    static PatternCreator* pc = nullptr;
    if (!pc) {
        pc = scene.CreateObject("PatternCreator")->AddComponent<PatternCreator>();
        pc->texPattern =
            eng::Resources::LoadTexture("Textures/" + std::string(content::kPatternAtlas));
        pc->girl = [] { return girl.get(); };
        scene.Frame();
        girl->paternItem->materialTextura = std::string(content::kPatternAtlas);
        girl->paternItem->size = int(state.range(0));
        pc->currentPosition = PatternCreator::PatternPosition::Obostrano;
    }
    if (!pc->texBase || !pc->texPattern) {
        state.SkipWithError("no face texture or pattern atlas");
        return;
    }
    girl->paternItem->size = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(pc->BlendPattern(0, 1, 2));
}
BENCHMARK(BM_PatternBlend)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A random n x n picture resized to m x m on state.range(0) workers.
void BilinearResize(benchmark::State& state, int n, int m) {
    std::mt19937 rng(1);
    std::vector<eng::Color32> src(size_t(n) * n);
    for (auto& p : src)
        p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 255};
    std::vector<eng::Color32> dst(size_t(m) * m);
    const int workers = int(state.range(0));
    for (auto _ : state) {
        TextureScale::Scale(src, n, n, dst, m, m, true, workers);
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["workers"] = workers;
}
void BM_BilinearResize1080To270(benchmark::State& state) {
    BilinearResize(state, 1080, 270);
}
// Sixteen times the rows of output: bands big enough that waking a thread is small.
void BM_BilinearResize2160To1080(benchmark::State& state) {
    BilinearResize(state, 2160, 1080);
}
// What a resize pays beyond its rows: waking state.range(0) - 1 pool threads for empty
// bands and waiting for them (the per-call cost that starting threads used to be).
void BM_WorkerPoolRoundTrip(benchmark::State& state) {
    const int bands = int(state.range(0));
    std::atomic<int> ran{0};
    for (auto _ : state)
        eng::WorkerPool::Shared().Run(bands, bands, [&ran](int, int) { ran.fetch_add(1); });
    benchmark::DoNotOptimize(ran.load());
}
BENCHMARK(BM_WorkerPoolRoundTrip)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_BilinearResize1080To270)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(eng::Application::processorCount())
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_BilinearResize2160To1080)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(eng::Application::processorCount())
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
    const char* env = std::getenv("GLAM_ASSETS");
    g_assets = env && *env ? std::string(env)
                           : (std::filesystem::absolute(argv[0]).parent_path() / ".." / "assets")
                                 .lexically_normal()
                                 .string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
