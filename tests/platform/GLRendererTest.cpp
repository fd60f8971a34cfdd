// The GL backend on a real (offscreen, llvmpipe) context: what lands in the pixels.
#include "engine/platform/GLRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Screen.h"
#include "engine/platform/SoftwareInterface.h"
#include "engine/platform/Window.h"
#include "src/character/HeadShaders.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The view is 2 units wide, so one unit covers 32 pixels and pixel 32 lies just right of and above
// the middle.
constexpr int kSize = 64;

// Corners run bottom left, top left, top right, bottom right, which is clockwise for a camera
// looking along +z, with normals pointing back at it. The other winding swaps two indices in each
// triangle and leaves the vertices alone, so only culling can tell the two apart.
std::shared_ptr<Mesh> Quad(glm::vec2 min, glm::vec2 max, bool clockwise = true) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = clockwise ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3}
                             : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    m->boundsMin = {min, 0};
    m->boundsMax = {max, 0};
    return m;
}

// Orthographic, 2 x 2 world units across the view, looking along +z.
Camera* OrthoCamera(Scene& s, Color background = {0, 0, 1, 1}) {
    // The blue default background doubles as the sign that nothing was drawn, since most quads in
    // these tests are red or green.
    SceneObject* o = s.CreateObject("Camera");
    o->transform.localPosition = {0, 0, -5};
    Camera* c = o->AddComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 1;
    c->nearClip = 0.1f;
    c->farClip = 100;
    c->backgroundColor = background;
    return c;
}

// The camera stands at z = -5 looking along +z, so a larger z puts the mesh farther away.
MeshRenderer* AddMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> mat, float z = 0) {
    SceneObject* o = s.CreateObject(name);
    o->transform.localPosition = {0, 0, z};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(mat)};
    return r;
}

// One hidden window and context per test process; each test builds its own renderer.
class GL : public ::testing::Test {
  protected:
    // Shared by the whole suite, while the renderer belongs to one test. Each renderer is
    // therefore gone before the suite teardown closes the window whose context it uses.
    static inline std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    Scene scene;
    Camera* cam = nullptr;

    static void SetUpTestSuite() {
        WindowOptions o;
        o.width = 90;
        o.height = 160;
        o.hidden = true;
        o.allowHeadless = true;
        std::string error;
        window = Window::Open(o, &error);
        ASSERT_NE(window, nullptr) << error;
    }
    // Closes the window while the tests are still being run, rather than during the destruction of
    // statics at exit.
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        // If the window could not be opened, every test stops here instead of using a null window.
        ASSERT_NE(window, nullptr);
        std::string error;
        // Zero samples turn multisampling off, so quad edges stay hard and single pixels can be
        // compared with plain colours.
        renderer = GLRenderer::Create(kSize, kSize, 0, &error);
        ASSERT_NE(renderer, nullptr) << error;
        ASSERT_TRUE(renderer->RegisterShaders(glam::HeadShaderSources()));
        Application::SetScreenSize(kSize, kSize);
        // The clock is global, so without the reset a shader that reads the time would depend on
        // the tests that ran before.
        Time::Reset();
        cam = OrthoCamera(scene);
    }

    MeshRenderer* Add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                      float z = 0) {
        return AddMesh(scene, name, std::move(mesh), std::move(mat), z);
    }
    // Renders the scene it is given, not the fixture's own, so table tests can build a new scene
    // for each case.
    Color32 Centre(const Scene& s) {
        renderer->Render(s);
        return renderer->ReadPixels(kSize / 2, kSize / 2, 1, 1)->GetPixel32(0, 0);
    }
    // With a texture set, white leaves the texture's colours unchanged, which the upload tests
    // rely on.
    static std::shared_ptr<Material> Unlit(Color c, const char* shader = "Unlit/Texture") {
        auto m = std::make_shared<Material>(shader);
        m->SetColor(c);
        return m;
    }
    // Every call renders once more, so stats() read afterwards describe that frame alone.
    std::shared_ptr<Texture> Frame() {
        renderer->Render(scene);
        return renderer->ReadPixels(0, 0, kSize, kSize);
    }
};

// The 8-bit channels widen to int before the subtraction, so a difference cannot wrap. The default
// tolerance of 2 leaves room for rounding.
bool Near(Color32 a, Color32 b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}
::testing::AssertionResult Is(Color32 got, Color32 want, int tol = 2) {
    // On failure the channels are printed as int, because a uint8_t would be streamed as a
    // character.
    if (Near(got, want, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
           << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
           << int(want.a) << ")";
}

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// A 4 x 4 texture of one colour.
std::shared_ptr<Texture> solid(Color32 c) {
    auto t = std::make_shared<Texture>(4, 4);
    for (auto& p : t->Pixels())
        p = c;
    // Writing through Pixels() alone is not enough: Apply() is what tells a renderer that the
    // texels changed.
    t->Apply();
    return t;
}

} // namespace

TEST_F(GL, DrawsAQuadOverTheCameraBackground) {
    Add("Quad", Quad({-0.5f, -0.5f}, {0.5f, 0.5f}), Unlit({1, 0, 0, 1}));
    auto px = Frame();
    // The quad covers half a unit either way from the centre, which is pixels 16 to 47, so 32 is
    // inside and both 2 and 61 are outside.
    EXPECT_TRUE(Is(px->GetPixel32(32, 32), kRed));
    EXPECT_TRUE(Is(px->GetPixel32(2, 2), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(61, 61), kBlue));
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().triangles, 2);
}

TEST_F(GL, ReadsRowsBottomFirstThroughTheScreenInterface) {
    // Red only in the top half of the world: the top rows of the view.
    Add("Top", Quad({-1, 0}, {1, 1}), Unlit({1, 0, 0, 1}));
    renderer->Render(scene);
    // Routes the free function ReadScreenPixels to this renderer. It is taken out again at the end
    // of the test, because the renderer is destroyed with the fixture.
    InstallScreenReader(*renderer);
    auto px = ReadScreenPixels(0, 0, kSize, kSize);
    ASSERT_NE(px, nullptr);
    EXPECT_TRUE(Is(px->GetPixel32(10, 60), kRed)); // row 60 of 64: near the top
    EXPECT_TRUE(Is(px->GetPixel32(10, 3), kBlue)); // near the bottom
    EXPECT_TRUE(Is(px->Pixels()[0], kBlue));       // index 0 is the bottom-left texel
    // A rectangle hanging over the corner: the part outside the view is transparent black.
    auto corner = ReadScreenPixels(-4, -4, 8, 8);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(corner->GetPixel32(1, 6), (Color32{0, 0, 0, 0}));
    // The rectangle starts at -4, so its texel (5, 5) is view pixel (1, 1) and inside, while texel
    // (1, 6) would be at x = -3 and outside.
    EXPECT_TRUE(Is(corner->GetPixel32(5, 5), kBlue));
    RemoveScreenReader();
}

// Clockwise quads face the camera. The counter-clockwise one disappears under the default and
// comes back once the "Cull" tag says "Off".
TEST_F(GL, CullsBackFacesUnlessTheMaterialSaysCullOff) {
    struct Case {
        bool clockwise;
        const char* cull;
        Color32 expect;
    };
    for (auto c : std::vector<Case>{{true, "", kRed}, {false, "", kBlue}, {false, "Off", kRed}}) {
        Scene s;
        OrthoCamera(s);
        auto mat = Unlit({1, 0, 0, 1});
        // An empty string in the table means that no tag is set, which tests the default rather
        // than an empty tag value.
        if (*c.cull) mat->SetOverrideTag("Cull", c.cull);
        AddMesh(s, "Quad", Quad({-1, -1}, {1, 1}, c.clockwise), mat);
        EXPECT_TRUE(Is(Centre(s), c.expect)) << "clockwise " << c.clockwise << " cull " << c.cull;
    }
}

// The sign of the product of the three scales decides. One negative factor flips the winding, so
// the renderer has to swap which side counts as front; two cancel out. For {-1, 1, 1} the
// clockwise quad appears counter-clockwise on screen and must still be drawn, while {-1, -1, 1}
// behaves like no mirroring at all.
TEST_F(GL, MirroredObjectsShowTheirOutsideWithCullingOn) {
    struct Case {
        bool clockwise;
        glm::vec3 scale;
        Color32 expect;
    };
    // Mirrored in x the outside still faces the camera; mirrored in depth the flat quad
    // looks the same but its outside faces away. Two mirrors cancel.
    for (auto c : std::vector<Case>{{true, {-1, 1, 1}, kRed},
                                    {false, {-1, 1, 1}, kBlue},
                                    {true, {1, 1, -1}, kBlue},
                                    {true, {-1, -1, 1}, kRed},
                                    {false, {-1, -1, 1}, kBlue}}) {
        Scene s;
        OrthoCamera(s);
        AddMesh(s, "Quad", Quad({-1, -1}, {1, 1}, c.clockwise), Unlit({1, 0, 0, 1}))
            ->sceneObject()
            .transform.localScale = c.scale;
        EXPECT_TRUE(Is(Centre(s), c.expect)) << "clockwise " << c.clockwise << " scale "
                                             << c.scale.x << "," << c.scale.y << "," << c.scale.z;
    }
    // After a mirrored item the next plain one culls as before: left half mirrored and
    // drawn, right half plain and counter-clockwise, so culled.
    Add("Mirrored", Quad({0, -1}, {1, 1}), Unlit({1, 0, 0, 1}))
        ->sceneObject()
        .transform.localScale = {-1, 1, 1};
    // Would show green if the swapped front side from the mirrored quad were still in force.
    Add("Plain", Quad({0, -1}, {1, 1}, false), Unlit({0, 1, 0, 1}));
    auto px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(16, 32), kRed));
    EXPECT_TRUE(Is(px->GetPixel32(48, 32), kBlue));
}

// The renderer keeps its copy until the texture's version moves on. The counts are per frame, so
// the sequence is one upload, none, none for an edit without Apply, one after Apply, and one for a
// different texture object.
TEST_F(GL, UploadsATextureOnlyWhenItsVersionChanges) {
    auto tex = std::make_shared<Texture>(1, 1);
    tex->SetPixel32(0, 0, {255, 0, 0, 255});
    tex->Apply();
    auto mat = Unlit({1, 1, 1, 1});
    mat->SetMainTexture(tex);
    Add("Quad", Quad({-1, -1}, {1, 1}), mat);
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed));
    EXPECT_EQ(renderer->stats().textureUploads, 1);
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed));
    EXPECT_EQ(renderer->stats().textureUploads, 0);
    tex->SetPixel32(0, 0, {0, 255, 0, 255}); // not applied yet: the GPU keeps the old pixels
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed));
    tex->Apply();
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kGreen));
    EXPECT_EQ(renderer->stats().textureUploads, 1);
    // A texture swapped into the slot is a new upload, even with the same version.
    auto other = std::make_shared<Texture>(2, 2);
    for (auto& p : other->Pixels())
        p = {255, 0, 0, 255};
    mat->SetMainTexture(other);
    // Red again instead of green shows that the new texture object was looked at and not just its
    // version number.
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed));
    EXPECT_EQ(renderer->stats().textureUploads, 1);
}

// A screen opened and closed again and again: what it drew leaves the GPU with it, so the
// textures, their bytes and the meshes alive come back to the same count every time.
TEST_F(GL, WhatAClosedScreenDrewLeavesTheGpuAfterItsNextFrame) {
    Add("Stays", Quad({-1, -1}, {0, 1}), Unlit({1, 1, 1, 1}))
        ->materials[0]
        ->SetMainTexture(solid(kRed));
    Frame();
    const RenderStats before = renderer->stats();
    EXPECT_EQ(before.liveTextures, 1);
    EXPECT_EQ(before.textureBytes, 4 * 4 * 4);
    EXPECT_EQ(before.liveMeshes, 1);
    for (int visit = 0; visit < 5; ++visit) {
        auto mat = Unlit({1, 1, 1, 1});
        auto picture = std::make_shared<Texture>(32, 16);
        picture->Apply();
        mat->SetMainTexture(picture);
        SceneObject* screen = &Add("Screen", Quad({0, -1}, {1, 1}), mat)->sceneObject();
        mat.reset();
        picture.reset();
        Frame();
        EXPECT_EQ(renderer->stats().liveTextures, before.liveTextures + 1) << "visit " << visit;
        EXPECT_EQ(renderer->stats().textureBytes, before.textureBytes + 32 * 16 * 4);
        EXPECT_EQ(renderer->stats().liveMeshes, before.liveMeshes + 1);
        scene.DestroyImmediate(screen);
        Frame();
        EXPECT_EQ(renderer->stats().liveTextures, before.liveTextures) << "visit " << visit;
        EXPECT_EQ(renderer->stats().textureBytes, before.textureBytes);
        EXPECT_EQ(renderer->stats().liveMeshes, before.liveMeshes);
    }
}

TEST_F(GL, UploadsAMeshWhenItsVersionOrPointerChanges) {
    auto mesh = Quad({-1, -1}, {0, 1}); // left half
    MeshRenderer* r = Add("Quad", mesh, Unlit({1, 0, 0, 1}));
    auto px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(16, 32), kRed));
    EXPECT_TRUE(Is(px->GetPixel32(48, 32), kBlue));
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    for (auto& v : mesh->vertices)
        v.x += 1; // to the right half
    // Editing the vertices directly changes no version; this call is what makes the renderer
    // upload the mesh again.
    mesh->MarkChanged();
    px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(16, 32), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(48, 32), kRed));
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    Frame();
    EXPECT_EQ(renderer->stats().meshUploads, 0);
    // The strip is half a unit high at the bottom, rows 0 to 15, so row 4 is red and row 32 shows
    // the background.
    r->mesh = Quad({-1, -1}, {1, -0.5f}); // a fresh mesh, same version number
    px = Frame();
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    EXPECT_TRUE(Is(px->GetPixel32(48, 32), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(48, 4), kRed));
}

// The shape moves each corner one unit to the right, so the weight shows directly as a shift on
// screen. A changed weight costs one mesh upload in the frame that first shows it, and an
// unchanged one costs none.
TEST_F(GL, DrawsTheSkinnedMeshInItsCurrentPose) {
    auto mesh = Quad({-1, -1}, {0, 1}); // left half; the shape moves it right
    BlendShape shift;
    shift.name = "Shift";
    shift.deltaPositions.assign(4, {1, 0, 0});
    mesh->blendShapes = {shift};
    SceneObject* o = scene.CreateObject("Head");
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    r->sharedMesh = mesh;
    r->materials = {Unlit({1, 0, 0, 1})};
    auto px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(16, 32), kRed));
    EXPECT_TRUE(Is(px->GetPixel32(48, 32), kBlue));
    r->SetBlendShapeWeight(0, 100);
    px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(16, 32), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(48, 32), kRed));
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    // Half weight shifts the quad by 0.5, so it covers -0.5 to 0.5, which is pixels 16 to 47;
    // columns 8 and 56 fall outside.
    r->SetBlendShapeWeight(0, 50); // halfway: the quad spans the middle
    px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(8, 32), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(32, 32), kRed));
    EXPECT_TRUE(Is(px->GetPixel32(56, 32), kBlue));
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    r->SetBlendShapeWeight(0, 50); // the same weight: nothing to pose or upload
    Frame();
    EXPECT_EQ(renderer->stats().meshUploads, 0);
}

TEST_F(GL, CamerasDrawInDepthOrderInsideTheirRects) {
    // The later camera clears only its rect (the left half) green.
    SceneObject* o = scene.CreateObject("Second");
    o->transform.localPosition = {0, 0, -5};
    Camera* second = o->AddComponent<Camera>();
    second->depth = 1;
    // Half of 64 is 32 columns, so pixel 10 lies inside the second camera's rect and pixel 54
    // outside.
    second->rectW = 0.5f;
    second->backgroundColor = {0, 1, 0, 1};
    cam->depth = 0;
    auto px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(10, 32), kGreen));
    EXPECT_TRUE(Is(px->GetPixel32(54, 32), kBlue));
    second->depth = -1; // now the full-view camera clears over it
    px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(10, 32), kBlue));
}

TEST_F(GL, SkipsLayersOutsideTheCullingMask) {
    MeshRenderer* r = Add("Quad", Quad({-1, -1}, {1, 1}), Unlit({1, 0, 0, 1}));
    r->sceneObject().layer = 5;
    // First every layer except 5 is drawn, then layer 5 alone; the same quad disappears and
    // returns without any change to itself.
    cam->cullingMask = ~(1u << 5);
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kBlue));
    cam->cullingMask = 1u << 5;
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed));
}

TEST_F(GL, TransparentQueueBlendsBackToFront) {
    cam->backgroundColor = {0, 0, 0, 1};
    // Near red first in the scene: only sorting puts the far blue under it.
    auto near = Unlit({1, 0, 0, 0.5f}, "Unlit/Transparent");
    near->renderQueue = 3000;
    auto far = Unlit({0, 0, 1, 0.5f}, "Unlit/Transparent");
    far->renderQueue = 3000;
    // Drawn in scene order, the blue would land on top and give (64, 0, 128) instead of (128, 0,
    // 64).
    Add("Near", Quad({-1, -1}, {1, 1}), near, 1);
    Add("Far", Quad({-1, -1}, {1, 1}), far, 2);
    // red over (blue over black): 0.5 red + 0.25 blue
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), {128, 0, 64, 255}, 3));
}

// With depth writes on, the near quad blocks the far one drawn after it. With them off it leaves
// no depth behind, so the later and farther blue quad covers it.
TEST_F(GL, ZWriteOffLetsLaterDrawsThrough) {
    for (const char* zwrite : {"", "Off"}) {
        Scene s;
        OrthoCamera(s);
        auto near = Unlit({1, 0, 0, 1});
        if (*zwrite) near->SetOverrideTag("ZWrite", zwrite);
        auto far = Unlit({0, 0, 1, 1});
        far->renderQueue = 2100; // drawn after the near one
        AddMesh(s, "Near", Quad({-1, -1}, {1, 1}), near, 1);
        AddMesh(s, "Far", Quad({-1, -1}, {1, 1}), far, 2);
        EXPECT_TRUE(Is(Centre(s), *zwrite ? kBlue : kRed)) << "ZWrite=" << zwrite;
    }
}

TEST_F(GL, AShaderNobodyRegisteredDrawsNothingWithOneError) {
    LogCapture log;
    // The name holds a raw escape byte. The message must show it as the text \x1b, so that
    // printing the log cannot send a control sequence to the terminal.
    Add("Quad", Quad({-1, -1}, {1, 1}), Unlit({1, 1, 1, 1}, "No/Such\x1b[2JShader"));
    Add("Right", Quad({0, -1}, {1, 1}), Unlit({1, 0, 0, 1}), 1); // the frame goes on
    auto first = Frame();
    // A second frame with the same bad material, so the single message below also shows that it is
    // not repeated for each frame.
    Frame();
    EXPECT_EQ(log.Count("Shader \"No/Such\\x1b[2JShader\" is not registered; its materials draw "
                        "nothing"),
              1);
    EXPECT_TRUE(Is(first->GetPixel32(16, 32), kBlue));
    EXPECT_TRUE(Is(first->GetPixel32(48, 32), kRed));
    // Only the right quad counts as a draw call; the one without a shader is skipped before
    // drawing.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(GL, ARegisteredShaderDrawsItsMaterialsAndABrokenOneIsRefused) {
    ShaderSource tint;
    // The shader text writes o_color without declaring it, so the declaration has to come from
    // this shared prefix.
    tint.fragment = std::string(kMeshFragmentInputs) +
                    "uniform vec4 _Tint;\nvoid main() { o_color = vec4(_Tint.rgb, 1.0); }\n";
    // Used for a material that has not set _Tint itself, which is how the first frame gets its
    // green.
    tint.colorDefaults = {{"_Tint", {0.f, 1.f, 0.f, 1.f}}};
    ASSERT_TRUE(renderer->RegisterShader("Test/Tint", tint));
    auto mat = std::make_shared<Material>("Test/Tint");
    Add("Quad", Quad({-1, -1}, {1, 1}), mat);
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kGreen)); // the default colour
    mat->SetColor("_Tint", {1, 0, 0, 1});
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed));

    // Capturing starts after the good registration, so the one entry expected below belongs to the
    // refused shader.
    LogCapture log;
    ShaderSource broken;
    broken.fragment = "void main() { this is not glsl; }\n";
    // The same name as the working shader: a failed build must not replace or remove the program
    // already registered.
    EXPECT_FALSE(renderer->RegisterShader("Test/Tint", broken));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries().at(0).text.find("Could not register shader \"Test/Tint\""),
              std::string::npos);
    EXPECT_TRUE(Is(Frame()->GetPixel32(32, 32), kRed)); // the good one stays
}

TEST_F(GL, BackgroundFillsTheViewportWithItsTextureUpright) {
    auto tex = std::make_shared<Texture>(1, 2); // row 0 (bottom) red, row 1 (top) green
    tex->SetPixel32(0, 0, {255, 0, 0, 255});
    tex->SetPixel32(0, 1, {0, 255, 0, 255});
    // Point filtering keeps the two rows pure; linear filtering would mix red into green around
    // the middle.
    tex->filter = FilterMode::Point;
    tex->Apply();
    auto bg = std::make_shared<Material>("Background");
    bg->SetMainTexture(tex);
    // Queue 1000 comes before the other queues used in these tests, so a background is drawn
    // behind the rest.
    bg->renderQueue = 1000;
    SceneObject* o = scene.CreateObject("Background");
    o->AddComponent<MeshRenderer>()->materials = {bg}; // no mesh needed
    auto px = Frame();
    EXPECT_TRUE(Is(px->GetPixel32(5, 5), kRed));
    EXPECT_TRUE(Is(px->GetPixel32(58, 58), kGreen));
}

TEST_F(GL, FaceShaderLaysTheCanvasesOverTheSkinByCoverage) {
    struct Case {
        uint8_t greenAlpha, redAlpha;
        char dominant;
    };
    // The red canvas lies over the green one. With both fully covering, red wins; with neither,
    // the skin shows through as a light neutral tone, tested as red and green lying close
    // together.
    for (auto c : std::vector<Case>{{0, 0, 'w'}, {255, 0, 'g'}, {255, 255, 'r'}, {0, 255, 'r'}}) {
        Scene s;
        OrthoCamera(s);
        auto face = std::make_shared<Material>("ShaderPhisics");
        face->SetTexture("_MakeupGreen", solid({0, 255, 0, c.greenAlpha}));
        face->SetTexture("_Makeup", solid({255, 0, 0, c.redAlpha}));
        AddMesh(s, "Face", Quad({-1, -1}, {1, 1}), face);
        Color32 p = Centre(s);
        SCOPED_TRACE(std::string("case ") + c.dominant);
        if (c.dominant == 'w') {
            EXPECT_GT(p.r, 150);
            EXPECT_NEAR(p.r, p.g, 12);
        } else if (c.dominant == 'g') {
            // The face is lit, so the tests ask for a clear lead of one channel instead of an
            // exact colour.
            EXPECT_GT(p.g, p.r + 100);
        } else {
            EXPECT_GT(p.r, p.g + 100);
        }
    }
}

// Two frames are compared that use the same masks and differ only in whether paint and glitter are
// set. Left of the middle the painted frame must show its colour; on the right the two must be
// identical.
TEST_F(GL, MakeupMasksShapeWhatEachCanvasShowsGlitterIncluded) {
    // Each part's mask channel shows its pair's paint and glitter on the left half only;
    // the right half looks as if nothing were painted.
    struct Case {
        const char* shader;
        int channel; // r lips, g eyeshadow (green pair); b blush, a eyeliner (red pair)
    };
    for (auto c : std::vector<Case>{{"ShaderPhisics", 0},
                                    {"ShaderPhisics", 1},
                                    {"ShaderPhisics", 2},
                                    {"ShaderPhisics", 3},
                                    {"ShaderLit", 0},
                                    {"ShaderLit", 3}}) {
        SCOPED_TRACE(std::string(c.shader) + " channel " + std::to_string(c.channel));
        // Channels 0 and 1 belong to the green pair and 2 and 3 to the red one, so channel 3 puts
        // 255 into the mask's alpha and paints the red canvas.
        const bool red = c.channel >= 2;
        auto masks = std::make_shared<Texture>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t v[4] = {0, 0, 0, 0};
                v[c.channel] = 255;
                masks->SetPixel32(x, y, {v[0], v[1], v[2], v[3]});
            }
        masks->Apply();
        // A new scene and material on each call, so the plain frame cannot pick up textures from
        // the painted one.
        auto draw = [&](bool painted) {
            Scene s;
            OrthoCamera(s);
            auto face = std::make_shared<Material>(c.shader);
            face->SetColor({0.4f, 0.4f, 0.4f, 1}); // grey skin, so paint and sparkle show
            face->SetTexture("_MakeupMasks", masks);
            if (painted) {
                face->SetTexture(red ? "_Makeup" : "_MakeupGreen",
                                 solid(red ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255}));
                face->SetTexture(red ? "_MaskaSljokice" : "_MaskaSljokiceGreen",
                                 solid({255, 255, 255, 255}));
            }
            AddMesh(s, "Face", Quad({-1, -1}, {1, 1}), face);
            renderer->Render(s);
            return renderer->ReadPixels(0, 0, kSize, kSize);
        };
        auto plain = draw(false), painted = draw(true);
        Color32 left = painted->GetPixel32(8, kSize / 2);
        if (red)
            EXPECT_GT(left.r, left.g + 60);
        else
            EXPECT_GT(left.g, left.r + 60);
        // Starts at 36 rather than 32 because a mask texel is 8 pixels wide: filtering can blend
        // the mask's edge as far as the centre of texel 4, which is at pixel 36.
        for (int y = 0; y < kSize; ++y)
            for (int x = 36; x < kSize; ++x)
                ASSERT_EQ(painted->GetPixel32(x, y), plain->GetPixel32(x, y)) << x << ", " << y;
    }
}

TEST_F(GL, GlitterSparklesWhereTheMaskIsAndMovesWithTime) {
    auto mask = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            mask->SetPixel32(x, y, {255, 255, 255, 255}); // right half
    mask->Apply();
    auto face = std::make_shared<Material>("ShaderPhisics");
    face->SetColor({0.4f, 0.4f, 0.4f, 1}); // grey skin, so that the sparkle has room to show
    face->SetTexture("_MaskaSljokiceGreen", mask);
    Add("Face", Quad({-1, -1}, {1, 1}), face);
    // Adds red and blue over the full height of columns x0 up to but not including x1, as a
    // measure of brightness.
    auto sum = [](const Texture& t, int x0, int x1) {
        long s = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = x0; x < x1; ++x)
                s += t.GetPixel32(x, y).r + t.GetPixel32(x, y).b;
        return s;
    };
    // A fixed step moves time by the same amount on each Advance, however fast the machine is.
    // Frame b comes two steps after frame a, so the result does not depend on real time.
    Time::SetFixedStep(0.37);
    Time::Advance(0);
    auto a = Frame();
    Time::Advance(0);
    Time::Advance(0);
    auto b = Frame();
    // The step is global, so it is set back to 0 before the checks, and a failed one cannot leave
    // it in force.
    Time::SetFixedStep(0);
    // The plain half is the same at both times; the glittering half is brighter and changes.
    EXPECT_EQ(a->GetPixels32() == b->GetPixels32(), false);
    // Both strips are 24 columns wide, so their sums can be compared directly, and both keep away
    // from the mask's edge in the middle.
    long plainA = sum(*a, 2, 26), plainB = sum(*b, 2, 26);
    EXPECT_EQ(plainA, plainB);
    EXPECT_GT(sum(*a, 36, 60), plainA);
    std::vector<Color32> leftA, leftB;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < 26; ++x) {
            leftA.push_back(a->GetPixel32(x, y));
            leftB.push_back(b->GetPixel32(x, y));
        }
    // Compares pixel by pixel, because equal sums alone could hide a pattern that moved without
    // changing its total.
    EXPECT_EQ(leftA, leftB);
}

TEST_F(GL, MultisamplingSmoothsEdgesWhenAvailable) {
    // A quad turned 30 degrees: its edges cross pixels.
    auto make = [](int samples) {
        // These renderers come on top of the fixture's own one and share its window, so the sample
        // count can differ while the scene stays the same.
        std::string error;
        auto r = GLRenderer::Create(kSize, kSize, samples, &error);
        EXPECT_NE(r, nullptr) << error;
        return r;
    };
    // Counts pixels that are neither quad nor background. Without multisampling a pixel is one or
    // the other, so the count must be zero; with it the edge pixels hold a mix.
    auto mixed = [&](GLRenderer& r) {
        r.Render(scene);
        int n = 0;
        auto px = r.ReadPixels(0, 0, kSize, kSize);
        for (auto p : px->Pixels())
            if (!Near(p, kRed, 8) && !Near(p, kBlue, 8)) ++n;
        return n;
    };
    MeshRenderer* q = Add("Quad", Quad({-0.6f, -0.6f}, {0.6f, 0.6f}), Unlit({1, 0, 0, 1}));
    q->transform().SetLocalEulerAngles({0, 0, 30});
    auto plain = make(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->info().samples, 0);
    EXPECT_EQ(mixed(*plain), 0);
    auto smooth = make(4);
    ASSERT_NE(smooth, nullptr);
    EXPECT_EQ(smooth->info().samples, 4); // llvmpipe offers 4x
    // The outline is about 154 pixels long (4 x 1.2 units x 32), so 20 mixed pixels is a low bar
    // that does not depend on the exact sample pattern.
    EXPECT_GT(mixed(*smooth), 20);
}

TEST_F(GL, TheViewKeepsItsPortraitShapeWhenTheWindowChanges) {
    // Clears a resize that an earlier test may have left on the shared window, so the flag checked
    // below comes from the SetSize that follows.
    window->TakeResized();
    window->SetSize(1000, 960);
    window->PumpEvents();
    EXPECT_TRUE(window->TakeResized());
    // Asking takes the flag, so a second question with no new resize gets false.
    EXPECT_FALSE(window->TakeResized());
    // A 9 to 16 view that is 960 high is 540 wide, and the 460 columns left over are split evenly,
    // which puts the view at x = 230.
    EXPECT_EQ(window->view(), (ViewRect{230, 0, 540, 960}));
    // The application sees the size of the portrait view, not that of the whole window.
    EXPECT_EQ(Application::screenWidth(), 540);
    EXPECT_EQ(Application::screenHeight(), 960);
    // Back to the size the suite opened with, because later tests use the same window. 90 by 160
    // is already 9 to 16, so the view fills it.
    window->SetSize(90, 160);
    window->PumpEvents();
    EXPECT_EQ(window->view(), (ViewRect{0, 0, 90, 160}));
}

namespace {
// w x h texels from a function of the texel (x, y from the bottom left), point-filtered.
template <class F> std::shared_ptr<Texture> Painted(int w, int h, F f) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x, y, f(x, y));
    t->filter = FilterMode::Point;
    t->Apply();
    return t;
}
const Color32 kWhite{255, 255, 255, 255};
} // namespace

TEST_F(GL, BrowsComeFromTheAtlasBandTheOffsetPicks) {
    // 8 bands of 2 rows: band 3 holds a brow on the left half, band 0 one on the right.
    auto atlas = Painted(4, 16, [](int x, int y) {
        // Two rows make a band, so rows 6 and 7 are band 3. The brow is on opposite halves in
        // bands 3 and 0, which makes the wrong band show up on the wrong side.
        const int band = y / 2;
        const bool brow = (band == 3 && x < 2) || (band == 0 && x >= 2);
        return brow ? kWhite : Color32{0, 0, 0, 0};
    });
    struct Case {
        const char* shader;
        float positionY;
        bool left; // where the brow shows
    };
    for (auto c : std::vector<Case>{{"ShaderPhisics", 3 / 8.f, true},
                                    {"ShaderPhisics", 0.f, false},
                                    {"ShaderLit", 3 / 8.f, true},
                                    {"ShaderLit", 0.f, false}}) {
        SCOPED_TRACE(std::string(c.shader) + " offset " + std::to_string(c.positionY));
        Scene s;
        OrthoCamera(s);
        auto face = std::make_shared<Material>(c.shader);
        face->SetTexture("_Brows", atlas);
        // The scale squeezes the face's full height into one band and the offset picks which one.
        // At pixel row 32, v is about 0.508, so the lookup is at 0.508 / 8 + 0.375 = 0.438, which
        // is atlas row 7 in band 3.
        face->SetTextureScale("_Brows", {1, 1 / 8.f});
        face->SetTextureOffset("_Brows", {0, c.positionY});
        face->SetColor("_BrowColor", {0, 1, 0, 1});
        AddMesh(s, "Face", Quad({-1, -1}, {1, 1}), face);
        renderer->Render(s);
        auto px = renderer->ReadPixels(0, 0, kSize, kSize);
        // Pixel 16 is the middle of the left half and 48 the middle of the right, well away from
        // the line between them.
        const Color32 browSide = px->GetPixel32(c.left ? 16 : 48, 32);
        const Color32 skinSide = px->GetPixel32(c.left ? 48 : 16, 32);
        EXPECT_GT(browSide.g, browSide.r + 100);
        EXPECT_NEAR(skinSide.r, skinSide.g, 12);
        EXPECT_GT(skinSide.r, 150);
    }
}

// The brow colour is set but there is no atlas to give it a shape, so the green must not spread
// over the face; equal red and green mean bare skin.
TEST_F(GL, WithoutABrowAtlasTheFaceShowsNoBrows) {
    auto face = std::make_shared<Material>("ShaderPhisics");
    face->SetColor("_BrowColor", {0, 1, 0, 1});
    Add("Face", Quad({-1, -1}, {1, 1}), face);
    const Color32 p = Centre(scene);
    EXPECT_NEAR(p.r, p.g, 12);
}

TEST_F(GL, TheScalpTakesTheHairColourByTheFaceTexturesAlpha) {
    // Alpha 0 on the left (scalp), 255 on the right (skin); white everywhere.
    auto tex = Painted(2, 1, [](int x, int) {
        return Color32{255, 255, 255, uint8_t(x ? 255 : 0)};
    });
    for (const char* shader : {"ShaderPhisics", "ShaderLit"}) {
        SCOPED_TRACE(shader);
        Scene s;
        OrthoCamera(s);
        auto face = std::make_shared<Material>(shader);
        face->SetMainTexture(tex);
        // Pure red against a white texture: where the hair colour applies, green and blue drop,
        // and elsewhere the channels stay together.
        face->SetColor("_HairColor", {1, 0, 0, 1});
        AddMesh(s, "Face", Quad({-1, -1}, {1, 1}), face);
        renderer->Render(s);
        auto px = renderer->ReadPixels(0, 0, kSize, kSize);
        // The two texels meet at pixel 32, so columns 12 and 52 each lie well inside one half.
        const Color32 scalp = px->GetPixel32(12, 32), skin = px->GetPixel32(52, 32);
        EXPECT_GT(scalp.r, scalp.g + 100);
        EXPECT_LT(scalp.b, 60);
        EXPECT_NEAR(skin.r, skin.g, 12);
        EXPECT_GT(skin.g, 150);
    }
}

TEST_F(GL, TheEyeColourTintsOnlyTheIrisMask) {
    // Left half iris (alpha 255), right half eyeball white (alpha 0).
    auto tex = Painted(2, 1, [](int x, int) {
        return Color32{230, 230, 230, uint8_t(x ? 0 : 255)};
    });
    auto eye = std::make_shared<Material>("Eye");
    eye->SetMainTexture(tex);
    eye->SetColor("_EyeColor", {0.1f, 0.3f, 1, 1});
    // Takes the gloss down to nothing, so that a highlight does not lift the channels compared
    // below.
    eye->SetFloat("_Glossiness", 0);
    Add("Eye", Quad({-1, -1}, {1, 1}), eye);
    auto px = Frame();
    const Color32 iris = px->GetPixel32(12, 32), white = px->GetPixel32(52, 32);
    // The eye colour has blue 1, green 0.3 and red 0.1, and the iris must keep that order. The
    // white half is checked by its red and blue staying nearly equal.
    EXPECT_GT(iris.b, iris.r + 100);
    EXPECT_GT(iris.g, iris.r + 20);
    EXPECT_NEAR(white.r, white.b, 8);
    EXPECT_GT(white.r, 180);
}

TEST_F(GL, LashesMixBaseIntoEdgeColourAndCoverByAlpha) {
    // rgb 0 at the root (bottom row) to 255 at the tip (top row); the right half is empty.
    auto tex = Painted(2, 2, [](int x, int y) {
        const uint8_t v = y ? 255 : 0;
        return Color32{v, v, v, uint8_t(x ? 0 : 255)};
    });
    auto lashes = std::make_shared<Material>("Eyelashes");
    lashes->SetTexture("_Eyelashes", tex);
    lashes->SetColor("_Color2", {1, 0, 0, 1}); // base
    lashes->SetColor("_Color1", {0, 1, 0, 1}); // edge
    // Queue 3000 is the transparent one, where coverage from alpha can blend with what is already
    // drawn.
    lashes->renderQueue = 3000;
    Add("Lashes", Quad({-1, -1}, {1, 1}, false), lashes); // seen from behind: two-sided
    auto px = Frame();
    // Row 12 is in the lower texture row, value 0, and gives the base colour _Color2; row 52 is in
    // the upper one, value 255, and gives the edge colour _Color1.
    const Color32 root = px->GetPixel32(12, 12), tip = px->GetPixel32(12, 52);
    EXPECT_GT(root.r, root.g + 100);
    EXPECT_GT(tip.g, tip.r + 100);
    EXPECT_TRUE(Is(px->GetPixel32(52, 12), kBlue)); // no coverage: the background
    EXPECT_TRUE(Is(px->GetPixel32(52, 52), kBlue));
}

// The face takes its colour from the main colour and the body from _SkinColor, through two
// different shaders. The quad, camera and light are the same for both, so a visible difference
// would mean a seam where head and body meet.
TEST_F(GL, BodySkinMatchesTheFaceInTheSameLight) {
    const Color skin{0.92f, 0.66f, 0.44f, 1};
    auto face = std::make_shared<Material>("ShaderPhisics");
    face->SetColor(skin);
    auto body = std::make_shared<Material>("Skin");
    body->SetColor("_SkinColor", skin);
    body->SetColor("_FresnelColor", {0, 0, 1, 1}); // only towards the silhouette
    Color32 seen[2];
    for (int i = 0; i < 2; ++i) {
        Scene s;
        OrthoCamera(s);
        AddMesh(s, i ? "Body" : "Face", Quad({-1, -1}, {1, 1}), i ? body : face);
        seen[i] = Centre(s);
    }
    EXPECT_TRUE(Is(seen[1], seen[0], 3));
    // And it is the skin colour, not a default.
    EXPECT_GT(seen[1].r, seen[1].g + 30);
    EXPECT_GT(seen[1].g, seen[1].b + 30);
}

namespace {
// A colour no two texels of a 64 x 64 texture share, changed by `turn` everywhere.
Color32 Pattern(int x, int y, int turn) {
    // x * 4 and y * 4 reach 252 at most for 64 texels, so they stay distinct. Adding turn to the
    // red may wrap round, but it shifts the whole row alike and no two columns become equal.
    return Color32{uint8_t(x * 4 + turn), uint8_t(y * 4), uint8_t(turn * 37), 255};
}
// Writes rows y0 up to but not including y1 and does not apply them; the caller then reports the
// same rows through ApplyRows.
void Paint(Texture& t, int y0, int y1, int turn) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < t.width(); ++x)
            t.SetPixel32(x, y, Pattern(x, y, turn));
}
} // namespace

TEST_F(GL, DirtyRowUploadsShowTheSamePixelsAsWholeUploads) {
    auto tex = Painted(kSize, kSize, [](int x, int y) { return Pattern(x, y, 0); });
    auto mat = Unlit({1, 1, 1, 1});
    mat->SetMainTexture(tex);
    Add("Canvas", Quad({-1, -1}, {1, 1}), mat);
    std::string error;
    auto whole = GLRenderer::Create(kSize, kSize, 0, &error);
    ASSERT_NE(whole, nullptr) << error;
    // This renderer copies the full texture each time and serves as the reference for the one that
    // copies only the reported rows.
    whole->SetDirtyUploads(false);
    auto both = [&] {
        // The renderer under test goes first, while the texture's changed rows are still pending;
        // the reference does not need them.
        renderer->Render(scene);
        whole->Render(scene);
        return std::pair{renderer->ReadPixels(0, 0, kSize, kSize)->GetPixels32(),
                         whole->ReadPixels(0, 0, kSize, kSize)->GetPixels32()};
    };
    auto [a0, b0] = both();
    ASSERT_EQ(a0, b0);
    ASSERT_EQ(a0, tex->GetPixels32()); // one texel per pixel, bottom row first
    struct Step {
        int y0, y1;
        int framesSkipped; // marked again before the renderer saw the last one
    };
    int turn = 1;
    // The steps cover a middle band, the first row alone, the last row alone, and edits that pile
    // up between frames. {40, 50, 2} paints 40..50, 41..51 and 42..52 before one render, so the
    // pending area has to grow to rows 40..52 rather than keep only the latest.
    for (Step s : std::vector<Step>{{10, 30, 0}, {0, 1, 0}, {63, 64, 0}, {5, 9, 1}, {40, 50, 2}}) {
        SCOPED_TRACE("rows " + std::to_string(s.y0) + ".." + std::to_string(s.y1));
        for (int k = 0; k <= s.framesSkipped; ++k, ++turn) {
            Paint(*tex, s.y0 + k, s.y1 + k, turn); // each unseen step on other rows
            tex->ApplyRows(s.y0 + k, s.y1 + k);
        }
        auto [a, b] = both();
        // However many edits were reported since the last frame, they are sent as one upload.
        EXPECT_EQ(renderer->stats().textureUploads, 1);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, tex->GetPixels32());
    }
}

// The changed rows are kept with the texture and cleared by whichever renderer uploads first. The
// second renderer misses rows 20..30 that way, so it has to notice that it is more than the
// pending change behind and take everything.
TEST_F(GL, ARendererThatMissedAnotherOnesUploadCopiesTheWholeTexture) {
    auto tex = Painted(kSize, kSize, [](int x, int y) { return Pattern(x, y, 0); });
    auto mat = Unlit({1, 1, 1, 1});
    mat->SetMainTexture(tex);
    Add("Canvas", Quad({-1, -1}, {1, 1}), mat);
    std::string error;
    auto second = GLRenderer::Create(kSize, kSize, 0, &error);
    ASSERT_NE(second, nullptr) << error;
    // Both renderers hold the complete first version before the edits start, so only the missed
    // edit can make their copies differ.
    renderer->Render(scene);
    second->Render(scene);
    Paint(*tex, 20, 30, 1);
    tex->ApplyRows(20, 30);
    renderer->Render(scene); // takes and clears the rectangle
    Paint(*tex, 0, 5, 2);
    tex->ApplyRows(0, 5);
    second->Render(scene); // has rows 20..30 only if it copies more than rows 0..5
    EXPECT_EQ(second->ReadPixels(0, 0, kSize, kSize)->GetPixels32(), tex->GetPixels32());
}

TEST_F(GL, InterfaceDrawsColouredAndTexturedQuadsInsideTheirClips) {
    cam->backgroundColor = {0, 0, 0, 1};
    auto checker = Painted(2, 2, [](int x, int y) { return (x + y) % 2 ? kGreen : kRed; });
    UiDrawList ui;
    const UiRect all{0, 0, kSize, kSize};
    // Two neighbouring quads with the same clip and no texture should end up in one command, which
    // the draw call count below relies on.
    ui.AddRect({0, 0}, {16, 32}, {0, 0, 255, 255}, all); // bottom-left blue, in two
    ui.AddRect({16, 0}, {32, 32}, {0, 0, 255, 255}, all);
    ui.AddRect({32, 0}, {64, 32}, {255, 255, 255, 255}, all, checker); // bottom-right checker
    // The clip is x, y, width and height, so of the whole band only columns 8 to 23 and rows 40 to
    // 47 are drawn.
    ui.AddRect({0, 32}, {64, 64}, {255, 0, 0, 255}, {8, 40, 16, 8});   // clipped red band
    ui.AddRect({40, 40}, {60, 60}, {255, 255, 255, 128}, all);         // half-white over black
    renderer->Render(scene, &ui);
    auto px = renderer->ReadPixels(0, 0, kSize, kSize);
    EXPECT_EQ(renderer->stats().uiDrawCalls, 4); // the two blue halves merged
    EXPECT_TRUE(Is(px->GetPixel32(20, 5), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(5, 5), kBlue));
    EXPECT_TRUE(Is(px->GetPixel32(36, 4), kRed));            // texel (0, 0)
    EXPECT_TRUE(Is(px->GetPixel32(60, 4), kGreen));          // texel (1, 0)
    EXPECT_TRUE(Is(px->GetPixel32(60, 28), kRed));           // texel (1, 1)
    EXPECT_TRUE(Is(px->GetPixel32(12, 44), kRed));           // inside the clip
    EXPECT_TRUE(Is(px->GetPixel32(4, 44), {0, 0, 0, 255}));  // left of it
    EXPECT_TRUE(Is(px->GetPixel32(12, 50), {0, 0, 0, 255})); // above it
    EXPECT_TRUE(Is(px->GetPixel32(50, 50), {128, 128, 128, 255}, 3));
    // The interface is of this frame only.
    renderer->Render(scene);
    EXPECT_TRUE(Is(renderer->ReadPixels(5, 5, 1, 1)->GetPixel32(0, 0), {0, 0, 0, 255}));
    // A frame rendered without a list must show zero interface calls, not the count left from the
    // frame before.
    EXPECT_EQ(renderer->stats().uiDrawCalls, 0);
}

TEST_F(GL, InterfaceWithAnIndexPastItsVerticesIsRefusedWhole) {
    UiDrawList ui;
    ui.AddRect({0, 0}, {64, 64}, {255, 0, 0, 255}, {0, 0, kSize, kSize});
    // One rectangle has four vertices, so index 9 points past them. The first triangle is still
    // valid, yet the background must show everywhere: the list is refused as a whole, not drawn in
    // part.
    ui.indices.back() = 9;
    LogCapture log;
    renderer->Render(scene, &ui);
    // Rendered twice to show that the message is given once and not again for each frame.
    renderer->Render(scene, &ui);
    EXPECT_TRUE(Is(renderer->ReadPixels(32, 32, 1, 1)->GetPixel32(0, 0), kBlue));
    EXPECT_EQ(log.Count("Interface draw list has an index past its 4 vertices; not drawn"), 1);
}

TEST_F(GL, TheSoftwareInterfaceMatchesTheInterfacePass) {
    // What the first frame shows without shaders must be what the GL pass draws.
    auto tex = std::make_shared<Texture>(5, 3);
    uint32_t seed = 7;
    for (Color32& p : tex->Pixels()) {
        // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every machine. The
        // | 0x40 below keeps each alpha at 64 or more, so no texel is fully transparent.
        seed = seed * 1664525u + 1013904223u;
        p = {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), uint8_t(seed | 0x40)};
    }
    tex->Apply();
    // The same texels with the other filter, so both ways of sampling are compared.
    auto pointTex = tex->Clone();
    pointTex->filter = FilterMode::Point;
    const UiRect all{0, 0, kSize, kSize};
    UiDrawList ui;
    ui.AddRect({0, 0}, {kSize, kSize}, {255, 255, 255, 255}, all, tex);
    // Corners between pixels, a see-through tint and only part of the texture: cases in which
    // coverage, blending and texture coordinates can each round differently in the two versions.
    ui.AddRect({5.3f, 40.2f}, {30.7f, 61.1f}, {200, 255, 120, 180}, all, pointTex, {0.1f, 0.2f},
               {0.9f, 0.8f});
    // The clip covers columns 25 to 44 and rows 8 to 47, so it cuts the left, right and bottom of
    // the quad.
    ui.AddRect({20, 4}, {60, 30}, {30, 90, 250, 140}, {25, 8, 20, 40});
    // A loose triangle with a colour per corner.
    const auto base = uint32_t(ui.vertices.size());
    ui.vertices.push_back({{33.3f, 35.1f}, {0, 0}, {255, 0, 0, 255}});
    ui.vertices.push_back({{61.7f, 44.4f}, {1, 0}, {0, 255, 0, 200}});
    ui.vertices.push_back({{40.2f, 62.8f}, {0, 1}, {0, 0, 255, 120}});
    // Read before the indices are added, because the command needs the position of its first
    // index. base does the same for the vertices.
    const auto first = uint32_t(ui.indices.size());
    ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2});
    ui.commands.push_back({all, tex, first, 3});

    // No camera and no meshes, so the picture holds nothing but the interface on the cleared view.
    Scene empty;
    renderer->Render(empty, &ui);
    auto gl = renderer->ReadPixels(0, 0, kSize, kSize);
    Texture cpu(kSize, kSize);
    ASSERT_TRUE(DrawInterfaceInSoftware(ui, cpu));
    int off = 0, worst = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Color32 a = gl->GetPixel32(x, y), b = cpu.GetPixel32(x, y);
            // The largest difference among red, green and blue; alpha is not compared.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            off += d > 3;
        }
    // Rounding of filter weights and blends differs by a step or two; a pixel centre right
    // on the loose triangle's edge may fall either way.
    EXPECT_LE(off, 2) << "worst difference " << worst;
}

TEST_F(GL, HairEndsInBroadLocksOfUnevenLengthNotASaw) {
    // A strip of hair whose vertex alpha falls from 1 at the top to 0 at the bottom: each
    // column ends where the alpha passes its threshold. Around the head (u 0..1) that
    // should make a few dozen tapered locks, not hundreds of single-strand spikes.
    constexpr int kW = 1600, kH = 200;
    std::string error;
    // Replaces the fixture's small renderer, so the head shaders must be registered again on the
    // new one. At 1600 by 200 the view is 16 units wide and 2 high, which the quad fills exactly.
    renderer = GLRenderer::Create(kW, kH, 0, &error);
    ASSERT_NE(renderer, nullptr) << error;
    ASSERT_TRUE(renderer->RegisterShaders(glam::HeadShaderSources()));
    Application::SetScreenSize(kW, kH);
    auto mesh = Quad({-8, -1}, {8, 1});
    // Follows the quad's corner order of bottom left, top left, top right, bottom right, which
    // puts alpha 0 at the bottom and 255 at the top.
    mesh->colors32 = {
        {255, 255, 255, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 0}};
    auto hair = std::make_shared<Material>("Hair");
    hair->SetMainTexture(solid({255, 255, 255, 255}));
    hair->SetColor({1, 0, 0, 1});
    Add("Hair", mesh, hair);
    renderer->Render(scene);
    auto px = renderer->ReadPixels(0, 0, kW, kH);
    // How far down each column reaches, as a share of the strip (1: all the way).
    std::vector<float> reach(kW);
    for (int x = 0; x < kW; ++x) {
        int drawn = 0;
        for (int y = 0; y < kH; ++y)
            drawn += !Near(px->GetPixel32(x, y), kBlue, 40);
        // Counts the drawn pixels of the column and divides by its height, so 1 means that the
        // hair reaches the bottom.
        reach[x] = float(drawn) / kH;
    }
    // Lock tips: peaks of the reach that stand out of their neighbourhood by 0.15.
    std::vector<float> tips;
    // Finds peaks while ignoring small wobbles. While rising it keeps the highest value, and a
    // fall of more than 0.15 below it records a tip; then it keeps the lowest value until the
    // reach climbs more than 0.15 above that. For 0.5, 0.7, 0.6, 0.5 the tip 0.7 is recorded at
    // the last value, since 0.6 is still within 0.15. A peak with no such fall before the last
    // column is not counted.
    bool rising = true;
    float extreme = reach[0];
    for (float r : reach) {
        if (rising) {
            if (r > extreme)
                extreme = r;
            else if (r < extreme - 0.15f) {
                tips.push_back(extreme);
                rising = false;
                extreme = r;
            }
        } else if (r < extreme) {
            extreme = r;
        } else if (r > extreme + 0.15f) {
            rising = true;
            extreme = r;
        }
    }
    EXPECT_GE(tips.size(), 25u);
    EXPECT_LE(tips.size(), 60u);
    // The smallest and largest tip are dereferenced below, which needs at least one tip.
    ASSERT_FALSE(tips.empty());
    auto [lo, hi] = std::minmax_element(tips.begin(), tips.end());
    EXPECT_GT(*hi - *lo, 0.25f) << "every lock the same length";
    // A reach of 1 would mean a column drawn all the way to the edge, where the vertex alpha is 0.
    EXPECT_LT(*hi, 0.99f) << "some strand never ends";
}

// A player saw the tool over the desk's buttons. The tool draws as the make-up tools'
// materials do (queue 19000, no depth writes; here even with the depth test off, the
// strongest claim a material can make): a button under it shows the button's pixels.
TEST_F(GL, TheInterfaceShowsOverTheToolWhateverItsQueueAndDepthState) {
    for (const char* ztest : {"", "Always"}) {
        Scene s;
        OrthoCamera(s);
        auto tool = Unlit({1, 0, 0, 1});
        tool->renderQueue = 19000;
        tool->SetOverrideTag("ZWrite", "Off");
        if (*ztest) tool->SetOverrideTag("ZTest", ztest);
        AddMesh(s, "Tool", Quad({-1, -1}, {1, 1}), tool, 1);
        UiDrawList ui;
        ui.AddRect({16, 16}, {48, 48}, kGreen, {0, 0, kSize, kSize}, solid({255, 255, 255, 255}));
        renderer->Render(s, &ui);
        auto px = renderer->ReadPixels(0, 0, kSize, kSize);
        EXPECT_TRUE(Is(px->GetPixel32(32, 32), kGreen)) << "ZTest " << ztest << ": the button";
        EXPECT_TRUE(Is(px->GetPixel32(4, 4), kRed)) << "ZTest " << ztest << ": the tool";
    }
}
