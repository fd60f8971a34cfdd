// The girl and her face bindings on the generated head, with the shipped catalogue and the
// real controller's slider.
#include "src/character/Girl.h"
#include "src/core/SharedState.h"

#include "content/ContentNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceGeometry.h"
#include "src/character/FaceShader.h"
#include "src/character/SkinnedCollisionHelper.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"

#include <gtest/gtest.h>

namespace {

// Records what the girl hands the pattern component and the piercing manager.
class FakePattern : public eng::Component, public GirlPatternHooks {
  public:
    // Kept in order, so tests can check the sequence of calls as well as their number.
    std::vector<std::string> calls;
    ColorIDRef color;
    std::string texture;
    void SetPaternColor(const ColorIDRef& c) override {
        calls.push_back("color");
        color = c;
    }
    // Keeps only the texture name; the colour arrives through its own call, which the girl makes
    // before this one when she applies a look.
    void SetPaternItemLoad(const PaternItem& item) override {
        calls.push_back("load");
        texture = item.materialTextura;
    }
    void ShowPatternOnFace() override { calls.push_back("show"); }
};
class FakePiercings : public eng::Component, public GirlPiercingHooks {
  public:
    // Never reset by the fixture, so calls made while the girl starts up count as well.
    int calls = 0;
    void SetListPiercing(const GirlData&) override { ++calls; }
};

// A snapshot of every weight on a mesh. Comparing two snapshots shows that nothing else moved,
// which reading a single index cannot.
std::vector<float> Weights(const eng::SkinnedMeshRenderer& r) {
    std::vector<float> w;
    for (int i = 0; i < r.blendShapeCount(); ++i)
        w.push_back(r.GetBlendShapeWeight(i));
    return w;
}

// Makes a new object on each call, all with the id "test". Where tests compare two references, it
// is this object's identity that counts, not its channels.
ColorIDRef Colour(float r, float g, float b) {
    return std::make_shared<const ColorID>("test", r, g, b, 1.f);
}

// Compares channel by channel with gtest's small float tolerance, and names the case in the
// message, as most callers run through a table.
void ExpectColor(eng::Color got, eng::Color want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

// Puts together a small working set by hand: the generated head, the real shader, geometry and
// collision components, the real controller with a slider and three buttons, and fakes for pattern
// and piercings. The fakes let the tests see what the girl asks of those two without running them.
class GirlFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Resources::SetRoot(std::string(GLAM_BINARY_DIR) + "/assets");
        // Comes before the girl's first frame, and also supplies the presets the tests compare
        // with.
        ASSERT_TRUE(Parser::ReadXMLShopItems().ok);
        root = eng::LoadGltfScene(scene, eng::Resources::Root() + std::string(content::kHeadFile));
        ASSERT_NE(root, nullptr);
        face = root->FindDeep(content::kFaceMesh);
        ASSERT_NE(face, nullptr);
        shader = face->AddComponent<FaceShader>();
        shader->texFarbanje = eng::Resources::LoadTexture(std::string(content::kCanvasBlank));
        face->AddComponent<eng::MeshCollider>();
        collision = face->AddComponent<SkinnedCollisionHelper>();
        geometry = face->AddComponent<FaceGeometry>();

        auto* ui = scene.CreateObject("Aplikacija");
        app = ui->AddComponent<Aplikacija>();
        app->skinSlider = scene.CreateObject("SkinSlider", ui)->AddComponent<eng::Slider>();
        // Two real face parameters and one name that is none, for the error path. Each button's
        // first child is the marker image that shows which one is selected.
        for (const char* name : {"MouthSmall", "NoseWide", "NoSuchThing"}) {
            auto* b = scene.CreateObject(name, ui)->AddComponent<eng::Button>();
            scene.CreateObject("Marker", &b->sceneObject())->AddComponent<eng::Image>();
            app->skinButtons.push_back(b);
            buttons[name] = b;
        }
        pattern = scene.CreateObject("Pattern")->AddComponent<FakePattern>();
        piercings = scene.CreateObject("Piercings")->AddComponent<FakePiercings>();

        // The girl's fields are filled in before the first frame below, which starts her and
        // applies the opening look through them.
        girl = scene.CreateObject("Girl")->AddComponent<Girl>();
        girl->aplikacija = app;
        girl->faceGeometry = geometry;
        girl->faceShader = shader;
        girl->patternCraetor = pattern;
        girl->piercingManger = piercings;
        // The eyes are siblings of the face mesh, so they are looked up from its parent.
        eng::SceneObject* player = face->parent();
        girl->matEye = player->Find(content::kEyeLeft)->GetComponent<eng::Renderer>()->materials[0];
        app->girl = girl;
        // Links the slider back to the girl, so that Slide() takes the path of a player's drag:
        // slider, listener, ChangeFaceSkinSlider, record, meshes.
        app->skinSlider->AddListener([this](float) { girl->ChangeFaceSkinSlider(); });
        // girlData is expected only once a frame has run, so the record is checked after it.
        scene.Frame();
        ASSERT_TRUE(girl->girlData);
        // Leaves rebuilding the collision mesh to the settling logic, which lets the drag test
        // expect an unchanged version over many frames.
        collision->forceUpdate = false;
    }

    // Finds a mesh beside the face, such as the eyes, lashes or piercing zones. The name must
    // exist, as the result is dereferenced.
    eng::SkinnedMeshRenderer& Mesh(content::Name name) {
        eng::SceneObject* o = face->parent()->Find(name);
        return *o->GetComponent<eng::SkinnedMeshRenderer>();
    }
    eng::SkinnedMeshRenderer& Head() { return *face->GetComponent<eng::SkinnedMeshRenderer>(); }
    // Returns the material of one haircut whether or not that haircut is the one shown.
    eng::Material& Hair(content::Name model) {
        return *root->FindDeep(content::kHaircuts)
                    ->Find(model)
                    ->GetComponent<eng::Renderer>()
                    ->material();
    }
    // Presets go by catalogue position: 0 is European, 1 African and 2 Asian.
    const SkinData& Preset(size_t i) { return *(*Parser::GetCategoryShopAs<SkinData>("Skin"))[i]; }
    // A player's slider move on the selected parameter.
    void Slide(float shown) { app->skinSlider->SetValue(shown); }

    // Holds the objects that the raw pointers below refer to; those pointers are only borrowed.
    eng::Scene scene;
    eng::SceneObject *root = nullptr, *face = nullptr;
    FaceShader* shader = nullptr;
    FaceGeometry* geometry = nullptr;
    SkinnedCollisionHelper* collision = nullptr;
    Aplikacija* app = nullptr;
    FakePattern* pattern = nullptr;
    FakePiercings* piercings = nullptr;
    Girl* girl = nullptr;
    std::map<std::string, eng::Button*> buttons;
};

TEST_F(GirlFixture, StartsAsTheEuropeanPresetOnTheHead) {
    EXPECT_EQ(girl->girlData->faceType, "FaceEuropeTexture");
    // The string "null" means that no face parameter has been selected yet.
    EXPECT_EQ(girl->curretnSkinSliderName, "null");
    for (const SkinItem& item : Preset(0).dicSkinParam) {
        EXPECT_EQ(girl->girlData->skinData->GetParam(item.name), item.value) << item.name;
        // The index of these two counts shapes on the eye meshes, not on the head. EyeDialation
        // has index 0, which on the head is ChinShape, so reading the head here would compare
        // unrelated values.
        if (item.name != "EyeDialation" && item.name != "EyeSize") {
            EXPECT_EQ(Head().GetBlendShapeWeight(item.index), item.value) << item.name;
        }
    }
    EXPECT_EQ(shader->shaderFaca->GetTexture("_MainTex")->name,
              eng::Resources::LoadTexture("Textures/FaceEuropeTexture")->name);
}

TEST_F(GirlFixture, AFaceTypeReplacesEverySliderValueWithItsPreset) {
    // Moves one value away from the preset first, so the test can tell a full replacement from
    // values that were simply never changed.
    girl->SetFaceSkinSlider(buttons["NoseWide"]);
    Slide(77);
    ASSERT_EQ(girl->girlData->skinData->GetParam("NoseWide"), 77);
    girl->SetFaceType("FaceAfricanTexture");
    const SkinData& african = Preset(1);
    for (const SkinItem& item : african.dicSkinParam) {
        EXPECT_EQ(girl->girlData->skinData->GetParam(item.name), item.value) << item.name;
        // Both branches are references to the same type, so target refers to the live mesh and
        // nothing is copied.
        const auto& target = item.name == "EyeDialation" || item.name == "EyeSize"
                                 ? Mesh(content::kEyeRight)
                                 : Head();
        EXPECT_EQ(target.GetBlendShapeWeight(item.index), item.value) << item.name;
    }
    EXPECT_EQ(girl->girlData->faceType, "FaceAfricanTexture");
    EXPECT_EQ(shader->shaderFaca->GetTexture("_MainTex"),
              eng::Resources::LoadTexture("Textures/FaceAfricanTexture"));

    // A saved look of that type keeps its own values.
    SkinData saved;
    // Copies the preset before changing one value, so the catalogue's own entry stays as it was.
    saved.SetSkinData(african);
    saved.SetParam("NoseWide", 64);
    // Unlike SetFaceType, this takes the values it is given: NoseWide must come out as the saved
    // 64, not as the African preset's number.
    girl->SetFaceSkinData(saved);
    EXPECT_EQ(girl->girlData->skinData->GetParam("NoseWide"), 64);
    EXPECT_EQ(Head().GetBlendShapeWeight(20), 64);
}

TEST_F(GirlFixture, AnUnknownFaceTypeLogsAndKeepsTheValues) {
    // Starts from a known type other than the opening one, so falling back to the default face
    // would also be noticed.
    girl->SetFaceType("FaceAsianTexture");
    const auto before = Weights(Head());
    // Opened after the valid change, so the message can only come from the unknown type.
    eng::LogCapture log;
    girl->SetFaceType("FaceMartianTexture");
    EXPECT_TRUE(log.Contains("Takvo stogod ne postoji!!!"));
    EXPECT_EQ(Weights(Head()), before);
    EXPECT_EQ(girl->girlData->skinData->GetParam("HeadWidth"), Preset(2).GetParam("HeadWidth"));
    EXPECT_EQ(shader->shaderFaca->GetTexture("_MainTex"),
              eng::Resources::LoadTexture("Textures/FaceAsianTexture"))
        << "a texture that is not there leaves the last one";
}

TEST_F(GirlFixture, MouthSmallIsShownInvertedAndStoredAsTheWeight) {
    girl->SetFaceSkinSlider(buttons["MouthSmall"]);
    EXPECT_EQ(girl->curretnSkinSliderName, "MouthSmall");
    EXPECT_EQ(app->skinSlider->maxValue(), 40);
    // The slider shows 40 minus the weight: 10 on screen is stored as 30, and both the head and
    // the piercing zones get 30.
    Slide(10);
    EXPECT_EQ(girl->girlData->skinData->GetParam("MouthSmall"), 30);
    EXPECT_EQ(Head().GetBlendShapeWeight(7), 30);
    EXPECT_EQ(Mesh(content::kPiercingZones).GetBlendShapeWeight(7), 30);
    girl->SetFaceSkinSlider(buttons["NoseWide"]);
    // Selecting again must turn the stored 30 back into a shown 10. It must also leave the record
    // alone: if the shown 10 were written back without inversion, the weight would jump from 30 to
    // 10.
    girl->SetFaceSkinSlider(buttons["MouthSmall"]);
    EXPECT_EQ(app->skinSlider->value(), 10);
    EXPECT_EQ(girl->girlData->skinData->GetParam("MouthSmall"), 30);
}

TEST_F(GirlFixture, SelectingAParameterMarksOnlyItsButton) {
    // Selects two in a row, because the fault to catch is an earlier marker left on.
    girl->SetFaceSkinSlider(buttons["NoseWide"]);
    girl->SetFaceSkinSlider(buttons["MouthSmall"]);
    auto marker = [&](const char* b) {
        return buttons[b]->sceneObject().child(0)->GetComponent<eng::Image>()->enabled();
    };
    EXPECT_TRUE(marker("MouthSmall"));
    EXPECT_FALSE(marker("NoseWide"));
}

TEST_F(GirlFixture, AButtonThatIsNoParameterLogsAndMovesNothing) {
    girl->SetFaceSkinSlider(buttons["NoseWide"]);
    Slide(33);
    const auto before = Weights(Head());
    eng::LogCapture log;
    girl->SetFaceSkinSlider(buttons["NoSuchThing"]);
    EXPECT_TRUE(log.Contains("Problem kod iscitavanja kategorije NoSuchThing"));
    EXPECT_EQ(app->skinSlider->value(), 33) << "the slider is not set up for it";
    // The slider can still be dragged after the failed selection. With no valid parameter
    // selected, the move must be dropped rather than go to NoseWide, which was selected before.
    Slide(90);
    EXPECT_EQ(Weights(Head()), before);
    EXPECT_EQ(girl->girlData->skinData->GetParam("NoseWide"), 33);
}

TEST_F(GirlFixture, EyeParametersMoveOnlyTheTwoEyes) {
    for (const auto& [name, index] : {std::pair{"EyeDialation", 0}, std::pair{"EyeSize", 1}}) {
        // Taken again on each pass, so the second parameter is compared with the state the first
        // one left behind.
        const auto head = Weights(Head());
        const auto zones = Weights(Mesh(content::kPiercingZones));
        const auto lashes = Weights(Mesh(content::kEyelashes));
        // SetParamGetIndex stores the value in the record and returns what the geometry needs to
        // find the shape, so this skips the slider and its inversion.
        geometry->SetSkinParam(girl->girlData->skinData->SetParamGetIndex(name, 35));
        EXPECT_EQ(Mesh(content::kEyeLeft).GetBlendShapeWeight(index), 35) << name;
        EXPECT_EQ(Mesh(content::kEyeRight).GetBlendShapeWeight(index), 35) << name;
        EXPECT_EQ(Weights(Head()), head) << name;
        EXPECT_EQ(Weights(Mesh(content::kPiercingZones)), zones) << name;
        EXPECT_EQ(Weights(Mesh(content::kEyelashes)), lashes) << name;
    }
}

TEST_F(GirlFixture, HeadParametersReachTheirShapesOnEveryMesh) {
    // One parameter can sit at a different index on each mesh: NoseWide is shape 20 on the head,
    // 19 on the piercing zones and 2 on the lashes. Using the head's index everywhere would move
    // the wrong shapes.
    const struct {
        const char* name;
        int head, zones, lash; // -1: no lash shape
    } kCases[] = {{"NoseWide", 20, 19, 2},  {"NoseNarrow", 2, 2, 1}, {"AsianEyes", 17, 17, 4},
                  {"EyesSize", 26, 25, 11}, {"Brows", 15, 15, 12},   {"NoseHump", 22, 22, -1},
                  {"ChinShape", 0, 1, -1},  {"JawWidth", 34, 32, -1}};
    for (const auto& c : kCases) {
        const auto lashesBefore = Weights(Mesh(content::kEyelashes));
        geometry->SetSkinParam(girl->girlData->skinData->SetParamGetIndex(c.name, 30));
        EXPECT_EQ(Head().GetBlendShapeWeight(c.head), 30) << c.name;
        EXPECT_EQ(Mesh(content::kPiercingZones).GetBlendShapeWeight(c.zones), 30) << c.name;
        auto lashes = lashesBefore;
        // The expected state is the old snapshot with one slot changed. For a parameter with -1
        // nothing is changed, so the lashes must stay exactly as they were.
        if (c.lash >= 0) lashes[size_t(c.lash)] = 30;
        EXPECT_EQ(Weights(Mesh(content::kEyelashes)), lashes) << c.name;
    }
}

TEST_F(GirlFixture, TheCollisionSurfaceFollowsOnceTheShapeStandsStill) {
    scene.Frame();
    ASSERT_NE(collision->bakedMesh(), nullptr);
    // The version number stands for rebuilds: it is compared before, during and after the drag.
    const uint64_t built = collision->bakedMesh()->version();
    girl->SetFaceSkinSlider(buttons["NoseWide"]);
    // Runs for three times the settling period, but with a new value on every frame, so the count
    // of still frames never gets far enough to start a rebuild.
    for (int i = 0; i < 3 * FaceGeometry::kSettleFrames; ++i) { // a drag: a value each frame
        Slide(float(10 + i));
        scene.Frame();
    }
    EXPECT_EQ(collision->bakedMesh()->version(), built) << "no rebuild while dragging";
    // One frame more than the settling period, so the rebuild has happened by the end of the loop.
    for (int i = 0; i < FaceGeometry::kSettleFrames + 1; ++i)
        scene.Frame();
    const uint64_t rebuilt = collision->bakedMesh()->version();
    EXPECT_GT(rebuilt, built) << "rebuilt once the slider stopped";
    // Keeps the face still for two more periods, to show that standing still does not start
    // another rebuild.
    for (int i = 0; i < 2 * FaceGeometry::kSettleFrames; ++i)
        scene.Frame();
    EXPECT_EQ(collision->bakedMesh()->version(), rebuilt) << "and only once";
}

TEST_F(GirlFixture, AbsentColoursChangeNeitherTheRecordNorTheMaterials) {
    const ColorIDRef first = Colour(0.2f, 0.4f, 0.6f);
    auto* lashes = shader->shaderEyelashe.get();
    auto* faceMat = shader->shaderFaca.get();
    // Each row gives a setter, where the colour is recorded and where it is drawn. Hair has two
    // rows because one call must colour both the haircut and the hair painted on the face
    // material. The lash properties run against their order: the base is _Color2 and the edge is
    // _Color1.
    const struct {
        const char* what;
        void (*set)(Girl&, const ColorIDRef&);
        ColorIDRef (*record)(const GirlData&);
        eng::Material* material;
        const char* property;
    } kCases[] = {
        {"hair", [](Girl& g, const ColorIDRef& c) { g.SetHairColor(c); },
         [](const GirlData& g) { return g.hairItem->colorHair; }, &Hair(content::kHair[0]),
         "_Color"},
        {"under hair", [](Girl& g, const ColorIDRef& c) { g.SetHairColor(c); },
         [](const GirlData& g) { return g.hairItem->colorHair; }, faceMat, "_HairColor"},
        {"brow", [](Girl& g, const ColorIDRef& c) { g.SetBrowColor(c); },
         [](const GirlData& g) { return g.browItem->colorBrow; }, faceMat, "_BrowColor"},
        {"eye", [](Girl& g, const ColorIDRef& c) { g.SetEyeColor(c); },
         [](const GirlData& g) { return g.eyeItem->colorEye; }, girl->matEye.get(), "_EyeColor"},
        {"lash base", [](Girl& g, const ColorIDRef& c) { g.SetEyelasheColorBase(c); },
         [](const GirlData& g) { return g.eyelasheItem->colorBase; }, lashes, "_Color2"},
        {"lash edge", [](Girl& g, const ColorIDRef& c) { g.SetEyelasheColorEdge(c); },
         [](const GirlData& g) { return g.eyelasheItem->colorEdge; }, lashes, "_Color1"},
    };
    for (const auto& c : kCases) {
        ASSERT_NE(c.material, nullptr) << c.what;
        c.set(*girl, first);
        // Fatal, because the null check below means nothing unless a colour was really stored
        // first.
        ASSERT_EQ(c.record(*girl->girlData), first) << c.what;
        ExpectColor(c.material->GetColor(c.property), first->color, c.what);
        // A null colour means "no change", not "clear": the record keeps the same object and the
        // material the same channels.
        c.set(*girl, nullptr);
        EXPECT_EQ(c.record(*girl->girlData), first) << c.what;
        ExpectColor(c.material->GetColor(c.property), first->color, c.what);
    }
}

TEST_F(GirlFixture, AnotherLashModelKeepsTheColoursAndARefusedNameTheTexture) {
    // Base and edge differ in every channel, so swapping them would be noticed.
    const ColorIDRef base = Colour(0.1f, 0.2f, 0.3f), edge = Colour(0.7f, 0.6f, 0.5f);
    girl->SetEyelasheColorBase(base);
    girl->SetEyelasheColorEdge(edge);
    // Only the id and texture are filled in. The item carries no colours of its own, so the ones
    // that remain must come from the record.
    EyelasheItem model;
    model.idEyelashe = "3";
    model.texName = std::string(content::kLashes[2]);
    girl->SetEyelasheModel(model);
    const auto& rec = *girl->girlData->eyelasheItem;
    EXPECT_EQ(rec.idEyelashe, "3");
    EXPECT_EQ(rec.texName, content::kLashes[2]);
    EXPECT_EQ(rec.colorBase, base);
    EXPECT_EQ(rec.colorEdge, edge);
    const auto shown = shader->shaderEyelashe->GetTexture("_Eyelashes");
    EXPECT_EQ(shown, eng::Resources::LoadTexture("Textures/Eyelashes/" + model.texName));
    ExpectColor(shader->shaderEyelashe->GetColor("_Color2"), base->color, "base");

    eng::LogCapture log;
    // A name that climbs out of the texture folder is refused: something is logged, and the
    // texture already on the lashes stays.
    model.texName = "../../etc/passwd";
    girl->SetEyelasheModel(model);
    EXPECT_FALSE(log.entries().empty()) << "the refusal is logged";
    EXPECT_EQ(shader->shaderEyelashe->GetTexture("_Eyelashes"), shown);
}

TEST_F(GirlFixture, HairColourSurvivesAModelSwitch) {
    const ColorIDRef red = Colour(0.8f, 0.1f, 0.1f);
    // Coloured before the switch, so the new model can only get red from the record.
    girl->SetHairColor(red);
    HairItem model;
    model.idHair = "Hair03";
    model.meshName = "Hair03";
    model.isOverFace = true;
    girl->SetHairModel(model);
    eng::SceneObject* haircuts = root->FindDeep(content::kHaircuts);
    // Exactly one haircut may be active, the one whose object name matches meshName.
    for (auto& h : haircuts->children())
        EXPECT_EQ(h->activeSelf(), h->name == "Hair03") << h->name;
    ExpectColor(Hair("Hair03").GetColor("_Color"), red->color, "Hair03");
    EXPECT_EQ(girl->girlData->hairItem->colorHair, red) << "a model never touches the colour";
    EXPECT_TRUE(girl->girlData->hairItem->isOverFace);

    // An unknown mesh matches no child, so every haircut is hidden. This differs from a refused
    // lash texture, where the old one stays.
    model.meshName = "NoSuchHair";
    girl->SetHairModel(model);
    for (auto& h : haircuts->children())
        EXPECT_FALSE(h->activeSelf()) << h->name;
}

TEST_F(GirlFixture, TheHairAnimationFollowsTheModelLastShown) {
    eng::SceneObject* haircuts = root->FindDeep(content::kHaircuts);
    // Only Hair02 is given an animator here, so Hair01 can serve as a model that exists but has
    // none.
    auto* animated = haircuts->Find("Hair02")->AddComponent<eng::Animator>();
    shader->SetHairModel("Hair02");
    EXPECT_EQ(shader->currentHairAnimator.get(), animated);
    // A name that finds no model leaves the current animator in place, while an existing model
    // without one, as Hair01 below, clears it.
    shader->SetHairModel("NoSuchHair");
    EXPECT_EQ(shader->currentHairAnimator.get(), animated) << "a missing name keeps it";
    shader->OpenHairAnimation();
    EXPECT_TRUE(animated->GetBool("IsOpen"));
    shader->CloseHairAnimation();
    EXPECT_FALSE(animated->GetBool("IsOpen"));
    shader->SetHairModel("Hair01");
    EXPECT_EQ(shader->currentHairAnimator.get(), nullptr) << "Hair01 has no animation";
    // Hair02 is hidden by now, so the call must find no animator and leave its IsOpen false.
    shader->OpenHairAnimation();
    EXPECT_FALSE(animated->GetBool("IsOpen")) << "nothing drives a hidden model's animator";
}

TEST_F(GirlFixture, BrowModelKeepsTheBandsColumn) {
    // The x offset is set by hand to a value that the brow item does not carry. SetBrowModel may
    // write only y, from positionY, so (0.5, 0) must become (0.5, 0.25).
    shader->shaderFaca->SetTextureOffset("_Brows", {0.5f, 0.f});
    // The item has a colour of its own, to show that choosing a shape does not bring that colour
    // into the record.
    BrowItem brow("Brow03", 0.25f, "c", 0.1f, 0.1f, 0.1f, 1.f);
    girl->SetBrowModel(brow);
    EXPECT_EQ(shader->shaderFaca->GetTextureOffset("_Brows"), glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(girl->girlData->browItem->idBrow, "Brow03");
    EXPECT_EQ(girl->girlData->browItem->colorBrow, nullptr) << "the colour is not copied";
}

TEST_F(GirlFixture, EachFaceTypeGivesTheBodyItsColours) {
    const struct {
        const char* type;
        // Written as 0 to 255 and divided by 255 below, so a red of 236 is compared as about
        // 0.925.
        int skin[3], rim[3];
    } kCases[] = {{"FaceEuropeTexture", {236, 169, 111}, {107, 80, 58}},
                  {"FaceAfricanTexture", {139, 78, 41}, {150, 118, 93}},
                  {"FaceAsianTexture", {234, 194, 155}, {150, 118, 93}}};
    eng::Material& body = *shader->shaderBody;
    auto c = [](const int* v) { return eng::Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, 1}; };
    for (const auto& k : kCases) {
        girl->SetFaceType(k.type);
        ExpectColor(body.GetColor("_SkinColor"), c(k.skin), k.type);
        ExpectColor(body.GetColor("_FresnelColor"), c(k.rim), k.type);
    }
    // Calls the shader directly, so no earlier step in the girl can filter the name. The body must
    // keep the colours of the last type applied, which is why the third row is expected;
    // reordering the table means changing that index.
    shader->SetBody("FaceMartianTexture");
    ExpectColor(body.GetColor("_SkinColor"), c(kCases[2].skin), "an unknown type");
}

TEST_F(GirlFixture, TheDefaultHairMenuKeepsFaceShapeAndPiercings) {
    const GirlData& def = *Shared().girlDataDefault;
    // Changes things on both sides of the line the reset draws: face type and nose must survive,
    // while hair, eyes and model must go back.
    girl->SetFaceType("FaceAsianTexture");
    girl->SetFaceSkinSlider(buttons["NoseWide"]);
    Slide(81);
    girl->SetHairColor(Colour(0.9f, 0.9f, 0.1f));
    girl->SetEyeColor(Colour(0.1f, 0.9f, 0.1f));
    HairItem other;
    other.meshName = "Hair05";
    girl->SetHairModel(other);

    // SetFaceType has already reached the pattern, so the list is emptied to leave only the calls
    // made by the reset.
    pattern->calls.clear();
    girl->SetDefaultHairFaceMenu();
    const GirlData& now = *girl->girlData;
    EXPECT_EQ(now.hairItem->meshName, def.hairItem->meshName);
    EXPECT_EQ(now.hairItem->colorHair, def.hairItem->colorHair);
    EXPECT_EQ(now.browItem->idBrow, def.browItem->idBrow);
    EXPECT_EQ(now.eyeItem->colorEye, def.eyeItem->colorEye);
    EXPECT_EQ(now.eyelasheItem->texName, def.eyelasheItem->texName);
    // Colour first, then the item, and no "show": the reset does not stamp the pattern again by
    // itself.
    EXPECT_EQ(pattern->calls, (std::vector<std::string>{"color", "load"}));
    EXPECT_EQ(pattern->color, def.paternItem->colorPatern);
    EXPECT_EQ(now.faceType, "FaceAsianTexture");
    EXPECT_EQ(now.skinData->GetParam("NoseWide"), 81);
    EXPECT_EQ(Head().GetBlendShapeWeight(20), 81);
    // The count also covers start-up, so neither the first frame nor the reset may have handed
    // over piercings.
    EXPECT_EQ(piercings->calls, 0);
}

TEST_F(GirlFixture, TheDefaultGirlIsAppliedWhole) {
    girl->SetFaceType("FaceAfricanTexture");
    ASSERT_FALSE(pattern->calls.empty());
    // Changing only the face type swaps the texture under the pattern, so the girl must finish by
    // stamping it again.
    EXPECT_EQ(pattern->calls.back(), "show") << "the pattern goes onto the new face type";
    pattern->calls.clear();
    // The whole look: its face without a re-stamp, as the look's own pattern follows.
    girl->SetDefultGirl();
    const GirlData& def = *Shared().girlDataDefault;
    // The face type is the texture name of the default look's skin data, so the two must match.
    EXPECT_EQ(girl->girlData->faceType, def.skinData->texName);
    for (const SkinItem& item : def.skinData->dicSkinParam)
        EXPECT_EQ(girl->girlData->skinData->GetParam(item.name), item.value) << item.name;
    EXPECT_EQ(piercings->calls, 1);
    EXPECT_EQ(pattern->calls, (std::vector<std::string>{"color", "load"}));
    // If the record were the default object itself, the player's next change would alter the
    // default look as well.
    EXPECT_NE(girl->girlData.get(), &def) << "the record is copied, never adopted";
}

} // namespace

// Follows colours that are not in the shop from a finished look into the girl's own record and on
// to each material.
TEST_F(GirlFixture, CustomColoursGoThroughTheLookIntoTheRecordAndTheMaterials) {
    // A look as a loaded design hands it over: catalogue shapes, the player's own colours.
    GirlData look;
    look.skinData->SetSkinData(Preset(0));
    // Takes the shape from the second shop entry without its colour; the custom colour is set on
    // the next line. The hair row below therefore reads the material of kHair[1].
    look.hairItem->SetItemNoColor(*(*Parser::GetCategoryShopAs<HairItem>("Hair"))[1]);
    look.hairItem->colorHair = ColorID::Custom({0.61f, 0.12f, 0.83f, 1});
    look.browItem->colorBrow = ColorID::Custom({0.2f, 0.1f, 0.05f, 1});
    look.eyeItem->colorEye = ColorID::Custom({0.1f, 0.7f, 0.65f, 1});
    look.eyelasheItem->texName = std::string(content::kLashes[0]);
    look.eyelasheItem->colorBase = ColorID::Custom({0.3f, 0.3f, 0.9f, 1});
    look.eyelasheItem->colorEdge = ColorID::Custom({0.9f, 0.2f, 0.4f, 1});
    girl->SetGirlData(look);

    const GirlData& kept = *girl->girlData;
    auto* faceMat = shader->shaderFaca.get();
    auto* lashes = shader->shaderEyelashe.get();
    // Sets the colour given beside the one kept, so a failure shows whether it was lost on the way
    // into the record or on the way to the material.
    const struct {
        const char* what;
        ColorIDRef given, kept;
        eng::Material* material;
        const char* property;
    } kCases[] = {
        {"hair", look.hairItem->colorHair, kept.hairItem->colorHair, &Hair(content::kHair[1]),
         "_Color"},
        {"under hair", look.hairItem->colorHair, kept.hairItem->colorHair, faceMat, "_HairColor"},
        {"brow", look.browItem->colorBrow, kept.browItem->colorBrow, faceMat, "_BrowColor"},
        {"eye", look.eyeItem->colorEye, kept.eyeItem->colorEye, girl->matEye.get(), "_EyeColor"},
        {"lash base", look.eyelasheItem->colorBase, kept.eyelasheItem->colorBase, lashes,
         "_Color2"},
        {"lash edge", look.eyelasheItem->colorEdge, kept.eyelasheItem->colorEdge, lashes,
         "_Color1"},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(c.kept) << c.what;
        // Custom colours share the id "custom", so the id alone cannot tell them apart and the
        // channels are compared as well.
        EXPECT_EQ(c.kept->idColor, "custom") << c.what;
        ExpectColor(c.kept->color, c.given->color, c.what);
        ASSERT_NE(c.material, nullptr) << c.what;
        ExpectColor(c.material->GetColor(c.property), c.given->color, c.what);
    }
    const auto hairColours = Parser::GetCategoryShopAs<ColorID>("Hair_RGB");
    ASSERT_TRUE(hairColours);
    // An empty result is what marks the colour as the player's own; an index here would tie it to
    // a shop entry.
    EXPECT_FALSE(CatalogueIndexOf(*hairColours, kept.hairItem->colorHair))
        << "no catalogue entry claims the player's colour";
}
