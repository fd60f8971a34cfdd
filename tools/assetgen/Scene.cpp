/*
 * Builds the procedural meshes, arranges them into one scene graph for the head and one for the
 * make-up tools, and renders still images on the CPU. Models from buildModels feed both scene
 * functions, and renderLook then walks a finished graph, picks the nodes to show and hands them to
 * Renderer with one shading callback per material name. Materials, nodes and haircuts are matched
 * by the strings in ContentNames, so both halves must use the same constants. The thumbnail
 * function needs no graph and frames a single piercing mesh by its bounding box.
 */
#include "Scene.h"

#include "Hair.h"
#include "Head.h"
#include "Parallel.h"
#include "Parts.h"
#include "content/ContentNames.h"

#include <glm/gtc/matrix_transform.hpp>

#include <atomic>
#include <functional>
#include <thread>

namespace gen {
namespace {

// Rest positions of the tools (ToolsManager, millimetres under ToolRig's scale).
vec3 toolOffset(int tool) {
    switch (tool) {
    case 0:
        return -vec3(38.3f, -2.27f, 11.115f); // Lipsticker
    case 1:
        // The powder and eyeliner offsets are the negated midpoint of two points. For powder, x is
        // -0.5 * (40.138 + 37.454) = -38.796.
        return -0.5f *
               (vec3(40.138f, -5.937f, 16.583f) + vec3(37.454f, -3.454f, 17.765f)); // Powder
    case 2:
        return -vec3(37.192f, 3.613f, 15.199f); // Eyeshadow
    case 3:
        return -0.5f *
               (vec3(36.316f, 4.744f, 15.656f) + vec3(37.897f, 4.854f, 15.932f)); // Eyeliner
    default:
        return vec3(0.0f); // Corrector
    }
}

} // namespace

// The vectors get their final size before any job is queued, so each job writes only its own
// members or elements and nothing reallocates while others run. The jobs hold references to the
// local m, so they must all have finished before it is returned.
Models buildModels() {
    Models m;
    m.hair.resize(content::kHair.size());
    m.piercings.resize(10);
    m.tools.resize(content::kTools.size());
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&] { m.face = head::buildHead().mesh; });
    jobs.push_back([&] { m.zones = parts::buildPiercingZones(); });
    // These parts are built one after another inside a single job, while each hairstyle below gets
    // a job of its own.
    jobs.push_back([&] {
        m.eyeL = parts::buildEye(1);
        m.eyeR = parts::buildEye(-1);
        m.lashes = parts::buildEyelashes();
        m.body = parts::buildBody();
        for (int i = 0; i < 10; ++i)
            m.piercings[i] = parts::buildPiercing(i);
        for (size_t i = 0; i < m.tools.size(); ++i)
            m.tools[i] = parts::buildTool(int(i));
    });
    // The index is captured by value because the loop variable has moved on by the time the job
    // runs. Slot i holds the mesh built for style i.
    for (size_t i = 0; i < m.hair.size(); ++i)
        jobs.push_back([&m, i] { m.hair[i] = buildHair(int(i)); });
    RunParallel(jobs);
    return m;
}

// The player and haircuts nodes are siblings under the root. Scale is not shared between siblings,
// so each carries kMeshScale itself; changing only one would make the hair stop fitting the head.
// Nodes are addressed by index, and a parent has to be added before its children because they need
// its index.
SceneGraph headScene(const Models& m) {
    SceneGraph sg;
    using namespace content;
    // These values describe the graph's materials only. renderLook looks its callbacks up by
    // material name and does not read them, so a colour changed here leaves the preview as it was.
    auto mat = [&](Name n, vec4 c, float metal, float rough, bool two = false, bool blend = false) {
        sg.material({std::string(n), c, metal, rough, two, blend});
    };
    mat(kMatFace, vec4(1), 0, 0.7f);
    mat(kMatPiercingZones, vec4(1, 1, 1, 0), 0, 1);
    mat(kMatEye, vec4(1), 0, 0.2f);
    mat(kMatEyelashes, vec4(0.05f, 0.03f, 0.03f, 1), 0, 0.8f, true, true);
    // The same skin tone as entry 0 of the skin table in renderLook.
    mat(kMatBody, vec4(236 / 255.0f, 169 / 255.0f, 111 / 255.0f, 1), 0, 0.7f);
    mat(kMatBodyTop, vec4(0.98f, 0.72f, 0.82f, 1), 0, 0.9f);
    mat(kMatChoker, vec4(0.12f, 0.08f, 0.12f, 1), 0, 0.5f);
    mat(kMatHair, vec4(0.42f, 0.25f, 0.14f, 1), 0, 0.5f, true);
    mat(kMatHairTie, vec4(0.95f, 0.45f, 0.65f, 1), 0, 0.7f);
    mat(kMatPiercingMetal, vec4(0.85f, 0.85f, 0.88f, 1), 1, 0.25f);
    mat(kMatPiercingGem, vec4(0.95f, 0.4f, 0.7f, 1), 0, 0.1f);

    const vec3 rootPos(kHeadRootPosition[0], kHeadRootPosition[1], kHeadRootPosition[2]);
    int root = sg.addNode(std::string(kRoot), -1, rootPos);
    int player = sg.addNode(std::string(kPlayer), root, vec3(0), vec3(kMeshScale));
    int face = sg.addNode(std::string(kFaceMesh), player);
    sg.nodes[face].mesh = sg.addMesh(m.face);
    int zones = sg.addNode(std::string(kPiercingZones), player);
    sg.nodes[zones].mesh = sg.addMesh(m.zones);
    int manager = sg.addNode(std::string(kPiercingManager), zones);
    // Each anchor gets one child for the worn piercing, offset and turned by piercingWear. All 16
    // children share the name kPiercingObject, so only the parent anchor tells them apart.
    for (int a = 0; a < 16; ++a) {
        vec3 p, out;
        parts::piercingAnchor(a, p, out);
        int anchor = sg.addNode(std::string(kPiercingAnchors[a]), manager, p);
        const parts::Wear wear = parts::piercingWear(a);
        sg.addNode(std::string(kPiercingObject), anchor, wear.offset, vec3(1), wear.turn);
    }
    // Holds one node per piercing model as a source of meshes. renderLook stops at this node, so
    // nothing below it is drawn.
    int library = sg.addNode(std::string(kPiercingLibrary), zones);
    for (const auto& pm : m.piercings) {
        int n = sg.addNode(pm.name, library);
        sg.nodes[n].mesh = sg.addMesh(pm);
    }
    // The eyes mirror each other across x = 0: the left one sits at +kEyeX, the right one at
    // -kEyeX.
    int eyeL =
        sg.addNode(std::string(kEyeLeft), player, vec3(head::kEyeX, head::kEyeY, head::kEyeZ));
    sg.nodes[eyeL].mesh = sg.addMesh(m.eyeL);
    int eyeR =
        sg.addNode(std::string(kEyeRight), player, vec3(-head::kEyeX, head::kEyeY, head::kEyeZ));
    sg.nodes[eyeR].mesh = sg.addMesh(m.eyeR);
    int lashes = sg.addNode(std::string(kEyelashes), player);
    sg.nodes[lashes].mesh = sg.addMesh(m.lashes);
    int body = sg.addNode(std::string(kBody), player);
    sg.nodes[body].mesh = sg.addMesh(m.body);
    int haircuts = sg.addNode(std::string(kHaircuts), root, vec3(0), vec3(kMeshScale));
    for (const auto& h : m.hair) {
        int n = sg.addNode(h.name, haircuts);
        sg.nodes[n].mesh = sg.addMesh(h);
    }
    return sg;
}

SceneGraph toolScene(const Models& m) {
    SceneGraph sg;
    using namespace content;
    const vec4 tint(0.85f, 0.2f, 0.35f, 1);
    // Product colours: glossy lacquer bodies, warm metal trims.
    struct Finish {
        vec4 body;
        float bodyRough;
        vec4 trim;
    };
    const vec4 gold(1.0f, 0.86f, 0.5f, 1), roseGold(1.0f, 0.76f, 0.66f, 1),
        silver(0.88f, 0.88f, 0.92f, 1);
    // Indexed by tool number in the loop below, so a further entry in kTools needs a further row
    // here, and a case in toolOffset unless a zero offset is right for it.
    const Finish finish[5] = {
        {{0.07f, 0.06f, 0.08f, 1}, 0.15f, gold},   // lipstick: black case, gold sleeve
        {{1.0f, 0.74f, 0.82f, 1}, 0.2f, roseGold}, // powder brush: blush-pink handle
        {{0.8f, 0.68f, 1.0f, 1}, 0.2f, silver},    // eyeshadow brush: lilac handle
        {{0.12f, 0.1f, 0.14f, 1}, 0.2f, gold},     // eyeliner: black pencil, gold cap
        {{0.66f, 0.86f, 1.0f, 1}, 0.3f, silver}};  // corrector: sky-blue stick
    for (size_t t = 0; t < kTools.size(); ++t) {
        // kToolMaterials holds two names per tool, first the tinted part and then the body: tool 2
        // uses entries 4 and 5. The corrector, tool 4, gets white instead of the shared tint.
        sg.material(
            {std::string(kToolMaterials[t * 2]), t == 4 ? vec4(1) : tint, 0, 0.5f, false, false});
        sg.material({std::string(kToolMaterials[t * 2 + 1]), finish[t].body, 0.0f,
                     finish[t].bodyRough, false, false});
        sg.material({std::string(kToolTrims[t]), finish[t].trim, 1.0f, 0.25f, false, false});
    }
    // The rig's 0.001 scale turns millimetre offsets into metres. Each tool node below adds a
    // scale of 10 for its mesh alone, so one mesh unit ends up as 0.01, while the node's own
    // offset is not affected by that 10.
    int rig = sg.addNode(std::string(kToolRig), -1, vec3(0), vec3(0.001f));
    int holder = sg.addNode(std::string(kToolHolder), rig);
    for (size_t t = 0; t < kTools.size(); ++t) {
        // Tip 3 mm in front of the marker (towards the camera) at the rest position.
        int n = sg.addNode(std::string(kTools[t]), holder, toolOffset(int(t)) + vec3(0, 0, -3.0f),
                           vec3(10.0f));
        sg.nodes[n].mesh = sg.addMesh(m.tools[t]);
    }
    return sg;
}

// look.face must be 0 to 2, as it picks the face texture and also indexes the two skin tables. The
// textures are held by pointer, so they have to stay alive until the draw is done.
Image renderLook(const SceneGraph& sg, const Models& m, const PreviewTextures& tx, const Look& look,
                 const Camera& cam, int w, int h, bool withBackground, bool bodyOn) {
    (void)m;
    using namespace content;
    std::map<std::string, ShadeFn> sh;
    const Image* faceTex = tx.face[look.face];
    // The brow texture stacks its styles in kBrowBands horizontal bands. The shader squeezes v
    // into one band and shifts it by this start: with 4 bands, style 1 and v = 0.5 would sample at
    // 0.125 + 0.25 = 0.375.
    const float band = float(look.brow) / kBrowBands;
    sh[std::string(kMatFace)] = {[=](const Fragment& f) {
                                     vec4 t = faceTex->sample(f.uv.x, f.uv.y);
                                     // The face texture's alpha is a mask: where it is 0, darkened
                                     // hair colour shows in place of skin. Brows go on afterwards
                                     // so that they cover both.
                                     vec3 c = glm::mix(look.hairColor * 0.75f, vec3(t), t.a);
                                     vec4 b = tx.brows->sample(f.uv.x, f.uv.y / kBrowBands + band);
                                     c = glm::mix(c, look.browColor * vec3(b), b.a * 0.92f);
                                     return vec4(lit(c, f, 0.07f, 18.0f), 1.0f);
                                 },
                                 false, false};
    sh[std::string(kMatEye)] = {[=](const Fragment& f) {
                                    vec4 t = tx.eye->sample(f.uv.x, f.uv.y);
                                    // Texture alpha marks the area to be tinted. At 0 the texel
                                    // keeps its own colour, at 1 it is multiplied by the chosen
                                    // eye colour and brightened by 1.35.
                                    vec3 c =
                                        glm::mix(vec3(t), vec3(t) * look.eyeColor * 1.35f, t.a);
                                    return vec4(lit(c, f, 0.5f, 80.0f, 0.6f), 1.0f);
                                },
                                false, false};
    const Image* lash = tx.lashes[look.lashes];
    sh[std::string(kMatEyelashes)] = {[=](const Fragment& f) {
                                          vec4 t = lash->sample(f.uv.x, f.uv.y);
                                          // The red channel runs from the base colour at 0 to the
                                          // edge colour at 1. Lashes are unlit and are the one
                                          // blended material here, drawn after the opaque parts.
                                          vec3 c = glm::mix(look.lashBase, look.lashEdge, t.r);
                                          return vec4(c, t.a);
                                      },
                                      true, true};
    sh[std::string(kMatHair)] = {
        [=](const Fragment& f) {
            // fmod wraps the tiled coordinates, so 2.25 samples at 0.25. The strand end test
            // further down gets the unwrapped u.
            vec4 t = tx.hair->sample(std::fmod(f.uv.x, 1.0f), std::fmod(f.uv.y, 1.0f));
            vec3 c = look.hairColor * vec3(t);
            // Specular is 0 because the sheen added below provides the highlight.
            vec3 col = lit(c, f, 0.0f);
            // Soft sheen band.
            float sheen = std::pow(
                std::max(0.0f, glm::dot(f.nrm, glm::normalize(vec3(0.2f, 0.8f, -0.6f)))), 6.0f);
            col += (look.hairColor * 0.5f + vec3(0.12f)) * sheen * 0.6f * t.r;
            // Strand ends: alpha-tested like the game's hair shader.
            return vec4(col, f.col.a >= strandEnd(f.uv.x) ? 1.0f : 0.0f);
        },
        false, true};
    sh[std::string(kMatHairTie)] = {
        [](const Fragment& f) { return vec4(lit(vec3(0.95f, 0.45f, 0.65f), f, 0.2f), 1.0f); },
        false, true};
    const vec3 skin[3] = {vec3(236, 169, 111) / 255.0f, vec3(139, 78, 41) / 255.0f,
                          vec3(234, 194, 155) / 255.0f};
    const vec3 fres[3] = {vec3(107, 80, 58) / 255.0f, vec3(150, 118, 93) / 255.0f,
                          vec3(150, 118, 93) / 255.0f};
    vec3 sk = skin[look.face], fr = fres[look.face];
    sh[std::string(kMatBody)] = {[=](const Fragment& f) {
                                     vec3 c = lit(sk, f, 0.05f);
                                     // Rim glow grows towards the silhouette: 0 where the surface
                                     // faces the eye, 1 at a right angle. A dot product of 0.5
                                     // gives 0.125, so 0.0625 of the fres colour is added.
                                     float rim = std::pow(
                                         1.0f - std::max(0.0f, glm::dot(f.nrm, f.view)), 3.0f);
                                     return vec4(c + fr * rim * 0.5f, 1.0f);
                                 },
                                 false, true};
    sh[std::string(kMatBodyTop)] = {
        [](const Fragment& f) { return vec4(lit(vec3(0.98f, 0.72f, 0.82f), f, 0.04f), 1.0f); },
        false, true};
    sh[std::string(kMatChoker)] = {[](const Fragment& f) {
                                       return vec4(lit(vec3(0.12f, 0.08f, 0.12f), f, 0.3f, 30.0f),
                                                   1.0f);
                                   },
                                   false, true};

    std::vector<DrawMesh> items;
    std::function<void(int)> walk = [&](int n) {
        const Node& nd = sg.nodes[n];
        // Returning here skips the whole subtree, whereas a node that merely fails the draw test
        // below still has its children visited.
        if (nd.name == kPiercingLibrary) return; // the model library is never shown
        bool draw = nd.mesh >= 0 && nd.name != kPiercingZones && !(nd.name == kBody && !bodyOn);
        int parent = sg.parentOf(n);
        // Of the haircuts only the one named by look.hair is drawn. A negative index means no
        // hair, and testing it first keeps it from indexing kHair.
        if (parent >= 0 && sg.nodes[parent].name == kHaircuts)
            draw = draw && look.hair >= 0 && nd.name == kHair[look.hair];
        if (draw) {
            const Mesh& mesh = sg.meshes[nd.mesh];
            std::vector<float> wts(mesh.targets.size(), 0.0f);
            for (size_t t = 0; t < mesh.targets.size(); ++t) {
                // Look weights are percentages, so 35 becomes 0.35. Targets the look does not
                // mention stay at 0.
                auto it = look.weights.find(mesh.targets[t].name);
                if (it != look.weights.end()) wts[t] = it->second / 100.0f;
            }
            // The item points at the mesh inside sg, which is const and outlives the draw.
            items.push_back({&mesh, sg.world(n), wts});
        }
        for (int c : nd.children)
            walk(c);
    };
    for (int r : sg.roots)
        walk(r);
    Renderer rr(w, h, 2);
    // Without a background the image is cleared to transparent, leaving coverage as its alpha.
    rr.clear(withBackground ? tx.background : nullptr, vec4(0, 0, 0, 0));
    rr.draw(cam, items, sh);
    return rr.result();
}

Image renderPiercingThumb(const Mesh& model) {
    std::map<std::string, ShadeFn> sh;
    sh[std::string(content::kMatPiercingMetal)] = {[](const Fragment& f) {
                                                       vec3 c = lit(vec3(0.62f, 0.62f, 0.68f), f,
                                                                    0.9f, 40.0f);
                                                       float env = 0.5f + 0.5f * f.nrm.y;
                                                       return vec4(c + vec3(0.25f) * env, 1.0f);
                                                   },
                                                   false, true};
    sh[std::string(content::kMatPiercingGem)] = {
        [](const Fragment& f) {
            return vec4(lit(vec3(0.95f, 0.35f, 0.65f), f, 1.0f, 90.0f), 1.0f);
        },
        false, true};
    // The box starts inverted so that the first vertex sets both corners. The model needs at least
    // one vertex for the framing to make sense.
    vec3 lo(1e9f), hi(-1e9f);
    for (auto& p : model.pos) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    vec3 c = (lo + hi) * 0.5f;
    const vec3 extent = hi - lo;
    // A stud faces out of the skin (+z); a hoop stands through it, its circle in the y-z
    // plane: seen from the front it is a line, so it is seen from its side, a little from
    // the front, where its thickness and charms show.
    const bool hoop = extent.x < extent.z;
    const vec3 view = hoop ? vec3(1.0f, 0.3f, 0.45f) : vec3(-0.25f, 0.35f, 1.0f);
    // Half the larger extent across the view, plus a small margin that also keeps the size above
    // zero for a flat model.
    float size =
        (hoop ? std::max(extent.y, extent.z) : std::max(extent.x, extent.y)) * 0.5f + 0.02f;
    Camera cam;
    // The view vector is not normalised, so the distance is about 4.6 sizes for a stud and 4.8 for
    // a hoop. At 30 degrees that shows roughly 1.2 to 1.3 sizes either side of the centre.
    cam.pos = c + view * (size * 4.2f);
    cam.target = c;
    cam.fovDeg = 30.0f;
    // The clip planes scale with the model, so a tiny piercing is not cut off by the camera's
    // default near plane of 0.02.
    cam.nearZ = size * 0.1f;
    cam.farZ = size * 100.0f;
    Renderer r(256, 256, 3);
    r.clear(nullptr, vec4(0));
    r.draw(cam, {{&model, glm::mat4(1.0f), {}}}, sh);
    return r.result();
}

} // namespace gen
