/*
 * Fills the "Designs" panel of an already built screen with a scrolling list: viewport, content
 * column, one template row, scrollbar, and last the ScrollLoad component that works from them.
 * BuildSaveBrowser needs a BuiltScreen holding "LoadDesign/Designs" and its "EmptyText", because
 * both are taken with at(), which throws on a missing path. The list reaches the rest of the game
 * through two callbacks: one shows the screen "BuildMode2" after a load, the other runs the
 * command "popup.deleteSave".
 */
#include "scene/SaveBrowser.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "scene/GameCommands.h"
#include "scene/GameScreens.h"
#include "scene/ItemList.h"
#include "scene/ScreenNodes.h"
#include "src/lists/ScrollLoad.h"
#include "src/ui/Scroll.h"

namespace glam {

namespace {

using namespace nodes;

const eng::Color kRow{0.98f, 0.92f, 0.95f, 1.f};
const eng::Color kTrack{0.75f, 0.55f, 0.68f, 0.35f};

eng::RectTransform* Rect(eng::Scene& scene, const std::string& name, eng::SceneObject* parent) {
    return ListRect(scene, name, parent);
}

eng::Image* Paint(eng::Scene& scene, eng::RectTransform& rt, const std::string& sprite,
                  eng::Color color, float border = 0) {
    return ListPicture(scene, rt, sprite, color, border);
}

// The pill sprite's middle half (as the screens' pill buttons use it).
void Pill(eng::Image& img, float height) {
    // With no sprite, or one without height, the picture stays as it is; the scale below divides
    // by the band's height.
    if (!img.sprite || img.sprite->h <= 0) return;
    // Trimmed on a copy, so other holders of the same shared sprite keep the whole picture.
    auto band = std::make_shared<eng::Sprite>(*img.sprite);
    band->y += band->h * 0.25f;
    band->h *= 0.5f;
    img.sprite = band;
    img.type = eng::Image::Type::Sliced;
    // A sprite 200 high gives a band 100 high with ends 50 wide. At a height of 110 the scale is
    // 1.1, so each end is drawn 55 wide, half the height, and stays round.
    img.border = {band->h * 0.5f, 0, band->h * 0.5f, 0};
    img.borderScale = height / band->h;
}

eng::Text* Label(eng::RectTransform& rt, const std::string& text, float size, eng::Color color,
                 eng::TextAlignX x) {
    auto* t = rt.sceneObject().AddComponent<eng::Text>();
    t->text = text;
    t->color = color;
    t->alignX = x;
    t->alignY = eng::TextAlignY::Middle;
    // Best fit shrinks a long text into its rectangle; `size` is only the upper limit.
    t->bestFit = true;
    t->maxSize = size;
    t->raycastTarget = false;
    return t;
}

// One row: the thumbnail (a button; its spinner over it), the name and date, LOAD and the
// bin at the right.
eng::SceneObject* Template(eng::Scene& scene, eng::SceneObject& content) {
    auto* rt = Rect(scene, "ButtonEmpty", &content);
    rt->sizeDelta = {0, kSaveRowHeight};
    auto* el = rt->sceneObject().AddComponent<eng::LayoutElement>();
    // The rectangle's own height is not enough: the column's size fitter works from preferred
    // heights, so the row states its height here as well.
    el->preferredSize = {-1, kSaveRowHeight};
    el->flexibleSize = {1, -1};
    Paint(scene, *rt, "Panel", kRow, 56)->raycastTarget = false;
    eng::SceneObject* row = &rt->sceneObject();
    // (300 - 264) / 2 = 18, the margin around the thumbnail, used again for the row's other parts.
    const float inset = (kSaveRowHeight - kSaveThumbSide) / 2;

    auto* images = Rect(scene, "Images", row);
    images->SetAnchored({0, 0.5f}, {inset, 0}, {kSaveThumbSide, kSaveThumbSide}, {0, 0.5f});
    Paint(scene, *images, "ButtonSquare", kButtonQuiet, 64);
    images->sceneObject().AddComponent<eng::Button>();
    auto* image = Rect(scene, "Image", &images->sceneObject());
    image->SetStretch({10, 10}, {10, 10});
    // Black and without a sprite at first. It takes no pointer, so a press lands on the button
    // "Images" beneath it; the same goes for the spinner.
    Paint(scene, *image, "", {0, 0, 0, 1})->raycastTarget = false;
    auto* spin = Rect(scene, "Loading", &images->sceneObject());
    spin->SetAnchored({0.5f, 0.5f}, {0, 0}, {110, 110}, {0.5f, 0.5f});
    Paint(scene, *spin, "IconReset", {1, 1, 1, 0.9f})->raycastTarget = false;

    const float textLeft = inset * 2 + kSaveThumbSide;
    auto* name = Rect(scene, "Label", row);
    // The text starts at 18 * 2 + 264 = 300. Its lower inset of 18 + 130 = 148 clears the LOAD
    // button, which reaches up to 18 + 110 = 128, and leaves 300 - 148 - 18 = 134 for the name and
    // date.
    name->SetStretch({textLeft, inset + 130}, {inset, inset});
    Label(*name, "", 52, kInk, eng::TextAlignX::Left);

    auto* load = Rect(scene, "Load", row);
    load->SetAnchored({0, 0}, {textLeft, inset}, {300, 110}, {0, 0});
    Pill(*Paint(scene, *load, "ButtonPill", kButton), 110);
    load->sceneObject().AddComponent<eng::Button>();
    auto* loadText = Rect(scene, "Text", &load->sceneObject());
    loadText->SetStretch({20, 10}, {20, 10});
    Label(*loadText, "LOAD", 52, {1, 1, 1, 1}, eng::TextAlignX::Center);

    auto* del = Rect(scene, "Delete", row);
    // Anchor and pivot are both the lower right corner, so the bin keeps its margin of 18 at any
    // row width.
    del->SetAnchored({1, 0}, {-inset, inset}, {110, 110}, {1, 0});
    Paint(scene, *del, "ButtonRound", kButtonQuiet);
    del->sceneObject().AddComponent<eng::Button>();
    auto* bin = Rect(scene, "DeleteIcon", &del->sceneObject());
    bin->SetStretch({22, 22}, {22, 22});
    Paint(scene, *bin, "IconClear", {1, 1, 1, 1})->raycastTarget = false;
    return row;
}

} // namespace

ScrollLoad* BuildSaveBrowser(eng::Scene& scene, CommandTable& commands,
                             const std::shared_ptr<GameTargets>& targets, BuiltScreen& built) {
    eng::SceneObject* panel = built.at("LoadDesign/Designs");
    constexpr float pad = 28, barWidth = 14;

    auto* viewport = Rect(scene, "Viewport", panel);
    // The right inset is 28 + 14 + 12 = 54: the panel's margin, the scrollbar and a gap of 12
    // between bar and rows.
    viewport->SetStretch({pad, pad}, {pad + barWidth + 12, pad});
    Paint(scene, *viewport, "", kInvisible);
    viewport->sceneObject().AddComponent<eng::RectMask>();

    auto* content = Rect(scene, "Content", &viewport->sceneObject());
    // Anchored and pivoted at the top edge, so the content grows downwards as the fitter makes it
    // taller for more rows.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* column = content->sceneObject().AddComponent<eng::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childForceExpandWidth = true;
    column->childAlignment = eng::UiAlign::UpperCenter;
    auto* fit = content->sceneObject().AddComponent<eng::ContentSizeFitter>();
    fit->verticalFit = eng::ContentSizeFitter::Fit::PreferredSize;
    Template(scene, content->sceneObject());

    auto* view = viewport->sceneObject().AddComponent<eng::ScrollView>();
    view->content.reset(content);
    view->horizontal = false;
    view->vertical = true;
    view->movementType = eng::ScrollView::MovementType::Elastic;

    auto* barRt = Rect(scene, "Scrollbar", panel);
    barRt->anchorMin = {1, 0};
    barRt->anchorMax = {1, 1};
    barRt->pivot = {1, 0.5f};
    barRt->anchoredPosition = {-pad, 0};
    // The anchors span the panel's height, so this is a difference from it: -2 * 28 - 40 = -96,
    // which leaves 48 free above and below the bar.
    barRt->sizeDelta = {barWidth, -2 * pad - 40};
    auto* bar =
        ListScrollbar(scene, *barRt, eng::Scrollbar::Direction::BottomToTop, kTrack, kButton);
    view->verticalScrollbar.reset(bar);

    // After its template: the list takes "ButtonEmpty" when it wakes.
    auto* list = content->sceneObject().AddComponent<ScrollLoad>();
    list->empty.reset(built.at("LoadDesign/Designs/EmptyText"));
    // Held weakly, so the list does not keep the game's targets alive; once they are gone the
    // callback does nothing.
    std::weak_ptr<GameTargets> weak = targets;
    list->onLoaded = [weak] {
        if (auto t = weak.lock()) ShowScreen(*t, "BuildMode2");
    };
    // A plain pointer, so the command table has to outlive this callback.
    CommandTable* table = &commands;
    list->askDelete = [table] { table->Run("popup.deleteSave"); };
    return list;
}

} // namespace glam
