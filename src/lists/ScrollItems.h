// The thirteen item kinds of the catalogue lists. Each shows one record and, when
// pressed, applies it:
//
//   kind                          shows                          pressed
//   ScrolItemHair                 frame, thumbnail meshName      Girl::SetHairModel
//   ScrolItemHairColor            swatch                         Girl::SetHairColor
//   ScrolItemBrow                 frame, thumbnail idBrow        Girl::SetBrowModel
//   ScrolItemBrowColor            swatch                         Girl::SetBrowColor
//   ScrolItemEyeColor             swatch                         Girl::SetEyeColor
//   ScrolItemEyelashe             frame, thumbnail texName       Girl::SetEyelasheModel
//   ScrolItemEyelasheColorBase    swatch                         Girl::SetEyelasheColorBase
//   ScrolItemEyelasheColorEdge    swatch                         Girl::SetEyelasheColorEdge
//   ScrolItemEdit                 colour in "ImageColor"         paint colour, tool, lakType
//   ScrolItemPatern               black frame, pattern thumb     PatternCreator::SetPaternItem
//   ScrolItemPaternColor          swatch                         ...::SetPaternColorOnFace
//   ScrolItemPiercing             thumbnail meshName             PiercingManager::SetModel
//   ScrolItemPiercingColor        swatch, thumbnail kept         PiercingManager::SetColor
//
// Frame: the item's button image becomes the list's ScrollManager::spriteModel. Thumbnail:
// the child "Thumb" shows GlobalVariables::GetSpriteThumb(name) (and is enabled). Swatch: the
// button image is tinted with the colour, the first label emptied and "Thumb" hidden. The girl is
// the controller's published one (Shared().girlGlobal); the other targets are found by their scene
// objects at the item's start-up. A missing thumbnail abandons the show (logged by the look-up); a
// missing target logs an error when pressed.
#pragma once
#include "src/catalogue/CatalogueRecords.h"
#include "src/character/Girl.h"
#include "src/core/SharedState.h"
#include "src/ui/Scroll.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"

#include <memory>
#include <string>

class FarbanjeManager;
class Farbanje;
class ToolsManager;
class PatternCreator;
class PiercingManager;
namespace eng {
class Scene;
}

// Registers the thirteen kinds under their class names in the scene's kind table.
void RegisterCatalogueItemKinds(eng::Scene& scene);

// What the kinds share: the three ways an item shows its record.
namespace list_item {
void Frame(eng::SceneObject& item, bool black = false);      // button image := spriteModel
bool Thumb(eng::SceneObject& item, const std::string& name); // false: no such thumbnail
bool Thumb(eng::SceneObject& item, std::shared_ptr<eng::Sprite> sprite);
void EmptyLabel(eng::SceneObject& item); // the first text label under the item
void Swatch(eng::SceneObject& item, const ColorID& c, bool keepThumb = false);
Girl* TheGirl(); // the controller's published girl; none logs an error
PatternCreator* FindPatternCreator(eng::Scene& scene);
PiercingManager* FindPiercingManager(eng::Scene& scene);
} // namespace list_item

// Items that apply a model record to the girl.
template <class T, void (Girl::*Apply)(const T&)> class GirlModelItem : public ScrollItem<T> {
  public:
    void OnClick() override;
};
// Items that apply a colour to the girl: a swatch.
template <void (Girl::*Apply)(const ColorIDRef&)> class GirlColorItem : public ScrollItem<ColorID> {
  public:
    void OnClick() override;

  protected:
    void Show() override;
};

template <class T, void (Girl::*Apply)(const T&)> void GirlModelItem<T, Apply>::OnClick() {
    if (Girl* girl = list_item::TheGirl()) (girl->*Apply)(*this->data);
}
template <void (Girl::*Apply)(const ColorIDRef&)> void GirlColorItem<Apply>::OnClick() {
    if (Girl* girl = list_item::TheGirl()) (girl->*Apply)(this->data);
}
template <void (Girl::*Apply)(const ColorIDRef&)> void GirlColorItem<Apply>::Show() {
    list_item::Swatch(this->sceneObject(), *this->data);
}

class ScrolItemHair : public GirlModelItem<HairItem, &Girl::SetHairModel> {
  protected:
    void Show() override;
};
class ScrolItemBrow : public GirlModelItem<BrowItem, &Girl::SetBrowModel> {
  protected:
    void Show() override;
};
class ScrolItemEyelashe : public GirlModelItem<EyelasheItem, &Girl::SetEyelasheModel> {
  protected:
    void Show() override;
};
class ScrolItemHairColor : public GirlColorItem<&Girl::SetHairColor> {};
class ScrolItemBrowColor : public GirlColorItem<&Girl::SetBrowColor> {};
class ScrolItemEyeColor : public GirlColorItem<&Girl::SetEyeColor> {};
class ScrolItemEyelasheColorBase : public GirlColorItem<&Girl::SetEyelasheColorBase> {};
class ScrolItemEyelasheColorEdge : public GirlColorItem<&Girl::SetEyelasheColorEdge> {};

// One make-up colour of the lipstick, powder, eyeshadow or eyeliner palettes.
class ScrolItemEdit : public ScrollItem<LipstickItem> {
  public:
    eng::Ref<FarbanjeManager> farbanjeManager; // on the scene object "Farbanje"
    eng::Ref<ToolsManager> toolsManager;       // on or under the scene object "ToolHolder"
    void OnClick() override;

  protected:
    void StartUp() override;
    void Show() override;

  private:
    eng::Ref<Farbanje> painter_; // the painting engine beside the manager (lakType)
};

// The pattern's items: the PatternCreator on the scene object "PatternCreator".
template <class T> class PatternListItem : public ScrollItem<T> {
  public:
    eng::Ref<PatternCreator> patternCreator;

  protected:
    void StartUp() override {
        ScrollItem<T>::StartUp();
        patternCreator.reset(list_item::FindPatternCreator(this->scene()));
    }
};
class ScrolItemPatern : public PatternListItem<PaternItem> {
  public:
    void OnClick() override;

  protected:
    void Show() override;
};
class ScrolItemPaternColor : public PatternListItem<ColorID> {
  public:
    void OnClick() override;

  protected:
    void Show() override;
};

// The piercings' items: the piercing manager on or under
// FaceMakeupReady/PLAYER/PLAYER_Girl_Face_Mesh_Piercing_Zones.
template <class T> class PiercingListItem : public ScrollItem<T> {
  public:
    eng::Ref<PiercingManager> piercingManager;

  protected:
    void StartUp() override {
        ScrollItem<T>::StartUp();
        piercingManager.reset(list_item::FindPiercingManager(this->scene()));
    }
};
class ScrolItemPiercing : public PiercingListItem<PiercingItem> {
  public:
    void OnClick() override;

  protected:
    void Show() override;
};
class ScrolItemPiercingColor : public PiercingListItem<ColorID> {
  public:
    void OnClick() override;

  protected:
    void Show() override;
};
