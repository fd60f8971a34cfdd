#include "scene/GameScene.h"

#include "content/ContentNames.h"
#include "engine/core/Application.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Gltf.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/CameraSetup.h"
#include "scene/Commands.h"
#include "scene/DesktopKeys.h"
#include "scene/GameCommands.h"
#include "scene/GameScreens.h"
#include "scene/GameStartup.h"
#include "scene/GirlSetup.h"
#include "scene/LanguageSetup.h"
#include "scene/MakeUpDesk.h"
#include "scene/PiercingSetup.h"
#include "src/character/CameraMove.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/character/SkinnedCollisionHelper.h"
#include "src/controller/Aplikacija.h"
#include "src/controller/SaveManager.h"
#include "src/core/InputManager.h"
#include "src/core/Parts.h"
#include "src/core/ScenaLoading.h"
#include "src/language/LanguageManager.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/Tool.h"
#include "src/paint/ToolsManager.h"
#include "src/ui/MenuManager.h"

#include <string>
#include <vector>

namespace glam {
namespace {

// Makes an owned string, so a content name can be joined to a folder prefix and passed to the
// loaders.
std::string S(content::Name n) {
    return std::string(n);
}

// Fixed looks until the catalogue's default girl is applied (after the start-up read).
const eng::Color kBrowColor{0.26f, 0.17f, 0.12f, 1.f};
const eng::Color kHairColor{0.43f, 0.24f, 0.14f, 1.f};
const eng::Color kEyeColor{0.42f, 0.3f, 0.17f, 1.f};
const eng::Color kLashColor{0.07f, 0.06f, 0.07f, 1.f};
// The rim of the European skin; the skin colour itself is the body's glTF base colour.
const eng::Color kFresnelColor{107 / 255.f, 80 / 255.f, 58 / 255.f, 1.f};

// The face's brow slot: one band of the atlas, band 0 until a brow record picks one.
void BindBrows(eng::Material& face) {
    face.SetTexture("_Brows", eng::Resources::LoadTexture(S(content::kBrowAtlas)));
    // The full width and one band's share of the height: with 8 bands the scale would be 0.125.
    // The offset then chooses the band.
    face.SetTextureScale("_Brows", {1.f, 1.f / float(content::kBrowBands)});
    face.SetTextureOffset("_Brows", {0.f, 0.f});
    face.SetColor("_BrowColor", kBrowColor);
    face.SetColor("_HairColor", kHairColor);
}

// The scene's look for each material of the generated models, by material name.
void BindMaterials(eng::SceneObject& root) {
    // Loaded once before the loop, so the materials of one model share the same textures.
    auto faceTex = eng::Resources::LoadTexture("Textures/" + S(content::kFaceTextures[0]));
    auto eyeTex = eng::Resources::LoadTexture(S(content::kEyeTexture));
    auto hairTex = eng::Resources::LoadTexture(S(content::kHairTexture));
    auto lashTex = eng::Resources::LoadTexture("Textures/Eyelashes/" + S(content::kLashes[0]));
    for (auto* r : root.GetComponentsInChildren<eng::Renderer>(true)) {
        for (auto& m : r->materials) {
            if (!m) continue;
            // Matching is by exact name; a material with another name keeps what the model file
            // gave it.
            const std::string& n = m->name;
            if (n == content::kMatFace) {
                m->shader = "ShaderPhisics";
                m->SetMainTexture(faceTex);
                BindBrows(*m);
            } else if (n == content::kMatEye) {
                m->shader = "Eye";
                m->SetMainTexture(eyeTex);
                m->SetColor("_EyeColor", kEyeColor);
                m->SetFloat("_Glossiness", 0.8f);
            } else if (n == content::kMatEyelashes) {
                m->shader = "Eyelashes";
                m->SetTexture("_Eyelashes", lashTex);
                m->SetColor("_Color1", kLashColor);
                m->SetColor("_Color2", kLashColor);
                m->renderQueue = 3000;
                m->SetOverrideTag("Cull", "Off");
            } else if (n == content::kMatHair) {
                m->shader = "Hair";
                m->SetMainTexture(hairTex);
                m->SetColor(kHairColor);
                m->SetFloat("_Glossiness", 0.45f);
            } else if (n == content::kMatBody) {
                m->shader = "Skin";
                // Copies the colour the material was loaded with into the property the skin shader
                // reads, so the skin tone is set in the model and not here.
                m->SetColor("_SkinColor", m->color());
                m->SetColor("_FresnelColor", kFresnelColor);
            } else if (n == content::kMatPiercingZones) {
                // Hides the whole renderer, so other materials on the same mesh would vanish with
                // it.
                r->visible = false; // a helper surface for piercings, never drawn
            }
        }
    }
}

eng::SceneObject* LoadModel(eng::Scene& scene, content::Name file) {
    // Read on a worker while the window opened (PreloadGameContent), when it was.
    auto model = eng::Resources::LoadModel(S(file));
    eng::SceneObject* obj = model ? eng::InstantiateGltf(scene, *model) : nullptr;
    if (!obj) {
        // The reason is the loader's (an instantiation without a model cannot fail).
        const std::string why = eng::Resources::WhyNotLoaded(S(file));
        eng::Application::QuitWithError(
            "Cannot load the model " +
            (why.empty() ? eng::Escaped(eng::Resources::Root() + S(file)) : why));
    }
    return obj;
}

} // namespace

// Only a head start: the builders ask for the same content again by name, so a path changed there
// must change here too, or the early read goes to waste.
void PreloadGameContent() {
    eng::Resources::PreloadModel(S(content::kHeadFile));
    eng::Resources::PreloadModel(S(content::kToolsFile));
    // What the two scenes load, on one worker in the order they need it: a few threads
    // at most, so the main thread opening the window is not starved of a core.
    std::vector<std::string> textures = {
        "Textures/Bg_1",
        "Textures/UI/ButtonRound",
        "Textures/UI/IconLips",
        "Textures/" + S(content::kFaceTextures[0]),
        S(content::kEyeTexture),
        S(content::kHairTexture),
        "Textures/Eyelashes/" + S(content::kLashes[0]),
        S(content::kBrowAtlas),
        S(content::kCanvasBlank),
        S(content::kBrush),
    };
    // Added after the textures above, so the interface sprites come last in the queue.
    for (content::Name n : content::kUiSprites)
        textures.push_back("Textures/UI/" + S(n));
    eng::Resources::PreloadTextures(textures);
}

void BuildLoaderScene(eng::Scene& scene) {
    scene.CreateObject("ScenaLoading")->AddComponent<ScenaLoading>();
    // The loading screen: what the first frame shows while the game scene's content loads.
    eng::SceneObject* canvas = scene.CreateObject("LoadingCanvas");
    // The canvas is the root of the loading screen; the background and the badge are its children,
    // and the icon is a child of the badge.
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    eng::SceneObject* bg = scene.CreateObject("LoadingBackground", canvas);
    bg->AddComponent<eng::RectTransform>()->SetStretch();
    bg->AddComponent<eng::Image>()->texture = eng::Resources::LoadTexture("Textures/Bg_1");
    eng::SceneObject* badge = scene.CreateObject("LoadingBadge", canvas);
    badge->AddComponent<eng::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {360, 360});
    auto* disc = badge->AddComponent<eng::Image>();
    disc->sprite = eng::WholeSprite(eng::Resources::LoadTexture("Textures/UI/ButtonRound"), "");
    disc->color = {0.91f, 0.42f, 0.6f, 1.f};
    eng::SceneObject* icon = scene.CreateObject("LoadingIcon", badge);
    // Centred on the badge: 220 within 360 leaves a rim of 70 on each side.
    icon->AddComponent<eng::RectTransform>()->SetAnchored({0.5f, 0.5f}, {0, 0}, {220, 220});
    icon->AddComponent<eng::Image>()->sprite =
        eng::WholeSprite(eng::Resources::LoadTexture("Textures/UI/IconLips"), "");
}

void BuildGameScene(eng::Scene& scene) {
    // Camera at the idle framing of the face.
    eng::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = {0.f, 1.8597f, -9.9914f};
    auto* camera = camObj->AddComponent<eng::Camera>();
    camera->fieldOfView = content::kCameraFovDeg;
    camera->nearClip = content::kCameraNear;
    camera->farClip = content::kCameraFar;
    camera->backgroundColor = {0.98f, 0.86f, 0.92f, 1.f};

    eng::SceneObject* background = scene.CreateObject("Background");
    auto bg = std::make_shared<eng::Material>("Background");
    bg->renderQueue = 1000;
    bg->SetMainTexture(eng::Resources::LoadTexture("Textures/Bg_1"));
    auto* backgroundRenderer = background->AddComponent<eng::MeshRenderer>();
    backgroundRenderer->materials = {bg};

    scene.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    scene.CreateObject("InputManager")->AddComponent<Input>();
    // The interface root and its menu manager (the stroke driver closes the desk panel
    // through it, animatorDesk, once the desk is an animated panel).
    MenuManager* menus = CreateInterfaceRoot(scene);

    eng::SceneObject* head = LoadModel(scene, content::kHeadFile);
    eng::SceneObject* tools = LoadModel(scene, content::kToolsFile);
    if (!head || !tools) return;
    BindMaterials(*head);
    BindMaterials(*tools);

    eng::SceneObject* face = head->FindDeep(S(content::kFaceMesh));
    if (!face || !face->GetComponent<eng::SkinnedMeshRenderer>()) {
        eng::Application::QuitWithError("The head model has no skinned face mesh \"" +
                                        S(content::kFaceMesh) + "\"");
        return;
    }
    auto* faceRenderer = face->GetComponent<eng::SkinnedMeshRenderer>();
    auto blank = eng::Resources::LoadTexture(S(content::kCanvasBlank));
    auto* faceShader = face->AddComponent<FaceShader>();
    faceShader->texFarbanje = blank;
    if (!blank) faceShader->texFarbanjeWhy = eng::Resources::WhyNotLoaded(S(content::kCanvasBlank));
    faceShader->texMakeupMasks = eng::Resources::LoadTexture(S(content::kMakeupMasks));
    face->AddComponent<eng::MeshCollider>();
    face->AddComponent<SkinnedCollisionHelper>();
    SetupPiercingsAndPattern(scene, *head, faceShader);

    // One hair style shown; the others wait for the character's choices.
    if (eng::SceneObject* haircuts = head->FindDeep(S(content::kHaircuts)))
        for (auto& h : haircuts->children())
            h->SetActive(h->name == content::kHair[0]);
    if (eng::SceneObject* piercings = head->FindDeep(S(content::kPiercingLibrary)))
        piercings->SetActive(false);

    // Tools: the rig follows the touched point; the holder shows the mode's tool.
    eng::SceneObject* rig = tools->FindDeep(S(content::kToolRig));
    eng::SceneObject* holder = tools->FindDeep(S(content::kToolHolder));
    ToolsManager* toolsManager = nullptr;
    if (rig && holder) {
        toolsManager = holder->AddComponent<ToolsManager>();
        for (auto name : content::kTools)
            if (eng::SceneObject* model = holder->Find(S(name))) model->AddComponent<Tool>();
    } else {
        eng::Log::Error("Models/Tools.glb has no ToolRig/ToolHolder: painting shows no tool");
    }

    eng::SceneObject* painter = scene.CreateObject("Farbanje");
    auto* farbanje = painter->AddComponent<Farbanje>();
    farbanje->kamera = camera;
    // Copies of the template, each its own pixels: the painter writes into these before
    // the first mode switch (a Clear), and the face's template must stay blank.
    farbanje->teksturaFarbe = blank ? blank->Clone() : nullptr;
    farbanje->teksturaFarbeMaskaSljokice = blank ? blank->Clone() : nullptr;
    farbanje->teksturaCetkice = eng::Resources::LoadTexture(S(content::kBrush));
    farbanje->faceShader = faceShader;
    farbanje->toolDraw = rig;
    farbanje->menuManger = menus;
    auto* manager = painter->AddComponent<FarbanjeManager>();
    manager->renderHead = faceRenderer;
    manager->shaderHigh = "ShaderPhisics";
    manager->shaderLow = "ShaderLit";

    // Every action of the desk and its keys, in one table; the targets fill in as the
    // objects are built.
    auto* commands = scene.CreateObject("Commands")->AddComponent<CommandTable>();
    auto targets = std::make_shared<GameTargets>();
    targets->scene = &scene;
    targets->farbanje = farbanje;
    targets->manager = manager;
    targets->tools = toolsManager;
    targets->background = backgroundRenderer;
    RegisterGameCommands(*commands, targets);
    RegisterScreenCommands(*commands, targets);
    LanguageManager::Create(scene); // before the screens: their labels register with it
    BuiltScreen built;
    if (!BuildGameScreens(scene, *commands, targets, built)) {
        eng::Application::QuitWithError("The screens could not be built (see the log)");
        return;
    }
    Aplikacija* app = BuildMakeUpDesk(scene, *commands, targets, built);
    if (!app) {
        eng::Application::QuitWithError("The make-up desk could not be built (see the log)");
        return;
    }
    SetStoreAddress(scene, app->rateUrlGooglePlay);
    BuildLanguagePanels(scene, built);
    eng::Scene* scenePtr = &scene;
    eng::Ref<ToolsManager> toolsRef(toolsManager);
    app->readCatalogue = [scenePtr, toolsRef] {
        return ReadCatalogueAndApply(*scenePtr, toolsRef.get());
    };

    scene.CreateObject("DesktopKeys")->AddComponent<DesktopKeys>()->commands = commands;

    targets->girl = SetUpGirl(scene, *face, *app);
    targets->camera = SetUpCameraAndHead(scene, *camObj, *head);

    // The saved designs; the interface is hidden while a thumbnail is taken.
    auto* saves = scene.CreateObject("SaveManager")->AddComponent<SaveManager>();
    saves->faceShader = faceShader;
    saves->farbanje = farbanje;
    saves->girl = targets->girl;
    if (eng::SceneObject* ui = scene.Find("Canvas"))
        saves->interfejsCamera = ui->GetComponent<eng::Canvas>();
    targets->saves = saves;
    if (Girl* g = targets->girl.get()) StartLook(scene, *g, *saves);
    // Any command may have changed the look in progress.
    eng::Ref<SaveManager> savesRef(saves);
    commands->AddRefresh([savesRef] {
        if (SaveManager* s = savesRef.get()) s->NoteCommand();
    });

    // --dump-canvases and tools read the face material's canvases by file stem.
    eng::Ref<FaceShader> shaderRef(faceShader);
    eng::SetCanvasProvider([shaderRef]() -> eng::NamedTextures {
        FaceShader* f = shaderRef.get();
        if (!f) return {};
        eng::NamedTextures out;
        for (const parts::Canvas& c : parts::kCanvases)
            out.push_back({std::string(c.fileStem), f->GetCanvas(c.isRed, c.isGlitter)});
        return out;
    });
}

// Passes the builders on without calling them, so no scene content is made at this point.
void RegisterGameScenes() {
    eng::Scene::RegisterScene(0, "Loading", BuildLoaderScene);
    eng::Scene::RegisterScene(1, "Game", BuildGameScene);
}

} // namespace glam
