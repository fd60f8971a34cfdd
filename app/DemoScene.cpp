/*
 * Makes every mesh and texture of the demo from arithmetic, so the scene needs no content files.
 * RegisterDemoScene hands the engine a builder that captures nothing; when it runs, it paints the
 * textures, gives them to materials, and passes those with fresh meshes to Add, which places each
 * object. The mesh makers finish by computing bounds, after fixing the winding where the shape
 * allows it. The interface is added last because its button needs the ball's Spin component, the
 * one piece of state that the scene and the interface share.
 */
#include "app/DemoScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace glam {
namespace {

// Front faces are clockwise seen from outside; fix each triangle against the outward
// direction instead of trusting the loop order.
void OrientOutward(eng::Mesh& m, glm::vec3 centre) {
    // Comparing t + 2 with the size keeps an incomplete last triangle from being read, and an
    // empty list cannot wrap round as size() - 2 would.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                  c = m.vertices[m.triangles[t + 2]];
        // Runs from the centre to the middle of the triangle, so the test below holds only for
        // shapes whose faces all look away from that centre, as a sphere's and a box's do.
        const glm::vec3 outward = (a + b + c) / 3.f - centre;
        // With clockwise fronts in a left-handed world, cross(b - a, c - a) faces the viewer.
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0)
            std::swap(m.triangles[t + 1], m.triangles[t + 2]);
    }
}

// Starts from the first vertex, not from zero, so a mesh away from the origin does not get a box
// stretched to include it. An empty mesh keeps the bounds it had.
void Bounds(eng::Mesh& m) {
    if (m.vertices.empty()) return;
    m.boundsMin = m.boundsMax = m.vertices[0];
    for (auto& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v);
        m.boundsMax = glm::max(m.boundsMax, v);
    }
}

// The rate is in degrees per second and is scaled by the frame's time, so the turn does not depend
// on the frame rate. The demo's button stops the ball by disabling this component.
class Spin : public eng::Component {
  public:
    Spin(glm::vec3 degreesPerSecond) : speed_(degreesPerSecond) {}
    void Update() override { transform().Rotate(speed_ * eng::Time::deltaTime()); }

  private:
    glm::vec3 speed_;
};

std::shared_ptr<eng::Texture> Gradient(eng::Color top, eng::Color bottom) {
    auto t = std::make_shared<eng::Texture>(4, 256);
    for (int y = 0; y < 256; ++y) {
        // Dividing by 255, the last row, makes both ends exact: row 0 is bottom and row 255 is
        // top. At y = 51, k is 0.2, so a red going from 0.98 to 0.80 is 0.944 there.
        const float k = float(y) / 255.f;
        const eng::Color c{bottom.r + (top.r - bottom.r) * k, bottom.g + (top.g - bottom.g) * k,
                           bottom.b + (top.b - bottom.b) * k, 1.f};
        for (int x = 0; x < 4; ++x)
            t->SetPixel(x, y, c);
    }
    t->Apply();
    return t;
}

// Soft skin with faint latitude and longitude lines, so the turning shows.
std::shared_ptr<eng::Texture> Skin() {
    auto t = std::make_shared<eng::Texture>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // 256 / 32 gives 8 lines each way. Column 0 has one and column 255 has none, so the
            // seam of the sphere shows a single line.
            const bool line = x % 32 == 0 || y % 32 == 0;
            const float k = line ? 0.9f : 1.f;
            t->SetPixel(x, y, {0.98f * k, 0.82f * k, 0.74f * k, 1.f});
        }
    t->Apply();
    return t;
}

// A canvas with a soft-edged blob of colour c around (cx, cy), radii rx, ry (uv).
std::shared_ptr<eng::Texture> Blob(eng::Color c, float cx, float cy, float rx, float ry) {
    auto t = std::make_shared<eng::Texture>(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // Half a texel is added to measure from the texel's centre. The offset is then divided
            // by the radius, so d below is 1 on the edge of the ellipse; rx and ry must not be
            // zero.
            const float dx = ((float(x) + 0.5f) / 512.f - cx) / rx;
            const float dy = ((float(y) + 0.5f) / 512.f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full strength up to d = 0.75, then a straight fall to nothing at d = 1: d = 0.9
            // gives 0.4, which is then scaled by the alpha of c.
            const float a = std::clamp((1.f - d) * 4.f, 0.f, 1.f) * c.a;
            if (a > 0) t->SetPixel(x, y, {c.r, c.g, c.b, a});
        }
    t->Apply();
    return t;
}

// Returns the object so that the caller can attach a Spin to it. The mesh and material are taken
// by value: a caller that passes a named pointer keeps its own share.
eng::SceneObject* Add(eng::Scene& s, const char* name, std::shared_ptr<eng::Mesh> mesh,
                      std::shared_ptr<eng::Material> mat, glm::vec3 pos) {
    eng::SceneObject* o = s.CreateObject(name);
    o->transform.localPosition = pos;
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(mat)};
    return o;
}

} // namespace

// Lays out a grid of (rings + 1) x (segments + 1) vertices. The last column repeats the positions
// of the first with u = 1 instead of 0, so the texture closes without running backwards across the
// final strip. MakeSphere(1.25f, 48, 96) has 49 x 97 = 4753 vertices.
std::shared_ptr<eng::Mesh> MakeSphere(float radius, int rings, int segments) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Sphere";
    // Fewer than 3 would not enclose a volume, and 0 would divide by zero below.
    rings = std::max(rings, 3);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float lat = (v - 0.5f) * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            // u = 0.5 faces -z, towards a camera in front of the sphere.
            const float lon = (u - 0.5f) * 2.f * glm::pi<float>();
            const glm::vec3 n{std::sin(lon) * std::cos(lat), std::sin(lat),
                              -std::cos(lon) * std::cos(lat)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.push_back({u, v});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (uint32_t r = 0; r < uint32_t(rings); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // a and b are neighbours on ring r; c and d are above them on ring r + 1. With 96
            // segments a row is 97 long, so r = 1, s = 0 gives 97, 98, 194, 195.
            const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // On the first and last rings all vertices meet at a pole, so one triangle of each
            // cell there would have no area. Leaving it out also spares OrientOutward a triangle
            // with no direction.
            if (r > 0) m->triangles.insert(m->triangles.end(), {a, c, b});
            if (r + 1 < uint32_t(rings)) m->triangles.insert(m->triangles.end(), {b, c, d});
        }
    OrientOutward(*m, glm::vec3(0));
    Bounds(*m);
    return m;
}

// Each face gets four vertices of its own, 24 in all: corners shared between faces could not carry
// a flat normal and a full 0 to 1 uv square for each.
std::shared_ptr<eng::Mesh> MakeBox(glm::vec3 size) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Box";
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face.
        const glm::vec3 t = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // t is never parallel to n, since the top and bottom faces use x instead of y; otherwise
        // this product would be zero and the face would collapse.
        const glm::vec3 b = glm::cross(n, t);
        const uint32_t base = uint32_t(m->vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // The sum is a corner of a cube from -1 to 1, and h scales each axis. For a size of
            // 0.8, the +x face's first corner (1, -1, -1) becomes (0.4, -0.4, -0.4).
            m->vertices.push_back((n + t * c.x + b * c.y) * h);
            m->normals.push_back(n);
            m->uv.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        m->triangles.insert(m->triangles.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    OrientOutward(*m, glm::vec3(0));
    Bounds(*m);
    return m;
}

// The winding is written by hand here. OrientOutward could not judge it: the quad lies in a plane
// through its own centre, so its outward direction would be at right angles to the normal and the
// test would give 0.
std::shared_ptr<eng::Mesh> MakeQuad(float w, float h) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Quad";
    // In the xy plane, facing -z (a camera looking along +z sees its front).
    m->vertices = {{-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3}; // clockwise as the camera sees it
    Bounds(*m);
    return m;
}

namespace {

eng::Text* AddLabel(eng::Scene& s, const char* name, eng::SceneObject* parent, std::string text,
                    float size) {
    auto* o = s.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetStretch();
    auto* t = o->AddComponent<eng::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignX = eng::TextAlignX::Center;
    t->alignY = eng::TextAlignY::Middle;
    t->raycastTarget = false; // the button under it takes the touch
    return t;
}

// The interface over the demo: a title, and a button that stops and starts the ball,
// with a note while it stands still.
void AddDemoInterface(eng::Scene& s, eng::Component* ballSpin) {
    s.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    eng::SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();

    auto* title = s.CreateObject("Title", canvas);
    title->AddComponent<eng::RectTransform>()->SetAnchored({0.5f, 1}, {0, -40}, {1000, 160},
                                                           {0.5f, 1});
    auto* titleText = title->AddComponent<eng::Text>();
    titleText->text = "Glam Лице";
    titleText->fontSize = 110;
    titleText->alignX = eng::TextAlignX::Center;
    titleText->color = {0.35f, 0.12f, 0.32f, 1};
    titleText->raycastTarget = false;

    auto* spin = s.CreateObject("Spin", canvas);
    spin->AddComponent<eng::RectTransform>()->SetAnchored({0.5f, 0}, {0, 60}, {520, 150},
                                                          {0.5f, 0});
    spin->AddComponent<eng::Image>()->color = {0.85f, 0.25f, 0.5f, 0.9f};
    auto* button = spin->AddComponent<eng::Button>();
    eng::Text* label = AddLabel(s, "Label", spin, "Stani", 64);
    label->color = {1, 1, 1, 1};

    auto* note = s.CreateObject("Paused", canvas);
    note->AddComponent<eng::RectTransform>()->SetAnchored({0.5f, 0}, {0, 240}, {800, 90},
                                                          {0.5f, 0});
    AddLabel(s, "Text", note, "Lopta stoji", 56)->color = {0.35f, 0.12f, 0.32f, 1};
    // Hidden, and the label says "Stani", because the ball starts out turning; the click handler
    // keeps both in step from then on.
    note->SetActive(false);

    // The handler holds Refs, not raw pointers, and tests what get() returns before each use.
    // Without the ball's component it changes nothing.
    eng::Ref<eng::Component> target(ballSpin);
    eng::Ref<eng::SceneObject> noteRef(note);
    eng::Ref<eng::Component> labelRef(label);
    button->onClick.AddSceneAction("ToggleSpin", [target, noteRef, labelRef] {
        eng::Component* c = target.get();
        if (!c) return;
        // Switched first, because the note and the label are set from the new state: the first
        // click disables the spin, shows the note and changes the label to "Kreni".
        c->SetEnabled(!c->enabled());
        if (auto* n = noteRef.get()) n->SetActive(!c->enabled());
        if (auto* l = dynamic_cast<eng::Text*>(labelRef.get()))
            l->text = c->enabled() ? "Stani" : "Kreni";
    });
}

} // namespace

void RegisterDemoScene(int index) {
    eng::Scene::RegisterScene(index, "Demo", [](eng::Scene& s) {
        eng::SceneObject* camObj = s.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform.localPosition = {0, 0, -7.5f};
        auto* cam = camObj->AddComponent<eng::Camera>();
        cam->fieldOfView = 38;
        cam->backgroundColor = {0.1f, 0.1f, 0.14f, 1};

        auto bg = std::make_shared<eng::Material>("Background");
        bg->renderQueue = 1000;
        bg->SetMainTexture(Gradient({0.80f, 0.72f, 0.95f, 1}, {0.98f, 0.80f, 0.86f, 1}));
        // Does not go through Add, since it has a material but no mesh or position.
        s.CreateObject("Background")->AddComponent<eng::MeshRenderer>()->materials = {bg};

        // The head shader on a ball: skin, a green-canvas band (lips colour), a red-canvas
        // blob (blush) and glitter over part of the band.
        auto face = std::make_shared<eng::Material>("ShaderPhisics");
        face->SetMainTexture(Skin());
        face->SetTexture("_MakeupGreen",
                         Blob({0.85f, 0.12f, 0.35f, 0.95f}, 0.5f, 0.42f, 0.16f, 0.05f));
        face->SetTexture("_Makeup", Blob({0.95f, 0.45f, 0.55f, 0.55f}, 0.38f, 0.55f, 0.06f, 0.07f));
        // Spans u 0.46 to 0.66 while the lips band spans 0.34 to 0.66, both at v 0.37 to 0.47, so
        // glitter covers only the band's higher-u part.
        face->SetTexture("_MaskaSljokiceGreen", Blob({1, 1, 1, 1}, 0.56f, 0.42f, 0.1f, 0.05f));
        face->SetTexture("_MaskaSljokice", Blob({1, 1, 1, 1}, 0.62f, 0.6f, 0.05f, 0.08f));
        eng::SceneObject* ball = Add(s, "Face", MakeSphere(1.25f, 48, 96), face, {0, -0.2f, 0});
        auto* ballSpin = ball->AddComponent<Spin>(glm::vec3(0, 12, 0));

        // Cloned once all four canvases are set, so the small ball differs from the large one only
        // in its shader.
        auto plain = face->Clone();
        plain->shader = "ShaderLit";
        Add(s, "Plain", MakeSphere(0.5f, 24, 48), plain, {1.45f, 1.75f, 0.5f})
            ->AddComponent<Spin>(glm::vec3(0, -20, 0));

        auto box = std::make_shared<eng::Material>("Standard");
        box->SetColor({0.30f, 0.75f, 0.72f, 1});
        box->SetFloat("_Glossiness", 0.6f);
        eng::SceneObject* cube =
            Add(s, "Cube", MakeBox({0.8f, 0.8f, 0.8f}), box, {-1.2f, 1.8f, 0.3f});
        cube->AddComponent<Spin>(glm::vec3(25, 40, 0));

        auto glass = std::make_shared<eng::Material>("Unlit/Transparent");
        glass->renderQueue = 3000;
        glass->SetColor({1, 1, 1, 0.55f});
        // The circle touches the quad's edges and fades out before its corners, so the square does
        // not show.
        glass->SetMainTexture(Blob({1.0f, 0.95f, 0.55f, 1}, 0.5f, 0.5f, 0.5f, 0.5f));
        Add(s, "Glass", MakeQuad(1.3f, 1.3f), glass, {1.1f, -1.4f, -1.6f});

        AddDemoInterface(s, ballSpin);
    });
}

} // namespace glam
