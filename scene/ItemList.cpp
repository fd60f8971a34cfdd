#include "scene/ItemList.h"
#include "scene/Screen.h"
#include "scene/ScreenNodes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "src/lists/ScrollItems.h"
#include "src/ui/Scroll.h"
#include "src/ui/ScrollManager.h"

#include <memory>

namespace glam {

namespace {

// The desk's rose (scene/DeskScreen.cpp) for the items; the panel a pale rose rather than
// the desk's white, so the white eraser entry and white thumbnails stand out on it.
const eng::Color& kItem = nodes::kButton;
const eng::Color kPanel{0.96f, 0.86f, 0.91f, 0.95f};
const eng::Color kTrack{0.75f, 0.55f, 0.68f, 0.35f};
const eng::Color kHandle{0.91f, 0.42f, 0.6f, 0.9f};
const eng::Color& kInk = nodes::kInk;
const eng::Color& kInvisible = nodes::kInvisible;
const eng::Color& kSelected = nodes::kMarker; // the desk's marker yellow

eng::RectTransform* Rect(eng::Scene& scene, const std::string& name, eng::SceneObject* parent) {
    return ListRect(scene, name, parent);
}

eng::Image* Picture(eng::Scene& scene, eng::RectTransform& rt, const std::string& sprite,
                    eng::Color color, float border = 0) {
    return ListPicture(scene, rt, sprite, color, border);
}

// The item template: a rose square button with its thumbnail, colour disc, glitter mark
// and label; the item kinds fill these in.
eng::SceneObject* Template(eng::Scene& scene, eng::SceneObject& content, float size) {
    auto* rt = Rect(scene, "ButtonEmpty", &content);
    rt->sizeDelta = {size, size};
    auto* el = rt->sceneObject().AddComponent<eng::LayoutElement>();
    el->preferredSize = {size, size};
    Picture(scene, *rt, "ButtonSquare", kItem, 64);
    rt->sceneObject().AddComponent<eng::Button>();

    const float inset = size * 0.08f;
    auto* thumb = Rect(scene, "Thumb", &rt->sceneObject());
    thumb->SetStretch({inset, inset}, {inset, inset});
    // Whole, never cut; off until an item shows a thumbnail in it. Like the disc, it passes
    // a press on to the button (the eraser item hides the button's own image).
    auto* thumbImg = Picture(scene, *thumb, "", {1, 1, 1, 1});
    thumbImg->preserveAspect = true;
    thumbImg->SetEnabled(false);

    auto* disc = Rect(scene, "ImageColor", &rt->sceneObject());
    const float d = size * 0.16f; // the disc well inside the square's face
    disc->SetStretch({d, d + size * 0.02f}, {d, d - size * 0.02f});
    Picture(scene, *disc, "TagFill", kInvisible)->preserveAspect = true;

    auto* mark = Rect(scene, "Image", &rt->sceneObject());
    const float m = size * 0.34f;
    mark->SetAnchored({1, 1}, {-inset * 0.5f, -inset * 0.5f}, {m, m}, {1, 1});
    Picture(scene, *mark, "GlitterMarker", {1, 1, 1, 1})->raycastTarget = false;
    mark->sceneObject().SetActive(false);

    auto* label = Rect(scene, "Label", &rt->sceneObject());
    label->SetAnchored({0.5f, 0}, {0, inset * 0.5f}, {size - 2 * inset, size * 0.22f}, {0.5f, 0});
    auto* text = label->sceneObject().AddComponent<eng::Text>();
    text->color = kInk;
    text->alignX = eng::TextAlignX::Center;
    text->alignY = eng::TextAlignY::Bottom;
    text->bestFit = true;
    text->maxSize = size * 0.2f;
    text->raycastTarget = false;

    // The ring round the item that is on the face now (the desk lights it); over the rest.
    auto* selected = Rect(scene, "Selected", &rt->sceneObject());
    selected->SetStretch({-2, -2}, {-2, -2});
    auto* ring = Picture(scene, *selected, "Frame", kSelected);
    ring->raycastTarget = false;
    ring->SetEnabled(false);
    return &rt->sceneObject();
}

} // namespace

eng::RectTransform* ListRect(eng::Scene& scene, const std::string& name, eng::SceneObject* parent) {
    return scene.CreateObject(name, parent)->AddComponent<eng::RectTransform>();
}

eng::Image* ListPicture(eng::Scene& scene, eng::RectTransform& rt, const std::string& sprite,
                        eng::Color color, float border) {
    auto* img = rt.sceneObject().AddComponent<eng::Image>();
    if (!sprite.empty()) img->sprite = UiSprite(scene, sprite);
    img->color = color;
    if (border > 0) {
        img->type = eng::Image::Type::Sliced;
        img->border = glm::vec4(border);
        img->borderScale = 0.5f; // the 256-pixel sprites' corners at half size
    }
    return img;
}

eng::Scrollbar* ListScrollbar(eng::Scene& scene, eng::RectTransform& barRt,
                              eng::Scrollbar::Direction direction, eng::Color track,
                              eng::Color handleColor) {
    ListPicture(scene, barRt, "ButtonPill", track);
    auto* area = ListRect(scene, "Sliding Area", &barRt.sceneObject());
    area->SetStretch();
    auto* handle = ListRect(scene, "Handle", &area->sceneObject());
    handle->SetStretch();
    ListPicture(scene, *handle, "ButtonPill", handleColor);
    auto* bar = barRt.sceneObject().AddComponent<eng::Scrollbar>();
    bar->direction = direction;
    bar->handleRect.reset(handle);
    return bar;
}

ItemList BuildItemList(eng::Scene& scene, eng::SceneObject& parent, const ItemListSpec& spec) {
    RegisterCatalogueItemKinds(scene);
    ItemList out;

    auto* root = Rect(scene, spec.name, &parent);
    root->anchorMin = spec.anchorMin;
    root->anchorMax = spec.anchorMax;
    root->pivot = spec.pivot;
    root->anchoredPosition = spec.position;
    root->sizeDelta = spec.size;
    Picture(scene, *root, "Panel", kPanel, 56); // takes touches: no stroke under the list
    out.root = &root->sceneObject();

    // The viewport: the panel above the bar; a clear target so a drag between items scrolls.
    const float pad = spec.padding;
    auto* viewport = Rect(scene, "Viewport", out.root);
    viewport->SetStretch({pad, pad + spec.barHeight}, {pad, pad});
    Picture(scene, *viewport, "", kInvisible);
    viewport->sceneObject().AddComponent<eng::RectMask>();

    auto* content = Rect(scene, "Content", &viewport->sceneObject());
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {0, 0};
    auto* row = content->sceneObject().AddComponent<eng::HorizontalLayoutGroup>();
    row->spacing = spec.spacing;
    row->childAlignment = eng::UiAlign::MiddleLeft;
    auto* fit = content->sceneObject().AddComponent<eng::ContentSizeFitter>();
    fit->horizontalFit = eng::ContentSizeFitter::Fit::PreferredSize;
    out.content = &content->sceneObject();
    out.buttonEmpty = Template(scene, *out.content, spec.itemSize);

    auto* view = viewport->sceneObject().AddComponent<eng::ScrollView>();
    view->content.reset(content);
    view->horizontal = true;
    view->vertical = false;
    view->movementType = eng::ScrollView::MovementType::Elastic;
    out.view = view;

    // The scrollbar along the panel's bottom, under the items.
    auto* barRt = Rect(scene, "Scrollbar", out.root);
    barRt->anchorMin = {0, 0};
    barRt->anchorMax = {1, 0};
    barRt->pivot = {0.5f, 0};
    barRt->anchoredPosition = {0, pad * 0.5f};
    barRt->sizeDelta = {-2 * pad - 40, spec.barHeight};
    auto* bar =
        ListScrollbar(scene, *barRt, eng::Scrollbar::Direction::LeftToRight, kTrack, kHandle);
    barRt->sceneObject().AddComponent<ScrollBarDisableRotOfModel>();
    view->horizontalScrollbar.reset(bar);
    out.bar = bar;

    // The engine after its template: it takes "ButtonEmpty" when it wakes.
    out.scroll = out.content->AddComponent<Scroll>();
    out.manager = out.content->AddComponent<ScrollManager>();
    out.manager->spriteModel = UiSprite(scene, "Frame");
    return out;
}

} // namespace glam
