/*
 * Builds the interface from the screen descriptions, wires its buttons, labels and pop-ups to the
 * classes that drive them, and registers the commands that move between screens. Registration and
 * building meet in one shared GameTargets::Screens, made by whichever runs first, so commands can
 * be registered while its references are still empty. CreateInterfaceRoot has to run before
 * BuildGameScreens, which looks the root up by name and fills both the shared references and the
 * map of built objects. From then on a command reads those references when it runs, shows a menu
 * or opens a panel through MenuManager, and tells EscapeButton what the back key should do next.
 */
#include "scene/GameScreens.h"
#include "scene/SaveBrowser.h"
#include "scene/Screen.h"

#include "content/ContentNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiProperties.h"
#include "scene/Commands.h"
#include "scene/DeskLists.h"
#include "scene/DeskScreen.h"
#include "scene/GameCommands.h"
#include "scene/MenuScreens.h"
#include "scene/Services.h"
#include "scene/Tooltips.h"
#include "src/catalogue/GirlData.h"
#include "src/character/CopyComandHolder.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/controller/SaveManager.h"
#include "src/core/InputManager.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/paint/FarbanjeManager.h"
#include "src/services/FacebookManager.h"
#include "src/services/PrivacyPolicyLoader.h"
#include "src/services/ServiceTexts.h"
#include "src/services/ShareManager.h"
#include "src/ui/AplicationOption.h"
#include "src/ui/EscapeButton.h"
#include "src/ui/HelpScript.h"
#include "src/ui/Menu.h"
#include "src/ui/MenuManager.h"
#include "src/ui/PopUps.h"

#include <array>
#include <map>

namespace glam {

// What the commands and the builder share. The references start empty and BuildGameScreens fills
// them, so a command run before that finds nothing and does nothing.
struct GameTargets::Screens {
    eng::Ref<MenuManager> manager;
    std::map<std::string, eng::Ref<Menu>> menus;
    // Keyed by screen name and filled from PopUpScreens(); the plain service screens get no
    // animator and have no entry here.
    std::map<std::string, eng::Ref<eng::Animator>> panels; // pop-ups and share panels
    eng::Ref<EscapeButton> escape;
    eng::Ref<PopUpYesNo> popUp;
    eng::Ref<PopUpInfo> info;
    eng::Ref<AplicationOption> options;
    eng::Ref<InAppReview> review;
    eng::Ref<eng::Image> sharePreview; // the share panel's picture
};

namespace {

// The slide is a distance in the interface's own units: an opening screen starts kSlide below its
// place and rises to 0.
constexpr float kOpenSeconds = 0.22f, kCloseSeconds = 0.16f, kSlide = 60;

// The menus, in the order they are built (later ones draw over earlier ones), with the
// back key's state of each.
struct MenuState {
    const char *menu, *state, *words; // the words: what a player calls it
};
// A row here is what makes a screen a menu: IsMenu, the back key's state and the "menu.*" commands
// read this table. The row for "BuildMode2", for instance, gives the command "menu.BuildMode2" and
// the state "faceMakeUp". The size must equal the number of rows, since a larger one leaves null
// pointers that the name comparisons would then read.
constexpr std::array<MenuState, 8> kMenuStates = {
    {{"MainMenu", "exit", "the main menu"},
     {"faceMorf", "faceMorf", "the face shape"},
     {"faceHair", "faceHair", "hair and face"},
     {"BuildMode2", "faceMakeUp", "the make-up desk"},
     {"facePiercing", "facePiercing", "the piercings"},
     {"ShareMenu", "saveShare", "save and share"},
     {"LoadDesign", "loadMenu", "the saved designs"},
     {"GameSettings", "options", "the options"}}};

// With an endEvent the clip gets one event at exactly its length, so it comes when the last keys
// are reached; an empty name adds none.
std::shared_ptr<eng::AnimationClip> Clip(std::string name, float length,
                                         std::vector<eng::ClipTrack> tracks,
                                         std::string endEvent = "") {
    auto c = std::make_shared<eng::AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->tracks = std::move(tracks);
    if (!endEvent.empty()) c->events.push_back({length, std::move(endEvent)});
    return c;
}

// Two keys, at 0 and at the clip's length. Equal values hold a property still, as the resting
// states do with alpha.
eng::ClipTrack Track(const char* property, float from, float to, float length) {
    eng::ClipTrack t;
    t.property = property;
    t.curve.keys = {{0.f, from}, {length, to}};
    return t;
}

// The open / close state machine on "IsOpen": opening fades in and slides up, closing
// fades out and raises `closedEvent` at its end.
eng::Animator* OpenCloseMachine(eng::SceneObject& o, const std::string& closedEvent) {
    auto* a = o.AddComponent<eng::Animator>();
    // The animator knows properties by name alone; this sink passes each sampled value on to the
    // interface object it belongs to.
    a->propertySink = [](eng::SceneObject& target, const std::string& prop, float v) {
        eng::ApplyUiProperty(target, prop, v);
    };
    using C = eng::AnimatorCondition;
    // The resting states repeat the end values of the moving ones (alpha 0 when closed, alpha 1
    // and y 0 when open), so a screen looks the same however it arrived there.
    a->AddState("Closed", Clip("Closed", 0.1f, {Track("alpha", 0, 0, 0.1f)}));
    a->AddState("Opening", Clip("Opening", kOpenSeconds,
                                {Track("alpha", 0, 1, kOpenSeconds),
                                 Track("anchored.y", -kSlide, 0, kOpenSeconds)}));
    a->AddState("Open",
                Clip("Open", 0.1f, {Track("alpha", 1, 1, 0.1f), Track("anchored.y", 0, 0, 0.1f)}));
    a->AddState("Closing",
                Clip("Closing", kCloseSeconds, {Track("alpha", 1, 0, kCloseSeconds)}, closedEvent));
    a->SetDefaultState("Closed");
    // IsOpen can change in the middle of a movement: Opening may turn to Closing and back without
    // passing through a resting state. Reopening within the 0.16 s of closing leaves the clip
    // before its end, where closedEvent sits. The two transitions without a condition carry a
    // finished movement on to its resting state.
    a->AddTransition({"Closed", "Opening", {{C::BoolTrue, "IsOpen"}}});
    a->AddTransition({"Opening", "Closing", {{C::BoolFalse, "IsOpen"}}});
    a->AddTransition({"Opening", "Open", {}, true});
    a->AddTransition({"Open", "Closing", {{C::BoolFalse, "IsOpen"}}});
    a->AddTransition({"Closing", "Opening", {{C::BoolTrue, "IsOpen"}}});
    a->AddTransition({"Closing", "Closed", {}, true});
    return a;
}

// A missing path or an object without a Button is logged with its path and gives null, so the
// build goes on and the log names what to look for.
eng::Button* ButtonAt(const BuiltScreen& built, const std::string& path) {
    auto it = built.find(path);
    eng::Button* b = it != built.end() ? it->second->GetComponent<eng::Button>() : nullptr;
    if (!b) eng::Log::Error("Screens: no button " + path);
    return b;
}

// Hold-to-compare: while the button is held (or the space bar), the face shows without
// its make-up; the canvases and the history are not touched, and nothing is painted.
class CompareHold : public eng::Component, public eng::PointerHandler {
  public:
    eng::Ref<FaceShader> face;
    std::shared_ptr<eng::Texture> blank;

    void OnPointerDown(const eng::PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const eng::PointerEvent&) override { pressed_ = false; }
    // A button hidden while held may get no pointer-up, so the press is dropped here and the
    // make-up put back at once.
    void OnDisable() override {
        pressed_ = false;
        Set(false);
    }
    // Button and space bar are combined each frame, so letting go of one while the other is held
    // keeps the comparison on.
    void Update() override { Set(pressed_ || Input::GetKey(' ')); }
    bool comparing() const { return comparing_; }

  private:
    void Set(bool on) {
        FaceShader* f = face.get();
        // The test for no change matters as much as the one for null: a second Set(true) would
        // save the blank canvases over the real ones and lose the make-up.
        if (!f || on == comparing_) return;
        comparing_ = on;
        Shared().disableGUI = on;
        for (int i = 0; i < 4; ++i) {
            // Index to canvas: 0 is red plain, 1 red glitter, 2 the other plain, 3 the other
            // glitter. Saving and restoring run through this same mapping, so each canvas returns
            // to its own slot.
            const bool red = i < 2, glitter = i % 2 == 1;
            if (on) {
                saved_[size_t(i)] = f->GetCanvas(red, glitter);
                f->SetCanvas(red, glitter, blank);
            } else {
                f->SetCanvas(red, glitter, saved_[size_t(i)]);
                // Released once handed back, so this component does not keep an old canvas alive
                // after the face has moved on to another.
                saved_[size_t(i)].reset();
            }
        }
    }
    bool pressed_ = false, comparing_ = false;
    // Owning references: while the face shows the blank texture these keep the real canvases
    // alive. They are filled only during a comparison.
    std::array<std::shared_ptr<eng::Texture>, 4> saved_;
};

// Keeps the back key's state on the piercing screen in step with the position markers:
// "copy" while they are shown (the back key hides them), else the screen's own.
class EscapeFollower : public eng::Component {
  public:
    eng::Ref<EscapeButton> escape;
    eng::Ref<MenuManager> menus;
    // Checked every frame in LateUpdate, as nothing here is told when the markers appear or go.
    void LateUpdate() override {
        EscapeButton* e = escape.get();
        MenuManager* m = menus.get();
        if (!e || !m || !m->CurrentMenu || m->CurrentMenu->sceneObject().name != "facePiercing")
            return;
        const std::string& s = e->StateToEscape();
        // Another state on this screen belongs to something opened over it. With a question up the
        // state is "popUpTemplate", and overwriting it would make the back key act on the screen
        // behind.
        if (s != "facePiercing" && s != "copy") return;
        // -1 means that no markers are shown.
        e->SetStateToEscape(CopyComandHolder::copyActiveState() == -1 ? "facePiercing" : "copy");
    }
};

bool IsMenu(const std::string& name) {
    for (const MenuState& m : kMenuStates)
        if (name == m.menu) return true;
    return false;
}

// Needs t.screens to be set. RegisterScreenCommands sees to that before it adds a command;
// ShowScreen, which can be called from elsewhere, tests it first.
GameTargets::Screens& S(GameTargets& t) {
    return *t.screens;
}

// The paint mode back to idle, as the mode button does (the screens other than the
// make-up desk paint nothing).
void ToIdle(GameTargets& t) {
    // Already idle means nothing to run. Otherwise the switch goes through the command table, so
    // it takes the same path as the mode button; without a scene or a table the mode stays as it
    // is.
    if (Shared().currentMode == GlobalVariables::Mode::Idle) return;
    if (CommandTable* table = t.scene ? CommandTable::Of(*t.scene) : nullptr)
        table->Run(std::string(parts::kIdleCommand));
}

} // namespace

// The way to change menus that keeps paint mode, back key and lists in step; calling
// MenuManager::ShowMenu directly would leave those three on the old screen. An unknown name does
// nothing.
void ShowScreen(GameTargets& t, const std::string& name) {
    if (!t.screens) return;
    GameTargets::Screens& s = S(t);
    auto it = s.menus.find(name);
    MenuManager* m = s.manager.get();
    if (it == s.menus.end() || !m) return;
    // The main menu is exempt because BuildGameScreens sets it as CurrentMenu without showing it.
    // Were it to return here too, the first request for it would never reach ShowMenu.
    if (m->CurrentMenu.get() == it->second.get() && name != "MainMenu") return; // on show
    // Done before the switch, so the desk's paint mode has ended by the time another menu comes
    // up.
    if (name != "BuildMode2") ToIdle(t);
    m->ShowMenu(it->second.get());
    if (EscapeButton* e = s.escape.get()) e->SetStateToEscape(EscapeStateOf(name));
    if (DeskLists* l = t.lists.get()) l->OnScreen(name);
}

namespace {

// Opens a pop-up by screen name. It leaves the back key alone, so callers set the state that
// belongs to the panel themselves; a name without an entry is ignored.
void OpenPanel(GameTargets& t, const std::string& name) {
    GameTargets::Screens& s = S(t);
    if (MenuManager* m = s.manager.get())
        if (auto it = s.panels.find(name); it != s.panels.end())
            m->PlayOpenAnimation(it->second.get());
}

// The counterpart of OpenPanel, with the same rules: the caller decides where the back key leads
// afterwards.
void ClosePanel(GameTargets& t, const std::string& name) {
    GameTargets::Screens& s = S(t);
    if (MenuManager* m = s.manager.get())
        if (auto it = s.panels.find(name); it != s.panels.end())
            m->PlayStopAnimation(it->second.get());
}

} // namespace

const std::vector<const Screen*>& AllScreens() {
    // Put together once, on the first call, and kept for the life of the program. The pointers are
    // those the screen lists hand out, so those screens must live as long.
    static const std::vector<const Screen*> all = [] {
        // Menus first (the main menu, then the steps in order), the list's strip over the
        // editing steps, the panels over everything.
        std::vector<const Screen*> out = {MenuScreens()[0]};
        for (const Screen* e : EditScreens())
            if (e->name != "Lists") out.push_back(e);
        for (size_t i = 1; i < MenuScreens().size(); ++i)
            out.push_back(MenuScreens()[i]);
        for (const Screen* e : EditScreens())
            if (e->name == "Lists") out.push_back(e);
        for (const Screen* p : PopUpScreens())
            out.push_back(p);
        for (const Screen* p : ServiceScreens())
            out.push_back(p);
        return out;
    }();
    return all;
}

// A name that is not in the menu table gives an empty state.
std::string EscapeStateOf(const std::string& menu) {
    for (const MenuState& m : kMenuStates)
        if (menu == m.menu) return m.state;
    return "";
}

// Split from BuildGameScreens because the painter needs the MenuManager before the screens exist.
// The name "Canvas" is how BuildGameScreens, and the scene when it sets up saving, find this
// object again.
MenuManager* CreateInterfaceRoot(eng::Scene& scene) {
    eng::SceneObject* root = scene.CreateObject("Canvas");
    root->AddComponent<eng::Canvas>();
    root->AddComponent<eng::RectTransform>();
    return root->AddComponent<MenuManager>();
}

// Returns false as soon as a screen cannot be built, leaving what was made so far in the scene;
// the caller then quits. The wiring further down uses built.at, which throws for an unknown path,
// so an object renamed in a screen description must be renamed here as well.
bool BuildGameScreens(eng::Scene& scene, CommandTable& commands,
                      const std::shared_ptr<GameTargets>& targets, BuiltScreen& built) {
    eng::SceneObject* root = scene.Find("Canvas");
    MenuManager* manager = root ? root->GetComponent<MenuManager>() : nullptr;
    if (!manager) {
        eng::Log::Error("Screens: no interface root \"Canvas\" with its MenuManager");
        return false;
    }
    // RegisterScreenCommands has normally made it already, and its commands hold the same targets;
    // replacing it here would drop anything already set.
    if (!targets->screens) targets->screens = std::make_shared<GameTargets::Screens>();
    GameTargets::Screens& s = *targets->screens;
    s.manager = manager;

    std::vector<const Screen*> menus, overlays;
    // A screen that is neither in the menu table nor called "Lists" is not picked up by this loop;
    // pop-ups and services are built from their own lists below. A new editing step therefore
    // needs a row in kMenuStates to appear.
    for (const Screen* screen : AllScreens()) {
        if (IsMenu(screen->name))
            menus.push_back(screen);
        else if (screen->name == "Lists")
            overlays.push_back(screen);
    }
    const std::vector<const Screen*>& services = ServiceScreens();
    // Builds one screen under the root and files its objects under full paths: "TopBar/Back" of
    // faceHair becomes "faceHair/TopBar/Back", and the screen's own object, whose path is empty,
    // becomes "faceHair". An empty result means failure and gives null.
    auto build = [&](const Screen& screen) -> eng::SceneObject* {
        const BuiltScreen one = BuildScreen(scene, screen, commands, root);
        if (one.empty()) return nullptr;
        for (const auto& [path, o] : one)
            built[path.empty() ? screen.name : screen.name + "/" + path] = o;
        return one.at("");
    };
    // Menus, then the lists, pop-ups and services: the order of these loops decides what draws
    // over what.
    for (const Screen* screen : menus) {
        eng::SceneObject* o = build(*screen);
        if (!o) return false;
        o->AddComponent<eng::CanvasGroup>();
        OpenCloseMachine(*o, "ResetObject");
        Menu* menu = o->AddComponent<Menu>();
        s.menus[screen->name] = menu;
        // The main menu is the one to start from, so it becomes CurrentMenu and stays out of
        // disabledObjects, where the other menus go.
        if (screen->name == "MainMenu")
            manager->CurrentMenu = menu;
        else
            manager->disabledObjects.push_back(o);
        // The menus HelpScript leaves out click with their own buttons.
        if (screen->name == "MainMenu" || screen->name == "LoadDesign" ||
            screen->name == "GameSettings" || screen->name == "ShareMenu")
            for (auto* b : o->GetComponentsInChildren<eng::Button>(true))
                b->sceneObject().AddComponent<SoundClick>();
    }
    // The lists get no Menu and no open/close machine: ShowScreen reports each new menu to
    // DeskLists instead.
    for (const Screen* screen : overlays)
        if (!build(*screen)) return false;
    // Built like the menus, but the animator is kept by name for OpenPanel and ClosePanel. The
    // closing event's name is a plain string, spelled as it is on purpose here: the compiler will
    // not notice a change to it.
    for (const Screen* screen : PopUpScreens()) {
        eng::SceneObject* o = build(*screen);
        if (!o) return false;
        o->AddComponent<eng::CanvasGroup>();
        s.panels[screen->name] = OpenCloseMachine(*o, "DisableObjectFinction");
        o->AddComponent<DisableObject>();
        manager->disabledObjects.push_back(o);
    }
    // Built without further parts here; BuildServices does their wiring later and needs their
    // paths in the map by then.
    for (const Screen* screen : services)
        if (!build(*screen)) return false;

    // The pop-ups.
    {
        eng::SceneObject* o = built.at("popUpTemplate");
        auto* p = o->AddComponent<PopUpYesNo>();
        p->textPitanje =
            built.at("popUpTemplate/Dialog/Question/QuestionLabel")->GetComponent<eng::Text>();
        p->btnYes = ButtonAt(built, "popUpTemplate/Dialog/Answers/Yes");
        p->textBtnYes = built.at("popUpTemplate/Dialog/Answers/Yes")
                            ->Find("YesLabel")
                            ->GetComponent<eng::Text>();
        s.popUp = p;
        auto* info = built.at("popUpInfo")->AddComponent<PopUpInfo>();
        info->textPitanje =
            built.at("popUpInfo/Notice/NoticeText/NoticeTextLabel")->GetComponent<eng::Text>();
        s.info = info;
    }

    // The options.
    {
        eng::SceneObject* o = built.at("GameSettings");
        auto* opt = o->AddComponent<AplicationOption>();
        opt->soundButton = built.at("GameSettings/Panel/SoundButton")
                               ->Find("SoundButtonIcon")
                               ->GetComponent<eng::Image>();
        opt->sprtSoundOn = UiSprite(scene, "IconSoundOn");
        opt->sprtSoundOff = UiSprite(scene, "IconSoundOff");
        opt->curentlanguageImage =
            built.at("GameSettings/Panel/CurrentLanguage")->GetComponent<eng::Image>();
        opt->btnLanguageHolder = built.at("GameSettings/Panel/Languages");
        // The languages offered are those whose documents are there, in the flags' order.
        std::vector<std::string> codes;
        for (const content::Flag& f : content::kFlags)
            codes.emplace_back(f.code);
        const std::vector<std::string> offered = LanguageManager::Offered(codes);
        // Counts only the buttons kept, so the offered languages close up without gaps: of three
        // buttons with the second not offered, the first takes place 0 and the third place 1.
        size_t shown = 0;
        for (const auto& b : opt->btnLanguageHolder->children()) {
            // Matched by object name, so each language button must be named with its flag's code.
            const bool here = std::find(offered.begin(), offered.end(), b->name) != offered.end();
            if (!here)
                b->SetActive(false);
            else if (auto* rt = b->GetComponent<eng::RectTransform>())
                rt->anchoredPosition = LanguageButtonPlace(shown++);
        }
        // A language button is its flag (the options show the chosen button's picture).
        for (const auto& b : opt->btnLanguageHolder->children()) {
            auto* face = b->GetComponent<eng::Image>();
            eng::SceneObject* icon = b->Find(b->name + "Icon");
            auto* flag = icon ? icon->GetComponent<eng::Image>() : nullptr;
            // A button lacking either picture is left as it was built.
            if (!face || !flag) continue;
            face->sprite = flag->sprite;
            // The button's own tint would colour the flag, so it is set to plain white; the icon
            // is then hidden, as its picture would otherwise be drawn twice.
            face->color = {1, 1, 1, 1};
            face->preserveAspect = true;
            icon->SetActive(false);
        }
        s.options = opt;
        s.review = o->AddComponent<InAppReview>();
    }

    // The back key.
    {
        auto* e = root->AddComponent<EscapeButton>();
        // These first five are named by the screen they lead to and sit on the one after it: back
        // to faceMorf is the Back button of faceHair. Mixing up the two ends would send the back
        // key a step wrong.
        e->btnBackToMainMenu = ButtonAt(built, "faceMorf/TopBar/Back");
        e->btnBackToFaceMorf = ButtonAt(built, "faceHair/TopBar/Back");
        e->btnBackToFaceHair = ButtonAt(built, "BuildMode2/TopBar/Back");
        e->btnBackToFaceMakeUp = ButtonAt(built, "facePiercing/TopBar/Back");
        e->btnBackToFacePiercing = ButtonAt(built, "ShareMenu/TopBar/Back");
        e->btnLoadExit = ButtonAt(built, "LoadDesign/TopBar/Back");
        e->btnOptionsExit = ButtonAt(built, "GameSettings/TopBar/Back");
        e->btnSharePictureExit = ButtonAt(built, "sharePicture/Dialog/SharePictureExit");
        e->btnShareTextExit = ButtonAt(built, "shareText/Dialog/Answers/ShareTextExit");
        e->btnPopUpTemplateNo = ButtonAt(built, "popUpTemplate/Dialog/Answers/No");
        e->load = built.at("LoadDesign");
        e->faceHairMenu = built.at("faceHair");
        e->makeUpDesk = built.at("BuildMode2");
        e->piercingTatto = built.at("facePiercing");
        // The search includes inactive objects. Without a holder the reference stays empty.
        if (auto* holder = scene.FindComponent<CopyComandHolder>(true))
            e->copyCommandHolder = holder;
        s.escape = e;
        auto* follow = root->AddComponent<EscapeFollower>();
        follow->escape = e;
        follow->menus = manager;
    }
    root->AddComponent<HelpScript>();

    // Share, the social page, the ad bridge and the privacy policy.
    if (auto it = built.find("sharePicture/Dialog/PreviewFrame/Preview"); it != built.end())
        s.sharePreview = it->second->GetComponent<eng::Image>();
    // Takes the notice and the back key's handler, so it has to come after both have been set
    // above; the keys card below needs the handler too.
    BuildServices(scene, built, s.info.get(), s.escape.get());

    // The saved designs' list in its screen's panel.
    BuildSaveBrowser(scene, commands, targets, built);

    // The tooltips and the keys card, over every screen; the back key waits while the card
    // is open.
    BuildDeskHelp(scene, commands)->backKey = s.escape.get();

    // Hold-to-compare: the desk's Compare button takes the press itself.
    {
        eng::SceneObject* b = built.at("BuildMode2/TopBar/Compare");
        auto* hold = b->AddComponent<CompareHold>();
        // The face is looked up once, here, so its FaceShader must already be in the scene when
        // the screens are built.
        hold->face = scene.FindComponent<FaceShader>(true);
        hold->blank = eng::Resources::LoadTexture(std::string(content::kCanvasBlank));
    }
    return true;
}

// Called after the desk is built, because the address comes from there. Until then, or when it is
// empty, "options.rate" shows its notice.
void SetStoreAddress(eng::Scene& scene, const std::string& address) {
    if (auto* o = scene.FindComponent<AplicationOption>(true)) o->rateUrl = address;
}

void RegisterScreenCommands(CommandTable& table, std::shared_ptr<GameTargets> targets) {
    if (!targets->screens) targets->screens = std::make_shared<GameTargets::Screens>();
    // Each command holds a share of the targets, so they live as long as the table does, and gets
    // them by reference when it runs.
    auto add = [&](std::string name, std::string what, std::function<void(GameTargets&)> run) {
        table.Add(std::move(name), std::move(what), [targets, run] { run(*targets); });
    };
    for (const MenuState& m : kMenuStates) {
        const std::string name = m.menu;
        add("menu." + name, std::string("go to ") + m.words,
            [name](GameTargets& t) { ShowScreen(t, name); });
    }
    // Goes by the last menu's object name, which equals its screen name, so ShowScreen also resets
    // the back key and the lists. With no earlier menu it does nothing.
    add("menu.back", "back to the screen shown before", [](GameTargets& t) {
        MenuManager* m = S(t).manager.get();
        if (m && m->LastMenu) ShowScreen(t, m->LastMenu->sceneObject().name);
    });
    for (const char* panel : {"sharePicture", "shareText"}) {
        const std::string name = panel;
        add("menu.close." + name, "close the panel \"" + name + "\"", [name](GameTargets& t) {
            ClosePanel(t, name);
            // Both panels belong to the share screen, so the back key returns to that screen's
            // state.
            if (EscapeButton* e = S(t).escape.get()) e->SetStateToEscape("saveShare");
        });
    }

    // The yes/no question: its configurations, No, and the Yes actions by number.
    auto ask = [](const std::string& name) {
        // Makes one command per question from a single pop-up. The text and the Yes action are set
        // before the panel opens, so it does not come up with the previous question; the back key
        // then answers this one.
        return [name](GameTargets& t) {
            PopUpYesNo* p = S(t).popUp.get();
            if (!p) return;
            p->SetPopUp(name);
            OpenPanel(t, "popUpTemplate");
            if (EscapeButton* e = S(t).escape.get()) e->SetStateToEscape("popUpTemplate");
        };
    };
    for (const char* popUp : {"resetHairFaceMenu", "resetMakeUp", "resetMakeUpAll", "resetPiercing",
                              "deleteSave", "newLook"}) {
        const std::string name = popUp;
        add("popup." + name, "ask the question \"" + name + "\" (its Yes does the rest)",
            ask(name));
    }
    add("design.new", "asks whether to start a new look (`popup.newLook`)", ask("newLook"));
    auto close = [](GameTargets& t) {
        ClosePanel(t, "popUpTemplate");
        // The question can be asked over different screens, so no fixed state is named here as the
        // share panels do.
        if (EscapeButton* e = S(t).escape.get()) e->SetBackStateEscape();
    };
    add("popup.no", "close the question, nothing done", close);
    add("popup.close", "Yes action 0: close the question", close);
    add("girl.resetHairFace",
        "Yes action 1: the face type and shape, hair, brows, eyes, lashes and pattern back to "
        "the start",
        [](GameTargets& t) {
            Girl* g = t.girl.get();
            const auto& def = Shared().girlDataDefault;
            // The default girl comes from the catalogue; until that has been read there is nothing
            // to go back to and the look stays.
            if (!g || !def) return;
            // The skin record may be missing on its own; the rest is still reset.
            if (def->skinData) g->SetFaceSkinData(*def->skinData);
            g->SetDefaultHairFaceMenu();
        });
    add("makeup.clear",
        "Yes action 2: clear the make-up (the current part in a paint mode, all of it on the "
        "whole face)",
        [](GameTargets& t) {
            if (auto* m = t.manager.get()) m->ClearCurretnPartDesign();
        });
    add("piercing.reset", "Yes action 4: every piercing out", [](GameTargets& t) {
        if (Girl* g = t.girl.get()) g->SetDefaultListPiercing();
    });
    add("piercing.markersReset",
        "Yes action 5: the position markers grey and idling, the piercing list closed",
        [](GameTargets& t) {
            if (auto* h = t.scene ? t.scene->FindComponent<CopyComandHolder>(true) : nullptr)
                h->ResetButtons();
        });
    add("save", "keep this look among your saved designs", [](GameTargets& t) {
        SaveManager* m = t.saves.get();
        if (!m) return;
        eng::Ref<PopUpInfo> info = S(t).info;
        // Set before the save starts, so even one that ends at once is announced. The callback may
        // run later, so it keeps its own reference to the notice and tests it then; 0 means the
        // save failed.
        m->onSaveEnded = [info](int n) {
            if (PopUpInfo* i = info.get())
                i->ShowAlert(LanguageManager::Text(n ? texts::kSaved : texts::kSaveFailed));
        };
        m->SaveDesignFunc();
    });
    add("save.delete", "Yes action 6: delete the saved design marked for deletion",
        [](GameTargets& t) {
            if (PopUpYesNo* p = S(t).popUp.get()) p->DeleteSaveItem();
        });
    add("design.reset",
        "Yes action 7: a new look: the default girl on blank canvases, no undo, the look in "
        "progress forgotten",
        [](GameTargets& t) {
            if (SaveManager* m = t.saves.get()) m->NewLook();
        });

    // Share: the picture panel (its picture taken as it opens), the targets, the text.
    auto sharer = [](GameTargets& t) {
        return t.scene ? t.scene->FindComponent<ShareManager>(true) : nullptr;
    };
    auto escapeTo = [](GameTargets& t, const char* state) {
        if (EscapeButton* e = S(t).escape.get()) e->SetStateToEscape(state);
    };
    add("share", "a picture of the face to share: the panel with the picture and its targets",
        [sharer, escapeTo](GameTargets& t) {
            ShareManager* m = sharer(t);
            if (!m) return;
            OpenPanel(t, "sharePicture");
            escapeTo(t, "sharePicture");
            m->SetShareDesign(S(t).sharePreview.get());
        });
    for (const char* target :
         {ShareManager::kFacebook, ShareManager::kTwitter, ShareManager::kInstagram}) {
        const std::string name = target;
        const bool atOnce = name == ShareManager::kInstagram;
        // Cuts the seven characters of "ShareTo" and lowers the rest: a target "ShareToAbc" would
        // give "share.abc". Each target name must begin with that prefix. The cast keeps
        // std::tolower defined for characters outside ASCII.
        std::string command = name.substr(std::string_view("ShareTo").size());
        for (char& c : command)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        add("share." + command,
            atOnce ? "shares the picture to Instagram at once"
                   : "the post's text for " + name.substr(7) + ", then Share",
            [sharer, escapeTo, name, atOnce](GameTargets& t) {
                ShareManager* m = sharer(t);
                if (!m) return;
                // This target takes no text, so the picture panel closes and sharing starts here.
                // The others choose their target first, then show the text panel, and wait for
                // "share.send".
                if (atOnce) {
                    ClosePanel(t, "sharePicture");
                    escapeTo(t, "saveShare");
                    m->ShareTo(name);
                    return;
                }
                m->ShareTo(name);
                OpenPanel(t, "shareText");
                escapeTo(t, "shareText");
            });
    }
    add("share.send", "shares the picture with the post's text to the chosen target",
        [sharer, escapeTo](GameTargets& t) {
            ShareManager* m = sharer(t);
            if (!m) return;
            ClosePanel(t, "shareText");
            escapeTo(t, "saveShare");
            // Without a name it goes to the target picked earlier, so one of the "share.*" target
            // commands has to come first.
            m->ShareTo();
        });

    // The social page's log-in: there is no social network client in this game.
    add("login", "the social page's log-in (a notice: not on this computer)", [](GameTargets& t) {
        // The notice below is shown whether or not there is a manager to take the call.
        if (FacebookManager* f = FacebookManager::Instance()) f->FacebookLogin();
        if (PopUpInfo* i = S(t).info.get())
            i->ShowAlert(LanguageManager::Text(texts::kLoginNotHere));
    });

    // The privacy policy.
    add("privacy", "shows the privacy policy", [](GameTargets& t) {
        if (t.scene) OpenPrivacy(*t.scene);
    });
    add("privacy.close", "closes the privacy policy", [](GameTargets& t) {
        if (t.scene) ClosePrivacy(*t.scene);
    });
    add("privacy.site", "opens the privacy policy on the web", [](GameTargets&) {
        if (PrivacyPolicyLoader* l = PrivacyPolicyLoader::instance()) l->GoToSitePrivacyPolicy();
    });
    add("privacy.mail", "writes to the game's makers about privacy", [](GameTargets&) {
        if (PrivacyPolicyLoader* l = PrivacyPolicyLoader::instance()) l->GoToEmail();
    });

    // The options.
    add("options.sound", "the sound effects on or off", [](GameTargets& t) {
        if (AplicationOption* o = S(t).options.get()) o->SetSound();
    });
    // Every flag gets a command, including languages whose button BuildGameScreens hid.
    for (const content::Flag& f : content::kFlags) {
        const std::string code(f.code);
        add("options.language." + code, "the interface in " + std::string(f.name),
            [code](GameTargets& t) {
                AplicationOption* o = S(t).options.get();
                eng::SceneObject* holder = o ? o->btnLanguageHolder.get() : nullptr;
                eng::SceneObject* b = holder ? holder->Find(code) : nullptr;
                // SetLanguage works from the button, whose picture is the flag. A button found
                // implies that the options exist, so o needs no test of its own.
                if (b) o->SetLanguage(b->GetComponent<eng::Button>());
            });
    }
    add("options.rate", "opens the game's store page (a notice when this build has none)",
        [](GameTargets& t) {
            AplicationOption* o = S(t).options.get();
            if (!o) return;
            o->RateApp();
            if (o->rateUrl.empty())
                if (PopUpInfo* i = S(t).info.get())
                    i->ShowAlert(LanguageManager::Text(texts::kNoStorePage));
        });
    add("options.review", "asks the store for a review (none on a desktop: logged)",
        [](GameTargets& t) {
            if (InAppReview* r = S(t).review.get()) r->StartReview();
        });
}

} // namespace glam
