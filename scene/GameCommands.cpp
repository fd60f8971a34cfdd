/*
 * Registers the game's actions under text names, so that buttons, keys and other callers run the
 * same code. Each handler holds the shared targets and looks up the controller, paint manager,
 * tool, camera or girl when it runs, mostly skipping what is absent. Mode changes set the current
 * mode first and then let the other objects follow it. The catalogue steps either advance a
 * counter kept with the targets or start from the colour now in use.
 */
#include "scene/GameCommands.h"

#include "content/ContentNames.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Button.h"
#include "scene/CatalogueSteps.h"
#include "scene/Commands.h"
#include "scene/DeskLists.h"
#include "scene/GameScreens.h"
#include "scene/MakeUpDesk.h"
#include "scene/PiercingSetup.h"
#include "src/catalogue/GirlData.h"
#include "src/catalogue/Parser.h"
#include "src/character/CameraMove.h"
#include "src/character/Girl.h"
#include "src/controller/Aplikacija.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/FarbanjeManager.h"
#include "src/paint/ToolsManager.h"

#include <string>

namespace glam {

// Lives behind the targets' shared pointer, so the counters last between commands. The catalogue
// counters start at 0, so the first step shows entry 1, or entry 0 again when the list has a
// single entry.
struct GameTargets::Choices {
    int background = 1;                                      // Bg_1 … Bg_6, the one shown
    int hair = 0, brow = 0, eye = 0, lash = 0, faceType = 0; // the catalogue entry shown last
    TrialChoices trial;
};

namespace {

using Mode = GlobalVariables::Mode;
using Targets = std::shared_ptr<GameTargets>;

// The next entry of a catalogue list after `at` (wrapping), or nothing for an empty one.
template <class T> std::shared_ptr<const T> Next(const char* category, int& at) {
    auto list = Parser::GetCategoryShopAs<T>(category);
    if (!list || list->empty()) return nullptr;
    // The remainder wraps the step and also brings a counter back into range if the list has
    // become shorter: with 3 entries, 0 goes to 1, 2, then 0. An empty list returns earlier and
    // leaves the counter alone.
    at = int((size_t(at) + 1) % list->size());
    return (*list)[size_t(at)];
}

// The colour after `current` in a colour list (the first when it is not in the list).
std::shared_ptr<const ColorID> NextColour(const char* category, const ColorIDRef& current) {
    auto list = Parser::GetCategoryShopAs<ColorID>(category);
    if (!list || list->empty()) return nullptr;
    return (*list)[Stepped(*list, current, 1, -1)];
}

// A mode button's whole press: the controller's mode, the paint manager's canvas pair,
// brush and colour, the tool, the brush marker, and last the camera's glide to the part.
void EnterMode(GameTargets& t, int button, int brushPreset) {
    // A part to paint brings the make-up desk (its keys work from any screen).
    if (button != 0) ShowScreen(t, "BuildMode2");
    // The mode must be set before the calls below, which are not told the button and have to
    // follow the current mode. With no controller the shared mode is written directly, and a
    // negative result from ModeOfButton leaves it as it was.
    if (auto* a = t.app.get())
        a->SetMode(button);
    else if (const int m = parts::ModeOfButton(button); m >= 0)
        Shared().currentMode = Mode(m);
    if (auto* m = t.manager.get()) m->SetMode();
    if (auto* tm = t.tools.get()) tm->SetTool();
    // Moves just the desk's marker; the brush itself is not chosen here. The number is an index
    // into kBrushes below, so the 1 that idle passes marks brush.medium.
    if (auto* d = t.desk.get()) d->brush = brushPreset;
    if (auto* c = t.camera.get()) c->AnimeMode();
    if (auto* l = t.lists.get()) l->OpenForMode();
}

// The current part's colour stepped through its palette (1 next, -1 previous).
void StepColour(const GameTargets& t, int step) {
    // A mode that belongs to no part, or a missing manager, ends the step here with no change.
    const parts::Part* part = parts::Of(Shared().currentMode);
    if (!part || !t.manager.get()) return;
    auto palette = Parser::GetCategoryShopAs<LipstickItem>(std::string(part->palette));
    if (!palette || palette->empty()) return;
    // The step starts from the colour stored for this part, so each part keeps its own place in
    // its palette. Applying it through the shared function keeps the manager, the painter and the
    // tool in agreement.
    ApplyMakeUpColour(t, (*palette)[Stepped(*palette, FarbanjeManager::ColorOf(*part), step)]);
}

} // namespace

// Hands one colour to three places: the manager gets the whole item, the painter its type, and the
// tool its tint. Each is updated independently, so a missing one doesn't stop the others, and an
// item without colorLipstick leaves the tool's tint unchanged.
void ApplyMakeUpColour(const GameTargets& t, const std::shared_ptr<LipstickItem>& colour) {
    if (!colour) return;
    if (auto* m = t.manager.get()) m->SetMakeUpColor(colour);
    if (auto* f = t.farbanje.get()) f->lakType = colour->type;
    if (auto* tm = t.tools.get(); tm && colour->colorLipstick) {
        const eng::Color& c = colour->colorLipstick->color;
        tm->SetColor(c.r, c.g, c.b, c.a);
    }
}

void RegisterGameCommands(CommandTable& table, Targets targets) {
    // Made before any handler can run, since the step commands use choices without checking it.
    // Existing choices are kept, so registering again on the same targets doesn't reset the
    // counters.
    if (!targets->choices) targets->choices = std::make_shared<GameTargets::Choices>();
    auto add = [&](std::string name, std::string what, std::function<void(GameTargets&)> run) {
        // The handler copies the shared pointer, which keeps the targets alive as long as the
        // command does. The members are read at run time, so they may be filled in after
        // registration.
        table.Add(std::move(name), std::move(what), [targets, run] { run(*targets); });
    };

    // Modes: idle, the four parts (their buttons, keys and brushes from parts::kParts).
    add(std::string(parts::kIdleCommand),
        "the whole head, no painting; the camera glides back to the idle framing",
        [](GameTargets& t) { EnterMode(t, 0, 1); });
    // The names come from the same table that the number keys are built from, so a part's key and
    // its command can't disagree.
    for (const parts::Part& p : parts::kParts) {
        const int button = p.button, brush = p.brushPreset;
        add(std::string(p.command),
            "paint " + std::string(p.word) +
                ": the part's canvas, brush and colour, its tool, and the camera's glide to it",
            [button, brush](GameTargets& t) { EnterMode(t, button, brush); });
    }
    add("zoom.out", "back to the whole head: the idle mode, the camera gliding out",
        [](GameTargets& t) {
            // Lighter than the idle command: the paint manager is not told of the change and the
            // desk's brush marker stays where it was.
            if (auto* a = t.app.get()) a->SetMode(0);
            if (auto* tm = t.tools.get()) tm->SetTool();
            if (auto* c = t.camera.get()) c->AnimeMode();
            if (auto* l = t.lists.get()) l->OpenForMode();
        });

    // The tool row and the top bar.
    add("mirror", "mirror painting on/off: every stroke repeated on the other half",
        [](GameTargets& t) {
            // With no controller the shared flag is flipped directly, so the command still works
            // without one.
            if (auto* a = t.app.get())
                a->SetSingleMirror();
            else
                Shared().isMirror = !Shared().isMirror;
        });
    add("side", "the other side for mirror copy and clearing; the tool and the camera follow",
        [](GameTargets& t) {
            if (auto* a = t.app.get())
                a->ChangeLeftRight();
            else
                Shared().isLeftSide = !Shared().isLeftSide;
            // These calls are given no side, so they come after the flip and follow the new one.
            if (auto* tm = t.tools.get()) tm->SetDefultPosition();
            if (auto* c = t.camera.get()) c->AnimeMode();
        });
    add("copy", "mirror copy of the current part from the chosen side", [](GameTargets& t) {
        if (auto* m = t.manager.get()) m->CopySimetric();
    });
    add("undo", "undo the last stroke, clear or copy", [](GameTargets& t) {
        if (auto* f = t.farbanje.get()) f->UndoAction();
    });
    add("redo", "redo what was undone", [](GameTargets& t) {
        if (auto* f = t.farbanje.get()) f->RedoAction();
    });
    add("tool.rest", "the tool back beside the part", [](GameTargets& t) {
        if (auto* tm = t.tools.get()) tm->SetDefultPosition();
    });
    add("background.next", "the next background picture, Bg_1 … Bg_6", [](GameTargets& t) {
        int& bg = t.choices->background;
        // Counts from 1 to 6 rather than from 0: 1 % 6 + 1 gives 2, and 6 % 6 + 1 returns to 1.
        bg = bg % 6 + 1;
        if (auto* a = t.app.get()) a->SetBackGround(std::to_string(bg));
    });
    add("shader", "the head between the physical and the lit shader", [](GameTargets& t) {
        if (auto* m = t.manager.get()) m->ChangeShader();
    });
    add("color.next", "the next colour of the current part's palette",
        [](GameTargets& t) { StepColour(t, 1); });
    add("color.previous", "the previous colour of the current part's palette",
        [](GameTargets& t) { StepColour(t, -1); });

    // Brushes: the presets, each marking its button.
    using Preset = void (FarbanjeManager::*)();
    // The row order matters, because a row's index is also the number written to the desk's marker
    // and the one the parts' brushPreset uses. Add new rows at the end, or the existing numbers
    // shift.
    const struct {
        const char *name, *what;
        Preset preset;
    } kBrushes[] = {
        {"brush.small", "parametric brush, radius 3", &FarbanjeManager::GetSmallBrush},
        {"brush.medium", "parametric brush, radius 9", &FarbanjeManager::GetMediumBrush},
        {"brush.large", "parametric brush, radius 20", &FarbanjeManager::GetLargeBrush},
        {"brush.spray", "the spray, radius 100", &FarbanjeManager::GetSprejCetkicu},
        {"stamp.full", "the stamp brush at full size", &FarbanjeManager::GetPointBrushFull},
        {"stamp.half", "the stamp brush at half size", &FarbanjeManager::GetPointBrushHalf},
        {"stamp.quarter", "the stamp brush at quarter size",
         &FarbanjeManager::GetPointBrushQuater}};
    for (int i = 0; i < int(std::size(kBrushes)); ++i) {
        // Copied out because the handler outlives this local table.
        const Preset preset = kBrushes[i].preset;
        add(kBrushes[i].name, kBrushes[i].what, [preset, i](GameTargets& t) {
            if (auto* m = t.manager.get()) (m->*preset)();
            if (auto* d = t.desk.get()) d->brush = i;
        });
    }

    // The head categories (by the controller's numbers; 5 is no category): the controller
    // marks the chosen one and shows its colour tab, the list strip opens its first list.
    const char* kHeads[] = {"head.hair",          "head.brows",        "head.eyes",
                            "head.lashes",        "head.pattern",      nullptr,
                            "head.piercingBrows", "head.piercingLips", "head.piercingNose"};
    for (int i = 0; i < int(std::size(kHeads)); ++i) {
        // The empty slot 5 keeps the piercing categories at 6 to 8, the numbers passed on to the
        // buttons and the list strip.
        if (!kHeads[i]) continue;
        add(kHeads[i],
            i >= 6 ? "choose the piercings of that part (marks its button, moves the piercing "
                     "position there)"
                   : "choose the head category (marks its button)",
            [i](GameTargets& t) {
                auto* a = t.app.get();
                // Without a controller nothing happens at all: neither the piercing position nor
                // the open list changes.
                if (!a) return;
                const size_t at = size_t(i);
                // An index beyond the controller's buttons passes a null button instead of reading
                // past the end.
                a->SetHeadButton(at < a->hairButtons.size() ? a->hairButtons[at].get() : nullptr);
                // The piercing categories: the colour button then pierces that part.
                static constexpr int kPositions[3][2] = {{0, 3}, {4, 10}, {11, 15}};
                // Subtracting 6 turns the category into a row: head.piercingLips is 7, so row 1
                // gives positions 4 to 10. The three ranges cover 0 to 15 without gaps or overlap.
                if (i >= 6)
                    ChoosePiercingPositions(*t.scene, kPositions[i - 6][0], kPositions[i - 6][1]);
                if (auto* l = t.lists.get()) l->OpenHead(i);
            });
    }

    // The girl: face types, face-shape values, and a step through each catalogue list.
    for (content::Name type : content::kFaceTextures) {
        // Each handler needs its own copy of the name, as the loop variable is gone when the
        // command runs.
        const std::string name(type);
        add("faceType." + name, "the face type: texture, body colours and its 22 values",
            [name](GameTargets& t) {
                if (auto* g = t.girl.get()) g->SetFaceType(name);
            });
    }
    for (const std::string& param : GlobalVariables::skinParamNames)
        add("faceShape." + param, "mark the value's button and put the value on the slider",
            [param](GameTargets& t) {
                auto* g = t.girl.get();
                auto* a = t.app.get();
                if (!g || !a) return;
                // The button is found by its scene object's name at the time of the press, so
                // those names must equal the parameter names. If none matches, the slider stays as
                // it is.
                for (auto& b : a->skinButtons)
                    if (b && b->sceneObject().name == param) g->SetFaceSkinSlider(b.get());
            });
    // The girl is checked before Next is called, so the counter doesn't advance while there is no
    // girl to show the entry on. The brows, eyes and lashes below do the same.
    add("hair.next", "the next hair model of the catalogue", [](GameTargets& t) {
        if (auto* g = t.girl.get())
            if (auto h = Next<HairItem>("Hair", t.choices->hair)) g->SetHairModel(*h);
    });
    add("brows.next", "the next brows of the catalogue", [](GameTargets& t) {
        if (auto* g = t.girl.get())
            if (auto b = Next<BrowItem>("Brow", t.choices->brow)) g->SetBrowModel(*b);
    });
    add("eyes.next", "the next eye colour of the catalogue", [](GameTargets& t) {
        if (auto* g = t.girl.get())
            if (auto e = Next<ColorID>("Eye_RGB", t.choices->eye)) g->SetEyeColor(e);
    });
    add("lashes.next", "the next lashes of the catalogue", [](GameTargets& t) {
        if (auto* g = t.girl.get())
            if (auto l = Next<EyelasheItem>("Eyelashe", t.choices->lash)) g->SetEyelasheModel(*l);
    });
    add("faceType.next", "the next face type", [](GameTargets& t) {
        int& at = t.choices->faceType;
        // This counter is moved by this command alone. Choosing a type by name doesn't touch it,
        // so the next step continues from the last one made here.
        at = int((size_t(at) + 1) % content::kFaceTextures.size());
        if (auto* g = t.girl.get()) g->SetFaceType(std::string(content::kFaceTextures[size_t(at)]));
    });
    add("hairColor.next", "the next hair colour", [](GameTargets& t) {
        Girl* g = t.girl.get();
        if (!g || !g->girlData) return;
        // Starts from the colour the hair has now and not from a counter, so a colour set in
        // another way is where the step begins.
        if (auto c = NextColour("Hair_RGB", g->girlData->hairItem->colorHair)) g->SetHairColor(c);
    });
    add("browColor.next", "the next brow colour", [](GameTargets& t) {
        Girl* g = t.girl.get();
        if (!g || !g->girlData) return;
        if (auto c = NextColour("Brow_RGB", g->girlData->browItem->colorBrow)) g->SetBrowColor(c);
    });
    // Both directions and the pattern step share one trial record, so going back continues from
    // where going forward stopped. These commands need the targets' scene to be set before they
    // run.
    add("piercing.next", "the next piercing (and colour) at the current position",
        [](GameTargets& t) { StepPiercing(*t.scene, t.choices->trial, 1); });
    add("piercing.previous", "the previous piercing (and colour) at the current position",
        [](GameTargets& t) { StepPiercing(*t.scene, t.choices->trial, -1); });
    add("piercingPosition.next", "the next piercing position (0-15)",
        [](GameTargets& t) { StepPiercingPosition(*t.scene, 1); });
    // Receives the same targets, whose choices already exist by now, so its commands act on the
    // same objects as those here.
    RegisterPiercingCommands(table, targets);
    add("pattern.next", "the next face pattern (and colour)",
        [](GameTargets& t) { StepPattern(*t.scene, t.choices->trial, 1); });
    RegisterListCommands(table, targets);
    add("pattern.side", "the pattern's next side: left, right, both",
        [](GameTargets& t) { StepPatternSide(*t.scene); });
}

} // namespace glam
