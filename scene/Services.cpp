#include "scene/Services.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/ScreenNodes.h"
#include "src/controller/Aplikacija.h"
#include "src/core/InputManager.h"
#include "src/core/SharedState.h"
#include "src/language/LanguageManager.h"
#include "src/services/FacebookManager.h"
#include "src/services/PrivacyPolicyLoader.h"
#include "src/services/QuorlaneCMS.h"
#include "src/services/ServiceTexts.h"
#include "src/services/ShareManager.h"
#include "src/ui/EscapeButton.h"
#include "src/ui/PopUps.h"

namespace glam {
namespace {

constexpr int kPostLimit = 280; // a tweet's length; the other targets take as much

eng::SceneObject* At(const BuiltScreen& built, const std::string& path) {
    auto it = built.find(path);
    if (it == built.end()) eng::Log::Error("Services: no " + path);
    return it == built.end() ? nullptr : it->second;
}

eng::Text* LabelAt(const BuiltScreen& built, const std::string& path) {
    eng::SceneObject* o = At(built, path);
    eng::Text* t = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
    if (o && !t) eng::Log::Error("Services: no label in " + path);
    return t;
}

eng::RectTransform* Child(eng::Scene& scene, eng::SceneObject* parent, const std::string& name) {
    auto* rt = scene.CreateObject(name, parent)->AddComponent<eng::RectTransform>();
    return rt;
}

// While the policy is up, the back key closes it (and nothing under it: the screens' back
// key sees a state of its own meanwhile).
class PrivacyBackKey : public eng::Component {
  public:
    eng::Ref<EscapeButton> escape;
    eng::Ref<PrivacyPolicyLoader> loader;
    std::string under; // the back key's state before the policy came up

    eng::Ref<eng::SceneObject> panel; // off while the policy is hidden: nothing of it is drawn

    void Open() {
        PrivacyPolicyLoader* l = loader.get();
        if (!l || l->panelOpen()) return;
        if (eng::SceneObject* p = panel.get()) p->SetActive(true);
        if (EscapeButton* e = escape.get()) {
            under = e->StateToEscape();
            e->SetStateToEscape("privacy");
        }
        l->EnablePanel();
    }
    void Close() {
        PrivacyPolicyLoader* l = loader.get();
        if (!l || !l->panelOpen()) return;
        l->DisablePanel();
        if (eng::SceneObject* p = panel.get()) p->SetActive(false);
        if (EscapeButton* e = escape.get(); e && e->StateToEscape() == "privacy")
            e->SetStateToEscape(under);
    }
    // After the back key's own Update, which only logs the state "privacy".
    int ExecutionOrder() const override { return 100; }
    void Update() override {
        if (Input::GetKeyDown(eng::Key::Escape)) Close();
    }
};

// The logo the shared picture carries in its lower right corner: a canvas of its own, so
// it shows while the interface root's canvas is off for the capture.
eng::SceneObject* BuildLogo(eng::Scene& scene) {
    eng::SceneObject* root = scene.CreateObject("AppLogo");
    root->AddComponent<eng::Canvas>()->sortingOrder = 10;
    root->AddComponent<eng::RectTransform>();
    // The square the capture reads is 1080 wide, centred on the 1920 high view.
    eng::RectTransform* badge = Child(scene, root, "LogoBadge");
    badge->SetAnchored({1, 0.5f}, {-250, -452}, {420, 96});
    auto* band = badge->sceneObject().AddComponent<eng::Image>();
    band->sprite = UiSprite(scene, "Panel");
    band->type = eng::Image::Type::Sliced;
    band->border = glm::vec4(56);
    band->color = {1, 1, 1, 0.88f};
    band->raycastTarget = false;
    eng::RectTransform* disc = Child(scene, &badge->sceneObject(), "LogoDisc");
    disc->SetAnchored({0, 0.5f}, {50, 0}, {80, 80});
    auto* d = disc->sceneObject().AddComponent<eng::Image>();
    d->sprite = UiSprite(scene, "ButtonRound");
    d->color = nodes::kButton;
    d->raycastTarget = false;
    eng::RectTransform* icon = Child(scene, &disc->sceneObject(), "LogoIcon");
    icon->SetAnchored({0.5f, 0.5f}, {0, 0}, {52, 52});
    auto* i = icon->sceneObject().AddComponent<eng::Image>();
    i->sprite = UiSprite(scene, "IconLips");
    i->preserveAspect = true;
    i->raycastTarget = false;
    eng::RectTransform* word = Child(scene, &badge->sceneObject(), "LogoText");
    word->SetStretch({100, 6}, {20, 6});
    auto* t = word->sceneObject().AddComponent<eng::Text>();
    t->text = "Glamface";
    t->fontSize = t->maxSize = 52;
    t->bestFit = true;
    t->minSize = 30;
    t->wrap = false;
    t->alignX = eng::TextAlignX::Center;
    t->alignY = eng::TextAlignY::Middle;
    t->color = nodes::kInk;
    t->raycastTarget = false;
    return root;
}

// The post's text field on the text panel's frame.
eng::InputField* BuildTextField(eng::Scene& scene, eng::SceneObject* frame) {
    auto* field = frame->AddComponent<eng::InputField>();
    field->characterLimit = kPostLimit;
    field->normalColor = {1, 1, 1, 1};
    field->highlightedColor = {1, 0.93f, 0.97f, 1};
    auto text = [&](const std::string& name, const std::string& s, eng::Color c) {
        eng::RectTransform* rt = Child(scene, frame, name);
        rt->SetStretch({44, 36}, {44, 36});
        auto* t = rt->sceneObject().AddComponent<eng::Text>();
        t->text = s;
        t->fontSize = t->maxSize = 44;
        t->alignX = eng::TextAlignX::Natural;
        t->alignY = eng::TextAlignY::Top;
        t->wrap = true;
        t->color = c;
        t->raycastTarget = false;
        return t;
    };
    field->textComponent = text("FieldText", "", nodes::kInk);
    field->placeholder = text("Placeholder", "", {0.55f, 0.4f, 0.48f, 1});
    // Registered, so it follows a language change like the panel's other labels.
    LanguageManager::SetTextId(*field->placeholder, texts::kSharePlaceholder);
    eng::RectTransform* caretRt = Child(scene, frame, "Caret");
    caretRt->SetStretch({0, 0}, {0, 0});
    auto* caret = caretRt->sceneObject().AddComponent<eng::TextCaret>();
    caret->field = field;
    caret->color = nodes::kButton;
    return field;
}

// The social page bridge's loading gear: a turning disc in the middle of the view.
eng::SceneObject* BuildLoadingGear(eng::Scene& scene, eng::SceneObject* canvas) {
    eng::RectTransform* rt = Child(scene, canvas, "LoadingGear");
    rt->SetAnchored({0.5f, 0.5f}, {0, 0}, {160, 160});
    auto* img = rt->sceneObject().AddComponent<eng::Image>();
    img->sprite = UiSprite(scene, "IconOptions");
    img->color = nodes::kButton;
    img->preserveAspect = true;
    img->raycastTarget = false;
    auto* a = rt->sceneObject().AddComponent<eng::Animator>();
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = FacebookManager::kLoadingClip;
    clip->length = 1;
    clip->loop = true;
    eng::ClipTrack turn;
    turn.property = "euler.z";
    turn.curve.keys = {{0.f, 0.f}, {1.f, -360.f}};
    clip->tracks.push_back(turn);
    a->AddClip(clip);
    return &rt->sceneObject();
}

} // namespace

void BuildServices(eng::Scene& scene, const BuiltScreen& built, PopUpInfo* info,
                   EscapeButton* escape) {
    eng::SceneObject* root = scene.Find("Canvas");

    scene.CreateObject("QuorlaneCMS")->AddComponent<QuorlaneCMS>();

    auto* facebook = scene.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
    facebook->popUpInfo = info;
    if (root) facebook->loadingGear = BuildLoadingGear(scene, root);

    auto* share = scene.CreateObject("ShareManager")->AddComponent<ShareManager>();
    if (root) share->interfejsCamera = root->GetComponent<eng::Canvas>();
    share->appLogo = BuildLogo(scene);
    share->facebookManager = facebook;
    share->popUpInfo = info;
    share->storeAddress = [] {
        Aplikacija* a = Shared().aplikacija.get();
        return a ? a->rateUrlGooglePlay : std::string();
    };
    if (eng::SceneObject* frame = At(built, "shareText/Dialog/TextField"))
        share->inputShareText = BuildTextField(scene, frame);

    // The privacy policy: its screen's object carries the group it is shown by, and is off
    // while hidden; the loader has an object of its own, so it loads meanwhile.
    eng::SceneObject* panel = At(built, "privacyPolicy");
    if (!panel) return;
    auto* group = panel->AddComponent<eng::CanvasGroup>();
    group->alpha = 0; // as the loader starts it, so the first frame shows nothing either
    group->interactable = group->blocksRaycasts = false;
    auto* loader = scene.CreateObject("PrivacyPolicyLoader")->AddComponent<PrivacyPolicyLoader>();
    loader->privacyPanel = group;
    loader->privacyPolicyTitleText = LabelAt(built, "privacyPolicy/Dialog/Content/Title");
    loader->privacyPolicyText = LabelAt(built, "privacyPolicy/Dialog/Content/Body");
    loader->privacyPolicyLink = LabelAt(built, "privacyPolicy/Dialog/Content/Link");
    loader->privacyPolicyEmail = LabelAt(built, "privacyPolicy/Dialog/Content/Email");
    loader->contentHolder = At(built, "privacyPolicy/Dialog/Content");
    loader->linkPrivacyPolicy = kPrivacyAddress;
    loader->titleText = [] {
        return LanguageManager::Text("privacyPolicy.Title", "Privacy Policy");
    };
    if (eng::Text* body = loader->privacyPolicyText.get()) {
        body->wrap = true;
        body->alignX = eng::TextAlignX::Natural;
        body->alignY = eng::TextAlignY::Top;
        body->minSize = 26;
        body->lineSpacing = 1.1f;
    }
    auto* back = loader->sceneObject().AddComponent<PrivacyBackKey>();
    back->escape = escape;
    back->loader = loader;
    back->panel = panel;
    panel->SetActive(false);
}

void OpenPrivacy(eng::Scene& scene) {
    if (auto* b = scene.FindComponent<PrivacyBackKey>(true)) b->Open();
}

void ClosePrivacy(eng::Scene& scene) {
    if (auto* b = scene.FindComponent<PrivacyBackKey>(true)) b->Close();
}

} // namespace glam
