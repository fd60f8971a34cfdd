// The painting engine in a small scene: camera, a quad face with vertex colours and uv
// and a mesh collider, the face material's canvases, the input gate and a fixed clock.
// Screen 1080 x 1080; the orthographic camera shows world [-2, 2]^2 and the face fills
// [-1, 1]^2, so uv (u, v) is under pixel (540 (u + 0.5), 540 (v + 0.5)).
// Paint stays inside the current part's region: for the cheeks, columns 160-351 and rows
// 160-229 (u 0.3125-0.6875, v 0.3125-0.447), so the strokes here run along v 0.38.
#pragma once
#include "PaintFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics.h"
#include "src/character/FaceShader.h"
#include "src/core/GlobalVariables.h"
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/ui/MenuManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using Mode = GlobalVariables::Mode;

constexpr eng::Color32 kBlank{0, 0, 0, 0};
constexpr eng::Color32 kPaint{200, 100, 50, 255};

inline glm::vec3 Px(float u, float v) {
    return {540.f * (u + 0.5f), 540.f * (v + 0.5f), 0.f};
}
inline Point Texel(float u, float v) {
    return {int(std::floor(u * 512.f)), int(std::floor(v * 512.f))};
}

// Quad corners BL, BR, TR, TL; triangle 0 above the diagonal BL-TR, triangle 1 below.
inline std::shared_ptr<eng::Mesh> Quad(eng::Color32 bl, eng::Color32 br, eng::Color32 tr,
                                       eng::Color32 tl) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "TestFace";
    m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->colors32 = {bl, br, tr, tl};
    m->triangles = {0, 3, 2, 0, 2, 1};
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

class PaintScene : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::SetFixedStep(1.0 / 60);
        eng::Time::Reset();
        eng::Input::Reset();
        eng::Application::SetScreenSize(1080, 1080);
        Input::TurnOnUserInteraction();

        auto* camObj = scene.CreateObject("PaintCamera");
        camObj->transform.localPosition = {0, 0, -10};
        cam = camObj->AddComponent<eng::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 2;

        face = scene.CreateObject("Face");
        auto* renderer = face->AddComponent<eng::MeshRenderer>();
        const eng::Color32 both = C4(255, 255, 0, 255);
        mesh = Quad(both, both, both, both);
        renderer->mesh = mesh;
        renderer->materials = {std::make_shared<eng::Material>("Face")};
        collider = face->AddComponent<eng::MeshCollider>();
        collider->hitBackFaces = true;
        collider->SetSharedMesh(mesh);
        faceShader = face->AddComponent<FaceShader>();
        faceShader->texFarbanje = std::make_shared<eng::Texture>(512, 512);

        desk = scene.CreateObject("MakeUpDesk")->AddComponent<eng::Animator>();
        menu = scene.CreateObject("MenuManager")->AddComponent<MenuManager>();
        tool = scene.CreateObject("Tool");
        tool->transform.localPosition = {5, 5, -3};
        scene.CreateObject("Input")->AddComponent<Input>();

        f = scene.CreateObject("Farbanje")->AddComponent<Farbanje>();
        f->kamera = cam;
        f->faceShader = faceShader;
        f->toolDraw = tool;
        f->menuManger = menu;
        f->animatorDesk = desk;
        f->teksturaFarbe = std::make_shared<eng::Texture>(512, 512);
        f->teksturaFarbeMaskaSljokice = std::make_shared<eng::Texture>(512, 512);
        f->bojaAlfe = kPaint;
        f->lakType = "";
        f->SetParametarskuCetkicu(9);
        Frame(); // wakes everything: canvases made, painter started
        desk->SetBool("IsOpen", true);
    }
    void TearDown() override {
        eng::Application::SetScreenSize(1080, 1080);
        Input::TurnOnUserInteraction();
        eng::Input::Reset();
    }

    // What the paint manager does when a paint mode is entered.
    void EnterMode(Mode m) {
        Shared().currentMode = m;
        Shared().isRed = m == Mode::Obrazi || m == Mode::Liner;
        f->SetTextureForEdit();
    }
    void Frame() {
        scene.Frame();
        eng::Input::BeginFrame();
    }
    void Press(glm::vec3 p) {
        eng::Input::SetPointer({p.x, p.y});
        eng::Input::PressButton(0);
        Frame();
    }
    void Move(glm::vec3 p) {
        eng::Input::SetPointer({p.x, p.y});
        Frame();
    }
    void Lift() {
        eng::Input::ReleaseButton(0);
        Frame();
    }
    std::shared_ptr<eng::Texture> Red() const { return faceShader->GetRedTex(); }
    std::shared_ptr<eng::Texture> Green() const { return faceShader->GetGreenTex(); }
    eng::Color32 RedAt(Point t) const { return Red()->GetPixel32(t.x, t.y); }

    eng::Scene scene;
    eng::Camera* cam = nullptr;
    eng::SceneObject* face = nullptr;
    std::shared_ptr<eng::Mesh> mesh;
    eng::MeshCollider* collider = nullptr;
    FaceShader* faceShader = nullptr;
    eng::Animator* desk = nullptr;
    MenuManager* menu = nullptr;
    eng::SceneObject* tool = nullptr;
    Farbanje* f = nullptr;
};
