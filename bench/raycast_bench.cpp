// Ray casts against a 20 000-triangle face-sized mesh: the BVH, the whole engine path
// (Physics::Raycast on a scaled mesh collider) and a brute-force loop over every
// triangle as the peer. Prints how many times faster the tree is.
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleBvh.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

using namespace eng;

namespace {
constexpr int kGrid = 100; // 100 x 100 quads = 20 000 triangles

// A bumpy dome in centimetres, facing -z like the head, uv over the grid.
std::shared_ptr<Mesh> Dome() {
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            const float x = -10.f + 20.f * float(i) / kGrid, y = -12.f + 24.f * float(j) / kGrid;
            // r2 is 0 at the centre and 2 at the corners, where the root would be taken of 1 - 1.8
            // = -0.8. The max turns that into 0 and keeps NaN out of the vertices; at the centre z
            // is -9.
            const float r2 = (x * x) / 100.f + (y * y) / 144.f;
            const float z = -9.f * std::sqrt(std::max(0.f, 1.f - r2 * 0.9f)) +
                            0.3f * std::sin(x * 1.7f) * std::cos(y * 1.3f);
            m->vertices.push_back({x, y, z});
            m->uv.push_back({float(i) / kGrid, float(j) / kGrid});
        }
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            // A row holds kGrid + 1 = 101 vertices, one more than its quads. For j = 1, i = 2 the
            // corners are a = 103, b = 104, d = 204 and c = 205.
            const uint32_t a = uint32_t(j * (kGrid + 1) + i), b = a + 1, d = a + kGrid + 1,
                           c = d + 1;
            // Both halves share the diagonal a-c and are wound the same way. The casts cull back
            // faces, so the halves must agree on which side is the front.
            m->triangles.insert(m->triangles.end(), {a, c, b, a, d, c});
        }
    return m;
}

// Members are built in the order they are declared: the tree reads *mesh, so mesh has to stay
// above bvh. The constructor body runs after both.
struct Fixture {
    std::shared_ptr<Mesh> mesh = Dome();
    TriangleBvh bvh{*mesh};
    struct Tri {
        glm::vec3 a, e1, e2;
    };
    std::vector<Tri> tris;
    std::vector<Ray> rays; // from a camera 10 units in front, over the mesh and a bit beyond
    Fixture() {
        for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
            const glm::vec3 a = mesh->vertices[mesh->triangles[t]];
            tris.push_back({a, mesh->vertices[mesh->triangles[t + 1]] - a,
                            mesh->vertices[mesh->triangles[t + 2]] - a});
        }
        // A fixed seed, so that each run of a build casts the same rays and its figures can be
        // compared.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> ux(-12.f, 12.f), uy(-14.f, 14.f);
        const glm::vec3 eye(0, 0, -30);
        for (int k = 0; k < 1024; ++k)
            rays.push_back({eye, glm::normalize(glm::vec3(ux(rng), uy(rng), 0) - eye)});
    }
};
// Built on the first call, then shared by the benchmarks and main. Each benchmark calls it ahead
// of its timed loop, which keeps the build out of the figures.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_BvhRaycast(benchmark::State& state) {
    Fixture& f = F();
    size_t k = 0;
    for (auto _ : state) {
        // There are 1024 rays, a power of two, so the mask wraps the counter without a division: k
        // = 1024 gives ray 0 again.
        const Ray& r = f.rays[k++ & 1023];
        TriangleHit hit;
        benchmark::DoNotOptimize(
            f.bvh.Raycast(r.origin, r.direction, 500.f, FaceCulling::Back, hit));
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_BruteForceRaycast(benchmark::State& state) {
    Fixture& f = F();
    size_t k = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[k++ & 1023];
        // best is both the result so far and the limit handed to the next test. The loop compares
        // no distances itself; it relies on IntersectTriangle turning down hits beyond that limit.
        float best = 500.f;
        int tri = -1;
        for (size_t t = 0; t < f.tris.size(); ++t) {
            float th, u, v;
            if (IntersectTriangle(r.origin, r.direction, f.tris[t].a, f.tris[t].e1, f.tris[t].e2,
                                  best, FaceCulling::Back, th, u, v)) {
                best = th;
                tri = int(t);
            }
        }
        benchmark::DoNotOptimize(tri);
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

// What the hit test pays: scene walk, world-to-local, tree, hit record.
void BM_PhysicsRaycast(benchmark::State& state) {
    Fixture& f = F();
    Scene scene;
    SceneObject* o = scene.CreateObject("Face");
    o->transform.localScale = glm::vec3(0.01f);
    o->AddComponent<MeshCollider>()->SetSharedMesh(f.mesh);
    for (int i = 0; i < 20; ++i)
        scene.CreateObject("Other" + std::to_string(i));
    size_t k = 0;
    for (auto _ : state) {
        Ray r = f.rays[k++ & 1023];
        // The collider is scaled by 0.01, so the origin shrinks with it: z = -30 becomes -0.3. A
        // uniform scale doesn't turn the direction, so that stays. r is a copy because the
        // fixture's rays are shared.
        r.origin *= 0.01f;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(r, hit, 500.f, 1u));
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_BvhBuild(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        TriangleBvh b(*f.mesh);
        benchmark::DoNotOptimize(b.nodeCount());
    }
}

BENCHMARK(BM_BvhRaycast)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BruteForceRaycast)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PhysicsRaycast)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BvhBuild)->Unit(benchmark::kMillisecond);

class Collect : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows are left out. Times come in each benchmark's own unit: 3 ms is stored as
        // 3 000 000 ns, and anything that isn't milliseconds is taken as nanoseconds. A benchmark
        // registered with another unit needs its own factor here.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                ns[r.benchmark_name()] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond ? 1e6 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    const Fixture& f = F();
    int hits = 0;
    for (const Ray& r : f.rays) {
        TriangleHit h;
        hits += f.bvh.Raycast(r.origin, r.direction, 500.f, FaceCulling::Back, h);
    }
    std::printf("\nmesh: %d triangles, BVH %d nodes, depth %d; %d of %zu rays hit\n",
                f.bvh.triangleCount(), f.bvh.nodeCount(), f.bvh.depth(), hits, f.rays.size());
    // A command-line filter can leave benchmarks out. operator[] would then add a zero entry and
    // the ratio could divide by it, so presence is checked first.
    auto has = [&](const char* n) { return rep.ns.count(n) > 0; };
    if (has("BM_BvhRaycast") && has("BM_BruteForceRaycast"))
        std::printf("ray cast, BVH vs brute force: %.0f ns vs %.0f ns per ray, %.1fx faster\n",
                    rep.ns["BM_BvhRaycast"], rep.ns["BM_BruteForceRaycast"],
                    rep.ns["BM_BruteForceRaycast"] / rep.ns["BM_BvhRaycast"]);
    if (has("BM_PhysicsRaycast") && has("BM_BruteForceRaycast"))
        std::printf("Physics::Raycast (whole engine path) vs brute force: %.0f ns, %.1fx faster\n",
                    rep.ns["BM_PhysicsRaycast"],
                    rep.ns["BM_BruteForceRaycast"] / rep.ns["BM_PhysicsRaycast"]);
    return 0;
}
