/*
 * Turns key presses into the actions of the desk and into changes to the girl. Update polls the
 * keys and hands modes to ChooseMode, colours to StepColor and the girl's looks to GirlKeys. Where
 * a button or Aplikacija is set, the key goes through it; otherwise the code changes the shared
 * state in GlobalVariables and Farbanje itself. The current mode decides which palette StepColor
 * walks, so mode keys are read before the bracket keys.
 */
#include "scene/DesktopKeys.h"

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "scene/PiercingSetup.h"
#include "src/catalogue/Parser.h"
#include "src/character/Girl.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/InputManager.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"

using Mode = GlobalVariables::Mode;

void DesktopKeys::ChooseMode(int button) {
    if (button >= 0 && button < int(modeButtons.size()))
        if (eng::Button* b = modeButtons[size_t(button)].get()) {
            // The click stands for the whole switch; falling through as well would do it twice.
            b->Click();
            return;
        }
    // Button 2 is eyeshadow and 3 is blush, although the mode values run the other way.
    static constexpr Mode kByButton[] = {Mode::Idle,   Mode::Usta,  Mode::Senka,
                                         Mode::Obrazi, Mode::Liner, Mode::ShareIdle};
    // Keeps the index within the six entries of kByButton when no button took the press.
    if (button < 0 || button > 5) return;
    if (auto* a = aplikacija.get())
        a->SetMode(button);
    else
        GlobalVariables::currentMode = kByButton[button];
    // Neither call is given the mode, so it has to be changed before them.
    if (auto* m = farbanjeManager.get()) m->SetMode();
    if (auto* t = toolsManager.get()) t->SetTool();
}

void DesktopKeys::StepColor(int step) {
    const char* category = nullptr;
    std::shared_ptr<LipstickItem> current;
    switch (GlobalVariables::currentMode) {
    case Mode::Usta:
        category = "Lipstick";
        current = FarbanjeManager::colorLipstick;
        break;
    case Mode::Senka:
        category = "Eyeshadow";
        current = FarbanjeManager::colorEyeshadow;
        break;
    case Mode::Obrazi:
        category = "Powder";
        current = FarbanjeManager::colorPowder;
        break;
    case Mode::Liner:
        category = "Eyeliner";
        current = FarbanjeManager::colorEyeliner;
        break;
    default:
        // Idle and ShareIdle have no make-up part, hence no palette to step through.
        return;
    }
    auto palette = Parser::GetCategoryShopAs<LipstickItem>(category);
    auto* m = farbanjeManager.get();
    // An empty palette must stop here, as the wrap below divides by its size.
    if (!palette || palette->empty() || !m) return;
    const int n = int(palette->size());
    // The match is by shared object, not by equal colour. With no colour chosen yet, or one
    // outside the palette, stepping starts from entry 0.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if ((*palette)[size_t(i)] == current) at = i;
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // with n = 5, at = 0 and step = -1, -1 becomes 4, the last entry.
    const auto& next = (*palette)[size_t(((at + step) % n + n) % n)];
    m->SetMakeUpColor(next);
    if (auto* f = farbanje.get()) f->lakType = next->type;
    if (auto* t = toolsManager.get(); t && next->colorLipstick) {
        const eng::Color& c = next->colorLipstick->color;
        t->SetColor(c.r, c.g, c.b, c.a);
    }
}

// The girl's choices without a list yet: each key steps to the next catalogue entry.
void DesktopKeys::GirlKeys() {
    Girl* g = girl.get();
    if (!g) return;
    // Advances before it returns, so the first press shows entry 1, not 0; with 3 entries the
    // presses give 1, 2, 0. The count starts at 0 whatever the girl wears.
    auto next = [](int& at, size_t count) {
        at = count ? int((size_t(at) + 1) % count) : 0;
        return size_t(at);
    };
    if (Input::GetKeyDown('h'))
        if (auto list = Parser::GetCategoryShopAs<HairItem>("Hair"); list && !list->empty())
            g->SetHairModel(*(*list)[next(hair_, list->size())]);
    if (Input::GetKeyDown('b'))
        if (auto list = Parser::GetCategoryShopAs<BrowItem>("Brow"); list && !list->empty())
            g->SetBrowModel(*(*list)[next(brow_, list->size())]);
    if (Input::GetKeyDown('e'))
        if (auto list = Parser::GetCategoryShopAs<ColorID>("Eye_RGB"); list && !list->empty())
            g->SetEyeColor((*list)[next(eye_, list->size())]);
    if (Input::GetKeyDown('l'))
        if (auto list = Parser::GetCategoryShopAs<EyelasheItem>("Eyelashe"); list && !list->empty())
            g->SetEyelasheModel(*(*list)[next(lash_, list->size())]);
    if (Input::GetKeyDown('f')) {
        static constexpr const char* kTypes[] = {"FaceEuropeTexture", "FaceAfricanTexture",
                                                 "FaceAsianTexture"};
        g->SetFaceType(kTypes[next(faceType_, std::size(kTypes))]);
    }
}

void DesktopKeys::Update() {
    GirlKeys();
    for (int n = 0; n <= 4; ++n)
        if (Input::GetKeyDown('0' + n)) ChooseMode(n);
    if (Input::GetKeyDown('m')) {
        if (auto* a = aplikacija.get())
            a->SetSingleMirror();
        else
            Farbanje::isMirror = !Farbanje::isMirror;
    }
    // A hidden or missing side button is not pressed; the side is then switched directly, and the
    // tool is put back only after the side has changed.
    if (Input::GetKeyDown('s')) {
        eng::Button* side = sideButton.get();
        if (side && side->sceneObject().activeInHierarchy()) {
            side->Click(); // everything the button does, the camera's glide included
        } else {
            if (auto* a = aplikacija.get())
                a->ChangeLeftRight();
            else
                GlobalVariables::isLeftSide = !GlobalVariables::isLeftSide;
            if (auto* t = toolsManager.get()) t->SetDefultPosition();
        }
    }
    if (Input::GetKeyDown('[')) StepColor(-1);
    if (Input::GetKeyDown(']')) StepColor(1);
    // Trial keys for piercings and patterns until their lists exist: P / Shift+P the
    // next / previous piercing at the current position, O the next position, T the next
    // pattern, Shift+T its next side.
    if (!eng::Input::ctrl()) {
        // Shift turns the piercing step round; the position key ignores it.
        const int step = eng::Input::shift() ? -1 : 1;
        if (Input::GetKeyDown('p')) glam::StepPiercing(scene(), step);
        if (Input::GetKeyDown('o')) glam::StepPiercingPosition(scene(), 1);
        if (Input::GetKeyDown('t')) {
            if (eng::Input::shift())
                glam::StepPatternSide(scene());
            else
                glam::StepPattern(scene(), 1);
        }
    }
    if (auto* f = farbanje.get(); f && eng::Input::ctrl()) {
        // Read once and split by Shift, so one press cannot both undo and redo. Ctrl+Y redoes with
        // or without Shift.
        const bool z = Input::GetKeyDown('z');
        if (z && !eng::Input::shift()) f->UndoAction();
        if ((z && eng::Input::shift()) || Input::GetKeyDown('y')) f->RedoAction();
    }
}
