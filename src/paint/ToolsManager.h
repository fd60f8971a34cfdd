// ToolsManager: shows the make-up tool model of the current face part (lipstick, powder
// brush, eyeshadow brush, eyeliner, or the corrector when the colour is the palette's
// clear entry), tints it with the chosen colour and moves the holder (this object) to
// the tool's rest position for the chosen side.
//
// Scene: the five models are children of this object named "Lipstick", "Powder",
// "Eyeshadow", "Eyeliner" and "Corrector"; each shows and is tinted through the first
// material of its renderer. The scene builder puts this component on the object
// "ToolHolder" and hands it to the start-up, which tints the tools with the catalogue's
// start colours. SetTool and SetColor read Shared().currentMode, so a mode
// button switches the mode before it calls them.
//
// The rest positions are this object's place under its parent, the rig, which the
// painter moves to the touched point while a stroke runs. Where the rig itself rests is
// the scene's choice: with `rig` and `restSpace` set, SetDefultPosition also puts the rig
// at the tool's rest point (by Tool value and side, in restSpace's local space), beside
// the part the camera frames, and keeps it there as restSpace moves (the head turns for
// the cheeks) until the painter takes the rig.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "src/catalogue/CatalogueRecords.h"
#include "src/core/GlobalVariables.h"
#include "src/core/SharedState.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

class ToolsManager : public eng::Component {
  public:
    // Which tool model is shown; also the index of its rest position.
    enum class Tool : int32_t {
        Empty = 0,
        Lipsticker = 1,
        Eyeshadow = 2,
        Powder = 3,
        Eyeliner = 4
    };

    eng::Ref<eng::SceneObject> lipstick, powder, eyeshadow, eyeliner, corrector; // on Awake
    int32_t currentIndexTool = 0; // Tool value shown; 0 for none or the corrector
    std::array<glm::vec3, 5> listDefautPositionsLeft{};  // by Tool value; filled on Start
    std::array<glm::vec3, 5> listDefautPositionsRight{}; // by Tool value; filled on Start

    eng::Ref<eng::SceneObject> rig;       // scene: the parent the painter moves; empty: none
    eng::Ref<eng::SceneObject> restSpace; // scene: the object the rig's rest points are in
    std::array<glm::vec3, 5> rigRestLeft{}, rigRestRight{}; // by Tool value, restSpace local

    void CloseAll();          // hides all five models
    void SetTool();           // the current mode's tool, then SetDefultPosition
    void SetDefultPosition(); // holder to the rest position of currentIndexTool and side
    // The current mode's tool tinted (r, g, b, a); a == 0 shows the corrector instead.
    void SetColor(float r, float g, float b, float a);
    // Tints tool 1..4 without showing it; other values do nothing.
    void SetStartColor(float r, float g, float b, float a, Tool tool);
    // Each palette's start colour tints its tool, none shown; an empty slot (or a record
    // without a colour) leaves its tool as it is:
    //   lipstick -> Lipsticker   eyeshadow -> Eyeshadow   powder -> Powder
    //   eyeliner -> Eyeliner
    void SetStartColors(const ShopStartColors& colors);

    // The tool of a paint mode (Empty outside the paint modes) and its model.
    static Tool ToolForMode(GlobalVariables::Mode mode);
    eng::SceneObject* Model(Tool tool) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool rigAtRest() const { return rigResting_; } // false once the painter has moved it

  private:
    void PlaceRig();
    bool rigResting_ = false;
    glm::vec3 rigPlaced_{0.f}; // the world point PlaceRig set last

    static void Tint(eng::SceneObject* model, float r, float g, float b, float a);
};
