// Aplikacija: the controller of the editing screen. It switches the paint mode from the
// mode buttons, shows the make-up tool buttons that belong to a mode, marks the chosen
// face-shape and head-category buttons, sets up the face-shape slider, shows each make-up
// kind's colour on its tag, flips the side and the mirror flag and swaps the background.
// Everything it touches is wired with the scene; it never creates or destroys objects.
//
// Start-up (Awake), in order: side images from btnSide's children "L" and "R"; mirror
// indicator; girlGlobal := girl; the catalogue read (readCatalogue, which also hands the start
// colours to the paint manager); slider hidden; tool buttons hidden; face-shape and head buttons
// reset; reset actions; the four colour tags from the paint manager's colours.
//
// Mode buttons (SetMode): 0 Idle, 1 Usta, 2 Senka, 3 Obrazi, 4 Liner, 5 ShareIdle; any
// other number keeps the mode but still refreshes the buttons. Button 2 is eyeshadow and
// 3 is blush although the mode values run the other way.
#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/character/Girl.h"
#include "src/core/ControllerHooks.h"
#include "src/core/Parts.h"

#include <functional>
#include <string>
#include <vector>

class Aplikacija : public eng::Component, public ControllerHooks, public GirlControllerHooks {
  public:
    // The cached one (Shared().aplikacija), else the first in the scene. At start-up the
    // controller also publishes the scene's girl as Shared().girlGlobal.
    static Aplikacija* Instance();

    eng::Ref<Girl> girl;                            // scene: the girl of the scene
    std::string rateUrlGooglePlay;                  // scene: the store page of the game
    std::shared_ptr<eng::Sprite> editColorClear;    // scene: what colour lists show for alpha 0
    eng::Ref<eng::Slider> skinSlider;               // scene: the face-shape slider
    std::vector<eng::Ref<eng::Button>> skinButtons; // scene: marker = first child's image
    eng::Ref<eng::Button> btnSide;                  // scene: children "L" and "R"
    eng::Ref<eng::Image> btnLeft, btnRight;         // the images of "L" and "R", at start-up
    eng::Ref<eng::Button> btnReset;                 // scene: action 1 paint modes, 2 idle
    eng::Ref<eng::Image> btnMirrorImage;            // scene: shown while mirror is on
    eng::Ref<eng::Button> btnMirror, btnCopy, btnZoomOut; // scene: make-up tool buttons
    std::vector<eng::Ref<eng::Button>> hairButtons;       // scene: at least nine
    std::vector<eng::Ref<eng::Button>> colorButtons;      // scene: at least three
    eng::Ref<eng::Image> tagPowder, tagLipstick, tagEyeshadow, tagEyeliner; // scene
    eng::Ref<eng::Renderer> background; // scene: the background quad
    // scene: reads the catalogue and hands its start colours on (false: the read failed,
    // and the game stops with the reader's message).
    std::function<bool()> readCatalogue;

    void SetMode(int mode);
    void SetResetAction();
    void ShowMakeUpButton(bool flag);
    void btnSideTurnOn();
    void SetLeftRight();
    void ChangeLeftRight();
    void SetSingleMirror();
    void SetBtnMirror();
    void ResetSkinButtons() override;
    void ResetHeadButtons();
    void SetHeadButton(eng::Button* b);
    void SetSlider(const std::string& name, float value) override;
    float SkinSliderValue() const override; // 0 without a slider
    float SkinSliderMax() const override;   // 0 without a slider
    void SetColorTag(const parts::Part& part, const Item& item) override;
    void SetColorTagPowder(const Item& item); // SetColorTag of the named part
    void SetColorTagLipstick(const Item& item);
    void SetColorTagEyeshadow(const Item& item);
    void SetColorTagEyeliner(const Item& item);
    eng::Ref<eng::Image>& TagOf(const parts::Part& part); // the part's tag field
    void ShowGlitter(const std::string& tip, eng::Image* img);
    void ShowClear(float alpha, eng::Image* img);
    void SetBackGround(const std::string& numTex);
    eng::Routine ClearMemory(); // start with StartRoutine

    // Wakes after the other components (the face's canvases exist, the tools are found):
    // the catalogue read hands them its start colours.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void OnDestroy() override;
};
