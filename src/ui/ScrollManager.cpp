/*
 * Turns a category name into a filled list: the table gives the item kind, the catalogue gives the
 * records, and the neighbouring Scroll builds one item for each. OpenScrollAfter does the same
 * through a delayed routine, with pending_ holding the one that still waits. A failed lookup is
 * logged and leaves both the items and `shown` as they were.
 */
#include "src/ui/ScrollManager.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "src/catalogue/Parser.h"
#include "src/core/GlobalVariables.h"
#include "src/ui/Scroll.h"

#include <any>
#include <array>
#include <variant>
#include <vector>

namespace {

// Several names may share a kind: "Lipstick" and "Powder" both use ScrolItemEdit. The table is
// static, so the pointers Find returns stay valid for the whole run.
constexpr std::array<ScrollManager::Category, 18> kCategories = {{
    {"Hair", "ScrolItemHair"},
    {"Hair_RGB", "ScrolItemHairColor"},
    {"Brow", "ScrolItemBrow"},
    {"Brow_RGB", "ScrolItemBrowColor"},
    {"Eye_RGB", "ScrolItemEyeColor"},
    {"Eyelashe", "ScrolItemEyelashe"},
    {"Eyelashe_RGB_Base", "ScrolItemEyelasheColorBase"},
    {"Eyelashe_RGB_Edge", "ScrolItemEyelasheColorEdge"},
    {"Lipstick", "ScrolItemEdit"},
    {"Powder", "ScrolItemEdit"},
    {"Eyeshadow", "ScrolItemEdit"},
    {"Eyeliner", "ScrolItemEdit"},
    {"Patern", "ScrolItemPatern"},
    {"Patern_RGB", "ScrolItemPaternColor"},
    {"Piercing", "ScrolItemPiercing"},
    {"Piercing_Point", "ScrolItemPiercing"},
    {"Piercing_Ring", "ScrolItemPiercing"},
    {"Piercing_RGB", "ScrolItemPiercingColor"},
}};

// The records as the list engine takes them: each one as its list holds it.
std::vector<std::any> Records(const ShopList& list) {
    std::vector<std::any> out;
    // The lambda is instantiated for each list type the variant can hold, so every std::any
    // carries the exact element type. ScrollItem::SetData depends on this: any_cast does not
    // convert, so a shared_ptr<T> would not match a shared_ptr<const T>.
    std::visit(
        [&](const auto& records) {
            out.reserve(records.size());
            for (const auto& r : records)
                out.emplace_back(r);
        },
        list);
    return out;
}

} // namespace

std::span<const ScrollManager::Category> ScrollManager::Categories() {
    return kCategories;
}

const ScrollManager::Category* ScrollManager::Find(std::string_view name) {
    for (const Category& c : kCategories)
        if (c.name == name) return &c;
    return nullptr;
}

void ScrollManager::Awake() {
    scroll.reset(sceneObject().GetComponent<Scroll>());
}

Scroll* ScrollManager::List() {
    // Covers a call that comes before Awake, or a reference that has become empty.
    if (!scroll) scroll.reset(sceneObject().GetComponent<Scroll>());
    return scroll.get();
}

void ScrollManager::OpenScroll(const std::string& name) {
    if (const Category* c = Find(name)) {
        ShopListRef records = Parser::GetCategoryShop(name);
        Scroll* list = List();
        if (!records)
            eng::Log::Error("The catalogue has no list \"" + eng::Escaped(name) + "\"");
        else if (!list)
            eng::Log::Error("ScrollManager on " + sceneObject().path() +
                            " has no Scroll beside it");
        else {
            list->AddList(std::string(c->kind), Records(*records));
            shown = name;
            // Each item by its list and place ("HairItem0", "Hair_RGBItem3"), so a replay
            // or a test can tap it.
            int i = 0;
            // Items() leaves out the old items awaiting destruction, so numbering starts at 0 with
            // the first new one.
            for (eng::SceneObject* item : list->Items())
                item->name = name + "Item" + std::to_string(i++);
        }
    } else {
        eng::Log::Error("Pozvana je kategorija sa razlicitim imenom: - " + eng::Escaped(name));
    }
    // The catalogue lists scroll horizontally: back to the first items.
    eng::SceneObject* parent = sceneObject().parent();
    if (eng::ScrollView* view = parent ? parent->GetComponent<eng::ScrollView>() : nullptr)
        if (eng::Scrollbar* bar = view->horizontalScrollbar.get()) bar->SetValue(0);
}

void ScrollManager::OpenScrollAfter(const std::string& name) {
    if (pending_) StopRoutine(pending_);
    pending_ = 0;
    pending_ = StartRoutine(FillAfter(name));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
eng::Routine ScrollManager::FillAfter(std::string name) {
    co_await eng::Seconds{GlobalVariables::timeForScrollRefresh};
    // Cleared before the fill because the wait is over: an OpenScrollAfter reached from inside
    // OpenScroll then does not try to stop the routine it is running in.
    pending_ = 0;
    OpenScroll(name);
}
