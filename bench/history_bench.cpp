// Undo memory and stroke cost of the painting engine in a small scene (camera, a quad face
// with the red pair's vertex colour, the face material's canvases, the input gate): the
// large brush (radius 20) stroking across the left cheek, 20 strokes with a region clear,
// a mirror copy and an eyeliner clear between them, as a player lays blush. Reports the
// bytes the undo history holds after the sequence and at its peak, a whole stroke (press,
// twelve drag steps, release: 14 frames, its undo step included) and one drag frame of a
// long stroke (hit test, compositing, upload). No renderer: uploads are the CPU copies
// into the textures.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"
#include "src/character/FaceShader.h"
#include "src/core/SharedState.h"
#include "src/core/GlobalVariables.h"
#include "src/core/InputManager.h"
#include "src/paint/Farbanje.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using Mode = GlobalVariables::Mode;

// Screen 1080 x 1080; the orthographic camera shows world [-2, 2]^2 and the face fills
// [-1, 1]^2, so uv (u, v) is under pixel (540 (u + 0.5), 540 (v + 0.5)).
glm::vec2 Px(float u, float v) {
    return {540.f * (u + 0.5f), 540.f * (v + 0.5f)};
}

// What the undo history holds, in bytes.
size_t HistoryBytes(const Farbanje& f) {
    return f.historyBytes();
}

struct Rig {
    eng::Scene scene;
    Farbanje* f = nullptr;

    Rig() {
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::SetScreenSize(1080, 1080);
        Input::TurnOnUserInteraction();
        Shared().disableGUI = false;
        Shared().isMirror = false;

        auto* camObj = scene.CreateObject("PaintCamera");
        camObj->transform.localPosition = {0, 0, -10};
        auto* cam = camObj->AddComponent<eng::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 2;

        auto* face = scene.CreateObject("Face");
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->name = "BenchFace";
        mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const eng::Color32 both{255, 255, 0, 255};
        mesh->colors32 = {both, both, both, both};
        mesh->triangles = {0, 3, 2, 0, 2, 1};
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        auto* renderer = face->AddComponent<eng::MeshRenderer>();
        renderer->mesh = mesh;
        renderer->materials = {std::make_shared<eng::Material>("Face")};
        auto* collider = face->AddComponent<eng::MeshCollider>();
        collider->hitBackFaces = true;
        collider->SetSharedMesh(mesh);
        auto* faceShader = face->AddComponent<FaceShader>();
        faceShader->texFarbanje = std::make_shared<eng::Texture>(512, 512);
        scene.CreateObject("Input")->AddComponent<Input>();

        f = scene.CreateObject("Farbanje")->AddComponent<Farbanje>();
        f->kamera = cam;
        f->faceShader = faceShader;
        f->teksturaFarbe = std::make_shared<eng::Texture>(512, 512);
        f->teksturaFarbeMaskaSljokice = std::make_shared<eng::Texture>(512, 512);
        f->bojaAlfe = {200, 100, 50, 255};
        f->lakType = "";
        f->SetParametarskuCetkicu(20); // the large brush
        Frame();
        Shared().currentMode = Mode::Obrazi;
        Shared().isRed = true;
        f->SetTextureForEdit();
    }
    ~Rig() {
        Shared().currentMode = Mode::Idle;
        eng::Input::Reset();
    }
    void Frame() {
        scene.Frame();
        eng::Input::BeginFrame();
    }
    void Press(glm::vec2 p) {
        eng::Input::SetPointer(p);
        eng::Input::PressButton(0);
        Frame();
    }
    void Move(glm::vec2 p) {
        eng::Input::SetPointer(p);
        Frame();
    }
    void Lift() {
        eng::Input::ReleaseButton(0);
        Frame();
    }
    // A new paint colour, so that strokes over strokes keep compositing instead of finding
    // texels that already are the paint colour.
    void Colour(int k) {
        f->bojaAlfe = {uint8_t(200 - 7 * (k % 8)), uint8_t(100 + 11 * (k % 5)), 50, 255};
        f->promenjeniParametri = true;
    }
    // Stroke k across the left cheek (rows 153 to 214 of the canvas), left to right and
    // back by turns: 12 drag steps of 10.8 px.
    void Stroke(int k) {
        Colour(k);
        const float v = 0.30f + 0.006f * float(k);
        const bool ltr = k % 2 == 0;
        auto u = [&](int i) { return ltr ? 0.28f + 0.02f * float(i) : 0.52f - 0.02f * float(i); };
        Press(Px(u(0), v));
        for (int i = 1; i <= 12; ++i)
            Move(Px(u(i), v));
        Lift();
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

// 20 strokes; after the 5th a clear of the left cheek, after the 10th a mirror copy of
// the cheeks from the left, after the 15th a clear of the left eyeliner.
void BM_UndoMemory(benchmark::State& st) {
    Rig& r = rig();
    size_t peak = 0, held = 0;
    int records = 0;
    for (auto _ : st) {
        r.f->Clear(); // blank canvases, empty history
        peak = 0;
        for (int k = 0; k < 20; ++k) {
            r.Stroke(k);
            peak = std::max(peak, HistoryBytes(*r.f));
            if (k == 4) r.f->ClearTextFromObraz(true);
            if (k == 9) r.f->CopyTexFromObraz(true);
            if (k == 14) r.f->ClearTextFromLiner(true);
            peak = std::max(peak, HistoryBytes(*r.f));
        }
        held = HistoryBytes(*r.f);
        records = r.f->undoCount();
    }
    // What was painted, so that runs of different builds can be compared for it.
    uint32_t hash = 2166136261u;
    int painted = 0;
    for (const eng::Color32& c : r.f->listTexture[0]->Pixels()) {
        for (uint8_t b : {c.r, c.g, c.b, c.a})
            hash = (hash ^ b) * 16777619u;
        painted += c.a != 0;
    }
    st.counters["history_bytes"] = double(held);
    st.counters["peak_bytes"] = double(peak);
    st.counters["records"] = double(records);
    st.counters["painted_texels"] = painted;
    st.counters["canvas_hash"] = double(hash);
}

// One whole stroke, its undo step included.
void BM_Stroke(benchmark::State& st) {
    Rig& r = rig();
    r.f->Clear();
    int k = 0;
    for (auto _ : st)
        r.Stroke(k++ % 20);
    st.counters["frames"] = 14;
}

// One drag step of a long stroke going back and forth across the cheek.
void BM_DragFrame(benchmark::State& st) {
    Rig& r = rig();
    r.f->Clear();
    const float v = 0.36f;
    int i = 0, pass = 0;
    r.Press(Px(0.28f, v));
    for (auto _ : st) {
        if (++i > 12) {
            i = 1;
            r.Colour(++pass);
        }
        const float u = pass % 2 == 0 ? 0.28f + 0.02f * float(i) : 0.52f - 0.02f * float(i);
        r.Move(Px(u, v));
    }
    r.Lift();
}

} // namespace

BENCHMARK(BM_UndoMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
