// The desk over every camera framing: in each paint framing, on either side, the part
// being painted lies clear of the interface, and the part's tool rests beside it, in
// view, over neither the part nor the interface.
#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/UiDrawList.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/GameScene.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/Tool.h"
#include "src/paint/ToolsManager.h"
#include "tests/game/FaceTargets.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Mode = GlobalVariables::Mode;

// A screen rectangle in view pixels, origin bottom-left.
struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool empty() const { return min.x > max.x; }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(glm::vec2 lo, glm::vec2 hi) const {
        return min.x >= lo.x && min.y >= lo.y && max.x <= hi.x && max.y <= hi.y;
    }
};

std::string Str(const Box& b) {
    std::ostringstream s;
    s << "[" << b.min.x << ", " << b.min.y << " .. " << b.max.x << ", " << b.max.y << "]";
    return s.str();
}

// A face part: the marked vertices (channel 0 red, 1 green) inside a canvas rectangle
// of the canvas's left half, and with `mirror` its copy on the right half too.
struct Area {
    const char* name;
    int channel;
    content::CanvasRect rect;
};
constexpr Area kLips{"lips", 1, content::kLipsMarks};
constexpr Area kCheek{"cheek", 0, content::kCheekMarks};
constexpr Area kShadow{"eyeshadow", 1, content::kShadowMarks};
constexpr Area kLiner{"eyeliner", 0, content::kLinerMarks};

// Which half of an area: the canvas's left half (u < 0.5), the right one, or both.
enum class Half { Left, Right, Both };

class DeskFraming : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(eng::Application::fatalError().empty()) << eng::Application::fatalError();
    }
    Box RectOf(eng::SceneObject& o) {
        Box b;
        auto* rt = o.GetComponent<eng::RectTransform>();
        auto* canvas = o.GetComponentInParent<eng::Canvas>();
        if (!rt || !canvas) return b;
        b.Add(rt->rect().min * canvas->scaleFactor());
        b.Add(rt->rect().max() * canvas->scaleFactor());
        return b;
    }
    void Press(const char* name) {
        eng::SceneObject* o = scene.Find(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name;
        const Box b = RectOf(*o);
        eng::Input::SetPointer((b.min + b.max) * 0.5f);
        eng::Input::PressButton(0);
        Step();
        eng::Input::ReleaseButton(0);
        Step();
    }
    glm::vec2 Screen(glm::vec3 world) {
        const glm::vec3 s = scene.FindComponent<eng::Camera>()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The screen rectangle of a face part as the camera sees it now.
    Box PartBox(const Area& a, Half half) {
        Box b;
        eng::SceneObject* face = scene.Find(std::string(content::kFaceMesh));
        auto* r = face ? face->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
        if (!r || !r->sharedMesh) return b;
        eng::Mesh posed;
        r->BakeMesh(posed);
        const eng::Mesh& m = *r->sharedMesh;
        for (int i = 0; i < m.vertexCount(); ++i) {
            const eng::Color32 c = m.colors32[size_t(i)];
            if ((a.channel == 0 ? c.r : c.g) == 0) continue;
            float x = m.uv[size_t(i)].x * 512;
            const float y = m.uv[size_t(i)].y * 512;
            const bool right = x >= 256;
            if ((half == Half::Left && right) || (half == Half::Right && !right)) continue;
            if (right) x = 511 - x;
            if (x < a.rect.x0 || x >= a.rect.x1 || y < a.rect.y0 || y >= a.rect.y1) continue;
            b.Add(Screen(face->transform.TransformPoint(posed.vertices[size_t(i)])));
        }
        return b;
    }
    // Every drawn or touchable piece of the desk that is showing now, with its path.
    std::vector<std::pair<std::string, Box>> Interface() {
        std::vector<std::pair<std::string, Box>> out;
        std::vector<eng::SceneObject*> todo{scene.Find("Canvas")};
        while (!todo.empty()) {
            eng::SceneObject* o = todo.back();
            todo.pop_back();
            if (!o || !o->activeInHierarchy()) continue;
            const auto* img = o->GetComponent<eng::Image>();
            const auto* text = o->GetComponent<eng::Text>();
            const bool shows =
                (img && img->enabled() && (img->color.a > 0 || img->raycastTarget)) ||
                (text && text->enabled() && !text->text.empty());
            if (shows) out.emplace_back(o->name, RectOf(*o));
            for (auto& c : o->children())
                todo.push_back(c.get());
        }
        return out;
    }
    // The shown tool's triangles on the screen.
    std::vector<std::array<glm::vec2, 3>> ToolTriangles() {
        std::vector<std::array<glm::vec2, 3>> out;
        auto* tm = scene.FindComponent<ToolsManager>();
        if (!tm) return out;
        for (const auto* model : {tm->lipstick.get(), tm->powder.get(), tm->eyeshadow.get(),
                                  tm->eyeliner.get(), tm->corrector.get()}) {
            if (!model || !model->activeInHierarchy()) continue;
            eng::Renderer* r = Tool::ModelRenderer(*model);
            const eng::Mesh* mesh = r ? r->meshToDraw() : nullptr;
            if (!mesh) continue;
            const glm::mat4 m = r->sceneObject().transform.localToWorld();
            std::vector<glm::vec2> v;
            for (const glm::vec3& p : mesh->vertices)
                v.push_back(Screen(glm::vec3(m * glm::vec4(p, 1))));
            for (size_t t = 0; t + 2 < mesh->triangles.size(); t += 3)
                out.push_back(
                    {v[mesh->triangles[t]], v[mesh->triangles[t + 1]], v[mesh->triangles[t + 2]]});
        }
        return out;
    }
    // The tool's tip: the rig's point (the tools are modelled with their tips there).
    glm::vec2 ToolTip() {
        auto* tm = scene.FindComponent<ToolsManager>();
        return Screen(tm->sceneObject().parent()->transform.position());
    }
    // Whether any of the triangles covers part of the box (separating axes in 2D).
    static bool Covers(const std::vector<std::array<glm::vec2, 3>>& tris, const Box& b) {
        const glm::vec2 corners[] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
        for (const auto& t : tris) {
            Box tb;
            for (const glm::vec2& p : t)
                tb.Add(p);
            if (!tb.Overlaps(b)) continue;
            bool separated = false;
            for (size_t e = 0; e < 3 && !separated; ++e) {
                const glm::vec2 a = t[e], c = t[(e + 1) % 3];
                const glm::vec2 n(c.y - a.y, a.x - c.x);
                const float inside = glm::dot(n, t[(e + 2) % 3] - a);
                bool allOut = true;
                for (const glm::vec2& q : corners)
                    allOut = allOut && glm::dot(n, q - a) * inside < 0;
                separated = allOut;
            }
            if (!separated) return true;
        }
        return false;
    }
    // Whether any of the triangles reaches into the disc (its centre inside one, or an
    // edge nearer the centre than the radius).
    static bool CoversDisc(const std::vector<std::array<glm::vec2, 3>>& tris, glm::vec2 c,
                           float radius) {
        for (const auto& t : tris) {
            float side[3];
            for (size_t e = 0; e < 3; ++e) {
                const glm::vec2 a = t[e], b = t[(e + 1) % 3], ab = b - a;
                side[e] = ab.x * (c.y - a.y) - ab.y * (c.x - a.x);
                const float len2 = glm::dot(ab, ab);
                const float k = len2 > 0 ? std::clamp(glm::dot(c - a, ab) / len2, 0.f, 1.f) : 0.f;
                if (glm::distance(a + ab * k, c) < radius) return true;
            }
            if ((side[0] >= 0 && side[1] >= 0 && side[2] >= 0) ||
                (side[0] <= 0 && side[1] <= 0 && side[2] <= 0))
                return true;
        }
        return false;
    }
    // Puts the camera on the framing of a mode and side as a player gets there: from the
    // whole head, the side chosen, the mode button pressed, the glide waited out.
    void Frame(const char* mode, bool left) {
        Shared().isLeftSide = left;
        Press("ModeIdle");
        WaitForFraming(scene);
        Press(mode);
        WaitForFraming(scene);
    }
    bool TipUnder(glm::vec2 tip, const Box& b) {
        return tip.x >= b.min.x && tip.x <= b.max.x && tip.y >= b.min.y && tip.y <= b.max.y;
    }
    // The brow points of the face as the camera sees them now: posed vertices whose
    // texel in the face's brow band (by the material's own scale and offset) is mostly
    // opaque, so the test follows the brows the player chose.
    std::vector<glm::vec2> BrowPoints() {
        std::vector<glm::vec2> out;
        eng::SceneObject* face = scene.Find(std::string(content::kFaceMesh));
        auto* r = face ? face->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
        if (!r || !r->sharedMesh || r->materials.empty() || !r->materials[0]) return out;
        const auto& slots = r->materials[0]->textures();
        const auto brows = slots.find("_Brows");
        if (brows == slots.end() || !brows->second.texture) return out;
        const eng::Texture& t = *brows->second.texture;
        eng::Mesh posed;
        r->BakeMesh(posed);
        const eng::Mesh& m = *r->sharedMesh;
        for (int i = 0; i < m.vertexCount(); ++i) {
            const glm::vec2 uv = m.uv[size_t(i)] * brows->second.scale + brows->second.offset;
            const eng::Color32 c =
                t.GetPixel32(int(uv.x * float(t.width())), int(uv.y * float(t.height())));
            if (c.a < 160) continue;
            out.push_back(Screen(face->transform.TransformPoint(posed.vertices[size_t(i)])));
        }
        return out;
    }
};

struct Framing {
    const char* mode;
    bool left;
    // The part painted in this framing, and what else must stay clear of the desk (the
    // eye framings show both eyes, and mirror painting reaches the far one).
    std::vector<std::pair<Area, Half>> painted, clear;
};

const std::vector<Framing>& Framings() {
    static const std::vector<Framing> table = {
        {"ModeUsta", true, {{kLips, Half::Both}}, {}},
        {"ModeUsta", false, {{kLips, Half::Both}}, {}},
        {"ModeObrazi", true, {{kCheek, Half::Left}}, {}},
        {"ModeObrazi", false, {{kCheek, Half::Right}}, {}},
        {"ModeSenka",
         true,
         {{kShadow, Half::Left}, {kLiner, Half::Left}},
         {{kShadow, Half::Right}, {kLiner, Half::Right}}},
        {"ModeSenka",
         false,
         {{kShadow, Half::Right}, {kLiner, Half::Right}},
         {{kShadow, Half::Left}, {kLiner, Half::Left}}},
        {"ModeLiner",
         true,
         {{kLiner, Half::Left}, {kShadow, Half::Left}},
         {{kShadow, Half::Right}, {kLiner, Half::Right}}},
        {"ModeLiner",
         false,
         {{kLiner, Half::Right}, {kShadow, Half::Right}},
         {{kShadow, Half::Left}, {kLiner, Half::Left}}},
    };
    return table;
}

std::string Name(const Framing& f) {
    return std::string(f.mode) + (f.left ? " left" : " right");
}

} // namespace

// Portrait phones at two densities, and the view a landscape window letterboxes to.
TEST_F(DeskFraming, EveryPaintFramingShowsItsPartsClearOfTheDesk) {
    const glm::ivec2 views[] = {{540, 960}, {1080, 1920}, {405, 720}};
    for (const glm::ivec2 view : views) {
        eng::Application::SetScreenSize(view.x, view.y);
        for (const Framing& f : Framings()) {
            Frame(f.mode, f.left);
            // As the glide leaves it, then at the slider's farthest and closest zoom.
            for (const float zoom : {-1.f, 0.f, 1.f}) {
                if (zoom >= 0) {
                    auto* slider = scene.Find("ZoomSlider")->GetComponent<eng::Slider>();
                    slider->SetValueWithoutNotify(0.5f);
                    slider->SetValue(zoom);
                    Step();
                    ASSERT_NEAR(
                        scene.FindComponent<eng::Camera>()->sceneObject().transform.position().z,
                        -9.734f + 0.194f * zoom, 1e-3f);
                }
                const auto desk = Interface();
                ASSERT_GT(desk.size(), 20u) << "the desk is showing";
                // Zoomed in on one eye, the far one may leave the view: it is the
                // framing's to show.
                auto parts = f.painted;
                if (zoom < 0) parts.insert(parts.end(), f.clear.begin(), f.clear.end());
                for (const auto& [area, half] : parts) {
                    const Box part = PartBox(area, half);
                    ASSERT_FALSE(part.empty()) << area.name;
                    const std::string where = Name(f) + " at " + std::to_string(view.x) + "x" +
                                              std::to_string(view.y) +
                                              (zoom >= 0 ? " zoom " + std::to_string(zoom) : "") +
                                              ": the " + area.name + " " + Str(part);
                    EXPECT_TRUE(part.Inside({0, 0}, glm::vec2(view)))
                        << where << " leaves the view";
                    for (const auto& [name, box] : desk)
                        EXPECT_FALSE(part.Overlaps(box))
                            << where << " lies under " << name << " " << Str(box);
                }
            }
        }
    }
}

TEST_F(DeskFraming, EachToolRestsBesideItsPartInViewAndClearOfTheDesk) {
    for (const Framing& f : Framings()) {
        Frame(f.mode, f.left);
        const auto tris = ToolTriangles();
        ASSERT_FALSE(tris.empty()) << Name(f) << ": no tool shown";
        const glm::vec2 tip = ToolTip();
        EXPECT_TRUE(tip.x > 0 && tip.y > 0 && tip.x < kViewWidth && tip.y < kViewHeight)
            << Name(f) << ": the tool's tip is out of view at " << tip.x << ", " << tip.y;
        for (const auto& [name, box] : Interface())
            EXPECT_FALSE(TipUnder(tip, box)) << Name(f) << ": the tool's tip is under " << name;
        for (const auto& [area, half] : f.painted) {
            const Box part = PartBox(area, half);
            EXPECT_FALSE(Covers(tris, part)) << Name(f) << ": the tool covers the " << area.name;
            // Beside it: the tip within a tenth of the view's width of the part.
            const glm::vec2 nearest = glm::clamp(tip, part.min, part.max);
            EXPECT_LT(glm::distance(nearest, tip), kViewWidth / 10.f)
                << Name(f) << ": the tool rests far from the " << area.name;
        }
    }
}

// The fault a player saw: while painting, the tool stood on the very spot being painted,
// so the fresh paint showed only once the finger lifted. In every framing, with the stroke
// running, the tool keeps off a disc round the painted point, its tip beside it (on the
// skin, within a tenth of the view), and it lies over neither eye.
TEST_F(DeskFraming, WhilePaintingTheToolLeavesThePaintedSpotInView) {
    constexpr float kClear = 25.f; // view pixels round the painted point
    for (const Framing& f : Framings()) {
        Frame(f.mode, f.left);
        const auto [area, half] = f.painted.front();
        const Box part = PartBox(area, half);
        ASSERT_FALSE(part.empty()) << Name(f);
        // Across the middle of the part, from left of its centre to right of it.
        const glm::vec2 mid = (part.min + part.max) * 0.5f;
        const float reach = (part.max.x - part.min.x) * 0.25f;
        eng::Input::SetPointer(mid - glm::vec2(reach, 0));
        eng::Input::PressButton(0);
        Step();
        for (int k = 1; k <= 4; ++k) {
            const glm::vec2 at = mid + glm::vec2(reach * (float(k) / 2 - 1), 0);
            eng::Input::SetPointer(at);
            Step();
            const auto tris = ToolTriangles();
            ASSERT_FALSE(tris.empty()) << Name(f) << ": no tool while painting";
            EXPECT_FALSE(CoversDisc(tris, at, kClear))
                << Name(f) << ": the tool covers the painted point " << at.x << ", " << at.y;
            EXPECT_LT(glm::distance(ToolTip(), at), kViewWidth / 10.f)
                << Name(f) << ": the tool's tip is far from the painted point";
            for (const Half eye : {Half::Left, Half::Right}) {
                const Box iris = PartBox(kLiner, eye);
                if (f.mode == std::string("ModeLiner") || f.mode == std::string("ModeSenka")) {
                    // The eye being painted: its tip is beside the stroke, above or below
                    // the eye; the other eye stays clear.
                    if ((eye == Half::Left) == f.left) continue;
                }
                EXPECT_FALSE(Covers(tris, iris))
                    << Name(f) << ": the tool lies over the "
                    << (eye == Half::Left ? "left" : "right") << " eye";
            }
        }
        eng::Input::ReleaseButton(0);
        Step(2);
    }
}

// The fault a player saw: the tool stayed where the last stroke had left it, so after the
// eyes the lipstick stood over an eye in the lips framing.
TEST_F(DeskFraming, AModeOrSideSwitchBringsTheToolBackBesideItsPartAfterAStroke) {
    Frame("ModeSenka", true);
    auto* tools = scene.FindComponent<ToolsManager>();
    EXPECT_TRUE(tools->rigAtRest());
    const Box eye = PartBox(kShadow, Half::Left);
    const glm::vec2 mid = (eye.min + eye.max) * 0.5f;
    eng::Input::SetPointer(mid);
    eng::Input::PressButton(0);
    Step();
    eng::Input::SetPointer(mid + glm::vec2(10, 0));
    Step();
    eng::Input::ReleaseButton(0);
    Step(3);
    // The painter has left the tool on the eye, where the stroke went.
    EXPECT_TRUE(TipUnder(ToolTip(), eye)) << ToolTip().x << ", " << ToolTip().y;
    EXPECT_TRUE(Covers(ToolTriangles(), eye));
    EXPECT_FALSE(tools->rigAtRest());

    Press("ModeUsta");
    WaitForFraming(scene);
    const Box lips = PartBox(kLips, Half::Both);
    EXPECT_TRUE(tools->rigAtRest());
    EXPECT_FALSE(Covers(ToolTriangles(), lips));
    EXPECT_FALSE(Covers(ToolTriangles(), PartBox(kShadow, Half::Left)));
    EXPECT_FALSE(Covers(ToolTriangles(), PartBox(kShadow, Half::Right)));
    EXPECT_LT(glm::distance(glm::clamp(ToolTip(), lips.min, lips.max), ToolTip()), 30.f);

    // The side switch in the cheeks takes the brush to the other cheek.
    Press("ModeObrazi");
    WaitForFraming(scene);
    const glm::vec2 before = ToolTip();
    EXPECT_FALSE(Covers(ToolTriangles(), PartBox(kCheek, Half::Left)));
    Press("Side");
    WaitForFraming(scene);
    ASSERT_FALSE(Shared().isLeftSide);
    EXPECT_GT(glm::distance(ToolTip(), before), 50.f);
    const Box cheek = PartBox(kCheek, Half::Right);
    EXPECT_FALSE(Covers(ToolTriangles(), cheek));
    EXPECT_LT(glm::distance(glm::clamp(ToolTip(), cheek.min, cheek.max), ToolTip()), 54.f);

    // The eraser colour swaps in the corrector; the rig keeps the part's rest point (the
    // corrector stands at the holder's place of the tool it replaced).
    const glm::vec2 brush = ToolTip();
    tools->SetColor(1, 1, 1, 0);
    Step(2);
    ASSERT_TRUE(tools->corrector.get() && tools->corrector->activeInHierarchy());
    EXPECT_TRUE(tools->rigAtRest());
    EXPECT_LT(glm::distance(ToolTip(), brush), 0.5f);
    EXPECT_FALSE(Covers(ToolTriangles(), cheek));
}

// The fault a player saw: in the lips framing the brows sat at the top of the view under
// the top bar, and the fringe with them, so the forehead looked bare up to the bar. In
// every framing the brows are in view and nothing of the desk lies over them.
TEST_F(DeskFraming, TheBrowsShowClearOfTheDeskInEveryFraming) {
    std::vector<std::pair<const char*, bool>> framings = {{"ModeIdle", true}};
    for (const Framing& f : Framings())
        framings.emplace_back(f.mode, f.left);
    for (const auto& [mode, left] : framings) {
        Frame(mode, left);
        const std::string where = std::string(mode) + (left ? " left" : " right");
        const auto brows = BrowPoints();
        ASSERT_GT(brows.size(), 8u) << where << ": no brows found on the face";
        const auto desk = Interface();
        int hidden = 0;
        std::string first;
        for (const glm::vec2 p : brows) {
            std::string over;
            if (p.x < 0 || p.y < 0 || p.x >= kViewWidth || p.y >= kViewHeight)
                over = "the view's edge";
            for (const auto& [name, box] : desk)
                if (over.empty() && TipUnder(p, box)) over = name;
            if (over.empty()) continue;
            if (hidden++ == 0)
                first = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") under " + over;
        }
        EXPECT_EQ(hidden, 0) << where << ": " << hidden << " of " << brows.size()
                             << " brow points hidden, the first at " << first;
    }
}

// The sides in her words, as the face on the screen shows them: her left is on the
// screen's right, so "L" is the switch's right half.
TEST_F(DeskFraming, TheSideSwitchShowsBothSidesLegiblyAsTheFaceShowsThemAndLightsTheChosenOne) {
    Frame("ModeObrazi", true);
    const glm::ivec2 views[] = {{540, 960}, {405, 720}};
    for (const glm::ivec2 view : views) {
        eng::Application::SetScreenSize(view.x, view.y);
        for (int press = 0; press < 2; ++press) {
            Step(2);
            const bool left = Shared().isLeftSide;
            EXPECT_EQ(left, press == 0);
            eng::SceneObject* side = scene.Find("Side");
            ASSERT_TRUE(side && side->activeInHierarchy());
            const Box button = RectOf(*side);
            EXPECT_GT(RectOf(*side->Find("L")).min.x, RectOf(*side->Find("R")).max.x - 1)
                << "her left on the screen's right";
            for (const char* s : {"L", "R"}) {
                eng::SceneObject* disc = side->Find(s);
                ASSERT_TRUE(disc) << s;
                eng::SceneObject* letterObj = disc->Find(std::string(s) + "Letter");
                auto* letter = letterObj ? letterObj->GetComponent<eng::Text>() : nullptr;
                ASSERT_TRUE(letter && letterObj->activeInHierarchy()) << s;
                EXPECT_EQ(letter->text, s[0] == 'L' ? "her\nleft" : "her\nright");
                EXPECT_TRUE(RectOf(*letterObj).Inside(button.min, button.max)) << s;
                // At least 14 view pixels high whatever the window: legible on a phone.
                EXPECT_GE(letter->fontSize * float(view.y) / 1920, 14.f) << s << " at " << view.y;
                const bool chosen = (s[0] == 'L') == left;
                EXPECT_EQ(disc->GetComponent<eng::Image>()->enabled(), chosen) << s;
                EXPECT_EQ(letter->color == eng::Color(1, 1, 1, 1), !chosen) << s;
            }
            Press("Side");
            WaitForFraming(scene);
        }
    }
}

// The face-shape panel: with a parameter chosen, what that parameter moves (its shape's
// vertices on the face, down to the chin, as the camera sees them) lies in view and clear
// of every showing piece of the desk, the slider takes the parameter, and every label is
// large enough to read and names the parameter in words, not its key.
TEST_F(DeskFraming, TheFacePanelLeavesWhatItShapesInView) {
    eng::SceneObject* faceObj = scene.Find(std::string(content::kFaceMesh));
    ASSERT_TRUE(faceObj);
    auto* face = faceObj->GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_TRUE(face && face->sharedMesh);
    const eng::Mesh& mesh = *face->sharedMesh;
    auto index = [](const std::string& param) {
        const auto& names = GlobalVariables::skinParamNames;
        return size_t(std::find(names.begin(), names.end(), param) - names.begin());
    };
    // The screen points of the vertices a shape moves by more than a third of its most.
    auto moved = [&](const std::string& param) {
        std::vector<glm::vec2> out;
        const int shape = GlobalVariables::skinParamIndex.at(index(param));
        const auto& d = mesh.blendShapes.at(size_t(shape)).deltaPositions;
        float most = 0;
        for (const glm::vec3& v : d)
            most = std::max(most, glm::length(v));
        eng::Mesh posed;
        face->BakeMesh(posed);
        for (size_t i = 0; i < d.size(); ++i)
            if (most > 0 && glm::length(d[i]) > most * 0.3f)
                out.push_back(Screen(faceObj->transform.TransformPoint(posed.vertices[i])));
        return out;
    };
    // What each parameter reshapes. The eyeballs' shapes are on their own meshes: the eye
    // openings stand for them. The head's width reaches the hair's outer edge and is left
    // out.
    std::vector<std::string> shaped;
    for (const std::string& name : GlobalVariables::skinParamNames)
        if (name != "HeadWidth") shaped.push_back(name);
    const glm::ivec2 views[] = {{540, 960}, {1080, 1920}, {405, 720}};
    for (const glm::ivec2 view : views) {
        eng::Application::SetScreenSize(view.x, view.y);
        Show("faceMorf");
        // The chin's lowest point: below it the neck, not the face.
        float chin = std::numeric_limits<float>::max();
        for (glm::vec2 p : moved("ChinShape"))
            chin = std::min(chin, p.y);
        for (const std::string& param : shaped) {
            Press((param).c_str());
            Step(2);
            const std::string where =
                param + " at " + std::to_string(view.x) + "x" + std::to_string(view.y);
            auto* lit = scene.Find(param + "Marker");
            ASSERT_TRUE(lit) << where;
            EXPECT_TRUE(lit->GetComponent<eng::Image>()->enabled()) << where;
            auto* slider = scene.Find("SkinSlider");
            ASSERT_TRUE(slider && slider->activeInHierarchy()) << where;
            Box part;
            if (param == "EyeDialation" || param == "EyeSize") {
                for (glm::vec2 p : moved("EyesSize"))
                    part.Add(p);
            } else {
                for (glm::vec2 p : moved(param))
                    if (p.y >= chin - 1) part.Add(p);
            }
            ASSERT_FALSE(part.empty()) << where;
            EXPECT_TRUE(part.Inside({0, 0}, glm::vec2(view))) << where << " leaves the view";
            for (const auto& [name, box] : Interface())
                EXPECT_FALSE(part.Overlaps(box))
                    << where << ": " << Str(part) << " lies under " << name << " " << Str(box);
        }
        // The mouth and chin themselves: the lips, whichever parameter is on the slider.
        const Box lips = PartBox(kLips, Half::Both);
        ASSERT_FALSE(lips.empty());
        for (const auto& [name, box] : Interface())
            EXPECT_FALSE(lips.Overlaps(box)) << "the lips lie under " << name;
        // Labels: at least 12 view pixels high on every window, in words (no key run
        // together like "MouthFullnessUpperLip").
        eng::UiDrawList drawn;
        eng::Canvas::LayoutAndBuildAll(scene, view.x, view.y, drawn);
        for (const std::string& param : GlobalVariables::skinParamNames) {
            eng::SceneObject* b = scene.Find(param);
            ASSERT_TRUE(b && b->activeInHierarchy()) << param;
            eng::SceneObject* labelObj = b->Find(param + "Label");
            auto* label = labelObj ? labelObj->GetComponent<eng::Text>() : nullptr;
            ASSERT_TRUE(label) << param;
            for (size_t c = 1; c < label->text.size(); ++c)
                EXPECT_FALSE(std::islower(static_cast<unsigned char>(label->text[c - 1])) &&
                             std::isupper(static_cast<unsigned char>(label->text[c])))
                    << label->text;
            EXPECT_LE(label->text.size(), 12u) << label->text;
            EXPECT_TRUE(RectOf(*labelObj).Inside(RectOf(*b).min, RectOf(*b).max)) << param;
            EXPECT_GE(label->laidOut().pixelSize, 12)
                << label->laidOut().pixelSize << param << " at " << view.y;
        }
    }
}
