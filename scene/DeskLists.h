// The desk's item list: one strip over the bottom panel that shows the chosen head
// category's items (hair styles, brows, eye colours, lashes, patterns, piercings, and
// their colours) or, in a paint mode, that part's palette, with the tabs that switch
// between a category's lists over it. The list itself is the list engine's
// (src/ui/ScrollManager.h); this component decides which category it shows, marks the
// item that is on the face now and scrolls it into view when its list opens, and shows
// the tabs of the open category with the open one lit.
//
// Commands open lists ("list.Hair", "list.Hair_RGB", … one per category, and the head
// categories and modes open their first list); after every command the table's refresh
// runs Refresh, so a key that steps a choice moves the list's mark too.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/gfx/Color.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ScrollManager;
namespace eng {
class Image;
class SceneObject;
class ScrollView;
} // namespace eng

namespace glam {

class CommandTable;
struct GameTargets;

class DeskLists : public eng::Component {
  public:
    eng::Ref<ScrollManager> manager;
    eng::Ref<eng::ScrollView> view;
    eng::Ref<eng::SceneObject> band;           // the list and its custom-colour button
    eng::Ref<eng::SceneObject> tabs;           // the tab row (head categories only)
    eng::Ref<eng::SceneObject> custom;         // the custom-colour button (colour lists only)
    eng::Ref<eng::SceneObject> picker;         // the colour wheel's panel, shown by the button
    eng::Ref<eng::SceneObject> piercingPicker; // the 3D position markers and their toggle
    float bandFullWidth = -40;                 // the strip without the custom button (sizeDelta.x)
    std::shared_ptr<GameTargets> targets;      // what a custom colour is applied to

    // A tab: its object, the category it opens ("" for one that runs another command)
    // and the family of categories it belongs to (shown while one of them is open).
    static constexpr const char* kPiercingHere = "piercingHere"; // a tab: the position's list
    struct Tab {
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::Image> lit;
        std::string category, family;
    };
    std::vector<Tab> tabList;

    const std::string& category() const { return category_; }

    // Fills the list with a category now and marks and scrolls to what the face shows.
    // "" closes the strip.
    void Open(const std::string& category);
    // The first list of the head row's button i (the face shape: none).
    void OpenHead(int button);
    // The paint mode's palette, or back in idle the list open there before.
    void OpenForMode();
    // A screen is shown: the strip and tabs go where it wants them (over the make-up
    // desk's panel, or over the shorter one of the head and piercing screens), and it
    // gets back the list it showed last (the first time: its first category's).
    void OnScreen(const std::string& screen);
    const std::string& screen() const { return screen_; }

    // Where the strip's bottom edge goes on each kind of screen (canvas units).
    float deskBandY = 434, categoryBandY = 254;
    float bandHeight = 144, tabGap = 66; // the tabs' centre line over the strip's top

    void Refresh(); // marks, tabs and the strip's visibility; after every command

    // Follows a list filled by someone else (the piercing markers' delayed fill), keeps
    // the mark on what the face shows (an item press is no command) and, once the new
    // items are laid out, scrolls the marked one into view.
    void LateUpdate() override;
    void Start() override;

    // The colour wheel for the open colour list: opens on the colour the face shows now;
    // a second press (or "Done") closes it.
    void ToggleCustomColour();
    void CloseCustomColour();
    // A colour of the player's own for the open colour list's target: a make-up colour
    // of type regular, or the girl's (hair, brows, eyes, lashes), the pattern's or the
    // piercing's colour as a ColorID "custom".
    void ApplyCustomColour(const eng::Color& c);
    eng::Color CurrentColour() const; // of the open colour list's target; white for none

    // Which family a category belongs to ("Hair" for "Hair" and "Hair_RGB", …).
    static std::string FamilyOf(const std::string& category);
    // Colour lists end with the custom colour.
    static bool IsColourList(const std::string& category);

  private:
    bool IsCurrent(eng::SceneObject& item) const;
    int Mark(); // lights the ring of what the face shows; its index, or -1
    void ScrollTo(int index);
    void FitBand(bool withCustom);
    std::string category_;
    std::string screen_ = "MainMenu";         // the screen on show
    std::map<std::string, std::string> last_; // per screen: the list open there last
    std::map<std::string, int> lastHead_;     // per screen: the head button chosen last
    void Place();
    bool bandSaved_ = false;
    float bandNarrowWidth_ = 0, bandNarrowX_ = 0;
    int scrollIn_ = 0; // frames until the marked item is scrolled into view (0: none)
};

// The list commands ("list.<category>", "list.piercingHere").
void RegisterListCommands(CommandTable& table, std::shared_ptr<GameTargets> targets);

} // namespace glam
