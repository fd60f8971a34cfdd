/*
 * Fills the items of the catalogue lists from their records and, on a press, hands the record or
 * its colour to the object that applies it. The Show methods draw through the list_item helpers,
 * except ScrolItemEdit::Show, which sets its images itself. Make-up, pattern and piercing items
 * look up their targets in StartUp and keep references, and Target turns an empty one into a
 * logged error on a press. The girl is instead fetched at the moment of the press. The record must
 * be in place before Show or OnClick runs, because data is used there without a test.
 */
#include "src/lists/ScrollItems.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/character/PiercingManager.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/PatternCreator.h"
#include "src/paint/ToolsManager.h"
#include "src/ui/ScrollManager.h"

#include <memory>
#include <string>
#include <utility>

void RegisterCatalogueItemKinds(eng::Scene& scene) {
    ScrollItemKinds::Register<ScrolItemHair>(scene, "ScrolItemHair");
    ScrollItemKinds::Register<ScrolItemHairColor>(scene, "ScrolItemHairColor");
    ScrollItemKinds::Register<ScrolItemBrow>(scene, "ScrolItemBrow");
    ScrollItemKinds::Register<ScrolItemBrowColor>(scene, "ScrolItemBrowColor");
    ScrollItemKinds::Register<ScrolItemEyeColor>(scene, "ScrolItemEyeColor");
    ScrollItemKinds::Register<ScrolItemEyelashe>(scene, "ScrolItemEyelashe");
    ScrollItemKinds::Register<ScrolItemEyelasheColorBase>(scene, "ScrolItemEyelasheColorBase");
    ScrollItemKinds::Register<ScrolItemEyelasheColorEdge>(scene, "ScrolItemEyelasheColorEdge");
    ScrollItemKinds::Register<ScrolItemEdit>(scene, "ScrolItemEdit");
    ScrollItemKinds::Register<ScrolItemPatern>(scene, "ScrolItemPatern");
    ScrollItemKinds::Register<ScrolItemPaternColor>(scene, "ScrolItemPaternColor");
    ScrollItemKinds::Register<ScrolItemPiercing>(scene, "ScrolItemPiercing");
    ScrollItemKinds::Register<ScrolItemPiercingColor>(scene, "ScrolItemPiercingColor");
}

namespace list_item {
namespace {

// A missing child and a child without an image end in the same log line and a null result, so
// callers must test what they get.
eng::Image* ChildImage(eng::SceneObject& item, const char* child) {
    eng::SceneObject* o = item.Find(child);
    eng::Image* img = o ? o->GetComponent<eng::Image>() : nullptr;
    if (!img) eng::Log::Error("List item " + item.path() + " has no image \"" + child + "\"");
    return img;
}

} // namespace

void EmptyLabel(eng::SceneObject& item) {
    if (auto* label = item.GetComponentInChildren<eng::Text>(true)) label->text.clear();
}

// The list is reached through the item's parent, so the item must already hang under the list's
// content when it is shown. Without black the image keeps whatever tint it had.
void Frame(eng::SceneObject& item, bool black) {
    eng::Image* img = item.GetComponent<eng::Image>();
    eng::SceneObject* content = item.parent();
    ScrollManager* manager = content ? content->GetComponent<ScrollManager>() : nullptr;
    if (!img || !manager) {
        eng::Log::Error("List item " + item.path() +
                        ": no image or no ScrollManager for the frame");
        return;
    }
    img->sprite = manager->spriteModel;
    if (black) img->color = {0, 0, 0, 1};
}

// The child is looked up before the sprite is tested, so a missing "Thumb" is logged even when
// there is no sprite either. On false the image is left as it was.
bool Thumb(eng::SceneObject& item, std::shared_ptr<eng::Sprite> sprite) {
    eng::Image* img = ChildImage(item, "Thumb");
    if (!img || !sprite) return false; // a missing thumbnail was logged by its look-up
    img->sprite = std::move(sprite);
    // Swatch switches this same image off, so setting the sprite alone might leave it hidden.
    img->SetEnabled(true);
    return true;
}

bool Thumb(eng::SceneObject& item, const std::string& name) {
    return Thumb(item, GlobalVariables::GetSpriteThumb(name));
}

// With keepThumb the child is not even looked up, so an item without a "Thumb" logs nothing in
// that case.
void Swatch(eng::SceneObject& item, const ColorID& c, bool keepThumb) {
    if (auto* img = item.GetComponent<eng::Image>()) img->color = c.color;
    EmptyLabel(item);
    if (!keepThumb)
        if (eng::Image* thumb = ChildImage(item, "Thumb")) thumb->SetEnabled(false);
}

PatternCreator* FindPatternCreator(eng::Scene& scene) {
    eng::SceneObject* o = scene.Find("PatternCreator");
    return o ? o->GetComponent<PatternCreator>() : nullptr;
}

// Both steps may fail quietly: the caller stores the null, and the error appears only when the
// item is pressed.
PiercingManager* FindPiercingManager(eng::Scene& scene) {
    eng::SceneObject* root = scene.Find("FaceMakeupReady");
    eng::SceneObject* zones =
        root ? root->Find("PLAYER/PLAYER_Girl_Face_Mesh_Piercing_Zones") : nullptr;
    return zones ? zones->GetComponentInChildren<PiercingManager>(true) : nullptr;
}

// Read from the shared state on each call and not kept by the items, so a girl published after the
// list was built is still found.
Girl* TheGirl() {
    Girl* girl = Shared().girlGlobal.get();
    if (!girl) eng::Log::Error("List item: no girl published yet");
    return girl;
}

} // namespace list_item

namespace {

// What a kind found for a target at start-up; an error names the missing one on a press.
template <class T> T* Target(const eng::Ref<T>& ref, const char* what) {
    T* t = ref.get();
    if (!t) eng::Log::Error(std::string("List item: no ") + what);
    return t;
}

} // namespace

// --- model items ---------------------------------------------------------------------

void ScrolItemHair::Show() {
    list_item::Frame(sceneObject());
    list_item::Thumb(sceneObject(), data->meshName);
}

void ScrolItemBrow::Show() {
    list_item::Frame(sceneObject());
    list_item::Thumb(sceneObject(), data->idBrow);
}

void ScrolItemEyelashe::Show() {
    list_item::Frame(sceneObject());
    list_item::Thumb(sceneObject(), data->texName);
}

// --- make-up colours -----------------------------------------------------------------

void ScrolItemEdit::StartUp() {
    ScrollItem::StartUp();
    eng::SceneObject* painter = scene().Find("Farbanje");
    farbanjeManager.reset(painter ? painter->GetComponent<FarbanjeManager>() : nullptr);
    painter_.reset(painter ? painter->GetComponent<Farbanje>() : nullptr);
    eng::SceneObject* holder = scene().Find("ToolHolder");
    toolsManager.reset(holder ? holder->GetComponentInChildren<ToolsManager>(true) : nullptr);
}

void ScrolItemEdit::Show() {
    eng::SceneObject& item = sceneObject();
    const ColorIDRef& c = data->colorLipstick;
    eng::SceneObject* colorObj = item.Find("ImageColor");
    eng::Image* colorImg = colorObj ? colorObj->GetComponent<eng::Image>() : nullptr;
    // Leaves before anything is changed, so an item without a colour or image keeps its former
    // look, including its mark.
    if (!c || !colorImg) {
        eng::Log::Error("List item " + item.path() + ": no colour or no image \"ImageColor\"");
        return;
    }
    // Zero alpha is what tells the eraser from a colour. An alpha of 0.5 is still a colour and is
    // shown half transparent.
    if (c->color.a != 0) {
        colorImg->color = {c->color.r, c->color.g, c->color.b, c->color.a};
    } else {
        // The palette's eraser entry: the controller's eraser picture, untinted.
        if (auto* own = item.GetComponent<eng::Image>()) own->SetEnabled(false);
        Aplikacija* app = Aplikacija::Instance();
        colorImg->sprite = app ? app->editColorClear : nullptr;
        if (!app) eng::Log::Error("List item " + item.path() + ": no controller for the eraser");
        // White leaves the picture's own colours unchanged, and the full alpha is needed because
        // the record's alpha of 0 would make it invisible.
        colorImg->color = {1, 1, 1, 1};
    }
    // The mark tells special paint types apart: it is on for each type except "regular", for the
    // eraser entry too.
    if (eng::SceneObject* mark = item.Find("Image")) mark->SetActive(data->type != "regular");
}

// The three targets are served independently, so one that is missing is logged and the others
// still get their part. The eraser takes the same path as a colour and passes its zero alpha on to
// the tools.
void ScrolItemEdit::OnClick() {
    FarbanjeManager* manager = Target(farbanjeManager, "paint manager on \"Farbanje\"");
    if (manager) manager->SetMakeUpColor(data);
    const ColorIDRef& c = data->colorLipstick;
    if (ToolsManager* tools = Target(toolsManager, "tools under \"ToolHolder\""); tools && c)
        tools->SetColor(c->color.r, c->color.g, c->color.b, c->color.a);
    if (Farbanje* f = Target(painter_, "painting engine on \"Farbanje\"")) f->lakType = data->type;
}

// --- patterns ------------------------------------------------------------------------

void ScrolItemPatern::Show() {
    eng::SceneObject& item = sceneObject();
    // Drawn before the branch, so the entry without a pattern gets the black frame as well.
    list_item::Frame(item, true);
    // The text "null" is an ordinary string here, both the mark of the entry without a pattern and
    // the name of its thumbnail.
    if (data->materialTextura == "null") {
        list_item::Thumb(item, "null"); // the entry without a pattern keeps its label
        return;
    }
    // Texture name and both offsets form the key, so one texture can have a thumbnail per offset:
    // for "Dots" it starts "DotsThumb_", then come the two offsets joined by "_". The thumbnail
    // files must be named the same way.
    const std::string name = data->materialTextura + "Thumb_" + std::to_string(data->texOffsetX) +
                             "_" + std::to_string(data->texOffsetY);
    // The label goes only once a picture stands in for it; without a thumbnail the text still
    // identifies the pattern.
    if (list_item::Thumb(item, GlobalVariables::GetSpritePaternThumb(name)))
        list_item::EmptyLabel(item);
}

void ScrolItemPatern::OnClick() {
    if (PatternCreator* pc = Target(patternCreator, "PatternCreator")) pc->SetPaternItem(*data);
}

void ScrolItemPaternColor::Show() {
    list_item::Swatch(sceneObject(), *data);
}

void ScrolItemPaternColor::OnClick() {
    if (PatternCreator* pc = Target(patternCreator, "PatternCreator"))
        pc->SetPaternColorOnFace(data);
}

// --- piercings -----------------------------------------------------------------------

void ScrolItemPiercing::Show() {
    list_item::Thumb(sceneObject(), data->meshName);
}

void ScrolItemPiercing::OnClick() {
    if (PiercingManager* pm = Target(piercingManager, "PiercingManager")) pm->SetModel(*data);
}

// The thumbnail stays visible over the tinted button, unlike in the pattern's colour items.
void ScrolItemPiercingColor::Show() {
    list_item::Swatch(sceneObject(), *data, true);
}

void ScrolItemPiercingColor::OnClick() {
    if (PiercingManager* pm = Target(piercingManager, "PiercingManager")) pm->SetColor(data);
}
