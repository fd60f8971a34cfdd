// The paint manager's scene: a head whose face material holds the four canvases, the
// Farbanje with its FarbanjeManager, the shader switch label and the tool holder with
// its five tool models. One frame has run (every component woke and started).
#pragma once
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Text.h"
#include "src/character/FaceShader.h"
#include "src/core/ControllerHooks.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/Tool.h"
#include "src/paint/ToolsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Mode = GlobalVariables::Mode;
using ToolKind = ToolsManager::Tool;

// Builds a small scene in which mode changes can be tried without the application. SetUp creates
// the objects and links them, runs a frame so that the components start, and then puts the
// recording hooks in place of the controller. A test switches mode through EnterMode and looks at
// the face's canvases, the tool models shown and their materials, or the calls recorded.
inline eng::Color32 C4(int r, int g, int b, int a) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// Each call makes a new texture, so canvases built with it never share pixels.
inline std::shared_ptr<eng::Texture> Blank() {
    return std::make_shared<eng::Texture>(512, 512); // all texels (0, 0, 0, 0)
}

inline std::shared_ptr<LipstickItem> Item(const std::string& id, float r, float g, float b, float a,
                                          const std::string& type = "regular") {
    return std::make_shared<LipstickItem>(id, r, g, b, a, type);
}

// Records what the paint manager tells the application controller.
struct RecordingHooks : ControllerHooks {
    // Calls are kept in the order they arrive, repeats included.
    struct Call {
        std::string tag;
        std::shared_ptr<LipstickItem> item;
    };
    std::vector<Call> calls;
    // The part by its palette's name ("Lipstick", "Powder", ...).
    void SetColorTag(const parts::Part& p, const Item& i) override {
        // Inside this struct Item is the type that ControllerHooks brings in, which hides the
        // helper function of the same name above. Holding the item by shared_ptr keeps it alive
        // for later checks.
        calls.push_back({std::string(p.palette), i});
    }
};

class PaintManagerScene : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* headObj = scene.CreateObject("Head");
        head = headObj->AddComponent<eng::MeshRenderer>();
        // The same name as shaderHigh below, so the head starts out on the high shader.
        head->SetMaterial(std::make_shared<eng::Material>("FaceHigh"));
        face = headObj->AddComponent<FaceShader>();
        face->texFarbanje = Blank();

        label = scene.CreateObject("BtnChange")->AddComponent<eng::Text>();
        label->text = "ShaderPhisics";

        auto* paintObj = scene.CreateObject("Farbanje");
        f = paintObj->AddComponent<Farbanje>();
        f->faceShader = face;
        f->teksturaFarbe = Blank();
        f->teksturaFarbeMaskaSljokice = Blank();
        fm = paintObj->AddComponent<FarbanjeManager>();
        fm->renderHead = head;
        fm->shaderHigh = "FaceHigh";
        fm->shaderLow = "FaceLow";
        fm->btnChange = label;

        holder = scene.CreateObject("ToolHolder");
        // ModelObj, ModelMat and Shown work with these names, so a renamed model has to be renamed
        // in the tests too.
        for (const char* name : {"Lipstick", "Powder", "Eyeshadow", "Eyeliner", "Corrector"}) {
            auto* model = scene.CreateObject(name, holder);
            auto* r = model->AddComponent<eng::MeshRenderer>();
            // One material per model, so that colouring one tool does not show on the others.
            r->SetMaterial(std::make_shared<eng::Material>("Standard"));
            model->AddComponent<Tool>();
        }
        // Added once all five models hang under the holder, so they are there when it starts.
        tm = holder->AddComponent<ToolsManager>();
        scene.Frame();
        // Set after the frame, so whatever is reported during start-up does not land in calls.
        ControllerHooks::SetInstance(&hooks);
    }

    // The face material's canvases: pair 0 red, 1 green.
    std::shared_ptr<eng::Texture> PaintTex(bool red) const {
        return red ? face->GetRedTex() : face->GetGreenTex();
    }
    std::shared_ptr<eng::Texture> MaskTex(bool red) const {
        return red ? face->GetRedSljokiceTex() : face->GetGreenSljokiceTex();
    }
    // Order: red paint, red mask, green paint, green mask.
    std::vector<std::shared_ptr<eng::Texture>> AllCanvases() const {
        return {face->GetRedTex(), face->GetRedSljokiceTex(), face->GetGreenTex(),
                face->GetGreenSljokiceTex()};
    }
    eng::SceneObject* ModelObj(const char* name) const { return holder->Find(name); }
    eng::Material* ModelMat(const char* name) const {
        // The result of Find is used without a check, so name has to be one of the five models.
        return ModelObj(name)->GetComponent<eng::Renderer>()->material();
    }
    // Names of the tool models that are shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto& c : holder->children())
            if (c->activeSelf()) out.push_back(c->name);
        return out;
    }
    void EnterMode(Mode m) {
        // SetMode takes no argument, so the shared mode has to be written before the call.
        Shared().currentMode = m;
        fm->SetMode();
    }

    eng::Scene scene;
    // These plain pointers are null until SetUp has run and point to objects created in scene.
    eng::MeshRenderer* head = nullptr;
    FaceShader* face = nullptr;
    eng::Text* label = nullptr;
    Farbanje* f = nullptr;
    FarbanjeManager* fm = nullptr;
    eng::SceneObject* holder = nullptr;
    ToolsManager* tm = nullptr;
    RecordingHooks hooks;
};
