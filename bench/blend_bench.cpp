// A face-shape slider drag frame on the real head: one blend-shape weight set, the posed
// face baked for drawing, the piercing-zones mesh baked for the anchors, and the face
// collider brought up to date (bake, shift, tree refit). Prints the split against the
// 4 ms frame budget, and the refit against building the tree afresh.
// Assets: <exe dir>/../assets (the build tree), or the folder in GLAM_ASSETS.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriangleBvh.h"
#include "src/character/SkinnedCollisionHelper.h"
#include "content/ContentNames.h"

#include "BenchAssets.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

using namespace eng;

namespace {
std::string g_assets;

struct Head {
    Scene scene;
    SceneObject* face = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    SkinnedMeshRenderer* zones = nullptr;
    SkinnedCollisionHelper* helper = nullptr;
    MeshCollider* collider = nullptr;
    Mesh scratch; // the anchors' bake target, reused like the game's
    bool ok = false;

    Head() {
        SceneObject* root = LoadGltfScene(scene, g_assets + "/" + std::string(content::kHeadFile));
        if (!root) return;
        face = root->FindDeep(std::string(content::kFaceMesh));
        SceneObject* z = root->FindDeep(std::string(content::kPiercingZones));
        if (!face || !(skin = face->GetComponent<SkinnedMeshRenderer>())) return;
        if (z) zones = z->GetComponent<SkinnedMeshRenderer>();
        collider = face->AddComponent<MeshCollider>();
        helper = face->AddComponent<SkinnedCollisionHelper>();
        ok = skin->blendShapeCount() > 0;
    }
    // A ray straight at the face's centre builds the collider's tree.
    void BuildTree() {
        const glm::vec3 c =
            0.5f * (collider->sharedMesh()->boundsMin + collider->sharedMesh()->boundsMax);
        const glm::vec3 w = face->transform.TransformPoint(c);
        RaycastHit hit;
        benchmark::DoNotOptimize(
            collider->Raycast({w - glm::vec3(0, 0, 1000), {0, 0, 1}}, 1e4f, hit));
    }
};
Head& H() {
    static Head h;
    return h;
}

// A weight that changes every call, as a drag does.
float NextWeight() {
    static int k = 0;
    return float(++k % 100);
}

bool Ready(benchmark::State& state) {
    if (H().ok) return true;
    state.SkipWithError(
        ("no skinned face in " + g_assets + "/" + std::string(content::kHeadFile)).c_str());
    return false;
}

void BM_SetWeight(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state)
        H().skin->SetBlendShapeWeight(0, NextWeight());
}

// What the renderer asks for after a weight changed: the posed face.
void BM_BakeForDrawing(benchmark::State& state) {
    if (!Ready(state)) return;
    Head& h = H();
    for (int s = 0; s < h.skin->blendShapeCount(); ++s)
        h.skin->SetBlendShapeWeight(s, 30);
    for (auto _ : state) {
        h.skin->SetBlendShapeWeight(0, NextWeight());
        benchmark::DoNotOptimize(h.skin->meshToDraw());
    }
}

void BM_BakeZones(benchmark::State& state) {
    if (!Ready(state) || !H().zones) return;
    Head& h = H();
    for (int s = 0; s < h.zones->blendShapeCount(); ++s)
        h.zones->SetBlendShapeWeight(s, 30);
    for (auto _ : state) {
        h.zones->SetBlendShapeWeight(0, NextWeight());
        h.zones->BakeMesh(h.scratch);
        benchmark::DoNotOptimize(h.scratch.vertices.data());
    }
}

// Bake, shift, hand-over and the collider's tree refitted at the next cast.
void BM_ColliderRebuild(benchmark::State& state) {
    if (!Ready(state)) return;
    Head& h = H();
    h.helper->TestBlendShapeBakeToCollider();
    h.BuildTree(); // the first tree is built; every later one is a refit
    const uint64_t builds = h.collider->treeBuilds();
    for (auto _ : state) {
        h.skin->SetBlendShapeWeight(0, NextWeight());
        h.helper->TestBlendShapeBakeToCollider();
        h.BuildTree();
    }
    if (h.collider->treeBuilds() != builds) state.SkipWithError("the collider rebuilt its tree");
}

// The same with the tree built from scratch each time (what a re-bake cost before refits).
void BM_ColliderFreshTree(benchmark::State& state) {
    if (!Ready(state)) return;
    Head& h = H();
    for (auto _ : state) {
        h.skin->SetBlendShapeWeight(0, NextWeight());
        h.helper->TestBlendShapeBakeToCollider();
        TriangleBvh tree(*h.collider->sharedMesh());
        benchmark::DoNotOptimize(tree.nodeCount());
    }
}

// The tree's refit alone, on the baked face.
void BM_TreeRefitOnly(benchmark::State& state) {
    if (!Ready(state)) return;
    Head& h = H();
    h.helper->TestBlendShapeBakeToCollider();
    TriangleBvh tree(*h.collider->sharedMesh());
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.Refit(*h.collider->sharedMesh()));
}

// The collider's share without its tree: bake, shift, hand-over.
void BM_ColliderBakeOnly(benchmark::State& state) {
    if (!Ready(state)) return;
    Head& h = H();
    for (auto _ : state) {
        h.skin->SetBlendShapeWeight(0, NextWeight());
        h.helper->TestBlendShapeBakeToCollider();
    }
}

// Everything one drag frame does.
void BM_DragFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    Head& h = H();
    for (auto _ : state) {
        const float w = NextWeight();
        h.skin->SetBlendShapeWeight(0, w);
        benchmark::DoNotOptimize(h.skin->meshToDraw());
        if (h.zones) {
            h.zones->SetBlendShapeWeight(0, w);
            h.zones->BakeMesh(h.scratch);
        }
        h.helper->TestBlendShapeBakeToCollider();
        h.BuildTree();
    }
}

BENCHMARK(BM_SetWeight)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BakeForDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeZones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColliderRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColliderFreshTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColliderBakeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeRefitOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

class Collect : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> us;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                us[r.benchmark_name()] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kNanosecond ? 1e-3 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv) {
    g_assets = BenchAssetsDir(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    benchmark::Shutdown();
    Head& h = H();
    if (!h.ok) return 1;
    const Mesh& m = *h.skin->sharedMesh;
    std::printf("\nface: %d vertices, %zu triangles, %d shapes", m.vertexCount(),
                m.triangles.size() / 3, m.blendShapeCount());
    if (h.zones)
        std::printf("; zones: %d vertices, %d shapes", h.zones->sharedMesh->vertexCount(),
                    h.zones->blendShapeCount());
    std::printf("\n");
    auto at = [&](const char* n) { return rep.us.count(n) ? rep.us[n] : -1.0; };
    if (at("BM_DragFrame") >= 0)
        std::printf("drag frame %.0f us (budget 4000): weight %.2f, face bake %.0f, zones bake "
                    "%.0f, collider %.0f (of it bake %.0f, tree refit %.0f)\n",
                    at("BM_DragFrame"), at("BM_SetWeight"), at("BM_BakeForDrawing"),
                    at("BM_BakeZones"), at("BM_ColliderRebuild"), at("BM_ColliderBakeOnly"),
                    at("BM_ColliderRebuild") - at("BM_ColliderBakeOnly"));
    if (at("BM_ColliderFreshTree") >= 0 && at("BM_ColliderRebuild") > 0)
        std::printf("collider re-bake: refit %.0f us, fresh tree %.0f us (%.1f x)\n",
                    at("BM_ColliderRebuild"), at("BM_ColliderFreshTree"),
                    at("BM_ColliderFreshTree") / at("BM_ColliderRebuild"));
    return 0;
}
