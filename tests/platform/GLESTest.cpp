// The same renderer on an OpenGL ES 3.0 context (what phones and browsers offer): every
// engine shader and every head shader must build as GLSL ES 3.00 and draw.
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderers.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/Window.h"
#include "engine/platform/gl/BuiltinShaders.h"
#include "src/character/HeadShaders.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
// A hidden ES 3.0 window and a 32 x 32 renderer on it.
class GLES : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 90;
        o.height = 160;
        o.hidden = true;
        o.allowHeadless = true;
        o.openGLES = true;
        std::string error;
        window = Window::Open(o, &error);
        ASSERT_NE(window, nullptr) << error;
        renderer = GLRenderer::Create(32, 32, 4, &error);
        ASSERT_NE(renderer, nullptr) << error;
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
};
} // namespace

TEST_F(GLES, EveryBuiltinShaderBuildsAndDraws) {
    EXPECT_NE(renderer->info().version.find("OpenGL ES"), std::string::npos)
        << renderer->info().version;
    const auto head = glam::HeadShaderSources();
    ASSERT_TRUE(renderer->RegisterShaders(head));
    std::vector<NamedShader> all = gl::BuiltinShaders();
    all.insert(all.end(), head.begin(), head.end());
    ASSERT_GT(all.size(), head.size());
    Application::SetScreenSize(32, 32);
    for (const auto& src : all) {
        Scene scene;
        SceneObject* c = scene.CreateObject("Camera");
        c->transform.localPosition = {0, 0, -5};
        Camera* cam = c->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 1;
        cam->backgroundColor = {0, 0, 1, 1};
        auto mat = std::make_shared<Material>(src.name);
        // Every shader's own tint colours (hair, skin, lash base and edge) the same orange.
        for (const char* tint : {"_Color", "_SkinColor", "_Color1", "_Color2"})
            mat->SetColor(tint, {1, 0.5f, 0, 1});
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh->normals.assign(4, {0, 0, -1});
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        auto* r = scene.CreateObject("Quad")->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->materials = {mat};
        renderer->Render(scene);
        const Color32 p = renderer->ReadPixels(16, 16, 1, 1)->GetPixel32(0, 0);
        EXPECT_GT(p.r, 100) << src.name; // the orange tint, not the blue background
        EXPECT_LT(p.b, 100) << src.name;
    }
}

TEST_F(GLES, TheInterfacePassDrawsToo) {
    Scene scene;
    UiDrawList ui;
    ui.AddRect({0, 0}, {16, 32}, {255, 128, 0, 255}, {0, 0, 32, 32});
    renderer->Render(scene, &ui);
    auto px = renderer->ReadPixels(0, 0, 32, 32);
    EXPECT_EQ(px->GetPixel32(4, 16), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(px->GetPixel32(28, 16), (Color32{0, 0, 0, 255})); // no camera: the clear
}
