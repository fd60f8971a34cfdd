// The saved-designs browser: ScrollLoad is the list on the "LoadDesign" screen, one
// ScrollItemLoad per saved design, newest first (the order of Shared().listSaveItem).
// Each entry shows its thumbnail "thumbScreenShoot" n ".png", read only while the entry
// is in or near the visible window, with at most semaforLimit + 1 reads at once (the
// shared counter semafor) and a spinner while it waits and reads. Load applies the design
// and goes to the make-up desk; Delete marks the entry (scrollLoadForDelete) and asks the
// yes/no question, whose Yes calls DeleteItemData.
// The scene supplies the entry template (children "Images" with "Loading" and "Image",
// "Load" with "Text", "Delete", "Label") and the two hooks below. Frame thread only.
#pragma once
#include "engine/core/Routine.h"
#include "src/core/DeletableSaveItem.h"
#include "src/ui/Scroll.h"

#include <functional>
#include <memory>
#include <string>

struct SaveItem;
namespace eng {
class Image;
class Texture;
} // namespace eng

class ScrollLoad : public Scroll {
  public:
    std::function<void()> onLoaded;   // after a tap loaded a design (the scene: to the desk)
    std::function<void()> askDelete;  // the Delete button's question ("popup.deleteSave")
    eng::Ref<eng::SceneObject> empty; // the "No saved designs yet" caption, only for none

    static constexpr float kFirstWindowDelay = 0.1f; // from opening to the first window
    static constexpr float kDeleteWindowDelay = 0.5f;

    void OpenScroll();  // rebuilds the entries from the saved list
    void ClearScroll(); // releases every thumbnail; the entries stay
    void OnScrolling(); // thumbnails for the entries in and near the window, none for the rest
    void OnScrollingAfter(float seconds);
    void ShowEmpty(); // the caption on exactly when no entry is left

    // The entries k (1-based) that get thumbnails lie in [lower, upper]: n children (the
    // entries and the template), handle size s, value v (1 at the top).
    struct Window {
        float lower, upper;
    };
    static Window VisibleWindow(int n, float s, float v);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

class ScrollItemLoad : public ScrollItem<SaveItem>, public DeletableSaveItem {
  public:
    eng::Ref<eng::SceneObject> loading; // the spinner, "Images/Loading"
    bool isDirty = false;               // removed: a read that finishes drops its picture
    std::shared_ptr<eng::Texture> tex;  // the thumbnail on show

    static constexpr float kSpinDegreesPerSecond = -360.f; // "Loading0-360": a turn a second

    void OnClick() override;
    void SetData(const std::any& objData) override;
    void OnLanguageChange() override;
    void OnDelete();
    void DeleteItemData() override;
    void RefreshItem();
    void ClearItemTexture();
    void clearItem();
    void StartLoadingAnimation();
    void StopLoadingAnimation();
    bool loadRunning() const { return loadRoutine_ != 0; }

    // The part of a w x h thumbnail shown: the centred square (x, y from the lower left).
    struct Square {
        int x, y, side;
    };
    static Square ThumbSquare(int w, int h);

    void Update() override; // turns the spinner while it shows
    void OnDestroy() override;

  protected:
    void StartUp() override;
    void Show() override; // the name and date label

  private:
    eng::Routine LoadThumb(std::string path, int forIndex);
    ScrollLoad* List() const;
    eng::Image* Picture() const;
    uint64_t loadRoutine_ = 0;
};
