// The piercing position picker's objects: markers, toggles, holder.
#include "scene/PiercingSetup.h"

#include "content/ContentNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics.h"
#include "src/character/CopyComandHolder.h"
#include "src/character/CopyDugme.h"
#include "src/character/PiercingManager.h"
#include "src/ui/MenuManager.h"
#include "src/ui/ScrollManager.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace glam {
namespace {

// Given to the markers, their pictures and lines, and both toggles, so the layer and the holder's
// mask have to change together.
constexpr int kPickerLayer = 9; // CopyComandHolder::kLayerMask
// The head is life-sized (the face about 0.15 units wide, 0.7 in front of the camera):
// a marker's disc is about 37 view pixels across at 540 x 960.
constexpr float kMarkerSize = 0.017f;
// Side of the round button's picture and of both toggles' click boxes; the icon on it is drawn at
// 0.7 of this.
constexpr float kToggleSize = 0.03f;
constexpr float kLineWidth = 0.0016f;
constexpr float kColumnOffset = 0.1f;  // from the face's middle, beside the cheeks
constexpr float kColumnTop = 0.105f;   // above the anchors' middle height
// Has to stay above kMarkerSize: a step of 0.019 leaves 0.002 between discs of 0.017.
constexpr float kColumnStep = 0.019f;  // between markers: the column ends above the list's tabs
constexpr float kTowardCamera = 0.02f; // markers float in front of the face
constexpr float kFlyInSeconds = 0.45f;
constexpr float kIdleSeconds = 2.4f;
constexpr float kBob = 0.0015f;
// Depth testing is off for these materials, so the queue alone decides what covers what: lines at
// 3050, then discs at 3100, then rings and the icon at 3101.
constexpr int kLineQueue = 3050, kMarkerQueue = 3100;

// The list panel and the lists, through the scene's managers. The piercing list is the
// scene's ScrollManager, looked up when a marker is chosen (the list screens may be built
// after the picker).
class ScenePickerHooks : public PickerHooks {
  public:
    // A plain pointer that the hooks don't own; the scene has to outlive them.
    eng::Scene* scene = nullptr;
    eng::Ref<MenuManager> menus;
    // Empty until the first marker is chosen, then kept for later calls.
    eng::Ref<ScrollManager> lists;

    // Searches for the list manager only while none is held. If the scene has none yet, the call
    // ends after the log line and the next choice searches again.
    void OpenScrollAfter(const std::string& listName) override {
        eng::Log::Debug("Piercing list " + listName);
        if (!lists && scene)
            if (auto all = scene->FindComponents<ScrollManager>(true); !all.empty())
                lists = all.front();
        if (ScrollManager* l = lists.get()) l->OpenScrollAfter(listName);
    }
    // Without a MenuManager at setup the panel animations are skipped, while the lists can still
    // open.
    void PlayReOpenAnimation(eng::Animator* panel) override {
        if (MenuManager* m = menus.get()) m->PlayReOpenAnimation(panel);
    }
    void PlayStopAnimation(eng::Animator* panel) override {
        if (MenuManager* m = menus.get()) m->PlayStopAnimation(panel);
    }
};

// Builds a square centred on its object's origin in the xy plane, facing -z, the side the camera
// is on. A size of 0.017 puts the corners at ±0.0085, with the texture's (0,0) at the lowest x and
// y.
std::shared_ptr<eng::Mesh> Quad(float size) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Quad";
    const float h = size * 0.5f;
    m->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->RecalculateBounds();
    return m;
}

// Each call makes a material of its own, so tinting one marker's disc leaves the others as they
// were.
std::shared_ptr<eng::Material> Picture(const std::string& texture, eng::Color c, int queue) {
    auto m = std::make_shared<eng::Material>("Unlit/Transparent");
    m->SetMainTexture(eng::Resources::LoadTexture(texture));
    m->SetColor(c);
    m->renderQueue = queue;
    m->SetOverrideTag("Cull", "Off");
    m->SetOverrideTag("ZTest", "Always"); // over the hair and the face: always readable
    return m;
}

// Leaves the new object's local position alone: discs, rings and the icon sit at their parent's
// origin, and the toggle is moved by the caller afterwards.
eng::SceneObject* Sprite(eng::Scene& scene, eng::SceneObject* parent, const std::string& name,
                         const std::string& texture, float size, eng::Color c, int queue) {
    eng::SceneObject* o = scene.CreateObject(name, parent);
    o->layer = kPickerLayer;
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->mesh = Quad(size);
    r->materials = {Picture(texture, c, queue)};
    return o;
}

// Keys are pairs of seconds and value. An empty path animates the marker itself, any other path
// the child of that name.
eng::ClipTrack Track(std::string path, std::string property,
                     std::vector<std::pair<float, float>> keys) {
    return {std::move(path), std::move(property), eng::Curve{std::move(keys)}};
}

// From hidden at `from` (tiny, pictures off) to the marker's place `to`, ending with
// the marker's EndEvent.
std::shared_ptr<eng::AnimationClip> FlyIn(glm::vec3 from, glm::vec3 to) {
    auto c = std::make_shared<eng::AnimationClip>();
    c->name = CopyDugme::kFlyIn;
    c->length = kFlyInSeconds;
    const float L = kFlyInSeconds;
    const char* axes[] = {"position.x", "position.y", "position.z"};
    // Arrives at 80% of the clip (0.36 s) and then holds still, while the scale below settles from
    // its 1.1 overshoot back to 1.
    for (int k = 0; k < 3; ++k)
        c->tracks.push_back(Track("", axes[k], {{0.f, from[k]}, {L * 0.8f, to[k]}, {L, to[k]}}));
    for (const char* s : {"scale.x", "scale.y", "scale.z"})
        c->tracks.push_back(Track("", s, {{0.f, 0.05f}, {L * 0.8f, 1.1f}, {L, 1.f}}));
    // These names have to match the children created under each marker in SetupPiercingPicker;
    // renaming a child there would leave its track without a target.
    for (const char* part : {"Sprite", "Line"})
        c->tracks.push_back(Track(part, "active", {{0.f, 0.f}, {L * 0.1f, 1.f}, {L, 1.f}}));
    // The event sits on the last key's time, when place and scale are final.
    c->events.push_back({L, "EndEvent"});
    return c;
}

std::shared_ptr<eng::AnimationClip> Idle() {
    auto c = std::make_shared<eng::AnimationClip>();
    c->name = CopyDugme::kIdle;
    c->length = kIdleSeconds;
    c->loop = true;
    const float L = kIdleSeconds;
    // Moves the disc, not the marker, so the collider stays put while the ring, a child of the
    // disc, bobs along. Height is 0 at both ends, which lets the loop join without a jump: up
    // 0.0015 at 0.6 s, down 0.0015 at 1.8 s.
    c->tracks.push_back(Track("Sprite", "position.y",
                              {{0.f, 0.f}, {L * 0.25f, kBob}, {L * 0.75f, -kBob}, {L, 0.f}}));
    return c;
}

// Takes the vertex from the shared mesh, so bone poses don't count, only the zones object's own
// transform. Without a skin or mesh, or with a vertex number past the mesh's end, the zones
// object's position stands in.
glm::vec3 AnchorAtRest(const eng::SceneObject& zones, int position) {
    const auto* skin = zones.GetComponent<eng::SkinnedMeshRenderer>();
    const int v = PiercingManager::kAnchorVertex[size_t(position)];
    if (!skin || !skin->sharedMesh || v >= skin->sharedMesh->vertexCount())
        return zones.transform.position();
    return glm::vec3(zones.transform.localToWorld() *
                     glm::vec4(skin->sharedMesh->vertices[size_t(v)], 1.f));
}

} // namespace

// Measures the anchors, sorts them into two columns, then builds holder, markers and toggles.
// Places are worked out once, from where the head stands at the call, so the head has to be placed
// first. A null manager is accepted and the picker is still built; without the zones object
// nothing is created.
void SetupPiercingPicker(eng::Scene& scene, eng::SceneObject& head, PiercingManager* manager) {
    eng::SceneObject* zones = head.FindDeep(std::string(content::kPiercingZones));
    if (!zones) {
        eng::Log::Error("The head model has no " + std::string(content::kPiercingZones) +
                        ": no piercing position picker");
        return;
    }
    // With several cameras tagged MainCamera the last one found is used; with none the holder gets
    // null.
    eng::Camera* camera = nullptr;
    for (eng::Camera* c : scene.FindComponents<eng::Camera>())
        if (c->sceneObject().tag == "MainCamera") camera = c;

    std::array<glm::vec3, PiercingManager::kPositions> anchors{};
    // Starts inside out, so the first anchor sets both corners of the box.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < PiercingManager::kPositions; ++i) {
        anchors[size_t(i)] = AnchorAtRest(*zones, i);
        lo = glm::min(lo, anchors[size_t(i)]);
        hi = glm::max(hi, anchors[size_t(i)]);
    }
    // Centre of the anchors' bounding box, not their average, so a cluster of anchors on one side
    // doesn't pull it over.
    const glm::vec3 mid = (lo + hi) * 0.5f;
    // Two columns, +x and -x of the face's middle; the two middle positions go one to
    // each. Each column runs down in the order of its anchors' height.
    std::array<std::vector<int>, 2> columns;
    int middles = 0;
    for (int i = 0; i < PiercingManager::kPositions; ++i) {
        const float dx = anchors[size_t(i)].x - mid.x;
        // Anything within 0.001 of the centre counts as middle, since mesh coordinates seldom
        // match exactly. The first such anchor goes to +x, the second to -x, and so on in turn.
        const bool plus = std::abs(dx) < 1e-3f ? middles++ % 2 == 0 : dx > 0.f;
        columns[plus ? 0 : 1].push_back(i);
    }
    std::array<glm::vec3, PiercingManager::kPositions> places{};
    for (int side = 0; side < 2; ++side) {
        auto& col = columns[size_t(side)];
        // Stable, so anchors at equal height keep the order of their position numbers.
        std::stable_sort(col.begin(), col.end(),
                         [&](int a, int b) { return anchors[size_t(a)].y > anchors[size_t(b)].y; });
        // The highest anchor gets k = 0, at 0.105 above the middle; the fourth, k = 3, sits at
        // 0.105 - 0.057 = 0.048. All share one depth, 0.02 in front of the foremost anchor.
        for (size_t k = 0; k < col.size(); ++k)
            places[size_t(col[k])] = {mid.x + (side == 0 ? kColumnOffset : -kColumnOffset),
                                      mid.y + kColumnTop - kColumnStep * float(k),
                                      lo.z - kTowardCamera};
    }

    // Places computed in world space are written below as local positions, which holds only while
    // this root stays unmoved, unturned and unscaled.
    eng::SceneObject* root = scene.CreateObject("PiercingPicker");
    auto dash = eng::MakeDashTexture(6, 4);
    auto* holder = scene.CreateObject("CopyComandHolder", root)->AddComponent<CopyComandHolder>();
    holder->camera = camera;
    holder->piercingManager = manager;
    auto hooks = std::make_shared<ScenePickerHooks>();
    hooks->scene = &scene;
    if (auto menus = scene.FindComponents<MenuManager>(true); !menus.empty())
        hooks->menus = menus.front();
    holder->hooks = hooks;
    // The link runs both ways: the holder was given the manager above.
    if (manager) manager->copyCommandHolder = holder;

    // The loop index is the position number: it picks the anchor, ends the marker's name and is
    // its index in arrCopyDugme, so the three have to stay in step.
    for (int i = 0; i < PiercingManager::kPositions; ++i) {
        eng::SceneObject* m = scene.CreateObject(
            std::string(CopyComandHolder::kMarkerPrefix) + std::to_string(i), root);
        m->layer = kPickerLayer;
        m->transform.localPosition = places[size_t(i)];
        auto* box = m->AddComponent<eng::BoxCollider>();
        // A little wider than the disc, 0.0204 against 0.017, to make it easier to hit.
        box->size = {kMarkerSize * 1.2f, kMarkerSize * 1.2f, kMarkerSize * 0.5f};
        eng::SceneObject* sprite = Sprite(scene, m, "Sprite", "Textures/UI/TagFill", kMarkerSize,
                                          CopyComandHolder::kGrey, kMarkerQueue);
        Sprite(scene, sprite, "Ring", "Textures/UI/TagFrame", kMarkerSize, {1, 1, 1, 1},
               kMarkerQueue + 1);
        eng::SceneObject* lineObj = scene.CreateObject("Line", m);
        lineObj->layer = kPickerLayer;
        auto* line = lineObj->AddComponent<eng::LineRenderer>();
        line->width = kLineWidth;
        auto lineMat = std::make_shared<eng::Material>("Unlit/Transparent");
        lineMat->SetMainTexture(dash);
        lineMat->SetColor({0.72f, 0.2f, 0.53f, 0.9f});
        lineMat->renderQueue = kLineQueue;
        lineMat->SetOverrideTag("Cull", "Off");
        lineMat->SetOverrideTag("ZTest", "Always");
        line->materials = {lineMat};
        auto* anim = m->AddComponent<eng::Animator>();
        // Starts 0.01 in front of the anchor itself, so the marker seems to come out of the spot
        // it stands for.
        const glm::vec3 hidden = anchors[size_t(i)] - glm::vec3(0.f, 0.f, kTowardCamera * 0.5f);
        anim->AddClip(FlyIn(hidden, places[size_t(i)]));
        anim->AddClip(Idle());
        auto* marker = m->AddComponent<CopyDugme>();
        marker->animator = anim;
        marker->line = line;
        marker->sprite = sprite->GetComponent<eng::MeshRenderer>();
        marker->collider = box;
        m->transform.localPosition = hidden; // the clip's hidden pose is set at Start
        holder->arrCopyDugme.emplace_back(marker);
    }

    // The toggle beside the forehead, on the +x side; "Copy paste" has no picture and
    // starts with its collider off (the holder switches it off at Start).
    eng::SceneObject* toggle =
        Sprite(scene, root, CopyComandHolder::kToggle, "Textures/UI/ButtonRound", kToggleSize,
               {0.91f, 0.42f, 0.6f, 1.f}, kMarkerQueue);
    // In line with the +x column, 0.09 above the highest anchor.
    toggle->transform.localPosition = {mid.x + kColumnOffset, hi.y + 0.09f, lo.z - kTowardCamera};
    toggle->AddComponent<eng::BoxCollider>()->size = {kToggleSize, kToggleSize, kToggleSize * 0.5f};
    Sprite(scene, toggle, "Icon", "Textures/UI/IconPiercing", kToggleSize * 0.7f, {1, 1, 1, 1},
           kMarkerQueue + 1);
    eng::SceneObject* paste = scene.CreateObject(CopyComandHolder::kTogglePaste, root);
    paste->layer = kPickerLayer;
    // Shares the toggle's place and box size, so with both colliders on a click there could meet
    // either one.
    paste->transform.localPosition = toggle->transform.localPosition;
    paste->AddComponent<eng::BoxCollider>()->size = {kToggleSize, kToggleSize, kToggleSize * 0.5f};
}

} // namespace glam
