// The catalogue reader on any text, as a broken download or a hand-edited Shop.xml gives,
// and what the game does with a catalogue it accepts: every record is applied to a small
// scene (the girl with her face bindings on a head of every blend shape, the pattern
// component stamping each pattern in each colour, as the item lists do).
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceGeometry.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/paint/PatternCreator.h"

#include <memory>
#include <string>

namespace {

// A head mesh of one triangle with every blend shape the face-shape table names.
std::shared_ptr<eng::Mesh> HeadMesh() {
    auto m = std::make_shared<eng::Mesh>();
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->triangles = {0, 2, 1};
    m->blendShapes.resize(40);
    for (size_t i = 0; i < m->blendShapes.size(); ++i) {
        m->blendShapes[i].name = "shape" + std::to_string(i);
        m->blendShapes[i].deltaPositions = {{0, 0, 0.01f}, {0, 0, 0}, {0, 0, 0}};
    }
    return m;
}

template <class T> ShopVector<T> ListOf(const char* key) {
    auto l = Parser::GetCategoryShopAs<T>(key);
    return l ? *l : ShopVector<T>{};
}

// Every record of the catalogue just read, applied as the lists apply them.
void ApplyEverything() {
    eng::Scene scene;
    eng::SceneObject* head = scene.CreateObject("Face");
    auto* skin = head->AddComponent<eng::SkinnedMeshRenderer>();
    skin->sharedMesh = HeadMesh();
    skin->materials = {std::make_shared<eng::Material>("Face")};
    auto* shader = head->AddComponent<FaceShader>();
    shader->texFarbanje = std::make_shared<eng::Texture>(512, 512);
    auto* geometry = head->AddComponent<FaceGeometry>();
    geometry->skinHead = skin;
    auto* pattern = scene.CreateObject("PatternCreator")->AddComponent<PatternCreator>();
    pattern->texPattern = eng::Resources::LoadTexture("Textures/FacePattern");
    pattern->faceShader = shader;
    auto* girl = scene.CreateObject("Girl")->AddComponent<Girl>();
    girl->faceShader = shader;
    girl->faceGeometry = geometry;
    girl->patternCraetor = pattern;
    pattern->girl = [girl] { return girl->girlData.get(); };
    scene.Frame(); // everyone starts: the girl takes the first face type

    for (const auto& s : ListOf<SkinData>("Skin"))
        girl->SetFaceSkinData(*s);
    for (const char* type : {"FaceEuropeTexture", "FaceAfricanTexture", "FaceAsianTexture"})
        girl->SetFaceType(type);
    for (const auto& h : ListOf<HairItem>("Hair"))
        girl->SetHairModel(*h);
    for (const auto& c : ListOf<ColorID>("Hair_RGB"))
        girl->SetHairColor(c);
    for (const auto& b : ListOf<BrowItem>("Brow"))
        girl->SetBrowModel(*b);
    for (const auto& c : ListOf<ColorID>("Brow_RGB"))
        girl->SetBrowColor(c);
    for (const auto& c : ListOf<ColorID>("Eye_RGB"))
        girl->SetEyeColor(c);
    for (const auto& e : ListOf<EyelasheItem>("Eyelashe"))
        girl->SetEyelasheModel(*e);
    for (const auto& c : ListOf<ColorID>("Eyelashe_RGB_Base"))
        girl->SetEyelasheColorBase(c);
    for (const auto& c : ListOf<ColorID>("Eyelashe_RGB_Edge"))
        girl->SetEyelasheColorEdge(c);
    const auto colours = ListOf<ColorID>("Patern_RGB");
    for (const auto& p : ListOf<PaternItem>("Patern"))
        for (int side = 0; side < 3; ++side) {
            pattern->SetPaternItemLoad(*p);
            pattern->SetCurrenPatternPosition(side);
            for (const auto& c : colours)
                pattern->SetPaternColorOnFace(c);
        }
    scene.Frame();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    // The face types and the pattern atlas, in an assets folder of the target's own.
    const std::string root = glam::fuzz::ScratchFolder() + "/assets/";
    eng::Files::CreateDirectory(root + "Textures");
    eng::Texture face(512, 512), atlas(512, 512);
    for (auto& p : face.Pixels())
        p = {200, 150, 100, 255};
    for (auto& p : atlas.Pixels())
        p = {255, 255, 255, 128};
    for (const char* name : {"FaceEuropeTexture", "FaceAfricanTexture", "FaceAsianTexture"})
        eng::Files::WriteAllBytes(root + "Textures/" + name + ".png", face.EncodeToPNG());
    eng::Files::WriteAllBytes(root + "Textures/FacePattern.png", atlas.EncodeToPNG());
    eng::Resources::SetRoot(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ShopReadResult r =
        Parser::ReadXMLShopItemsFromText(glam::fuzz::Text(data, size), "XML/Shop.xml");
    if (r.ok != r.error.empty()) __builtin_trap(); // a result is either good or explained
    if (r.ok) ApplyEverything();
    return 0;
}
