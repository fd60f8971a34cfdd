// drag_step: the painting benchmark's heaviest frame (bench/paint_bench.cpp's drag frame: a
// drag step from texel (100, 100) to (400, 300), compositing along it, then both working
// arrays copied into their textures) without the benchmark library, so that the same
// source runs natively and as WebAssembly in a browser (bench/web/drag_step.html). Times
// every SIMD build of the kernel this machine runs, each case repeated in interleaved
// rounds, and prints the medians in microseconds, one line a case:
//   drag_step <target> <brush> <plain|mirror> <microseconds>
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/PaintKernel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kW = 512, kH = 512;
constexpr int kRounds = 9, kSteps = 20; // a round times kSteps drag frames

std::shared_ptr<eng::Texture> RandomCanvas(uint32_t seed) {
    auto t = std::make_shared<eng::Texture>(kW, kH);
    std::mt19937 rng(seed);
    for (auto& p : t->Pixels()) {
        const uint32_t v = rng();
        p = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    return t;
}

struct Case {
    const char* brush;
    int radius; // the parametric brush's, or the spray's
    bool spray, mirror;
};

Farbanje* Painter(eng::Scene& scene, const Case& c) {
    auto* f = scene.CreateObject("Paint")->AddComponent<Farbanje>();
    f->teksturaFarbe = RandomCanvas(1);
    f->teksturaFarbeMaskaSljokice = RandomCanvas(2);
    f->UcitajFarbu();
    f->bojaAlfe = {200, 100, 50, 255};
    f->lakType = "glitter";
    f->parametarskaCetkica = !c.spray;
    f->sprejCetkica = c.spray;
    f->poludimenzija = f->poludimenzijaMax = c.radius;
    f->UcitajCetkicu();
    return f;
}

double Step(Farbanje& f) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        f.texPozicijaOld = {100, 100};
        f.texPozicija = {400, 300};
        f.prored = 0;
        auto pts = f.NamestiListuTacakaZaFarbanje();
        f.NamestiListuBojaZaTexturu(pts, int32_t(pts.size()), false);
        std::memcpy(f.teksturaFarbe->Pixels().data(), f.arrayFarbe.data(), f.arrayFarbe.size() * 4);
        std::memcpy(f.teksturaFarbeMaskaSljokice->Pixels().data(), f.arrayFarbeMaskaSljokice.data(),
                    f.arrayFarbeMaskaSljokice.size() * 4);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kSteps;
}

} // namespace

int main() {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    eng::Scene scene;
    const Case cases[] = {{"radius9", 9, false, false},
                          {"radius9", 9, false, true},
                          {"radius20", 20, false, false},
                          {"radius20", 20, false, true},
                          {"spray100", 100, true, false}};
    const std::vector<int64_t> targets = paint::KernelTargets();
    // times[target][case] over the rounds; the rounds interleave targets and cases.
    std::vector<std::vector<std::vector<double>>> times(
        targets.size(), std::vector<std::vector<double>>(std::size(cases)));
    for (int round = 0; round < kRounds; ++round)
        for (size_t t = 0; t < targets.size(); ++t) {
            if (!paint::SelectKernelTarget(targets[t])) continue;
            for (size_t c = 0; c < std::size(cases); ++c) {
                Shared().isMirror = cases[c].mirror;
                Farbanje* f = Painter(scene, cases[c]);
                times[t][c].push_back(Step(*f));
                Shared().isMirror = false;
            }
        }
    paint::SelectKernelTarget(0);
    for (size_t t = 0; t < targets.size(); ++t)
        for (size_t c = 0; c < std::size(cases); ++c) {
            auto v = times[t][c];
            if (v.empty()) continue;
            std::sort(v.begin(), v.end());
            std::printf("drag_step %s %s %s %.1f\n", paint::KernelTargetName(targets[t]),
                        cases[c].brush, cases[c].mirror ? "mirror" : "plain", v[v.size() / 2]);
        }
    return 0;
}
