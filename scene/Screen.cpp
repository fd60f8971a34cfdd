/*
 * Turns a list of node descriptions into live interface objects. BuildScreen has CheckScreen go
 * through the list first, lets a Builder make each node under its already built parent, then makes
 * further passes for what needs the finished tree: slider parts, label registration, shared text
 * sizes and hiding. Nodes are found again by path, so the check, the build and the map all rely on
 * PathOf giving the same key. Sprites come from one atlas component per scene, made on first use.
 * UiMapMarkdown reads the same descriptions and the command table without needing a scene.
 */
#include "scene/Screen.h"

#include "content/ContentNames.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/Commands.h"
#include "src/language/LanguageManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace glam {

// The interface sprites packed into one atlas per scene, so a screen draws from one
// texture (plus the glyph atlas) in few draw calls; also the pill band cut from it.
class UiSprites : public eng::Component {
  public:
    eng::SpriteAtlas atlas;
    std::shared_ptr<eng::Sprite> band; // the pill's middle half

    // Returns the scene's one instance. The first call creates it, loads the pictures and packs
    // them, so that call carries the whole cost and later ones only look the component up.
    static UiSprites& Of(eng::Scene& scene) {
        if (auto* s = scene.FindComponent<UiSprites>(true)) return *s;
        auto* s = scene.CreateObject("UiSprites")->AddComponent<UiSprites>();
        std::vector<std::pair<std::string, std::shared_ptr<eng::Texture>>> pictures;
        for (content::Name n : content::kUiSprites)
            pictures.emplace_back(std::string(n),
                                  eng::Resources::LoadTexture("Textures/UI/" + std::string(n)));
        // The face types' portraits, by their thumbnail names ("PortraitFaceEuropeTexture").
        for (content::Name f : content::kFaceTextures) {
            const std::string name = std::string(content::kPortraitPrefix) + std::string(f);
            pictures.emplace_back(
                name, eng::Resources::LoadTexture(std::string(content::kThumbFolder) + "/" + name));
        }
        // The language flags, as "Flag" + the flag's name ("FlagEnglish").
        for (const content::Flag& f : content::kFlags)
            pictures.emplace_back(
                "Flag" + std::string(f.name),
                eng::Resources::LoadTexture("Textures/Flags/" + std::string(f.name)));
        s->atlas = eng::SpriteAtlas::Pack(pictures);
        if (auto whole = s->Find("ButtonPill")) {
            // A copy, so the atlas keeps the whole "ButtonPill" for lookups by name. For a sprite
            // 128 high the band starts 32 further along and is 64 high. Without the sprite `band`
            // stays null, and Builder::Pill then leaves its picture alone.
            s->band = std::make_shared<eng::Sprite>(*whole);
            s->band->y = whole->y + whole->h * 0.25f;
            s->band->h = whole->h * 0.5f;
        }
        return *s;
    }
    // An unknown name is logged and gives nullptr, so a mistyped sprite leaves a picture without
    // one instead of stopping the build.
    std::shared_ptr<eng::Sprite> Find(const std::string& name) const {
        auto it = atlas.sprites.find(name);
        if (it != atlas.sprites.end()) return it->second;
        eng::Log::Error("Interface: no sprite \"" + eng::Escaped(name) + "\"");
        return nullptr;
    }
};

std::shared_ptr<eng::Sprite> UiSprite(eng::Scene& scene, const std::string& name) {
    return UiSprites::Of(scene).Find(name);
}

namespace {

// A group of labels at one size: the largest at which the widest of them still fits its
// rectangle (measured once the fonts are there, at the first Update), capped by their
// own size. Text width grows in step with the size, so one measure at the cap is enough.
class OneTextSize : public eng::Component {
  public:
    struct Member {
        eng::Ref<eng::Text> text;
        float width = 0; // the label's rectangle, canvas units
    };
    std::vector<Member> members;
    float cap = 40;

    // Measured again whenever a member's text changes (a language switch).
    void Update() override {
        std::string texts;
        for (const Member& m : members)
            if (eng::Text* t = m.text.get()) texts += t->text + '\n';
        // The joined texts serve as the key for measuring again. Each live label adds at least its
        // line break, so the first Update differs from the empty start value and does measure;
        // after that an unchanged group costs only the comparison.
        if (texts == measured_) return;
        measured_ = texts;
        float size = cap;
        for (const Member& m : members)
            if (eng::Text* t = m.text.get()) {
                // Back to the cap before measuring: an earlier run may have left a smaller size,
                // and the proportion below holds only for a width measured at the cap.
                t->fontSize = cap;
                eng::LayoutSize one;
                t->LayoutSizes(0, 0, one);
                // With a cap of 40, a label 250 wide in a rectangle of 200 gives 40 * 200 / 250 =
                // 32. The smallest such result wins, and the step below makes it floor(31.36) =
                // 31. If all of them fit at 40, the group ends at 39.
                if (one.preferred > m.width) size = std::min(size, cap * m.width / one.preferred);
            }
        // A step under the measure: glyphs snap to whole pixels at every view size.
        size = std::floor(size * 0.98f);
        for (const Member& m : members)
            if (eng::Text* t = m.text.get()) {
                // Best fit has to go off, or each label would pick its own size again and the
                // group would no longer match.
                t->bestFit = false;
                t->fontSize = t->maxSize = size;
            }
    }

  private:
    std::string measured_;
};

// The key of a node within its screen: "Side" under "ToolRow" is "ToolRow/Side". CheckScreen
// refuses a "/" inside a name, so a path can be read in one way only.
std::string PathOf(const UiNode& n) {
    return n.parent.empty() ? n.name : n.parent + "/" + n.name;
}

bool IsButton(const UiNode& n) {
    return n.kind == UiNode::Kind::IconButton || n.kind == UiNode::Kind::PillButton;
}

class Builder {
  public:
    // Asks for the scene's sprites at once, so building the first screen of a scene also packs the
    // atlas.
    Builder(eng::Scene& scene, eng::SceneObject* canvas)
        : scene_(scene), canvas_(canvas), sprites_(UiSprites::Of(scene)) {}

    // A null `parent` means the screen's canvas.
    eng::RectTransform* Rect(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor,
                             glm::vec2 pos, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* o = scene_.CreateObject(name, parent ? parent : canvas_);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->SetAnchored(anchor, pos, size, pivot);
        return rt;
    }
    eng::Image* Picture(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor,
                        glm::vec2 pos, glm::vec2 size, const std::string& sprite, eng::Color color,
                        glm::vec2 pivot = {0.5f, 0.5f}) {
        auto* img =
            Rect(name, parent, anchor, pos, size, pivot)->sceneObject().AddComponent<eng::Image>();
        // An empty name means a plain coloured picture, or a pill whose band is set afterwards;
        // looking it up would log an error.
        if (!sprite.empty()) img->sprite = sprites_.Find(sprite);
        img->color = color;
        return img;
    }
    // The pill band, sliced so the round ends stay round at any width and height.
    void Pill(eng::Image* img, float height) {
        const auto& band = sprites_.band;
        if (!band) return;
        img->sprite = band;
        img->type = eng::Image::Type::Sliced;
        img->border = {band->h * 0.5f, 0, band->h * 0.5f, 0};
        // The ends are half the band's height wide, so scaling them by height / band height makes
        // them half the button's height: a band 64 high on a button 96 high gives a scale of 1.5
        // and ends of 32 * 1.5 = 48.
        img->borderScale = band->h > 0 ? height / band->h : 1;
    }
    eng::Text* Label(const std::string& name, eng::SceneObject* parent, const UiNode& n, float size,
                     glm::vec4 inset) {
        auto* rt = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Replaces the zero size given above: the label fills its parent apart from the insets, so
        // it follows the parent's size.
        rt->SetStretch({inset.x, inset.y}, {inset.z, inset.w});
        auto* t = rt->sceneObject().AddComponent<eng::Text>();
        t->text = n.text;
        t->fontSize = t->maxSize = size;
        // Best fit works between the node's `minTextSize` and `size`. A button in a text group
        // keeps this range only until OneTextSize sets the common size.
        t->minSize = n.minTextSize;
        t->bestFit = true;
        t->wrap = false;
        t->alignX = eng::TextAlignX::Center;
        t->alignY = eng::TextAlignY::Middle;
        t->color = n.textColor;
        t->raycastTarget = false;
        return t;
    }

    // Makes one node with its own parts, such as a button's icon or label. Those extra children
    // are not entered in the BuiltScreen; BuildScreen finds a pill's label again by the name
    // "<name>Label". Each case sets either `img` or `rt`, and the steps after the switch apply the
    // options shared by several kinds.
    eng::SceneObject* Node(const UiNode& n, eng::SceneObject* parent) {
        using Kind = UiNode::Kind;
        eng::RectTransform* rt = nullptr;
        eng::Image* img = nullptr;
        switch (n.kind) {
        case Kind::Rect:
            rt = Rect(n.name, parent, n.anchor, n.pos, n.size, n.pivot);
            break;
        case Kind::Image:
        case Kind::Slider:
            img = Picture(n.name, parent, n.anchor, n.pos, n.size, n.sprite, n.color, n.pivot);
            if (n.pill) Pill(img, n.size.y);
            break;
        case Kind::IconButton: {
            // The button is a square of side `size.x`; `size.y` is not used. With the default icon
            // scale of 0.62, a button of 100 carries an icon of 62.
            img = Picture(n.name, parent, n.anchor, n.pos, {n.size.x, n.size.x}, "ButtonRound",
                          n.color, n.pivot);
            img->sceneObject().AddComponent<eng::Button>();
            if (!n.sprite.empty()) {
                // The icon lies over the button's face, so it gives up the pointer and leaves the
                // press to the button.
                eng::Image* icon = Picture(n.name + "Icon", &img->sceneObject(), {0.5f, 0.5f},
                                           {0, 0}, {n.size.x * n.iconScale, n.size.x * n.iconScale},
                                           n.sprite, {1, 1, 1, 1});
                icon->raycastTarget = false;
                icon->preserveAspect = true;
            }
            break;
        }
        case Kind::PillButton:
            img = Picture(n.name, parent, n.anchor, n.pos, n.size, "", n.color, n.pivot);
            Pill(img, n.size.y);
            img->sceneObject().AddComponent<eng::Button>();
            if (!n.text.empty())
                Label(n.name + "Label", &img->sceneObject(), n,
                      n.textSize > 0 ? n.textSize : n.size.y * 0.42f,
                      n.textInset.value_or(glm::vec4{14, 6, 14, 6}));
            break;
        case Kind::Label:
            rt = Label(n.name, parent, n, n.textSize > 0 ? n.textSize : 40,
                       n.textInset.value_or(glm::vec4{14, 6, 14, 6}))
                     ->rectTransform();
            break;
        }
        // Rect and Label nodes leave `img` null, so the picture options further down do not apply
        // to them.
        if (img) rt = img->rectTransform();
        eng::SceneObject& o = rt->sceneObject();
        if (n.anchorMax) {
            rt->anchorMin = n.anchor;
            rt->anchorMax = *n.anchorMax;
        }
        // Comes after the anchors, so for a node that sets both, `stretch` has the last word.
        if (n.stretch) rt->SetStretch({n.stretch->x, n.stretch->y}, {n.stretch->z, n.stretch->w});
        if (img) {
            // Runs after Pill, so a node with both `pill` and `sliced` ends up with the border
            // given by `sliced`.
            if (n.sliced > 0) {
                img->type = eng::Image::Type::Sliced;
                img->border = glm::vec4(n.sliced);
            }
            if (!n.raycast) img->raycastTarget = false;
            if (n.preserveAspect) img->preserveAspect = true;
            // Switches off the picture only. The object stays active, unlike a node with `active`
            // false, which BuildScreen hides as a whole.
            if (!n.enabled) img->SetEnabled(false);
        }
        // Handle and fill cannot be set yet: they are nodes of their own, usually children that
        // come later in the list. BuildScreen connects them in its second pass.
        if (n.kind == Kind::Slider) o.AddComponent<eng::Slider>();
        if (n.layout != UiNode::Layout::None) {
            eng::LinearLayoutGroup* layout = n.layout == UiNode::Layout::Row
                                                 ? static_cast<eng::LinearLayoutGroup*>(
                                                       o.AddComponent<eng::HorizontalLayoutGroup>())
                                                 : o.AddComponent<eng::VerticalLayoutGroup>();
            // The layout only places the children; they keep the sizes their own nodes give them.
            layout->childControlWidth = layout->childControlHeight = false;
            layout->childAlignment = n.align;
            layout->spacing = n.spacing;
        }
        // If several nodes of one parent ask for this, the last one built stands first.
        if (n.first) o.SetSiblingIndex(0);
        return &o;
    }

  private:
    eng::Scene& scene_;
    eng::SceneObject* canvas_;
    UiSprites& sprites_;
};

} // namespace

// Gives the id under which the text table knows a node's text. In a screen "Menu" a pill button
// "Play" gets "Menu.Play", and so does a label "PlayLabel". The id uses the name and not the path,
// so equal names under different parents need a `textId` to tell them apart.
std::string TextIdOf(const Screen& screen, const UiNode& n) {
    if (n.text.empty() || n.textFromCode) return "";
    if (!n.textId.empty()) return n.textId;
    std::string name = n.name;
    constexpr std::string_view kSuffix = "Label";
    // The strict comparison keeps a label named just "Label" from ending up with an empty name.
    if (n.kind == UiNode::Kind::Label && name.size() > kSuffix.size() && name.ends_with(kSuffix))
        name.resize(name.size() - kSuffix.size());
    return screen.name + "." + name;
}

// Returns the first problem in list order, or "" when there is none. It touches no scene, so
// descriptions can be checked without building them. BuildScreen relies on it: its at() lookups of
// parents and slider parts cannot miss after this has passed.
std::string CheckScreen(const Screen& screen, const CommandTable& commands) {
    std::set<std::string> paths, ids;
    for (const UiNode& n : screen.nodes) {
        const std::string path = PathOf(n);
        const std::string at = screen.name + "/" + path;
        if (n.name.empty() || n.name.find('/') != std::string::npos)
            return at + ": a node needs a name without '/'";
        // `paths` holds only the nodes before this one, so the test demands order as well as
        // existence, and a node cannot name itself as its parent.
        if (!n.parent.empty() && !paths.count(n.parent))
            return at + ": its parent \"" + n.parent + "\" is not an earlier node";
        if (!paths.insert(path).second) return at + ": the name is used twice in its parent";
        if (IsButton(n) && n.commands.empty()) return at + ": a button without a command";
        if (!IsButton(n) && !n.commands.empty()) return at + ": only buttons run commands";
        for (const std::string& c : n.commands)
            if (!commands.Has(c)) return at + ": no command \"" + c + "\"";
        // Nodes without an id are left out, so any number of texts set from code may share a
        // screen.
        if (std::string id = TextIdOf(screen, n); !id.empty() && !ids.insert(id).second)
            return at + ": the text id \"" + id + "\" is used twice";
    }
    // A second pass, because a slider's handle and fill may come after it in the list; here
    // `paths` is complete.
    for (const UiNode& n : screen.nodes)
        for (const std::string* p : {&n.sliderHandle, &n.sliderFill})
            if (!p->empty() && !paths.count(*p))
                return screen.name + "/" + PathOf(n) + ": no slider part \"" + *p + "\"";
    return "";
}

// The order of the passes matters: objects and button actions first, then the links between nodes,
// then the labels, and hiding at the very end. A refused screen returns an empty map before any of
// its objects is made, so a caller has to test for that before using at().
BuiltScreen BuildScreen(eng::Scene& scene, const Screen& screen, CommandTable& commands,
                        eng::SceneObject* under) {
    if (std::string why = CheckScreen(screen, commands); !why.empty()) {
        eng::Log::Error("Interface: screen refused: " + eng::Escaped(why));
        return {};
    }
    eng::SceneObject* canvas = scene.CreateObject(screen.name, under);
    if (under)
        canvas->AddComponent<eng::RectTransform>()->SetStretch();
    else {
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>();
    }
    Builder ui(scene, canvas);
    BuiltScreen built;
    // Each action holds this Ref instead of a plain pointer and asks it again at every press; when
    // it yields null, the press does nothing.
    eng::Ref<CommandTable> table(&commands);
    for (const UiNode& n : screen.nodes) {
        eng::SceneObject* parent = n.parent.empty() ? canvas : built.at(n.parent);
        eng::SceneObject* o = ui.Node(n, parent);
        built[PathOf(n)] = o;
        if (auto* b = IsButton(n) ? o->GetComponent<eng::Button>() : nullptr)
            for (const std::string& c : n.commands)
                b->onClick.AddSceneAction(c, [table, c] {
                    if (auto* t = table.get()) t->Run(c);
                });
    }
    // Only now do all nodes exist, so a slider can point to parts that were built after it.
    for (const UiNode& n : screen.nodes) {
        eng::SceneObject* o = built.at(PathOf(n));
        if (auto* s = o->GetComponent<eng::Slider>()) {
            if (!n.sliderHandle.empty())
                s->handleRect = built.at(n.sliderHandle)->GetComponent<eng::RectTransform>();
            if (!n.sliderFill.empty())
                s->fillRect = built.at(n.sliderFill)->GetComponent<eng::RectTransform>();
        }
    }
    // Cannot collide with a node's path, since CheckScreen refuses empty names.
    built[""] = canvas;
    // Every label takes the language's font; those with a table id its text too.
    for (const UiNode& n : screen.nodes) {
        eng::SceneObject* o = built.at(PathOf(n));
        // A pill button's text sits on its child, which is missing when the button has no text;
        // the null test below then skips it. Labels carry the text themselves, and other kinds
        // have none to register.
        if (n.kind == UiNode::Kind::PillButton)
            o = o->Find(n.name + "Label");
        else if (n.kind != UiNode::Kind::Label)
            continue;
        if (eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr)
            LanguageManager::RegisterLabel(*t, TextIdOf(screen, n));
    }
    std::map<std::string, OneTextSize*> groups;
    for (const UiNode& n : screen.nodes) {
        // Only pill buttons with a text can join a group; on other kinds `textGroup` has no
        // effect.
        if (n.textGroup.empty() || n.text.empty() || n.kind != UiNode::Kind::PillButton) continue;
        eng::SceneObject* o = built.at(PathOf(n))->Find(n.name + "Label");
        eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        if (!t) continue;
        OneTextSize*& g = groups[n.textGroup];
        if (!g) {
            g = canvas->AddComponent<OneTextSize>();
            // The first button of a group sets the cap for all of them, so a larger `textSize` on
            // a later member is not reached.
            g->cap = t->maxSize;
        }
        const glm::vec4 inset = n.textInset.value_or(glm::vec4{14, 6, 14, 6});
        // The room for the text is the button's width less its left and right insets: a button 300
        // wide with the default insets leaves 300 - 14 - 14 = 272.
        g->members.push_back({t, n.size.x - inset.x - inset.z});
    }
    // Last, so that all the passes above have run while the nodes were still active.
    for (const UiNode& n : screen.nodes)
        if (!n.active) built.at(PathOf(n))->SetActive(false);
    return built;
}

// Writes the screens in the order given and their nodes in list order, so the same descriptions
// give the same text, which lets a test compare it with the stored file.
std::string UiMapMarkdown(const std::vector<const Screen*>& screens, const CommandTable& commands,
                          const std::string& footer) {
    std::ostringstream md;
    md << "# The interface: objects and what they do\n\n"
       << "Generated from the screen descriptions (`scene/*Screen.cpp`) and the command table "
          "(`scene/GameCommands.cpp`); a test holds this file to them (regenerate with "
          "`GLAM_WRITE_UI_MAP=1` on the `game_test` binary).\n";
    for (const Screen* s : screens) {
        md << "\n## " << s->title << "\n\n"
           << s->intro << "\n\n"
           << "| path (under `" << s->name << "/`) | what it does |\n| --- | --- |\n";
        for (const UiNode& n : s->nodes) {
            // Purely structural nodes, with neither a doc nor a command, get no row.
            if (n.doc.empty() && n.commands.empty()) continue;
            md << "| `" << PathOf(n) << "` | " << n.doc;
            std::string runs;
            for (const std::string& c : n.commands) {
                const CommandTable::Command* cmd = commands.Find(c);
                // Two commands read "`a`: first text; then `b`: second text". A command the table
                // lacks, or one without a text, appears by its name alone.
                runs += (runs.empty() ? "" : "; then ") + ("`" + c + "`") +
                        (cmd && !cmd->what.empty() ? ": " + cmd->what : "");
            }
            if (!runs.empty()) md << (n.doc.empty() ? "runs " : " — runs ") << runs;
            md << " |\n";
        }
    }
    md << "\n## Commands\n\nEvery command a button, a key or a replay's `click NAME` can run.\n\n"
       << "| command | what it does |\n| --- | --- |\n";
    for (const auto& c : commands.commands())
        md << "| `" << c.name << "` | " << c.what << " |\n";
    if (!footer.empty()) md << "\n" << footer;
    return md.str();
}

} // namespace glam
