// Texture upload of the heaviest painting frame through the real GL backend (SDL's
// offscreen driver unless another is asked for): both 512 x 512 canvases after one drag
// step, copied whole against only the rows the step painted (a spray of radius 100: 201
// rows; a radius-9 brush: 19 rows). glFinish is inside the timing; a frame with no upload
// is measured too, as the floor. Prints both paths side by side (best of five) after the
// runs.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCanvas = 512;

struct Rig {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::GLRenderer> renderer;
    eng::Scene scene;
    std::shared_ptr<eng::Texture> canvases[2];
};

Rig* rig = nullptr;

bool MakeRig(std::string* error) {
    auto r = std::make_unique<Rig>();
    eng::WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.allowHeadless = true;
    r->window = eng::Window::Open(o, error);
    if (!r->window) return false;
    r->renderer = eng::GLRenderer::Create(64, 64, 0, error);
    if (!r->renderer) return false;
    eng::Application::SetScreenSize(64, 64);
    eng::SceneObject* c = r->scene.CreateObject("Camera");
    c->transform.localPosition = {0, 0, -5};
    auto* cam = c->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1;
    for (int i = 0; i < 2; ++i) {
        auto tex = std::make_shared<eng::Texture>(kCanvas, kCanvas);
        for (auto& p : tex->Pixels())
            p = {200, 120, 90, uint8_t(i ? 0 : 255)};
        tex->Apply();
        auto mesh = std::make_shared<eng::Mesh>();
        const float x0 = i ? 0.f : -1.f;
        mesh->vertices = {{x0, -1, 0}, {x0, 1, 0}, {x0 + 1, 1, 0}, {x0 + 1, -1, 0}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        auto mat = std::make_shared<eng::Material>("Unlit/Transparent");
        mat->SetMainTexture(tex);
        mat->renderQueue = 3000;
        auto* mr = r->scene.CreateObject("Canvas")->AddComponent<eng::MeshRenderer>();
        mr->mesh = mesh;
        mr->materials = {mat};
        r->canvases[i] = tex;
    }
    r->renderer->Render(r->scene); // first uploads out of the way
    r->renderer->Finish();
    rig = r.release();
    return true;
}

// One painted drag step (rows 0: none) on both canvases, then a frame, then glFinish.
void Step(int rows, int& y0, uint8_t& shade) {
    if (rows > 0) {
        for (auto& tex : rig->canvases) {
            auto px = tex->Pixels();
            for (int y = y0; y < y0 + rows; ++y)
                px[size_t(y) * kCanvas + size_t(y % kCanvas)].r = shade; // a painted texel
            tex->ApplyRows(y0, y0 + rows);
        }
        y0 = (y0 + 37) % (kCanvas - rows);
        ++shade;
    }
    rig->renderer->Render(rig->scene);
    rig->renderer->Finish();
}

void BM_DragStepUpload(benchmark::State& state, int rows, bool dirty) {
    rig->renderer->SetDirtyUploads(dirty);
    int y0 = 0;
    uint8_t shade = 0;
    for (auto _ : state)
        Step(rows, y0, shade);
    rig->renderer->SetDirtyUploads(true);
    state.counters["uploads"] = rig->renderer->stats().textureUploads;
}

// Whole and dirty frames taken in turns, so that a change in the machine's load falls on
// both alike; the median of each, microseconds.
std::pair<double, double> Paired(int rows, int rounds) {
    std::vector<double> whole, dirty;
    int y0 = 0;
    uint8_t shade = 0;
    for (int i = 0; i < rounds; ++i)
        for (bool d : {false, true}) {
            rig->renderer->SetDirtyUploads(d);
            const auto t0 = std::chrono::steady_clock::now();
            Step(rows, y0, shade);
            const auto t1 = std::chrono::steady_clock::now();
            (d ? dirty : whole)
                .push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    rig->renderer->SetDirtyUploads(true);
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(whole), median(dirty)};
}

// Wall time (the GPU works on other threads), best of five runs: other work on the
// machine only ever adds time.
void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end());
        });
}

struct Collect : benchmark::ConsoleReporter {
    std::map<std::string, double> usPerIteration, cpuUsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.aggregate_name == "min") {
                usPerIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpuUsPerIteration[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    std::string error;
    if (!MakeRig(&error)) {
        std::fprintf(stderr, "upload_bench: no GL context: %s\n", error.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("frame/no_upload", BM_DragStepUpload, 0, true)->Apply(Timed);
    const std::pair<const char*, int> steps[] = {{"spray_r100", 201}, {"brush_r9", 19}};
    for (auto [name, rows] : steps)
        for (bool dirty : {false, true})
            benchmark::RegisterBenchmark((std::string(dirty ? "dirty/" : "whole/") + name).c_str(),
                                         BM_DragStepUpload, rows, dirty)
                ->Apply(Timed);
    benchmark::Initialize(&argc, argv);
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // Wall time is what a frame waits; CPU time (every thread of the process, the
    // software GPU's included) is the work, and moves less with the machine's load.
    auto row = [&](const char* step, int rows, const std::string& a, const std::string& b) {
        const double w = rep.usPerIteration[a], d = rep.usPerIteration[b];
        const double wc = rep.cpuUsPerIteration[a], dc = rep.cpuUsPerIteration[b];
        std::printf("%-12s %6d %9.1f %9.1f %7.2f %9.1f %9.1f %7.2f\n", step, rows, w, d,
                    d > 0 ? w / d : 0.0, wc, dc, dc > 0 ? wc / dc : 0.0);
    };
    std::printf("\nDrag step, two 512 x 512 canvases: one frame with its upload, microseconds "
                "(best of the repetitions)\n");
    std::printf("%-12s %6s %9s %9s %7s %9s %9s %7s\n", "step", "rows", "whole", "dirty", "ratio",
                "cpu whole", "cpu dirty", "ratio");
    row("no upload", 0, "frame/no_upload", "frame/no_upload");
    for (auto [name, rows] : steps)
        row(name, rows, std::string("whole/") + name, std::string("dirty/") + name);
    std::printf("\nThe same, whole and dirty frames in turns (median of 500 each)\n");
    std::printf("%-12s %6s %9s %9s %7s\n", "step", "rows", "whole", "dirty", "ratio");
    const std::pair<const char*, int> paired[] = {{"no upload", 0}, steps[0], steps[1]};
    for (auto [name, rows] : paired) {
        const auto [w, d] = Paired(rows, 500);
        std::printf("%-12s %6d %9.1f %9.1f %7.2f\n", name, rows, w, d, d > 0 ? w / d : 0.0);
    }
    benchmark::Shutdown();
    delete rig;
    return 0;
}
