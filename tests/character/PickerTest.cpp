// The piercing position picker on a small scene: 16 markers in a grid in front of a
// camera, picked through the input gate by real pointer presses and releases.
#include "src/character/CopyComandHolder.h"
#include "src/character/CopyDugme.h"
#include "src/character/PiercingManager.h"
#include "src/core/InputManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stands in for the real hooks: it plays nothing and opens nothing, only counts. The names are
// kept in call order, so a test can check both which list was opened and how many times.
class RecordingHooks : public PickerHooks {
  public:
    std::vector<std::string> lists;
    int reopened = 0, stopped = 0;
    void OpenScrollAfter(const std::string& name) override { lists.push_back(name); }
    void PlayReOpenAnimation(eng::Animator*) override { ++reopened; }
    void PlayStopAnimation(eng::Animator*) override { ++stopped; }
};

// Tracks are taken by value and moved in, so a braced list at the call site ends up in the clip
// without a second copy.
std::shared_ptr<eng::AnimationClip> Clip(const char* name, float length, bool loop,
                                         std::vector<eng::ClipTrack> tracks) {
    auto c = std::make_shared<eng::AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
}

// Compares alpha as well, so a tint that differs only in transparency does not count as the same.
bool Same(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f &&
           std::abs(a.b - b.b) < 1e-6f && std::abs(a.a - b.a) < 1e-6f;
}

// Each test gets a fresh scene, but screen size, time step and input are global. SetUp therefore
// sets them before any object exists, and TearDown puts input and step back.
class Picker : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Application::SetScreenSize(540, 960);
        // At 1/30 s a frame, Frames(30) is one second: twice the 0.5 s fly-in and half of the 2 s
        // idle loop.
        eng::Time::SetFixedStep(1.0 / 30.0);
        eng::Input::Reset();
        scene.CreateObject("InputManager")->AddComponent<Input>();
        camera = scene.CreateObject("Camera")->AddComponent<eng::Camera>();
        pm = scene.CreateObject("PiercingManager")->AddComponent<PiercingManager>();
        holder = scene.CreateObject("Holder")->AddComponent<CopyComandHolder>();
        holder->camera = camera;
        holder->piercingManager = pm;
        holder->hooks = hooks;
        for (int i = 0; i < 16; ++i) {
            // The number in the name, the index in arrCopyDugme and the expected position are all
            // the same i. The tests find markers by this name, so the three must stay in step.
            auto* m = scene.CreateObject("Copy dugme_" + std::to_string(i));
            m->layer = 9;
            // Column is i % 4 and row is i / 4 in whole numbers, both centred on zero. Marker 12
            // is column 0, row 3, so it lies at (-1.5, 1.5, 10). Centres are 1 apart and boxes 0.6
            // wide, which leaves a gap of 0.4, so a tap on a centre meets one box only.
            m->transform.localPosition = {float(i % 4) - 1.5f, float(i / 4) - 1.5f, 10.f};
            m->AddComponent<eng::BoxCollider>()->size = {0.6f, 0.6f, 0.2f};
            auto* sprite = scene.CreateObject("Sprite", m)->AddComponent<eng::MeshRenderer>();
            sprite->materials = {std::make_shared<eng::Material>("Unlit/Transparent")};
            auto* line = scene.CreateObject("Line", m)->AddComponent<eng::LineRenderer>();
            line->materials = {std::make_shared<eng::Material>("Unlit/Transparent")};
            auto* anim = m->AddComponent<eng::Animator>();
            // The scale track has an empty path and so acts on the marker itself, while the sprite
            // child is switched on just after the start. Played backwards, the same clip shrinks
            // the marker to 0.05 and hides its sprite.
            auto in = Clip(CopyDugme::kFlyIn, 0.5f, false,
                           {{"", "scale.x", {{{0.f, 0.05f}, {0.5f, 1.f}}}},
                            {"Sprite", "active", {{{0.f, 0.f}, {0.05f, 1.f}}}}});
            // The event sits exactly at the clip's end, 0.5 s. It is what hands over from the
            // fly-in to the idle, so a clip without it would leave the marker still.
            in->events.push_back({0.5f, "EndEvent"});
            anim->AddClip(in);
            // The idle moves only the sprite child up and down by 0.1. The marker's own transform
            // stays put, so At() gives the same point at any moment of the loop.
            anim->AddClip(
                Clip(CopyDugme::kIdle, 2.f, true,
                     {{"Sprite", "position.y", {{{0.f, 0.f}, {1.f, 0.1f}, {2.f, 0.f}}}}}));
            auto* marker = m->AddComponent<CopyDugme>();
            marker->sprite = sprite;
            marker->line = line;
            markers.push_back(marker);
            holder->arrCopyDugme.emplace_back(marker);
        }
        // Copy's box runs from x 2.7 to 3.3 and the grid's boxes end at 1.8, so the two never
        // overlap. Copy paste mirrors it on the left.
        auto* copy = scene.CreateObject("Copy");
        copy->layer = 9;
        copy->transform.localPosition = {3.f, 0.f, 10.f};
        copy->AddComponent<eng::BoxCollider>()->size = {0.6f, 0.6f, 0.2f};
        paste = scene.CreateObject("Copy paste");
        paste->layer = 9;
        paste->transform.localPosition = {-3.f, 0.f, 10.f};
        pasteBox = paste->AddComponent<eng::BoxCollider>();
        pasteBox->size = {0.6f, 0.6f, 0.2f};
        // The first frame comes only after everything is wired, because start-up code runs in it.
        // Tests rely on its results: the state is -1 and the box of Copy paste is off.
        Frame();
    }
    void TearDown() override {
        eng::Input::Reset();
        eng::Time::SetFixedStep(0);
    }

    // The order matters: the scene must see a press or release before BeginFrame moves input on to
    // the next frame. Input set between two calls is therefore seen by exactly the next scene
    // frame.
    void Frame() {
        scene.Frame();
        eng::Input::BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The result is in screen pixels with the depth dropped. The name has to exist in the scene,
    // because the found object is used straight away.
    glm::vec2 At(const std::string& name) {
        return glm::vec2(camera->WorldToScreenPoint(scene.Find(name)->transform.position()));
    }
    // A finger down on one object and up on another (the same for a tap).
    void PressRelease(const std::string& down, const std::string& up) {
        // Press and release fall in two separate frames, and the pointer moves only after the
        // press has been handled. That is how a finger sliding from one object to another is told
        // from a tap.
        eng::Input::SetPointer(At(down));
        eng::Input::PressButton(0);
        Frame();
        eng::Input::SetPointer(At(up));
        eng::Input::ReleaseButton(0);
        Frame();
    }
    void Tap(const std::string& name) { PressRelease(name, name); }
    // Copy is a toggle, so this shows the markers only when they are hidden. Calling it a second
    // time in one test would hide them.
    void Show() {
        Tap("Copy");
        Frames(30); // the fly-in ends, the idle starts
    }

    // The scene owns all objects and components. The raw pointers below are borrowed from it and
    // are good only while it lives.
    eng::Scene scene;
    eng::Camera* camera = nullptr;
    PiercingManager* pm = nullptr;
    CopyComandHolder* holder = nullptr;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    std::vector<CopyDugme*> markers;
    eng::SceneObject* paste = nullptr;
    eng::BoxCollider* pasteBox = nullptr;
};

TEST_F(Picker, TappingMarker12ChoosesPosition12AndTheRingsTheOthersGreyAndIdling) {
    Show();
    // State -1 means hidden and 0 means shown with nothing chosen yet. Choosing marker 0 also
    // gives 0, so this value alone cannot tell those two apart.
    ASSERT_EQ(CopyComandHolder::copyActiveState(), 0);
    Tap("Copy dugme_12");
    EXPECT_EQ(CopyComandHolder::copyActiveState(), 12);
    EXPECT_EQ(int(pm->currentPosit), 12);
    EXPECT_EQ(hooks->lists, std::vector<std::string>{"Piercing_Ring"});
    EXPECT_EQ(hooks->reopened, 1);
    for (int i = 0; i < 16; ++i) {
        eng::Animator& a = *markers[size_t(i)]->animator;
        // The chosen marker stands still at time 0 of its idle, where the sprite's offset is 0.
        // The other fifteen keep moving at normal speed.
        if (i == 12) {
            EXPECT_TRUE(Same(markers[12]->tint(), CopyComandHolder::kChosen));
            EXPECT_EQ(a.ClipSpeed(CopyDugme::kIdle), 0.f); // frozen
            EXPECT_EQ(a.ClipTime(CopyDugme::kIdle), 0.f);
        } else {
            EXPECT_TRUE(Same(markers[size_t(i)]->tint(), CopyComandHolder::kGrey)) << i;
            EXPECT_EQ(a.ClipSpeed(CopyDugme::kIdle), 1.f) << i;
            EXPECT_TRUE(a.IsPlaying(CopyDugme::kIdle)) << i;
        }
    }
}

// A quick tap (a mouse click from a script, a light finger) presses and releases within
// one frame: it chooses the marker as a slower one does.
TEST_F(Picker, ATapWithinOneFrameChoosesTheMarker) {
    Show();
    eng::Input::SetPointer(At("Copy dugme_5"));
    // Both edges are set before the one Frame call, so the picker has to handle a press and a
    // release in the same update.
    eng::Input::PressButton(0);
    eng::Input::ReleaseButton(0);
    Frame();
    EXPECT_EQ(CopyComandHolder::copyActiveState(), 5);
    EXPECT_EQ(int(pm->currentPosit), 5);
}

TEST_F(Picker, PressOnOneMarkerReleaseOnAnotherChoosesNothing) {
    Show();
    PressRelease("Copy dugme_3", "Copy dugme_7");
    PressRelease("Copy dugme_3", "Copy"); // nor toggles
    // Had the release on Copy counted as a tap, the markers would be hidden and the state -1.
    EXPECT_EQ(CopyComandHolder::copyActiveState(), 0);
    EXPECT_TRUE(hooks->lists.empty());
    EXPECT_EQ(int(pm->currentPosit), 0);
    for (CopyDugme* m : markers)
        EXPECT_TRUE(m->animator->IsPlaying(CopyDugme::kIdle)); // still idling, untinted
}

TEST_F(Picker, CopyTwiceShowsThenHidesAndHidingWhenHiddenDoesNothing) {
    eng::Animator& a = *markers[0]->animator;
    EXPECT_EQ(CopyComandHolder::copyActiveState(), -1);
    holder->HideHolderComandCopy(); // hidden already: the hidden pose stays as it is
    // Hiding plays the fly-in at speed -3, so a speed still at 0 proves that the call started
    // nothing.
    EXPECT_EQ(a.ClipSpeed(CopyDugme::kFlyIn), 0.f);
    EXPECT_EQ(CopyComandHolder::copyActiveState(), -1);

    Show();
    EXPECT_EQ(CopyComandHolder::copyActiveState(), 0);
    EXPECT_FLOAT_EQ(markers[0]->transform().localScale.x, 1.f);
    EXPECT_TRUE(a.IsPlaying(CopyDugme::kIdle)); // the fly-in's end started the idle

    Tap("Copy");
    EXPECT_EQ(CopyComandHolder::copyActiveState(), -1);
    // Hiding runs the fly-in backwards at triple speed: 0.5 s takes about 0.17 s, or 5 frames,
    // well within the 30 that follow.
    EXPECT_EQ(a.ClipSpeed(CopyDugme::kFlyIn), -3.f);
    Frames(30);
    EXPECT_LT(markers[0]->transform().localScale.x, 0.1f);
    EXPECT_FALSE(a.IsPlaying(CopyDugme::kIdle)); // flying out ends hidden, not idling
    Tap("Copy dugme_5");                         // hidden markers take no taps
    EXPECT_TRUE(hooks->lists.empty());
}

TEST_F(Picker, CopyPasteStartsOffAndSwitchesItselfOffAfterItsToggle) {
    EXPECT_FALSE(pasteBox->enabled());
    // The box is switched on by hand, since start-up leaves it off and a tap would otherwise find
    // nothing.
    pasteBox->SetEnabled(true); // a screen offers it
    Tap("Copy paste");
    EXPECT_EQ(CopyComandHolder::copyActiveState(), 0);
    EXPECT_FALSE(pasteBox->enabled());
}

TEST_F(Picker, ResetButtonsGreysAndIdlesEveryMarkerAndClosesTheList) {
    Show();
    Tap("Copy dugme_4");
    // Marker 4 was frozen and tinted as chosen by the tap, so it is the one that shows whether the
    // reset reaches every marker.
    holder->ResetButtons();
    EXPECT_EQ(hooks->stopped, 1);
    for (CopyDugme* m : markers) {
        EXPECT_TRUE(Same(m->tint(), CopyComandHolder::kGrey));
        EXPECT_EQ(m->animator->ClipSpeed(CopyDugme::kIdle), 1.f);
    }
}

TEST_F(Picker, EveryMarkerOpensTheListOfItsPosition) {
    // Indexed by position: 4, 5, 14 and 15 use the point list, 11 to 13 the ring list, and the
    // other nine the general one.
    const char* expected[16] = {
        "Piercing",       "Piercing",       "Piercing",       "Piercing",
        "Piercing_Point", "Piercing_Point", "Piercing",       "Piercing",
        "Piercing",       "Piercing",       "Piercing",       "Piercing_Ring",
        "Piercing_Ring",  "Piercing_Ring",  "Piercing_Point", "Piercing_Point"};
    Show();
    for (int i = 0; i < 16; ++i) {
        Tap("Copy dugme_" + std::to_string(i));
        // Exactly one list opens per tap. This has to be an ASSERT, because back() on an empty
        // vector is undefined.
        ASSERT_EQ(hooks->lists.size(), size_t(i + 1));
        EXPECT_EQ(hooks->lists.back(), expected[i]) << i;
        EXPECT_EQ(int(pm->currentPosit), i);
        EXPECT_EQ(CopyComandHolder::copyActiveState(), i);
    }
}

TEST(CopyLine, LeavesAGapAtEachEndAndRepeatsWithTheDistance) {
    struct Case {
        glm::vec3 p, e;
        float s;
        glm::vec3 a, b;
        float repeats;
    };
    // The far end is pulled back by a fraction of what is left after the near end has moved. Here
    // that is about 0.0009 of 9.991, so b.x is close to 9.991.
    const float t2 = 0.009f / (10.f - 0.001f);
    const Case cases[] = {
        // 10 units, scaleGlobal 100: starts 0.009 from the marker, 1500 repeats.
        {{0, 0, 0}, {10, 0, 0}, 100.f, {0.009f, 0, 0}, {10.f - (10.f - 0.009f) * t2, 0, 0}, 1500.f},
        // Nearer than the gap: both ends clamp onto the spot.
        {{0, 0, 0}, {0, 0.005f, 0}, 100.f, {0, 0.005f, 0}, {0, 0.005f, 0}, 0.75f},
        // On the spot: nothing to lay.
        {{1, 2, 3}, {1, 2, 3}, 100.f, {1, 2, 3}, {1, 2, 3}, 0.f},
    };
    for (const Case& c : cases) {
        const CopyLine l = CopyLineBetween(c.p, c.e, c.s);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(l.a[k], c.a[k], 1e-5f);
            EXPECT_NEAR(l.b[k], c.b[k], 1e-5f);
        }
        // Repeats come out as 1.5 x distance x scale, using the full distance and not the
        // shortened line: 1.5 x 10 x 100 = 1500, and 1.5 x 0.005 x 100 = 0.75.
        EXPECT_NEAR(l.repeats, c.repeats, 1e-3f);
    }
}

TEST(CopyLine, TheMarkersLineScrollsAndPointsAtItsEnd) {
    eng::Scene scene;
    auto* m = scene.CreateObject("Copy dugme_0");
    auto* line = scene.CreateObject("Line", m)->AddComponent<eng::LineRenderer>();
    line->materials = {std::make_shared<eng::Material>("Unlit/Transparent")};
    auto* marker = m->AddComponent<CopyDugme>();
    marker->line = line;
    scene.Frame(); // Start: endPosition is the marker's own place
    // Set after the first frame, because Start would overwrite an earlier value with the marker's
    // own position.
    marker->endPosition = {10, 0, 0};
    // So close to 1 that a single UpdateLine carries the offset past it.
    marker->offset = 0.98f;
    marker->UpdateLine();
    EXPECT_NEAR(marker->offset, 0.01f, 1e-5f); // past 1: wrapped
    const eng::Material& mat = *line->material();
    EXPECT_NEAR(mat.GetTextureScale("_MainTex").x, 1500.f, 1e-2f);
    EXPECT_NEAR(mat.GetTextureOffset("_MainTex").x, 0.01f, 1e-5f);
    EXPECT_NEAR(line->GetPosition(0).x, 0.009f, 1e-5f);
    EXPECT_GT(line->GetPosition(1).x, 9.99f);
    EXPECT_LT(line->GetPosition(1).x, 10.f);
    // The band is the line, width across it.
    line->width = 0.5f;
    // Fetched after the width is set, so that the band is built with it. Vertices 0 and 1 are the
    // two sides of the near end, and vertex 2 belongs to the far end.
    const eng::Mesh* band = line->meshToDraw();
    ASSERT_EQ(band->vertexCount(), 4);
    EXPECT_NEAR(glm::distance(band->vertices[0], band->vertices[1]), 0.5f, 1e-5f);
    // The band is shorter than the full distance by one gap at each end: 10 - 0.018 = 9.982.
    EXPECT_NEAR(band->vertices[2].x - band->vertices[0].x, 10.f - 0.009f * 2.f, 1e-3f);
}

} // namespace
