// Painting throughput: our compositing of the game's brushes, with every SIMD build of the
// kernel this machine runs, with and without the brush's row spans, against pixman on the
// same squares (OVER of the brush as a premultiplied image, and the paint colour through
// the brush's alpha as an a8 mask; a mirrored dab is two of them) and a memcpy of the bytes
// touched; then the heaviest painting frames (one drag step across the face, compositing
// plus copying both working arrays into their textures). Runs every case several times,
// interleaved, and prints one table of medians and ratios per build.
// The stamps are the game's: its brush picture at full, half and quarter size, from
// <exe dir>/../assets (the build tree) or the folder in GLAM_ASSETS.
#include "content/ContentNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Resources.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/PaintKernel.h"

#include "BenchAssets.h"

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

// One canvas is 512 * 512 texels of 4 bytes, 1 MiB; a drag frame copies two of that size.
constexpr int kW = 512, kH = 512;

// A function-local static, so the Farbanje pointers that painter returns stay valid after a
// benchmark function ends.
eng::Scene& benchScene() {
    static eng::Scene s;
    return s;
}

// The fixed seed gives the same pixels in every run, so builds and modes are timed on equal data.
std::shared_ptr<eng::Texture> randomCanvas(uint32_t seed) {
    auto t = std::make_shared<eng::Texture>(kW, kH);
    std::mt19937 rng(seed);
    for (auto& p : t->Pixels()) {
        // One 32-bit draw fills a texel, lowest byte first: 0x11223344 gives r 0x44, g 0x33, b
        // 0x22, a 0x11. Alpha is random too.
        const uint32_t v = rng();
        p = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    return t;
}

// The game's brush picture, which its stamps scale down (Textures/Brush).
std::shared_ptr<eng::Texture> brushPicture() {
    static const std::shared_ptr<eng::Texture> t =
        eng::Resources::LoadTexture(std::string(content::kBrush));
    return t;
}

enum class Kind { R3, R9, R20, Spray, Stamp255, Stamp127, Stamp63 };
constexpr Kind kKinds[] = {Kind::R3,       Kind::R9,       Kind::R20,    Kind::Spray,
                           Kind::Stamp255, Kind::Stamp127, Kind::Stamp63};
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
    case Kind::Stamp255:
        return "stamp255";
    case Kind::Stamp127:
        return "stamp127";
    case Kind::Stamp63:
        return "stamp63";
    }
    return "?";
}
bool isStamp(Kind k) {
    return k == Kind::Stamp255 || k == Kind::Stamp127 || k == Kind::Stamp63;
}

// The values index ours[4] in main, and the column headings there follow this order; a new mode
// needs both extended.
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

// A Farbanje with the real brush of the kind (stamps as the desk's stamp buttons set them
// up) and random working arrays; nullptr when the brush picture is missing.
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
        f->teksturaCetkice = brushPicture();
        if (!f->teksturaCetkice) return nullptr;
        f->scaleTex = k == Kind::Stamp255 ? 1 : k == Kind::Stamp127 ? 2 : 4;
        f->teksturaSaBojenjem = true;
    }
    f->UcitajCetkicu();
    Shared().isMirror = mirror;
    return f;
}

// The view holds a raw pointer into arrayCetkice, so it is good only while f keeps that brush
// loaded.
paint::BrushView brushOf(const Farbanje& f) {
    return {f.arrayCetkice.data(), f.dimenzijeCetkice.x, f.polusirinaCetkice, f.poluvisinaCetkice,
            f.cetIndexCentra};
}

// Where the placements go: well inside the canvas, left of the centre line, so that a
// mirrored dab and its mirror do not overlap.
constexpr int kX = 150, kY = 200;

// One placement with one build of the kernel, with or without the brush's row spans.
void BM_Composite(benchmark::State& st, int64_t target, Kind k, Mode mode, bool spans) {
    const bool mirror = mode == Mode::Mirror;
    Farbanje* f = painter(k, mirror);
    if (!f) {
        st.SkipWithError("no brush picture in the assets");
        return;
    }
    if (!paint::SelectKernelTarget(target)) {
        st.SkipWithError("build not runnable here");
        return;
    }
    const paint::CanvasView cv{f->arrayFarbe.data(), f->arrayFarbeMaskaSljokice.data(), kW, kH};
    paint::BrushView b = brushOf(*f);
    const std::vector<paint::RowSpan> rowSpans =
        paint::BrushRowSpans(b.texels, b.width, f->dimenzijeCetkice.y);
    if (spans) b.spans = rowSpans.data();
    const paint::DabClip clip = paint::ClipDab(cv, b, kX, kY);
    eng::Color32 color = f->bojaAlfe;
    if (mode == Mode::Corrector) color.a = 0;
    const bool glitter = mode == Mode::Glitter;
    for (auto _ : st) {
        paint::CompositeDab(cv, b, kX, kY, clip, color, glitter, mirror);
        benchmark::ClobberMemory();
    }
    const int64_t texels = int64_t(clip.left + clip.right + 1) * (clip.down + clip.up + 1);
    st.SetItemsProcessed(st.iterations() * texels);
    paint::SelectKernelTarget(0);
    Shared().isMirror = false;
}

#ifdef GLAM_HAVE_PIXMAN
// pixman's a8b8g8r8 is our texel layout (r, g, b, a in memory order).
uint8_t premultiplied(uint8_t c, uint8_t a) {
    const int t = c * a + 0x80;
    return uint8_t((t + (t >> 8)) >> 8);
}

// A premultiplied copy of texels, mirrored left to right when asked.
std::vector<eng::Color32> premultipliedImage(const std::vector<eng::Color32>& px, int w, int h,
                                             bool flip) {
    std::vector<eng::Color32> out(px.size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const eng::Color32 p = px[size_t(r * w + (flip ? w - 1 - c : c))];
            out[size_t(r * w + c)] = {premultiplied(p.r, p.a), premultiplied(p.g, p.a),
                                      premultiplied(p.b, p.a), p.a};
        }
    return out;
}

// The brush's alpha as an a8 image (rows of a multiple of four bytes).
std::vector<uint32_t> alphaImage(const std::vector<eng::Color32>& px, int w, int h, bool flip,
                                 int& strideBytes) {
    strideBytes = (w + 3) / 4 * 4;
    std::vector<uint32_t> out(size_t(strideBytes / 4) * size_t(h));
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            bytes[size_t(r * strideBytes + c)] = px[size_t(r * w + (flip ? w - 1 - c : c))].a;
    return out;
}

enum class Pixman { Raw, Over, SolidMask };

// pixman's composite of the same square into a premultiplied copy of the canvas: Raw hands
// it the brush as stored (colour where alpha is 0, not a valid premultiplied image, so
// OVER can skip nothing: the earlier, unfair peer), Over the premultiplied brush, SolidMask
// the paint colour through the brush's alpha. Mirrored: a second composite of the flipped
// brush at the mirror square.
void BM_Pixman(benchmark::State& st, Kind k, Pixman how, bool mirror) {
    Farbanje* f = painter(k, false);
    if (!f) {
        st.SkipWithError("no brush picture in the assets");
        return;
    }
    const int bw = f->dimenzijeCetkice.x, bh = f->dimenzijeCetkice.y;
    std::vector<eng::Color32> canvas = premultipliedImage(f->arrayFarbe, kW, kH, false);
    std::vector<eng::Color32> brush[2];
    std::vector<uint32_t> alpha[2];
    pixman_image_t *src[2] = {}, *mask[2] = {};
    for (int m = 0; m < 2; ++m) {
        const bool flip = m == 1;
        if (how == Pixman::SolidMask) {
            int stride = 0;
            alpha[m] = alphaImage(f->arrayCetkice, bw, bh, flip, stride);
            mask[m] = pixman_image_create_bits(PIXMAN_a8, bw, bh, alpha[m].data(), stride);
            const eng::Color32 c = f->bojaAlfe; // opaque
            const pixman_color_t solid = {uint16_t(c.r * 257), uint16_t(c.g * 257),
                                          uint16_t(c.b * 257), uint16_t(c.a * 257)};
            src[m] = pixman_image_create_solid_fill(&solid);
        } else {
            brush[m] = how == Pixman::Raw ? f->arrayCetkice
                                          : premultipliedImage(f->arrayCetkice, bw, bh, flip);
            if (how == Pixman::Raw && flip)
                for (int r = 0; r < bh; ++r)
                    std::reverse(brush[m].begin() + r * bw, brush[m].begin() + (r + 1) * bw);
            src[m] = pixman_image_create_bits(PIXMAN_a8b8g8r8, bw, bh,
                                              reinterpret_cast<uint32_t*>(brush[m].data()), bw * 4);
        }
    }
    pixman_image_t* dst = pixman_image_create_bits(
        PIXMAN_a8b8g8r8, kW, kH, reinterpret_cast<uint32_t*>(canvas.data()), kW * 4);
    const int x = kX - f->polusirinaCetkice, y = kY - f->poluvisinaCetkice;
    const int xm = kW - 1 - (x + bw - 1); // the mirror square's left column
    for (auto _ : st) {
        pixman_image_composite32(PIXMAN_OP_OVER, src[0], mask[0], dst, 0, 0, 0, 0, x, y, bw, bh);
        if (mirror)
            pixman_image_composite32(PIXMAN_OP_OVER, src[1], mask[1], dst, 0, 0, 0, 0, xm, y, bw,
                                     bh);
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * int64_t(bw) * bh);
    for (int m = 0; m < 2; ++m) {
        pixman_image_unref(src[m]);
        if (mask[m]) pixman_image_unref(mask[m]);
    }
    pixman_image_unref(dst);
}
#endif

// The bytes one placement touches (canvas and mask rows of the square), copied.
void BM_Memcpy(benchmark::State& st, Kind k) {
    Farbanje* f = painter(k, false);
    if (!f) {
        st.SkipWithError("no brush picture in the assets");
        return;
    }
    const int bw = f->dimenzijeCetkice.x, bh = f->dimenzijeCetkice.y;
    std::vector<eng::Color32> out(size_t(kW) * kH * 2);
    const int x0 = kX - f->polusirinaCetkice, y0 = kY - f->poluvisinaCetkice;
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
            // Leaves out the library's own mean, median and deviation rows as well as failed runs,
            // so a skipped build ends up with no samples.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            // Holds the registered name without option suffixes, which is what main looks up.
            const std::string name = r.run_name.function_name;
            // Present only where SetItemsProcessed was called; drag frames have none and are
            // judged by time.
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) itemsPerSecond[name].push_back(it->second);
            // The time comes in the benchmark's own unit: nanoseconds by default, but microseconds
            // for the drag frames, which are registered with that unit.
            nsPerIteration[name].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Takes a copy because it sorts. No samples give 0; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and the
// default seven repetitions give the fourth smallest.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A prefix match, so "--benchmark_repetitions" also finds "--benchmark_repetitions=3".
bool hasFlag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning); // brush building reports its size
    eng::Resources::SetRoot(BenchAssetsDir(argv[0]));
    const std::vector<int64_t> targets = paint::KernelTargets();
    auto ourName = [](const std::string& build, Mode m, bool spans, Kind k) {
        return build + "/" + modeName(m) + (spans ? "+spans/" : "/") + kindName(k);
    };
    for (int64_t t : targets)
        for (Kind k : kKinds)
            for (Mode m : kModes)
                for (bool spans : {false, true})
                    benchmark::RegisterBenchmark(
                        ourName(paint::KernelTargetName(t), m, spans, k).c_str(), BM_Composite, t,
                        k, m, spans);
    for (Kind k : kKinds) {
        const std::string n = kindName(k);
#ifdef GLAM_HAVE_PIXMAN
        benchmark::RegisterBenchmark(("pixman_raw/" + n).c_str(), BM_Pixman, k, Pixman::Raw, false);
        benchmark::RegisterBenchmark(("pixman_over/" + n).c_str(), BM_Pixman, k, Pixman::Over,
                                     false);
        benchmark::RegisterBenchmark(("pixman_over_x2/" + n).c_str(), BM_Pixman, k, Pixman::Over,
                                     true);
        benchmark::RegisterBenchmark(("pixman_solid_a8/" + n).c_str(), BM_Pixman, k,
                                     Pixman::SolidMask, false);
        benchmark::RegisterBenchmark(("pixman_solid_a8_x2/" + n).c_str(), BM_Pixman, k,
                                     Pixman::SolidMask, true);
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
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    for (int64_t t : targets) {
        const std::string tn = paint::KernelTargetName(t);
        std::printf(
            "\nBuild %s: Mtexel/s (medians) of our compositing without and with row spans, "
            "pixman (raw: the brush as stored; over: premultiplied; solid: the paint colour "
            "through an a8 mask; x2: two composites, the mirrored dab's peer) and memcpy "
            "of the bytes touched\n",
            tn.c_str());
        std::printf("%-9s %6s %6s %6s %6s %6s %6s %6s %6s | %6s %6s %6s %6s %6s | %6s\n", "dab",
                    "plain", "+spans", "mirror", "+spans", "korekt", "+spans", "glittr", "+spans",
                    "raw", "over", "overx2", "solid", "solidx2", "memcpy");
        for (Kind k : kKinds) {
            const std::string n = kindName(k);
            std::printf("%-9s", n.c_str());
            for (Mode m : kModes)
                for (bool spans : {false, true})
                    std::printf(" %6.0f", rate(ourName(tn, m, spans, k)));
            std::printf(" |");
            for (const char* p : {"raw", "over", "over_x2", "solid_a8", "solid_a8_x2"})
                std::printf(" %6.0f", rate(std::string("pixman_") + p + "/" + n));
            std::printf(" | %6.0f\n", rate("memcpy_touched/" + n));
        }
        std::printf("\nBuild %s: ratios, with row spans unless said otherwise (p plain, m mirror, "
                    "k corrector, g glitter; mirror to the x2 peers)\n",
                    tn.c_str());
        std::printf("%-9s | %-23s | %-23s | %-11s | %-11s | %s\n", "", "spans / none",
                    "to pixman over", "to solid a8", "before", "lowest");
        std::printf("%-9s | %5s %5s %5s %5s | %5s %5s %5s %5s | %5s %5s | %5s %5s | %s\n", "dab",
                    "p", "m", "k", "g", "p", "m", "k", "g", "p", "m", "p", "m", "/memcpy");
        for (Kind k : kKinds) {
            const std::string n = kindName(k);
            double none[4], with[4];
            for (Mode m : kModes) {
                none[int(m)] = rate(ourName(tn, m, false, k));
                with[int(m)] = rate(ourName(tn, m, true, k));
            }
            const double over = rate("pixman_over/" + n), over2 = rate("pixman_over_x2/" + n);
            const double solid = rate("pixman_solid_a8/" + n),
                         solid2 = rate("pixman_solid_a8_x2/" + n);
            const double raw = rate("pixman_raw/" + n), mem = rate("memcpy_touched/" + n);
            std::printf("%-9s |", n.c_str());
            for (int m = 0; m < 4; ++m)
                std::printf(" %5.2f", ratio(with[m], none[m]));
            std::printf(" |");
            for (int m = 0; m < 4; ++m)
                std::printf(" %5.2f", ratio(with[m], m == int(Mode::Mirror) ? over2 : over));
            std::printf(" | %5.2f %5.2f", ratio(with[0], solid), ratio(with[1], solid2));
            // As compared before: no spans, both modes to one composite of the raw brush.
            std::printf(" | %5.2f %5.2f", ratio(none[0], raw), ratio(none[1], raw));
            std::printf(" | %5.2f\n", ratio(*std::min_element(with, with + 4), mem));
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
