// Girl: the character controller of the 3D head and the one entry point through which the
// game changes it. It owns the current appearance (girlData, mutated in place, never
// replaced): every operation records the choice there first and then pushes it to the
// face bindings (FaceShader's material slots, FaceGeometry's blend shapes), so girlData
// always describes what is shown.
//
// Start (after the catalogue read, after FaceGeometry's Start): a fresh GirlData, then
// the European face type. Face types are "FaceEuropeTexture", "FaceAfricanTexture" and
// "FaceAsianTexture"; each takes its texture ("Textures/" + name), its body colours and
// the matching "Skin" catalogue preset (entries 0, 1, 2), which replaces all 22 values.
//
// Colour operations ignore an absent colour (record and material stay as they were).
// Model operations copy the model fields of a catalogue record, never its colour.
// Textures named by outside data go through the resource loader's name check: a refused
// or missing name is logged there and the previous texture stays.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Material.h"
#include "src/catalogue/GirlData.h"

#include <memory>
#include <string>

namespace eng {
class Button;
}
class FaceGeometry;
class FaceShader;

// What the girl asks of the editing screen's controller, which sits above the character.
class GirlControllerHooks {
  public:
    virtual ~GirlControllerHooks() = default;
    virtual void ResetSkinButtons() = 0; // every face-shape button's highlight off
    // Shows the slider with the parameter's range and value (MouthSmall shown inverted).
    virtual void SetSlider(const std::string& name, float value) = 0;
    virtual float SkinSliderValue() const = 0;
    virtual float SkinSliderMax() const = 0;

  protected:
    GirlControllerHooks() = default;
    GirlControllerHooks(const GirlControllerHooks&) = default;
    GirlControllerHooks& operator=(const GirlControllerHooks&) = default;
};

// What the girl asks of the pattern component when a whole look is applied.
class GirlPatternHooks {
  public:
    virtual ~GirlPatternHooks() = default;
    virtual void SetPaternColor(const ColorIDRef& color) = 0;
    virtual void SetPaternItemLoad(const PaternItem& item) = 0;
    // Stamps the girl's recorded pattern into her current face-type texture and shows it;
    // called after the face type changed, which put the plain texture on the face.
    virtual void ShowPatternOnFace() = 0;

  protected:
    GirlPatternHooks() = default;
    GirlPatternHooks(const GirlPatternHooks&) = default;
    GirlPatternHooks& operator=(const GirlPatternHooks&) = default;
};

// What the girl asks of the piercing manager when a whole look is applied: show the 16
// piercings of gData and copy them into the girl's record.
class GirlPiercingHooks {
  public:
    virtual ~GirlPiercingHooks() = default;
    virtual void SetListPiercing(const GirlData& gData) = 0;

  protected:
    GirlPiercingHooks() = default;
    GirlPiercingHooks(const GirlPiercingHooks&) = default;
    GirlPiercingHooks& operator=(const GirlPiercingHooks&) = default;
};

class Girl : public eng::Component {
  public:
    static constexpr const char* kNoParameter = "null";

    // Scene references. The three components must also derive from the hooks above
    // (GirlControllerHooks, GirlPatternHooks, GirlPiercingHooks); absent ones are skipped.
    eng::Ref<eng::Component> aplikacija;
    std::shared_ptr<GirlData> girlData; // created at Start
    eng::Ref<FaceGeometry> faceGeometry;
    std::string curretnSkinSliderName = kNoParameter; // the parameter on the slider
    std::shared_ptr<eng::Material> matEye;            // both eyes' material
    eng::Ref<FaceShader> faceShader;
    eng::Ref<eng::Component> patternCraetor;
    eng::Ref<eng::Component> piercingManger;

    // After FaceGeometry (which finds its meshes at Start).
    int ExecutionOrder() const override { return 10; }
    void Start() override;

    void SetFaceType(const std::string& texName);
    void SetFaceSkinData(const SkinData& skin);
    // Selects the parameter the button is named after (the face-shape screen names each
    // button by its parameter).
    void SetFaceSkinSlider(eng::Button* b);
    void SetFaceSkinSliderCurrent();
    void ChangeFaceSkinSlider();

    void SetHairModel(const HairItem& model);
    void SetHairColor(const ColorIDRef& colID);
    void SetBrowModel(const BrowItem& model);
    void SetBrowColor(const ColorIDRef& colID);
    void SetEyeColor(const ColorIDRef& colID);
    void SetEyeColor(float r, float g, float b, float a);
    void SetEyelasheModel(const EyelasheItem& model);
    void SetEyelasheColorBase(const ColorIDRef& colID);
    void SetEyelasheColorEdge(const ColorIDRef& colID);

    void SetGirlData(const GirlData& gData);
    void SetHairFaceMenu(const GirlData& gData);
    void SetDefaultHairFaceMenu(); // hair, brows, eyes, lashes and pattern to the defaults
    void SetDefaultListPiercing();
    void SetDefultGirl();

  private:
    eng::Routine ReleaseMemory(); // start with StartRoutine
    GirlControllerHooks* Controller() const;
    GirlPatternHooks* Pattern() const;
    GirlPiercingHooks* Piercings() const;
    void ShowFace(const std::string& texName); // texture and body of a face type
    void StartReleaseMemory();
    void ApplyPattern(const GirlData& gData);
};
