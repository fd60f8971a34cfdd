// ScrollManager: what a catalogue list shows. OpenScroll(category) looks the category up
// in the table below, takes its records from the catalogue (Parser::GetCategoryShop) and
// has the list's Scroll rebuild with one item of the category's kind per record; then the
// list jumps to its start. The items are named by the category and their place
// ("HairItem0"). Lives on a list's content object, next to its Scroll.
//
//   "Hair" ScrolItemHair             "Hair_RGB" ScrolItemHairColor
//   "Brow" ScrolItemBrow             "Brow_RGB" ScrolItemBrowColor
//   "Eye_RGB" ScrolItemEyeColor      "Eyelashe" ScrolItemEyelashe
//   "Eyelashe_RGB_Base" ScrolItemEyelasheColorBase
//   "Eyelashe_RGB_Edge" ScrolItemEyelasheColorEdge
//   "Lipstick", "Powder", "Eyeshadow", "Eyeliner" ScrolItemEdit
//   "Patern" ScrolItemPatern         "Patern_RGB" ScrolItemPaternColor
//   "Piercing", "Piercing_Point", "Piercing_Ring" ScrolItemPiercing
//   "Piercing_RGB" ScrolItemPiercingColor
// Frame thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class Scroll;

class ScrollManager : public eng::Component {
  public:
    struct Category {
        std::string_view name, kind; // catalogue list key, item kind's class name
    };
    static std::span<const Category> Categories();
    static const Category* Find(std::string_view name); // exact; none when not a list category

    std::shared_ptr<eng::Sprite> spriteModel; // scene: background frame of model items
    eng::Ref<Scroll> scroll;                  // the Scroll beside it, taken at start-up
    std::string shown; // the category the items are from ("" before the first fill)

    // Fills the list with the category now. Not a list category: an error, the items
    // stay. Either way the list's horizontal scrollbar goes to 0 (its first items).
    void OpenScroll(const std::string& name);
    // The same after GlobalVariables::timeForScrollRefresh seconds (while the list's
    // panel re-opens); a fill still waiting is cancelled first.
    void OpenScrollAfter(const std::string& name);
    bool fillPending() const { return pending_ != 0; }

    void Awake() override;

  private:
    Scroll* List();
    eng::Routine FillAfter(std::string name);
    eng::RoutineId pending_ = 0;
};
