// Painting throughput: our compositing of the game's brushes, with every SIMD build of the
// kernel this machine runs, against pixman's OVER of the same brush squares and a memcpy of
// the bytes touched; then the heaviest painting frames (one drag step across the face,
// compositing plus copying both working arrays into their textures). Runs every case
// several times, interleaved, and prints one table of medians and ratios per build.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/PaintKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#ifdef GLAM_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kW = 512, kH = 512;

eng::Scene& benchScene() {
    static eng::Scene s;
    return s;
}

std::shared_ptr<eng::Texture> randomCanvas(uint32_t seed) {
    auto t = std::make_shared<eng::Texture>(kW, kH);
    std::mt19937 rng(seed);
    for (auto& p : t->Pixels()) {
        const uint32_t v = rng();
        p = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    return t;
}

std::shared_ptr<eng::Texture> stampAtlas() {
    auto t = std::make_shared<eng::Texture>(1024, 1024);
    std::mt19937 rng(7);
    for (auto& p : t->Pixels())
        p = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
    return t;
}

enum class Kind { R3, R9, R20, Spray, Stamp127, Stamp63, Stamp31 };
constexpr Kind kKinds[] = {Kind::R3,       Kind::R9,      Kind::R20,    Kind::Spray,
                           Kind::Stamp127, Kind::Stamp63, Kind::Stamp31};
const char* kindName(Kind k) {
    switch (k) {
    case Kind::R3:
        return "radius3";
    case Kind::R9:
        return "radius9";
    case Kind::R20:
        return "radius20";
    case Kind::Spray:
        return "spray100";
    case Kind::Stamp127:
        return "stamp127";
    case Kind::Stamp63:
        return "stamp63";
    case Kind::Stamp31:
        return "stamp31";
    }
    return "?";
}
bool isStamp(Kind k) {
    return k == Kind::Stamp127 || k == Kind::Stamp63 || k == Kind::Stamp31;
}

enum class Mode { Plain, Mirror, Corrector, Glitter };
constexpr Mode kModes[] = {Mode::Plain, Mode::Mirror, Mode::Corrector, Mode::Glitter};
const char* modeName(Mode m) {
    switch (m) {
    case Mode::Plain:
        return "plain";
    case Mode::Mirror:
        return "mirror";
    case Mode::Corrector:
        return "corrector";
    case Mode::Glitter:
        return "glitter";
    }
    return "?";
}

// A Farbanje with the real brush of the kind and random working arrays.
Farbanje* painter(Kind k, bool mirror) {
    auto* f = benchScene().CreateObject("Paint")->AddComponent<Farbanje>();
    f->teksturaFarbe = randomCanvas(1);
    f->teksturaFarbeMaskaSljokice = randomCanvas(2);
    f->UcitajFarbu();
    f->bojaAlfe = {200, 100, 50, 255};
    f->lakType = "glitter";
    f->parametarskaCetkica = k == Kind::R3 || k == Kind::R9 || k == Kind::R20;
    f->sprejCetkica = k == Kind::Spray;
    f->poludimenzija = f->poludimenzijaMax = k == Kind::R3 ? 3 : k == Kind::R9 ? 9 : 20;
    if (k == Kind::Spray) f->poludimenzija = 100;
    if (isStamp(k)) {
        f->teksturaCetkice = stampAtlas();
        f->isTackastaPecat = true;
        f->scaleTex = k == Kind::Stamp127 ? 1 : k == Kind::Stamp63 ? 2 : 4;
        f->teksturaSaBojenjem = true;
    }
    f->UcitajCetkicu();
    Shared().isMirror = mirror;
    return f;
}

paint::BrushView brushOf(const Farbanje& f) {
    return {f.arrayCetkice.data(), f.dimenzijeCetkice.x, f.polusirinaCetkice, f.poluvisinaCetkice,
            f.cetIndexCentra};
}

// One placement well inside the canvas, left of the centre line (a spray there straddles
// it, as on the face), with one build of the kernel.
void BM_Composite(benchmark::State& st, int64_t target, Kind k, Mode mode) {
    const bool mirror = mode == Mode::Mirror;
    Farbanje* f = painter(k, mirror);
    if (!paint::SelectKernelTarget(target)) {
        st.SkipWithError("build not runnable here");
        return;
    }
    const paint::CanvasView cv{f->arrayFarbe.data(), f->arrayFarbeMaskaSljokice.data(), kW, kH};
    const paint::BrushView b = brushOf(*f);
    const int x = 150, y = 200;
    const paint::DabClip clip = paint::ClipDab(cv, b, x, y);
    eng::Color32 boja = f->bojaAlfe;
    if (mode == Mode::Corrector) boja.a = 0;
    const bool glitter = mode == Mode::Glitter;
    for (auto _ : st) {
        paint::CompositeDab(cv, b, x, y, clip, boja, glitter, mirror);
        benchmark::ClobberMemory();
    }
    const int64_t texels = int64_t(clip.levo + clip.desno + 1) * (clip.dole + clip.gore + 1);
    st.SetItemsProcessed(st.iterations() * texels);
    paint::SelectKernelTarget(0);
    Shared().isMirror = false;
}

#ifdef GLAM_HAVE_PIXMAN
void BM_PixmanOver(benchmark::State& st, Kind k) {
    Farbanje* f = painter(k, false);
    std::vector<eng::Color32> brush = f->arrayCetkice;
    const int bw = f->dimenzijeCetkice.x, bh = f->dimenzijeCetkice.y;
    pixman_image_t* dst = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, kW, kH, reinterpret_cast<uint32_t*>(f->arrayFarbe.data()), kW * 4);
    pixman_image_t* src = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, bw, bh, reinterpret_cast<uint32_t*>(brush.data()), bw * 4);
    const int x = 150 - f->polusirinaCetkice, y = 200 - f->poluvisinaCetkice;
    for (auto _ : st) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, x, y, bw, bh);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * int64_t(bw) * bh);
    pixman_image_unref(src);
    pixman_image_unref(dst);
}
#endif

// The bytes one placement touches (canvas and mask rows of the square), copied.
void BM_Memcpy(benchmark::State& st, Kind k) {
    Farbanje* f = painter(k, false);
    const int bw = f->dimenzijeCetkice.x, bh = f->dimenzijeCetkice.y;
    std::vector<eng::Color32> out(size_t(kW) * kH * 2);
    const int x0 = 150 - f->polusirinaCetkice, y0 = 200 - f->poluvisinaCetkice;
    for (auto _ : st) {
        for (int r = 0; r < bh; ++r) {
            const size_t off = size_t(y0 + r) * kW + size_t(x0);
            std::memcpy(out.data() + off, f->arrayFarbe.data() + off, size_t(bw) * 4);
            std::memcpy(out.data() + size_t(kW) * kH + off, f->arrayFarbeMaskaSljokice.data() + off,
                        size_t(bw) * 4);
        }
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * int64_t(bw) * bh);
}

// The worst frames: a drag step from texel (100, 100) to (400, 300) with the brush,
// then both working arrays into their textures' pixel stores.
void BM_DragFrame(benchmark::State& st, Kind k, bool mirror) {
    Farbanje* f = painter(k, mirror);
    int64_t texels = 0, points = 0;
    for (auto _ : st) {
        f->texPozicijaOld = {100, 100};
        f->texPozicija = {400, 300};
        f->prored = 0;
        auto pts = f->NamestiListuTacakaZaFarbanje();
        f->NamestiListuBojaZaTexturu(pts, int32_t(pts.size()), false);
        std::memcpy(f->teksturaFarbe->Pixels().data(), f->arrayFarbe.data(),
                    f->arrayFarbe.size() * 4);
        std::memcpy(f->teksturaFarbeMaskaSljokice->Pixels().data(),
                    f->arrayFarbeMaskaSljokice.data(), f->arrayFarbeMaskaSljokice.size() * 4);
        benchmark::ClobberMemory();
        points = int64_t(pts.size());
        texels = points * f->dimenzijeCetkice.x * f->dimenzijeCetkice.y;
    }
    st.counters["points"] = double(points);
    st.counters["texels"] = double(texels);
    Shared().isMirror = false;
}

// Every repetition's rate, so that the medians are taken over interleaved runs.
struct Collect : benchmark::ConsoleReporter {
    std::map<std::string, std::vector<double>> itemsPerSecond, nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) itemsPerSecond[name].push_back(it->second);
            nsPerIteration[name].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool hasFlag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning); // brush building reports its size
    const std::vector<int64_t> targets = paint::KernelTargets();
    for (int64_t t : targets)
        for (Kind k : kKinds)
            for (Mode m : kModes)
                benchmark::RegisterBenchmark((std::string(paint::KernelTargetName(t)) + "/" +
                                              modeName(m) + "/" + kindName(k))
                                                 .c_str(),
                                             BM_Composite, t, k, m);
    for (Kind k : kKinds) {
        const std::string n = kindName(k);
#ifdef GLAM_HAVE_PIXMAN
        benchmark::RegisterBenchmark(("pixman_over/" + n).c_str(), BM_PixmanOver, k);
#endif
        benchmark::RegisterBenchmark(("memcpy_touched/" + n).c_str(), BM_Memcpy, k);
    }
    for (Kind k : {Kind::R3, Kind::R9, Kind::R20, Kind::Spray}) {
        const std::string n = kindName(k);
        benchmark::RegisterBenchmark(("drag_frame/" + n).c_str(), BM_DragFrame, k, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("drag_frame_mirror/" + n).c_str(), BM_DragFrame, k, true)
            ->Unit(benchmark::kMicrosecond);
    }
    // Several short runs of every case in random order unless asked otherwise: the
    // machine is shared, and medians of interleaved runs compare builds fairly.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=7",
                inter = "--benchmark_enable_random_interleaving=true",
                minTime = "--benchmark_min_time=0.03";
    if (!hasFlag(argc, argv, "--benchmark_repetitions")) args.push_back(reps.data());
    if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(inter.data());
    if (!hasFlag(argc, argv, "--benchmark_min_time")) args.push_back(minTime.data());
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);

    auto rate = [&](const std::string& key) { return median(rep.itemsPerSecond[key]) / 1e6; };
    for (int64_t t : targets) {
        const std::string tn = paint::KernelTargetName(t);
        std::printf("\nBuild %s: compositing, Mtexel/s (medians), and ratios to pixman OVER and to "
                    "memcpy of the bytes touched\n",
                    tn.c_str());
        std::printf("%-9s %7s %7s %7s %7s %7s %7s | %6s %6s %6s %6s | %6s %6s %6s %6s\n", "dab",
                    "plain", "mirror", "korekt", "glitter", "pixman", "memcpy", "p/pix", "m/pix",
                    "k/pix", "g/pix", "p/mem", "m/mem", "k/mem", "g/mem");
        for (Kind k : kKinds) {
            const std::string n = kindName(k);
            double ours[4];
            for (Mode m : kModes)
                ours[int(m)] = rate(tn + "/" + modeName(m) + "/" + n);
            const double pix = rate("pixman_over/" + n), mem = rate("memcpy_touched/" + n);
            std::printf("%-9s %7.0f %7.0f %7.0f %7.0f %7.0f %7.0f |", n.c_str(), ours[0], ours[1],
                        ours[2], ours[3], pix, mem);
            for (double o : ours)
                std::printf(" %6.2f", pix > 0 ? o / pix : 0.0);
            std::printf(" |");
            for (double o : ours)
                std::printf(" %6.2f", mem > 0 ? o / mem : 0.0);
            std::printf("\n");
        }
    }
    std::printf("\nDrag frame (compositing + copy of both arrays, best build), microseconds "
                "(medians); target < 1000\n");
    for (Kind k : {Kind::R3, Kind::R9, Kind::R20, Kind::Spray}) {
        const std::string n = kindName(k);
        std::printf("%-10s plain %8.1f   mirror %8.1f\n", n.c_str(),
                    median(rep.nsPerIteration["drag_frame/" + n]),
                    median(rep.nsPerIteration["drag_frame_mirror/" + n]));
    }
    benchmark::Shutdown();
    return 0;
}
