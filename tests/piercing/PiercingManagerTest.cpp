/*
 * Checks how piercings are chosen, coloured and kept on a face. The fixture builds a zones mesh
 * whose vertex positions give away their index, a library of two models and a manager with 16
 * anchors, then runs one frame so the manager is started before a test begins. Tests pick a
 * position through currentPosit, call SetModel and SetColor, and compare the girl's record with
 * what the renderer at that position shows. Anchor tests change a blend shape or the object's
 * rotation and run another frame, since anchors are moved during the frame. The last test repeats
 * this on the generated head.
 */
#include "src/character/PiercingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "src/catalogue/GirlData.h"
#include "src/character/Piercing.h"
#include "tests/TestUtil.h"
#include "content/ContentNames.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using Pos = PiercingManager::PiercingPozition;

namespace {

// The id and the mesh name are the same string. rfind with position 0 can match only at the start,
// so the ring flag means the name begins with "Ring"; "Gem" and "Hoop" are not rings. No colour is
// set.
std::shared_ptr<PiercingItem> Item(const std::string& mesh, bool second = false) {
    auto p = std::make_shared<PiercingItem>();
    p->idPiercing = mesh;
    p->meshName = mesh;
    p->isSecond_RGB = second;
    p->isRing = mesh.rfind("Ring", 0) == 0;
    return p;
}

// The name is the same for each colour and alpha is 1, so tests tell colours apart by r, g and b.
ColorIDRef Colour(float r, float g, float b) {
    return std::make_shared<ColorID>("c", r, g, b, 1.f);
}

// A small zones mesh (80 vertices on a line, tangents towards -z, one shape that lifts
// vertex 41 by 2 units), the manager with 16 anchors, and a library of two models:
// "Gem" (metal, gem) and "Hoop" (metal only).
struct PiercingFixture : ::testing::Test {
    eng::Scene scene;
    std::shared_ptr<GirlData> girl = std::make_shared<GirlData>();
    eng::SceneObject* zones = nullptr;
    eng::SkinnedMeshRenderer* skin = nullptr;
    PiercingManager* pm = nullptr;

    void SetUp() override {
        zones = scene.CreateObject("Zones");
        // An offset and a scale make a missing world transform visible: vertex 41 at local (41, 0,
        // 0) stands at world (21.5, 2, 3).
        zones->transform.localPosition = {1.f, 2.f, 3.f};
        zones->transform.localScale = glm::vec3(0.5f);
        auto mesh = std::make_shared<eng::Mesh>();
        for (int i = 0; i < 80; ++i) {
            // x equals the vertex index, so an anchor's place shows which vertex it follows.
            mesh->vertices.push_back({float(i), 0.f, 0.f});
            mesh->normals.push_back({0.f, 0.f, -1.f});
            mesh->tangents.push_back({0.f, 0.f, -1.f, 1.f});
        }
        eng::BlendShape lift{"NoseWide", std::vector<glm::vec3>(80), {}};
        lift.deltaPositions[41] = {0.f, 2.f, 0.f};
        // Shape 19 needs 19 entries before it, which stay empty. It is also the index the
        // generated head is expected to use for "NoseWide".
        mesh->blendShapes.resize(20);
        mesh->blendShapes[19] = lift;
        skin = zones->AddComponent<eng::SkinnedMeshRenderer>();
        skin->sharedMesh = mesh;

        // The manager is not handed this object; the tests expect it to find the library under the
        // zones object.
        eng::SceneObject* lib = scene.CreateObject("Piercings", zones);
        // Each material is a separate object with the same grey, so a colour put on one slot
        // cannot show on another by sharing.
        auto model = [&](const char* name, int materials) {
            auto* r = scene.CreateObject(name, lib)->AddComponent<eng::MeshRenderer>();
            r->mesh = std::make_shared<eng::Mesh>();
            for (int m = 0; m < materials; ++m) {
                r->materials.push_back(std::make_shared<eng::Material>());
                r->materials.back()->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.f});
            }
        };
        model("Gem", 2);
        model("Hoop", 1);
        eng::SceneObject* mgr = scene.CreateObject("PiercingManager", zones);
        // The anchors and their child objects have to exist before the first frame, because the
        // manager gathers them when it starts.
        for (int a = 0; a < 16; ++a)
            scene.CreateObject("PiercingObject", scene.CreateObject("Anchor", mgr));
        pm = mgr->AddComponent<PiercingManager>();
        pm->girl = [g = girl] { return g.get(); };
        scene.Frame();
    }
    // Gives null when there is no object at the position; Shown and ColourAt expect a position
    // that has one.
    eng::MeshRenderer* At(int p) const {
        eng::SceneObject* o = pm->PiercingObject(p);
        return o ? o->GetComponent<eng::MeshRenderer>() : nullptr;
    }
    bool Shown(int p) const { return pm->PiercingObject(p)->activeSelf(); }
    eng::Color ColourAt(int p, size_t m) const { return At(p)->materials[m]->GetColor("_Color"); }
};

} // namespace

TEST_F(PiercingFixture, StartsHiddenOnPositionZeroWithTheTableAnchors) {
    EXPECT_EQ(pm->arrPircingObjects.size(), 16u);
    EXPECT_EQ(pm->currentPosit, Pos::Obrva_Levo1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(Shown(i));
        // Position i must follow entry i of the content table, as the later anchor checks use that
        // table for their expected places.
        EXPECT_EQ(pm->arrIndexVertex[size_t(i)], content::kPiercingAnchorVertex[size_t(i)]);
    }
    EXPECT_EQ(pm->holderModel.get(), zones->Find("Piercings"));
    pm->SetModel(*Item("Hoop"));
    EXPECT_TRUE(Shown(0)) << "list items act on position 0 before any pick";
    EXPECT_EQ(girl->listPiercingItem[0]->meshName, "Hoop");
    // One position is checked for each of three list names.
    EXPECT_STREQ(PiercingManager::ListFor(Pos::Nos_Sredina), "Piercing_Ring");
    EXPECT_STREQ(PiercingManager::ListFor(Pos::Usta_IznadDesno), "Piercing_Point");
    EXPECT_STREQ(PiercingManager::ListFor(Pos::Usta_IspodSredina), "Piercing");
}

TEST_F(PiercingFixture, ModelThenColourAreRecordedAtTheirPositionOnly) {
    pm->currentPosit = Pos::Obrva_Desno2; // 3
    pm->SetModel(*Item("Gem"));
    // A reference into the record: the colour check further down works only because the manager
    // writes into this same object instead of replacing it.
    const auto& rec = *girl->listPiercingItem[3];
    EXPECT_EQ(rec.meshName, "Gem");
    EXPECT_EQ(rec.idPiercing, "Gem");
    EXPECT_FALSE(rec.isRing);
    EXPECT_FALSE(rec.colorPiercing) << "catalogue records carry no colour";
    EXPECT_EQ(pm->piercingItem->meshName, "Gem");
    const auto blue = Colour(0.f, 0.f, 1.f);
    pm->SetColor(blue);
    EXPECT_EQ(rec.colorPiercing, blue);
    EXPECT_EQ(ColourAt(3, 0), blue->color);
    // "mesh" is the name a record carries before it is filled, so the neighbour at position 2 was
    // not touched.
    EXPECT_EQ(girl->listPiercingItem[2]->meshName, "mesh");
    EXPECT_FALSE(girl->listPiercingItem[2]->colorPiercing);
    EXPECT_FALSE(Shown(2));
    // The library's own material is a different object and keeps its colour.
    auto* libGem = zones->Find("Piercings/Gem")->GetComponent<eng::MeshRenderer>();
    EXPECT_NE(libGem->materials[0], At(3)->materials[0]);
    EXPECT_EQ(libGem->materials[0]->GetColor("_Color"), (eng::Color{0.5f, 0.5f, 0.5f, 1.f}));
    // The mesh itself is shared with the library; only the materials are separate, since only they
    // are recoloured.
    EXPECT_EQ(At(3)->mesh, libGem->mesh);
}

TEST_F(PiercingFixture, TheRecordAtThePositionChoosesTheColouredMaterial) {
    pm->currentPosit = Pos::Usta_IznadDesno; // 5: a gem coloured on its second material
    pm->SetModel(*Item("Gem", true));
    pm->currentPosit = Pos::Obrva_Levo1; // then a model without it elsewhere
    pm->SetModel(*Item("Gem", false));
    // The last model set had no second-material flag, so colouring slot 1 here proves the flag is
    // read from the record at position 5 and not from the latest item.
    pm->currentPosit = Pos::Usta_IznadDesno;
    const auto red = Colour(1.f, 0.f, 0.f);
    pm->SetColor(red);
    EXPECT_EQ(ColourAt(5, 1), red->color);
    EXPECT_EQ(ColourAt(5, 0), (eng::Color{0.5f, 0.5f, 0.5f, 1.f}));
    pm->currentPosit = Pos::Obrva_Levo1;
    pm->SetColor(red);
    EXPECT_EQ(ColourAt(0, 0), red->color);
    EXPECT_EQ(ColourAt(0, 1), (eng::Color{0.5f, 0.5f, 0.5f, 1.f}));
    // An absent colour is recorded and leaves the material alone.
    pm->SetColor(nullptr);
    EXPECT_FALSE(girl->listPiercingItem[0]->colorPiercing);
    EXPECT_EQ(ColourAt(0, 0), red->color);
}

TEST_F(PiercingFixture, EmptyUnfilledAndUnknownModels) {
    pm->currentPosit = Pos::Nos_Levo;
    pm->SetModel(*Item("Hoop"));
    const auto gold = Colour(1.f, 0.8f, 0.f);
    pm->SetColor(gold);
    // The empty entry hides the piercing and keeps the recorded colour.
    pm->SetModel(*Item("null"));
    EXPECT_FALSE(Shown(11));
    EXPECT_EQ(girl->listPiercingItem[11]->meshName, "null");
    EXPECT_EQ(girl->listPiercingItem[11]->colorPiercing, gold);

    // Shows the hoop again, so the failing cases below have a visible model to leave in place.
    pm->SetModel(*Item("Hoop"));
    struct Case {
        const char* mesh;
        const char* log;
    };
    // A null log text means that some line is required but its wording is left open.
    for (Case c : {Case{"mesh", "Nemcha: piercingItem null"},
                   Case{"NoSuchModel", "PiercingManager: no piercing model \"NoSuchModel\"; the "
                                       "previous one stays"},
                   Case{"../Gem", nullptr}}) {
        eng::LogCapture log;
        // The record is written before the model is looked up, so a failed lookup leaves the new
        // name in the record and the old model in view.
        pm->SetModel(*Item(c.mesh, true));
        EXPECT_TRUE(Shown(11)) << c.mesh;
        // The hoop has one material and the gem two, so the count tells which model is on the
        // anchor.
        EXPECT_EQ(At(11)->materials.size(), 1u) << c.mesh << ": the hoop stays";
        EXPECT_EQ(girl->listPiercingItem[11]->meshName, c.mesh) << "the record already moved on";
        if (c.log)
            EXPECT_TRUE(log.Contains(c.log)) << c.mesh;
        else
            EXPECT_FALSE(log.entries().empty()) << c.mesh;
    }
}

TEST_F(PiercingFixture, SetListPiercingAppliesAllSixteenAndEndsOnTheLast) {
    GirlData look;
    const auto pink = Colour(1.f, 0.4f, 0.7f);
    const auto teal = Colour(0.f, 0.6f, 0.6f);
    for (int i = 0; i < 16; ++i) {
        look.listPiercingItem[size_t(i)]->SetItemNoColor(*Item(i % 2 ? "Hoop" : "null"));
        // Positions 1, 5, 9 and 13 get pink and the other odd ones teal. Even positions are hidden
        // but still carry teal, which must be recorded too.
        look.listPiercingItem[size_t(i)]->colorPiercing = i % 4 == 1 ? pink : teal;
    }
    pm->SetListPiercing(look);
    // Applying a look moves the current position, so a following SetModel or SetColor would act on
    // this one.
    EXPECT_EQ(pm->currentPosit, Pos::Nos_GoreDesno);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Shown(i), i % 2 == 1) << i;
        EXPECT_EQ(girl->listPiercingItem[size_t(i)]->meshName, i % 2 ? "Hoop" : "null");
        EXPECT_EQ(girl->listPiercingItem[size_t(i)]->colorPiercing, i % 4 == 1 ? pink : teal) << i;
        if (i % 2) {
            EXPECT_EQ(ColourAt(i, 0), (i % 4 == 1 ? pink : teal)->color) << i;
        }
    }
    // Applying the girl's own look again changes nothing.
    pm->SetListPiercing(*girl);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(girl->listPiercingItem[size_t(i)]->colorPiercing, i % 4 == 1 ? pink : teal) << i;
}

TEST_F(PiercingFixture, AnchorsFollowTheBakedVertexAndFaceAlongItsTangent) {
    // Taken once, before the rotation further down; expectAt is therefore good only for checks
    // made while the zones object is unturned.
    const glm::mat4 toWorld = zones->transform.localToWorld();
    auto expectAt = [&](int pos, glm::vec3 local) {
        ExpectVec(pm->arrPircingObjects[size_t(pos)]->transform.position(),
                  glm::vec3(toWorld * glm::vec4(local, 1.f)), 1e-4f);
    };
    for (int i = 0; i < 16; ++i)
        expectAt(i, {float(content::kPiercingAnchorVertex[size_t(i)]), 0.f, 0.f});
    // Weights run to 100, so 50 gives half of the 2-unit lift: local (41, 1, 0), which is world
    // (21.5, 2.5, 3).
    skin->SetBlendShapeWeight(19, 50.f);
    scene.Frame();
    expectAt(int(Pos::Nos_Levo), {41.f, 1.f, 0.f}); // vertex 41, half the lift
    // Follows vertex 72, which the shape does not move, so the lift stays with the vertices it
    // names.
    expectAt(int(Pos::Nos_Desno), {72.f, 0.f, 0.f});
    ExpectVec(pm->arrPircingObjects[11]->transform.forward(), {0.f, 0.f, -1.f}, 1e-5f);
    // Turned a quarter about y, the tangent turns with the object: still out of the face.
    zones->transform.localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    scene.Frame();
    // Only the rotation is applied, so the 0.5 scale does not shorten the direction: a quarter
    // turn about y takes (0, 0, -1) to (-1, 0, 0).
    const glm::vec3 out = zones->transform.rotation() * glm::vec3(0.f, 0.f, -1.f);
    for (int i = 0; i < 16; ++i)
        ExpectVec(pm->arrPircingObjects[size_t(i)]->transform.forward(), out, 1e-5f);
}

TEST_F(PiercingFixture, TheSingleFollowerStandsOnItsVertex) {
    eng::SceneObject* holder = scene.CreateObject("Holder", zones);
    auto* p = scene.CreateObject("One", holder)->AddComponent<Piercing>();
    p->index = 41;
    // At full weight vertex 41 rises by the whole 2 units, to world (21.5, 3, 3). The follower is
    // given only its index and finds the skinned mesh by itself.
    skin->SetBlendShapeWeight(19, 100.f);
    scene.Frame();
    ExpectVec(p->transform().position(),
              glm::vec3(zones->transform.localToWorld() * glm::vec4(41.f, 2.f, 0.f, 1.f)), 1e-4f);
}

// The generated head: a shape value moves the anchors on its own zones index.
TEST(PiercingHead, AShapeChangeMovesTheAnchorsOnTheNextFrame) {
    // This test has no fixture, so it sets the global root to the built assets itself and puts it
    // back on its last line.
    eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
    eng::Scene scene;
    eng::SceneObject* root =
        eng::LoadGltfScene(scene, eng::Resources::Root() + std::string(content::kHeadFile));
    ASSERT_TRUE(root);
    eng::SceneObject* mgr = root->FindDeep(std::string(content::kPiercingManager));
    ASSERT_TRUE(mgr);
    auto* pm = mgr->AddComponent<PiercingManager>();
    // Starts the manager, which finds the skin and places the anchors; the positions saved below
    // are meaningful only after this frame.
    scene.Frame();
    ASSERT_TRUE(pm->skin);
    pm->currentPosit = Pos::Nos_Levo;
    pm->SetModel(*Item(std::string(content::kRings[0])));
    EXPECT_TRUE(pm->PiercingObject(11)->activeSelf());
    std::vector<glm::vec3> before;
    for (auto& a : pm->arrPircingObjects)
        before.push_back(a->transform.position());
    // Anchors face out of the face (the head looks towards -z).
    for (auto& a : pm->arrPircingObjects)
        EXPECT_LT(a->transform.forward().z, 0.f) << a->name;
    // The shape is looked up by name in the content table; -1 remains if it is absent, and the
    // assertion then stops the test before the index is used.
    int noseWide = -1;
    for (const auto& s : content::kShapes)
        if (s.name == "NoseWide") noseWide = s.piercing;
    ASSERT_EQ(noseWide, 19);
    pm->skin->SetBlendShapeWeight(noseWide, 100.f);
    scene.Frame();
    const glm::vec3 nostril = pm->arrPircingObjects[11]->transform.position();
    // Only a minimum move is asked for, because the real distance depends on the generated head.
    EXPECT_GT(glm::length(nostril - before[11]), 1e-4f);
    EXPECT_GT(std::abs(nostril.x - before[0].x), 0.f);
    // The brows stay where they were: the nose shape does not reach them.
    ExpectVec(pm->arrPircingObjects[0]->transform.position(), before[0], 1e-6f);
    eng::Resources::SetRoot("assets/");
}
