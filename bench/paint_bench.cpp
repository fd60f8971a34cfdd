// Painting throughput: our compositing of the game's brushes against pixman's OVER of the
// same brush squares and a memcpy of the bytes touched, then the heaviest painting frames
// (one drag step across the face, compositing plus copying both working arrays into
// their textures). Prints the ratios after the runs.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "src/paint/Farbanje.h"
#include "src/paint/PaintKernel.h"

#include <benchmark/benchmark.h>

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

enum class Kind { R3, R9, R20, Spray, Stamp };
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
    case Kind::Stamp:
        return "stamp63";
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
    if (k == Kind::Stamp) {
        f->teksturaCetkice = stampAtlas();
        f->isTackastaPecat = true;
        f->scaleTex = 2;
        f->teksturaSaBojenjem = true;
    }
    f->UcitajCetkicu();
    Farbanje::isMirror = mirror;
    return f;
}

paint::BrushView brushOf(const Farbanje& f) {
    return {f.arrayCetkice.data(), f.dimenzijeCetkice.x, f.polusirinaCetkice, f.poluvisinaCetkice,
            f.cetIndexCentra};
}

// One placement well inside the canvas, left of the centre line (a spray there straddles
// it, as on the face).
void BM_Composite(benchmark::State& st, Kind k, bool mirror) {
    Farbanje* f = painter(k, mirror);
    const paint::CanvasView cv{f->arrayFarbe.data(), f->arrayFarbeMaskaSljokice.data(), kW, kH};
    const paint::BrushView b = brushOf(*f);
    const int x = 150, y = 200;
    const paint::DabClip clip = paint::ClipDab(cv, b, x, y);
    for (auto _ : st) {
        paint::CompositeDab(cv, b, x, y, clip, f->bojaAlfe, true, mirror);
        benchmark::ClobberMemory();
    }
    const int64_t texels = int64_t(clip.levo + clip.desno + 1) * (clip.dole + clip.gore + 1);
    st.SetItemsProcessed(st.iterations() * texels);
    Farbanje::isMirror = false;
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
    Farbanje::isMirror = false;
}

struct Collect : benchmark::ConsoleReporter {
    std::map<std::string, double> itemsPerSecond, nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) itemsPerSecond[name] = it->second;
            nsPerIteration[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning); // brush building reports its size
    const Kind kinds[] = {Kind::R3, Kind::R9, Kind::R20, Kind::Spray, Kind::Stamp};
    for (Kind k : kinds) {
        const std::string n = kindName(k);
        benchmark::RegisterBenchmark(("composite/" + n).c_str(), BM_Composite, k, false);
        benchmark::RegisterBenchmark(("composite_mirror/" + n).c_str(), BM_Composite, k, true);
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
    benchmark::Initialize(&argc, argv);
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);

    std::printf("\nCompositing throughput, Mtexels/s (ratio to pixman OVER, to memcpy of the "
                "bytes touched)\n");
    std::printf("%-10s %10s %10s %10s %10s %8s %8s %8s\n", "brush", "ours", "mirror", "pixman",
                "memcpy", "/pixman", "mir/pix", "/memcpy");
    for (Kind k : kinds) {
        const std::string n = kindName(k);
        auto get = [&](const std::string& key) {
            auto it = rep.itemsPerSecond.find(key + "/" + n);
            return it == rep.itemsPerSecond.end() ? 0.0 : it->second / 1e6;
        };
        const double ours = get("composite"), mir = get("composite_mirror"),
                     pix = get("pixman_over"), mem = get("memcpy_touched");
        std::printf("%-10s %10.0f %10.0f %10.0f %10.0f %8.2f %8.2f %8.2f\n", n.c_str(), ours, mir,
                    pix, mem, pix > 0 ? ours / pix : 0.0, pix > 0 ? mir / pix : 0.0,
                    mem > 0 ? ours / mem : 0.0);
    }
    std::printf("\nDrag frame (compositing + copy of both arrays), microseconds; target < 1000\n");
    for (Kind k : {Kind::R3, Kind::R9, Kind::R20, Kind::Spray}) {
        const std::string n = kindName(k);
        const double plain = rep.nsPerIteration["drag_frame/" + n];
        const double mir = rep.nsPerIteration["drag_frame_mirror/" + n];
        std::printf("%-10s plain %8.1f   mirror %8.1f\n", n.c_str(), plain, mir);
    }
    benchmark::Shutdown();
    return 0;
}
