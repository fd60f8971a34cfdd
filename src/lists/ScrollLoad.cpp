/*
 * Lists the saved designs and keeps thumbnails in memory only for entries near the visible part.
 * OpenScroll builds the entries from the shared save list, and OnScrolling then walks them, asking
 * those inside VisibleWindow to load and the others to drop their picture. An entry loads in
 * LoadThumb, a routine that waits for a place under the shared read counter, decodes on another
 * thread and sets the sprite back on the frame thread. Deleting takes two steps: OnDelete
 * publishes the entry and asks, and DeleteItemData removes the files, the record and the entry.
 * The flags onClear, for the list, and isDirty, for an entry, keep late work from touching what
 * has been closed.
 */
#include "src/lists/ScrollLoad.h"

#include "engine/core/Async.h"
#include "src/language/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "src/catalogue/CatalogueRecords.h"
#include "src/catalogue/Parser.h"
#include "src/controller/SaveManager.h"
#include "src/core/SharedState.h"

#include <chrono>
#include <cstdio>
#include <future>

namespace {
// Used both to register the kind and to ask AddList for it; the two must agree.
constexpr const char* kKind = "ScrollItemLoad";

// A read slot of the shared counter, held from taking it until the read ends however it
// ends (the routine's frame goes with the entry, and this with it).
class LoadSlot {
  public:
    LoadSlot() { ++Shared().semafor; }
    ~LoadSlot() { --Shared().semafor; }
    // A copy would give the same slot back twice and let the counter drift downwards.
    LoadSlot(const LoadSlot&) = delete;
    LoadSlot& operator=(const LoadSlot&) = delete;
};

// "4 Jan 2027, 07:16"; none for an entry without a date.
std::string ShownDate(SaveItem::Date date) {
    if (SaveItem::IsNoDate(date)) return "";
    using namespace std::chrono;
    // Rounding down to the day leaves the time since midnight as the remainder, and rounding that
    // to minutes cuts the seconds: 07:16:40 is shown as 07:16.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<minutes>(date - day)};
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", int(hms.hours().count()),
                  int(hms.minutes().count()));
    // In the language's order ("{day} {month} {year}, {time}" in English).
    const std::string format = LanguageManager::Text(texts::kDate);
    // Months count from 1 but the table from 0: January gives (1 + 11) % 12 = 0 and December (12 +
    // 11) % 12 = 11.
    const std::pair<std::string_view, std::string> fields[] = {
        {"day", std::to_string(unsigned(ymd.day()))},
        {"month", LanguageManager::Text(texts::kMonths[(unsigned(ymd.month()) + 11) % 12])},
        {"year", std::to_string(int(ymd.year()))},
        {"time", time}};
    // One pass over the format, copying plain characters and replacing known names in braces.
    // Values go straight to the output and are not searched again. An unknown name such as
    // "{week}", or a brace that is not closed, is copied as it stands.
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const size_t end = format[i] == '{' ? format.find('}', i) : std::string::npos;
        bool put = false;
        if (end != std::string::npos)
            for (const auto& [name, value] : fields)
                if (std::string_view(format).substr(i + 1, end - i - 1) == name) {
                    out += value;
                    put = true;
                }
        if (put) {
            // Continues behind the closing brace, so the name itself is not copied too.
            i = end + 1;
            continue;
        }
        out += format[i++];
    }
    return out;
}

// A thumbnail file decoded, or why not.
struct Read {
    std::shared_ptr<eng::Texture> picture;
    std::string error;
};

// Runs on a worker thread, so it works from the file name alone and touches no entry or scene
// object. Either picture is set and error is empty, or picture is null and error says why.
Read ReadThumb(const std::string& file) {
    eng::Files::ReadError err;
    auto bytes = eng::Files::TryReadAllBytes(file, eng::Limits::kTexture, &err);
    if (!bytes) return {nullptr, err.text.empty() ? "cannot read " + file : err.text};
    std::string error;
    auto picture = eng::Texture::DecodePNG(*bytes, &error);
    if (!picture) return {nullptr, file + ": " + error};
    return {std::move(picture), ""};
}

} // namespace

// --- the list ------------------------------------------------------------------------

ScrollLoad::Window ScrollLoad::VisibleWindow(int n, float s, float v) {
    const float c = (1.f - v) * float(n - 1);
    const float d = s * float(n - 1);
    return {c - d, d + c + 1.f};
}

void ScrollLoad::OpenScroll() {
    // The list can be opened many times in one scene, but the kind is registered just once.
    if (!ScrollItemKinds::Has(scene(), kKind))
        ScrollItemKinds::Register<ScrollItemLoad>(scene(), kKind);
    std::vector<std::any> records;
    for (const auto& item : Shared().listSaveItem)
        records.emplace_back(item);
    AddList(kKind, records);
    // Must be lifted before the delayed pass runs, since OnScrolling does nothing while it is set.
    onClear = false;
    // A fresh list starts at its top.
    if (eng::SceneObject* p = sceneObject().parent())
        if (auto* view = p->GetComponent<eng::ScrollView>()) view->SetNormalizedPosition({0, 1});
    ShowEmpty();
    OnScrollingAfter(kFirstWindowDelay);
}

void ScrollLoad::ClearScroll() {
    // Set first, so a delayed pass that wakes after closing does not load the pictures again.
    onClear = true;
    for (eng::SceneObject* o : Items()) {
        eng::Log::Debug("DestroyItem");
        if (auto* item = o->GetComponent<ScrollItemLoad>()) item->ClearItemTexture();
    }
}

void ScrollLoad::OnScrolling() {
    if (onClear) return;
    eng::SceneObject* p = sceneObject().parent();
    auto* view = p ? p->GetComponent<eng::ScrollView>() : nullptr;
    eng::Scrollbar* bar = view ? view->verticalScrollbar.get() : nullptr;
    // Without a bar, size and value of 1 make the range cover all entries: 5 of them give -5 to 6.
    const float s = bar ? bar->size() : 1.f;
    const float v = bar ? bar->value() : 1.f;
    const std::vector<eng::SceneObject*> items = Items();
    const Window w = VisibleWindow(int(items.size()) + 1, s, v);
    int k = 0;
    for (eng::SceneObject* o : items) {
        if (onClear) break;
        auto* item = o->GetComponent<ScrollItemLoad>();
        if (!item) continue;
        // Counted before the test, so the first entry is number 1, as VisibleWindow expects.
        // Children without the component take no number.
        ++k;
        if (w.lower <= float(k) && float(k) <= w.upper)
            item->RefreshItem();
        else
            item->ClearItemTexture();
    }
}

void ScrollLoad::OnScrollingAfter(float seconds) {
    eng::Ref<ScrollLoad> self(this);
    // The lambda captures nothing and takes its values as parameters, because these are copied
    // into the routine's frame, while captures would vanish with the lambda at the end of this
    // statement. The reference is tested after the wait, as the list may be gone by then.
    StartRoutine([](eng::Ref<ScrollLoad> list, float s) -> eng::Routine {
        co_await eng::Seconds{s};
        if (ScrollLoad* l = list.get()) l->OnScrolling();
    }(self, seconds));
}

void ScrollLoad::ShowEmpty() {
    if (eng::SceneObject* e = empty.get()) e->SetActive(Items().empty());
}

void ScrollLoad::OnEnable() {
    OpenScroll();
}

void ScrollLoad::OnDisable() {
    ClearScroll();
}

void ScrollLoad::LateUpdate() {
    // Noted before the base class's LateUpdate, which might change the flag; the pass itself comes
    // after it.
    const bool moved = isCalled && !onClear;
    Scroll::LateUpdate();
    if (moved) OnScrolling();
    // The bar shows only when there is something to scroll to.
    eng::SceneObject* p = sceneObject().parent();
    auto* view = p ? p->GetComponent<eng::ScrollView>() : nullptr;
    if (eng::Scrollbar* bar = view ? view->verticalScrollbar.get() : nullptr) {
        // A size of 1 means everything fits. The small margin keeps rounding, such as 0.9995, from
        // showing a bar with nowhere to go.
        const bool needed = bar->size() < 0.999f && !Items().empty();
        for (eng::Image* img : bar->sceneObject().GetComponentsInChildren<eng::Image>(true))
            if (img->enabled() != needed) img->SetEnabled(needed);
    }
}

// --- an entry ------------------------------------------------------------------------

ScrollItemLoad::Square ScrollItemLoad::ThumbSquare(int w, int h) {
    // Landscape: the full height from the bottom, centred across; a portrait picture the
    // same the other way round.
    if (w >= h) return {(w - h) / 2, 0, h};
    return {0, (h - w) / 2, w};
}

// Null once clearItem has detached the entry, so a caller that needs the list afterwards must
// fetch it before.
ScrollLoad* ScrollItemLoad::List() const {
    eng::SceneObject* p = sceneObject().parent();
    return p ? p->GetComponent<ScrollLoad>() : nullptr;
}

eng::Image* ScrollItemLoad::Picture() const {
    eng::SceneObject* o = sceneObject().Find("Images/Image");
    return o ? o->GetComponent<eng::Image>() : nullptr;
}

void ScrollItemLoad::StartUp() {
    eng::SceneObject* images = sceneObject().Find("Images");
    loading.reset(images ? images->Find("Loading") : nullptr);
    eng::SceneObject* load = sceneObject().Find("Load");
    eng::SceneObject* del = sceneObject().Find("Delete");
    ButtonSetup(load ? load->GetComponent<eng::Button>() : nullptr);
    // The thumbnail loads too: the biggest thing on the entry to tap.
    if (eng::Button* b = images ? images->GetComponent<eng::Button>() : nullptr) ButtonSetup(b);
    button.reset(del ? del->GetComponent<eng::Button>() : nullptr);
    if (eng::Button* b = button.get()) {
        b->onClick.RemoveAllListeners(); // the start-up runs again when the entry starts
        eng::Ref<ScrollItemLoad> self(this);
        b->onClick.AddListener([self] {
            if (ScrollItemLoad* item = self.get()) item->OnDelete();
        });
    } else {
        eng::Log::Error("Saved design entry " + sceneObject().path() + " has no \"Delete\"");
    }
    // The entry starts blank and still; its picture comes only when a pass of the list finds it in
    // range.
    StopLoadingAnimation();
    ClearItemTexture();
}

void ScrollItemLoad::SetData(const std::any& objData) {
    eng::Log::Debug("SetDataLoadSave");
    // The pointer form of any_cast gives null for a wrong type instead of throwing. The check
    // serves the log only, and the base class receives the object in either case.
    if (const auto* rec = std::any_cast<Record>(&objData); rec && *rec)
        eng::Log::Debug("save_" + std::to_string((*rec)->indexName));
    ScrollItem<SaveItem>::SetData(objData);
}

void ScrollItemLoad::Show() {
    eng::SceneObject* o = sceneObject().Find("Label");
    auto* label = o ? o->GetComponent<eng::Text>() : nullptr;
    // Done before the test for data, so the button's word is translated even on an entry that has
    // no record.
    if (eng::SceneObject* t = sceneObject().Find("Load/Text"))
        if (auto* word = t->GetComponent<eng::Text>()) {
            word->text = LanguageManager::texts().loadItem;
            LanguageManager::Dress(*word, nullptr, true);
        }
    if (!label || !data) return;
    const std::string date = ShownDate(data->date);
    // A design without a date gets a single line, with no empty second one.
    label->text = LanguageManager::Text(texts::kDesign) + " " + std::to_string(data->indexName) +
                  (date.empty() ? "" : "\n" + date);
    LanguageManager::Dress(*label, nullptr, false);
}

void ScrollItemLoad::OnLanguageChange() {
    Show();
}

void ScrollItemLoad::OnClick() {
    if (!data) return;
    eng::Log::Debug("Klikno na Load " + std::to_string(data->indexName));
    SaveManager* saves = scene().FindComponent<SaveManager>(true);
    if (!saves) {
        eng::Log::Error("No SaveManager to load design " + std::to_string(data->indexName));
        return;
    }
    // A load that fails leaves the list as it is: onLoaded is called only after success.
    if (!saves->LoadDesign(*data)) return;
    if (ScrollLoad* l = List(); l && l->onLoaded) l->onLoaded();
}

// Deletes nothing yet. The shared pointer tells whoever answers the question which entry was
// meant, and clearItem takes it back when that entry goes.
void ScrollItemLoad::OnDelete() {
    eng::Log::Debug("Button OnDelete!");
    Shared().scrollLoadForDelete = this;
    if (ScrollLoad* l = List(); l && l->askDelete) l->askDelete();
}

void ScrollItemLoad::DeleteItemData() {
    if (!data) return;
    // A file that is absent or cannot be deleted is logged and the loop goes on, so the record is
    // removed even if some files were never written.
    for (const std::string& path : SaveManager::DesignFiles(data->indexName)) {
        if (eng::Files::Exists(path) && eng::Files::Delete(path))
            eng::Log::Debug("Delete file at : " + path);
        else
            eng::Log::Debug("Nepostoji file at : " + path);
    }
    // Needs the record, so it has to come before clearItem, which releases it.
    Parser::DeleteSaveItemXML(data.get());
    // The entries below move up after a removal, so a later pass must load those that come into
    // range.
    if (ScrollLoad* l = List()) l->OnScrollingAfter(ScrollLoad::kDeleteWindowDelay);
    // Kept in a local because clearItem detaches and destroys this entry; after it only the list
    // is used.
    ScrollLoad* list = List();
    clearItem();
    if (list) list->ShowEmpty();
}

// Asking again costs nothing, so OnScrolling can call it for each entry in range on every pass. An
// entry that has its picture, or has lost its record, is left alone.
void ScrollItemLoad::RefreshItem() {
    // One read at a time per entry: a window recomputed while it runs starts none.
    if (tex || loadRoutine_ != 0 || !data) return;
    loadRoutine_ =
        StartRoutine(LoadThumb(SaveManager::ThumbnailPath(data->indexName), data->indexName));
}

// The sprite holds the texture too, so both it and tex must be released before the memory can go.
// Opaque black fills the place meanwhile. A running read is not stopped here.
void ScrollItemLoad::ClearItemTexture() {
    if (eng::Image* img = Picture()) {
        img->sprite.reset();
        img->texture.reset();
        img->color = {0, 0, 0, 1};
    }
    tex.reset();
}

void ScrollItemLoad::clearItem() {
    // Set before the routine is stopped, because the Stop guard in its frame reads the flag as it
    // is destroyed and then leaves the animation alone.
    isDirty = true;
    data.reset();
    // Cleared only if it points here, so a pending question about another entry survives.
    if (Shared().scrollLoadForDelete == this) Shared().scrollLoadForDelete = nullptr;
    sceneObject().SetParent(nullptr);
    if (loadRoutine_ != 0) {
        StopRoutine(loadRoutine_); // its slot goes back with it
        loadRoutine_ = 0;
    }
    tex.reset();
    scene().Destroy(&sceneObject());
}

void ScrollItemLoad::StartLoadingAnimation() {
    if (eng::SceneObject* l = loading.get()) l->SetActive(true);
}

// Turns the picture upright again, so the next load starts from the same angle.
void ScrollItemLoad::StopLoadingAnimation() {
    if (eng::SceneObject* l = loading.get()) {
        l->transform.SetLocalEulerAngles({0, 0, 0});
        l->SetActive(false);
    }
}

void ScrollItemLoad::Update() {
    eng::SceneObject* l = loading.get();
    if (!l || !l->activeSelf()) return;
    glm::vec3 e = l->transform.localEulerAngles();
    // Scaled by the frame time, so the speed of the turn does not depend on the frame rate.
    e.z += kSpinDegreesPerSecond * eng::Time::deltaTime();
    l->transform.SetLocalEulerAngles(e);
}

// The guards in the routine's frame write to this entry, so the routine must end while the entry
// still exists.
void ScrollItemLoad::OnDestroy() {
    if (loadRoutine_ != 0) StopRoutine(loadRoutine_);
    loadRoutine_ = 0;
}

eng::Routine ScrollItemLoad::LoadThumb(std::string path, int forIndex) {
    // Ends the routine's claim on the entry however it ends.
    struct Done {
        // Resetting the number is what lets RefreshItem start another read, also after one that
        // failed.
        ScrollItemLoad* item;
        ~Done() { item->loadRoutine_ = 0; }
    } done{this};
    StartLoadingAnimation();
    // At least one frame passes before the routine can end, so RefreshItem has stored its number
    // before Done clears it.
    co_await eng::EndOfFrame{};
    while (Shared().semafor > Shared().semaforLimit) {
        // The entry may lose its record or get another while it waits in line; the picture asked
        // for is then no longer wanted. The animation is stopped by hand, as the Stop guard does
        // not exist yet.
        if (!data || data->indexName != forIndex) {
            StopLoadingAnimation();
            co_return;
        }
        co_await eng::EndOfFrame{};
    }
    // Taken right after the loop with no wait between, so no other routine on the frame thread can
    // slip in after the count was tested.
    LoadSlot slot;
    // Cleared only now, so that a true value seen later means the entry was cleared during this
    // very read.
    isDirty = false;
    struct Stop {
        ScrollItemLoad* item;
        ~Stop() {
            if (!item->isDirty) item->StopLoadingAnimation();
        }
    } stop{this};
    // Read and decoded off the frame thread; the slot is held at least until the next frame.
    const std::string file =
        path.find("://") == std::string::npos ? path : path.substr(path.find("://") + 3);
    // The name is captured by value, so the worker does not depend on the routine's frame.
    std::future<Read> reading = eng::StartAsync([file] { return ReadThumb(file); });
    co_await eng::WaitUntil{[&reading] {
        if (eng::Time::fixedStep() > 0) reading.wait(); // the fixed clock: as fast as the machine
        return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }};
    Read read = reading.get();
    if (!read.picture) {
        // A missing or broken thumbnail is no more than a debug line: the guards free the slot and
        // stop the animation, and the entry stays black.
        eng::Log::Debug("--------------------------- " + read.error);
        co_return;
    }
    auto picture = std::move(read.picture);
    tex = picture;
    co_await eng::EndOfFrame{};
    if (isDirty) {
        eng::Log::Debug("Thumb is dirty!!!");
        tex.reset();
        co_return;
    }
    // The list may have scrolled on during the last frame, and ClearItemTexture then emptied tex;
    // nothing is shown in that case.
    if (tex) {
        const Square sq = ThumbSquare(tex->width(), tex->height());
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = "thumbScreenShoot" + std::to_string(forIndex);
        sprite->texture = tex;
        sprite->x = float(sq.x);
        sprite->y = float(sq.y);
        sprite->w = sprite->h = float(sq.side);
        sprite->pivotX = sprite->pivotY = 0;
        if (eng::Image* img = Picture()) {
            img->sprite = sprite;
            // Needed because ClearItemTexture left the image black, which would hide the picture.
            img->color = {1, 1, 1, 1};
        }
    }
    // Holds the slot one frame longer, so that finished reads do not all let the next ones in
    // during the same frame.
    co_await eng::EndOfFrame{};
}
