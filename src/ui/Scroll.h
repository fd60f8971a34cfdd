// The item lists' engine. A list is a scroll view whose content object carries a Scroll:
// it fills the content with clones of its inactive template child "ButtonEmpty", one per
// record, each with one item kind (a ScrollItem<T>) that shows the record and applies it
// when pressed. ScrollBarDisableRotOfModel on a list's scrollbar pauses painting while the
// finger is on the bar. Spacing, sizes and the scroll movement are the scroll view's and
// the content layout's settings (scene data); nothing here measures anything.
//
// Item kinds are made by class name from the scene's ScrollItemKinds table; the catalogue
// kinds register themselves (src/lists/ScrollItems.h), the saved-designs list its own.
// Frame thread only.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Scene;
class ScrollView;
class Scrollbar;
} // namespace eng
struct ColorID;

// The base of every item kind: the item's button and its three operations.
class ScrollItemBase : public eng::Component {
  public:
    eng::Ref<eng::Button> button; // the item object's own button; absent until start-up

    virtual void OnClick() = 0;                        // the kind's action when pressed
    virtual void SetData(const std::any& objData) = 0; // the record, as the list holds it
    virtual void OnLanguageChange() = 0;               // re-read localised texts

    // Drops every click listener added at run time (the template's scene actions stay)
    // and adds handleButton, so a second start-up still leaves one handler.
    void ButtonSetup(eng::Button* but);
    void handleButton(); // the press: a log line, then OnClick

    void Start() override { StartUp(); }

  protected:
    // The base start-up (button, ButtonSetup); kinds add their look-ups after it.
    virtual void StartUp();
    void LogWrongData() const; // SetData got no record of the kind's type
};

// How a list hands records of kind T around: shared, and read-only for the catalogue's
// colours (one colour object is referenced from many places).
template <class T> struct ScrollRecordOf { using type = std::shared_ptr<T>; };
template <> struct ScrollRecordOf<ColorID> { using type = std::shared_ptr<const ColorID>; };

// An item showing one record of type T. SetData may arrive before the item's own start-up
// (the list hands the record right after attaching the kind), so it runs the start-up
// itself when the button is still absent, then shows the record.
template <class T> class ScrollItem : public ScrollItemBase {
  public:
    using Record = typename ScrollRecordOf<T>::type;
    Record data;

    void SetData(const std::any& objData) override {
        const Record* rec = std::any_cast<Record>(&objData);
        if (!rec || !*rec) {
            LogWrongData();
            return;
        }
        data = *rec;
        if (!button) StartUp();
        Show();
    }
    void OnLanguageChange() override {}

  protected:
    virtual void Show() = 0; // fills the item's images and label from data
};

// Class name -> a factory that attaches that item kind; one table per scene.
class ScrollItemKinds {
  public:
    using Factory = std::function<ScrollItemBase*(eng::SceneObject&)>;

    template <class Kind> static void Register(eng::Scene& scene, const std::string& className) {
        Add(scene, className, [](eng::SceneObject& o) { return o.AddComponent<Kind>(); });
    }
    static void Add(eng::Scene& scene, const std::string& className, Factory make);
    static bool Has(eng::Scene& scene, const std::string& className);
    // Attaches the kind to obj; an unknown name logs an error naming it and attaches nothing.
    static ScrollItemBase* Create(eng::Scene& scene, const std::string& className,
                                  eng::SceneObject& obj);

  private:
    std::map<std::string, Factory> kinds_;
};

class Scroll : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> buttonEmpty; // the template, the content's child "ButtonEmpty"
    bool refreshLaguage = false;            // items re-read their texts after this frame's updates
    bool onClear = false;                   // a rebuild is under way, and for 2 s after it
    bool isCalled = false;                  // scrolled, or the rebuild period ended; served once

    static constexpr float kClearDelay = 2.0f; // seconds from a rebuild to ClearFlag

    eng::SceneObject* AddButton(); // a new item object: an active clone of the template
    ScrollItemBase* AddButton(const std::string& componentName, const std::any& data);
    // Replaces the items with one item of kind `name` per record, in order.
    void AddList(const std::string& name, const std::vector<std::any>& listItems);
    void ClearScroll(); // every item goes at the end of the frame; the template stays
    void ClearFlag();   // ends the rebuild period
    void OnScrolling(); // the list moved (the scroll view's value-changed does the same)

    // The items, in order, without the template and without those already going.
    std::vector<eng::SceneObject*> Items() const;

    void Awake() override;
    void LateUpdate() override; // the once-per-frame step, after the frame's updates
    void OnDestroy() override;

  private:
    eng::ScrollView* View() const; // on the parent object
    eng::Ref<eng::ScrollView> hooked_;
    uint64_t hookId_ = 0;
};

// Pauses painting while the finger is on a list's scrollbar (Shared().disableGUI, read by
// the stroke driver). Bound to the scrollbar on its own object when it wakes.
class ScrollBarDisableRotOfModel : public eng::Component {
  public:
    void OnPointerDown();
    void OnBeginDrag();
    void OnEndDrag();
    void OnPointerUp(bool dragging); // a drag's end follows when still dragging

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Ref<eng::Scrollbar> bar_;
    uint64_t ids_[4] = {0, 0, 0, 0};
};
