/*
 * Runs the animator inside a small real scene with a fixed time step, so that states, poses and
 * event calls can be predicted frame by frame. The fixture builds a root object with one child and
 * an animator on the root; each test adds states or named clips, steps the scene and compares the
 * result with hand-worked numbers. Values reach the checks by two ways: directly from transforms
 * and renderers, or through the property sink, which records what it is given in a map.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/Renderers.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace eng;

namespace {
// Eight frames make one second of clip time at speed 1.
constexpr float kStep = 0.125f; // exact in binary, so clip times land on keys

// Events are not a parameter: the clip comes back mutable, and tests that need events fill them in
// before handing it to the animator.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, std::vector<ClipTrack> tracks,
                                    bool loop = false) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->tracks = std::move(tracks);
    return c;
}
// An empty path means the animator's own object, otherwise the path leads down from it, as in
// "Window/Head". Keys are pairs of time in seconds and value.
ClipTrack Track(std::string path, std::string prop, std::vector<std::pair<float, float>> keys) {
    return {std::move(path), std::move(prop), Curve{std::move(keys)}};
}

// Gives each test a new scene with "Menu", its child "Window" and an animator on "Menu" that has
// no states yet.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::SetFixedStep(kStep);
        Time::Reset();
        root = scene.CreateObject("Menu");
        window = scene.CreateObject("Window", root);
        anim = root->AddComponent<Animator>();
        // Stores the latest value under "object:property". The menu's "alpha" ends up here, so it
        // is read as sunk["Menu:alpha"].
        anim->propertySink = [this](SceneObject& o, const std::string& p, float v) {
            sunk[o.name + ":" + p] = v;
        };
    }
    // Time is shared by the whole process, so the step and the clock are put back for the next
    // test.
    void TearDown() override {
        Time::SetFixedStep(0);
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame();
    }
    // The menu set-up: "Closed" and "Open" poses, 0.5 s transition states between them.
    void BuildMenu() {
        // A single key holds its value for the whole clip, so a pose is a clip with one key per
        // track.
        auto pose = [](std::string n, float alpha, float y) {
            return Clip(
                std::move(n), kStep,
                {Track("", "alpha", {{0, alpha}}), Track("Window", "position.y", {{0, y}})});
        };
        auto move = [](std::string n, float a0, float a1, float y0, float y1) {
            return Clip(std::move(n), 0.5f,
                        {Track("", "alpha", {{0, a0}, {0.5f, a1}}),
                         Track("Window", "position.y", {{0, y0}, {0.5f, y1}})});
        };
        anim->AddState("Closed", pose("Closed", 0, -100));
        anim->AddState("Opening", move("Opening", 0, 1, -100, 0));
        anim->AddState("Open", pose("Open", 1, 0));
        anim->AddState("Closing", move("Closing", 1, 0, 0, -100));
        using C = AnimatorCondition;
        anim->AddTransition({"Closed", "Opening", {{C::BoolTrue, "IsOpen"}}});
        anim->AddTransition({"Opening", "Closing", {{C::BoolFalse, "IsOpen"}}});
        // No condition, only the exit flag: the state is left once its clip has played through.
        anim->AddTransition({"Opening", "Open", {}, true});
        anim->AddTransition({"Open", "Closing", {{C::BoolFalse, "IsOpen"}}});
        anim->AddTransition({"Closing", "Opening", {{C::BoolTrue, "IsOpen"}}});
        anim->AddTransition({"Closing", "Closed", {}, true});
    }
    // Notes the state after each frame, so the first entry already includes one step.
    std::vector<std::string> StatesOver(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            out.push_back(anim->currentStateName());
        }
        return out;
    }
    Scene scene;
    SceneObject* root = nullptr;
    SceneObject* window = nullptr;
    Animator* anim = nullptr;
    std::map<std::string, float> sunk;
};

TEST_F(AnimatorTest, MenuOpensAndClosesOnIsOpen) {
    BuildMenu();
    EXPECT_EQ(anim->currentStateName(), "Closed"); // the first state, before any frame
    Frames(1);
    EXPECT_EQ(sunk["Menu:alpha"], 0.f);
    EXPECT_EQ(window->transform.localPosition.y, -100.f);

    anim->SetBool("IsOpen", true);
    scene.Frame();
    EXPECT_EQ(anim->currentStateName(), "Opening");
    // The transition and a full step happen in the same frame: 0.125 s of a 0.5 s clip is 0.25,
    // which puts y at -100 + 0.25 * 100 = -75.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(sunk["Menu:alpha"], 0.25f);
    EXPECT_FLOAT_EQ(window->transform.localPosition.y, -75.f);
    // The clip times are 0.25, 0.375 and 0.5, all still "Opening". Reaching the end exactly does
    // not leave the state; the next frame does.
    EXPECT_EQ(StatesOver(4), (std::vector<std::string>{"Opening", "Opening", "Opening", "Open"}));
    EXPECT_FLOAT_EQ(sunk["Menu:alpha"], 1.f);
    EXPECT_EQ(StatesOver(3), (std::vector<std::string>{"Open", "Open", "Open"})); // held

    anim->SetBool("IsOpen", false);
    EXPECT_EQ(StatesOver(6), (std::vector<std::string>{"Closing", "Closing", "Closing", "Closing",
                                                       "Closed", "Closed"}));
    EXPECT_EQ(window->transform.localPosition.y, -100.f);

    // Turned back half-way: the closing starts at once, from where the clip says.
    anim->SetBool("IsOpen", true);
    Frames(2);
    EXPECT_TRUE(anim->IsInState("Opening"));
    anim->SetBool("IsOpen", false);
    scene.Frame();
    EXPECT_TRUE(anim->IsInState("Closing"));
    // Opening had reached alpha 0.5 after two frames, but Closing plays from its own start: one
    // step in, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(sunk["Menu:alpha"], 0.75f);
}

// Both directions between Idle and Zoomed wait for the same trigger, so one that was not used up
// would flip the state back on the next frame.
TEST_F(AnimatorTest, TriggersFireOneTransitionAndAreUsedUp) {
    anim->AddState("Idle", Clip("Idle", 1, {}));
    anim->AddState("Zoomed", Clip("Zoomed", 1, {}));
    anim->AddState("Lips", Clip("Lips", 1, {}));
    using C = AnimatorCondition;
    anim->AddTransition({"Idle", "Zoomed", {{C::Trigger, "Zoom"}}});
    anim->AddTransition({"Zoomed", "Idle", {{C::Trigger, "Zoom"}}});
    anim->AddTransition({"", "Lips", {{C::Trigger, "Usta"}}}); // from any state
    Frames(1);
    anim->SetTrigger("Zoom");
    EXPECT_EQ(StatesOver(3), (std::vector<std::string>{"Zoomed", "Zoomed", "Zoomed"}));
    anim->SetTrigger("Zoom");
    // A trigger withdrawn before the next frame has no effect.
    anim->ResetTrigger("Zoom");
    EXPECT_EQ(StatesOver(1), (std::vector<std::string>{"Zoomed"}));
    anim->SetTrigger("Usta");
    EXPECT_EQ(StatesOver(2), (std::vector<std::string>{"Lips", "Lips"}));
    // Two frames of 0.125 s in a clip of 1 s. A restart on the second frame would give 0.125.
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-6f); // restarted once, not every frame
    anim->SetTrigger("Usta");                          // any state never re-enters the current one
    EXPECT_EQ(StatesOver(1), (std::vector<std::string>{"Lips"}));
    EXPECT_NEAR(anim->normalizedTime(), 0.375f, 1e-6f);
}

// Records the names of the methods called on a component, in call order. The registered methods
// keep a pointer to this object, so it must outlive the frames that raise events.
struct Receiver {
    std::vector<std::string> calls;
    void Attach(Component* c, const std::vector<std::string>& names) {
        for (const auto& n : names)
            c->DefineMethod(n, [this, n] { calls.push_back(n); });
    }
};

// A component without behaviour, there only to carry methods registered by name.
struct Plain : Component {};

TEST_F(AnimatorTest, EventsReachTheObjectsComponentsOnceEachInTimeOrder) {
    auto pop = Clip("Pop", 1, {});
    // Listed out of time order on purpose; the calls must still come as Begin, Middle, End.
    pop->events = {{1.f, "End"}, {0.f, "Begin"}, {0.5f, "Middle"}};
    anim->AddClip(pop);
    Receiver rec, other;
    rec.Attach(root->AddComponent<Plain>(), {"Begin", "Middle", "End"});
    other.Attach(root->AddComponent<Plain>(), {"End"});
    Receiver child; // components below the animator's object get nothing
    child.Attach(window->AddComponent<Plain>(), {"Begin", "Middle", "End"});

    anim->Play("Pop");
    Frames(1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Begin"})); // at the exact start time
    // Four frames in all bring the clip to exactly 0.5, and an event at the time just reached
    // counts as passed.
    Frames(3);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Begin", "Middle"}));
    Frames(10); // through the end, then held
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Begin", "Middle", "End"}));
    // Both components on the object define "End", and each gets it once.
    EXPECT_EQ(other.calls, (std::vector<std::string>{"End"}));
    EXPECT_TRUE(child.calls.empty());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.75f); // held clips keep counting

    // Backwards from 0.99: the end is never passed, the middle and the start are.
    rec.calls.clear();
    anim->speed = -4; // -0.5 clip seconds a frame
    anim->Play("Pop", 0.99f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.99f);
    // The time goes from 0.99 to 0.49, across Middle at 0.5. The next frame goes below 0 and so
    // crosses Begin.
    Frames(1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Middle"}));
    Frames(1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"Middle", "Begin"}));
}

TEST_F(AnimatorTest, LoopingClipsRaiseTheirEventsEveryLoop) {
    auto spin = Clip("Spin", 0.5f, {Track("", "position.x", {{0, 0}, {0.5f, 1}})}, true);
    spin->events = {{0.25f, "Tick"}};
    anim->AddState("Spin", spin);
    Receiver rec;
    rec.Attach(root->AddComponent<Plain>(), {"Tick"});
    Frames(9); // state time 1.125 after nine steps: ticks at 0.25, 0.75
    EXPECT_EQ(rec.calls.size(), 2u);
    EXPECT_FLOAT_EQ(root->transform.localPosition.x, 0.25f); // 1.125 wraps to 0.125
    anim->speed = 8;                                         // 1 s a frame: two loops in one step
    // The step from 1.125 to 2.125 passes the ticks at 1.25 and 1.75, so the count goes from 2 to
    // 4.
    Frames(1);
    EXPECT_EQ(rec.calls.size(), 4u);
}

// The checks right after Play run without a frame between, so the pose must come from Play itself:
// half-way from -100 to 0 is -50.
TEST_F(AnimatorTest, PlayAppliesThePoseAtOnceAtTheGivenNormalisedTime) {
    BuildMenu();
    anim->SetBool("IsOpen", true); // so that "Opening" is where the machine wants to be
    anim->Play("Opening", 0.5f);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(sunk["Menu:alpha"], 0.5f);
    EXPECT_FLOAT_EQ(window->transform.localPosition.y, -50.f);
    anim->speed = 0; // frozen
    Frames(3);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
    LogCapture log;
    // An unknown state is logged once and leaves the current one in place.
    anim->Play("Nowhere");
    EXPECT_EQ(anim->currentStateName(), "Opening");
    EXPECT_EQ(log.entries().size(), 1u);
}

// A marker's set-up: a fly-in clip that raises "EndEvent" at its end, and an idle loop.
struct MarkerClips {
    std::shared_ptr<AnimationClip> fly =
        Clip("Fly in", 1, {Track("", "position.x", {{0, 0}, {1, 10}})});
    std::shared_ptr<AnimationClip> idle =
        Clip("Idle", 0.5f, {Track("", "position.y", {{0, 0}, {0.5f, 1}})}, true);
    MarkerClips() { fly->events = {{1.f, "EndEvent"}}; }
};

TEST_F(AnimatorTest, NamedClipsPlayFromTheirOwnTimeAtTheirOwnSpeed) {
    MarkerClips m;
    anim->AddClip(m.fly);
    anim->AddClip(m.idle);
    std::vector<float> speedsAtEnd;
    // The handler runs inside the animator's own step and starts another clip from there, so
    // changing clips during an event has to work. It captures locals by reference, which live
    // until the test ends.
    root->AddComponent<Plain>()->DefineMethod("EndEvent", [&] {
        speedsAtEnd.push_back(anim->ClipSpeed("Fly in"));
        if (anim->ClipSpeed("Fly in") == 1.f) { // flew in, not out: idle from half-way
            anim->SetClipNormalizedTime("Idle", 0.5f);
            anim->SetClipSpeed("Idle", 1);
            anim->PlayClip("Idle");
        }
    });
    EXPECT_EQ(anim->ClipSpeed("Fly in"), 1.f); // the default

    // Held at its first pose: time 0, speed 0.
    anim->SetClipTime("Fly in", 0);
    anim->SetClipSpeed("Fly in", 0);
    anim->PlayClip("Fly in");
    // At speed 0 the clip neither moves nor ends, and it still counts as playing.
    Frames(3);
    EXPECT_EQ(root->transform.localPosition.x, 0.f);
    EXPECT_EQ(anim->ClipTime("Fly in"), 0.f);
    EXPECT_TRUE(anim->IsPlaying("Fly in"));

    // Flying in: the end event sees speed 1 and hands over to the idle.
    anim->SetClipSpeed("Fly in", 1);
    anim->PlayClip("Fly in");
    // Seven frames give 0.875 s, so x is 8.75 and the event at 1 s is still ahead. The eighth
    // frame reaches it.
    Frames(7);
    EXPECT_FLOAT_EQ(root->transform.localPosition.x, 8.75f);
    EXPECT_TRUE(speedsAtEnd.empty());
    Frames(1);
    EXPECT_EQ(speedsAtEnd, (std::vector<float>{1.f}));
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Half of the 0.5 s idle clip is 0.25 s. The frame that raised the event adds nothing to it;
    // the next one makes it 0.375.
    EXPECT_FLOAT_EQ(anim->ClipNormalizedTime("Idle"), 0.5f);
    EXPECT_FLOAT_EQ(root->transform.localPosition.y, 0.5f); // posed at once
    EXPECT_EQ(anim->ClipTime("Fly in"), 0.f);               // left, so rewound
    EXPECT_FALSE(anim->IsPlaying("Fly in"));
    Frames(1);
    EXPECT_FLOAT_EQ(anim->ClipTime("Idle"), 0.375f);

    // Flying out: backwards from 0.99 at -3, never passing the end event.
    anim->SetClipNormalizedTime("Fly in", 0.99f);
    anim->SetClipSpeed("Fly in", -3);
    anim->PlayClip("Fly in");
    EXPECT_FLOAT_EQ(root->transform.localPosition.x, 9.9f);
    Frames(1);
    // One frame at speed -3 takes off 0.375 s: 0.99 - 0.375 = 0.615, and x is ten times that.
    EXPECT_FLOAT_EQ(anim->ClipTime("Fly in"), 0.615f);
    EXPECT_FLOAT_EQ(root->transform.localPosition.x, 6.15f);
    // The time goes to 0.24 and then below 0, where the clip stops at its first pose.
    Frames(2);
    EXPECT_EQ(root->transform.localPosition.x, 0.f); // held at the first pose
    EXPECT_FALSE(anim->IsPlaying("Fly in"));         // past its start
    EXPECT_EQ(speedsAtEnd.size(), 1u);

    // A speed change of the playing clip takes effect on the next step.
    anim->SetClipNormalizedTime("Fly in", 0);
    anim->SetClipSpeed("Fly in", 2);
    Frames(1);
    EXPECT_FLOAT_EQ(anim->ClipTime("Fly in"), 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Fly in"));
}

TEST_F(AnimatorTest, StopHoldsEverythingUntilTheNextPlay) {
    BuildMenu();
    MarkerClips m;
    anim->AddClip(m.idle);
    anim->PlayClip("Idle");
    Frames(2);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    EXPECT_EQ(anim->ClipTime("Idle"), 0.f);
    // Read after Stop, so the check covers only that later frames leave the object alone.
    const float y = root->transform.localPosition.y;
    Frames(3);
    EXPECT_EQ(root->transform.localPosition.y, y);
    // The machine holds too: the open request waits for a Play.
    anim->Play("Closed");
    anim->Stop();
    anim->SetBool("IsOpen", true);
    Frames(2);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    // The bool set while stopped was kept, so the first frame after this Play already takes the
    // transition to Opening.
    anim->Play("Closed");
    Frames(1);
    EXPECT_EQ(anim->currentStateName(), "Opening");
    EXPECT_TRUE(anim->IsPlaying("Opening"));
}

TEST_F(AnimatorTest, UnknownClipNamesWarnOnceAndChangeNothing) {
    MarkerClips m;
    anim->AddClip(m.fly);
    anim->PlayClip("Fly in");
    Frames(2);
    LogCapture log;
    // Two rounds of three different calls must leave three log entries, one for each kind of call.
    // The reads below add no more.
    for (int i = 0; i < 2; ++i) {
        anim->SetClipSpeed("Nope", 5);
        anim->SetClipTime("Nope", 0.5f);
        anim->PlayClip("Nope");
    }
    EXPECT_EQ(anim->ClipSpeed("Nope"), 0.f);
    EXPECT_EQ(anim->ClipTime("Nope"), 0.f);
    EXPECT_FALSE(anim->HasClip("Nope"));
    EXPECT_EQ(log.entries().size(), 3u);
    EXPECT_EQ(log.Count("Animator on 'Menu': speed of unknown clip 'Nope'"), 1);
    EXPECT_EQ(anim->currentStateName(), "Fly in");
    // Two frames at 0.125 s: the failed calls did not disturb the running clip.
    EXPECT_FLOAT_EQ(anim->ClipTime("Fly in"), 0.25f);
}

TEST_F(AnimatorTest, TracksDriveTransformsRenderersBlendShapesAndTheSink) {
    SceneObject* head = scene.CreateObject("Head", window);
    auto* skin = head->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = std::make_shared<Mesh>();
    // One vertex and one delta per shape are enough, since only the weights are checked. "blend.1"
    // is the second shape, counted from 0.
    skin->sharedMesh->vertices = {{0, 0, 0}};
    skin->sharedMesh->blendShapes = {{"A", {{0, 0, 0}}, {}}, {"B", {{0, 1, 0}}, {}}};
    skin->SetMaterial(std::make_shared<Material>());
    auto clip = Clip("Show", 1,
                     {Track("Window/Head", "euler.x", {{0, 0}, {1, 180}}),
                      Track("Window/Head", "blend.1", {{0, 0}, {1, 80}}),
                      Track("Window/Head", "color.a", {{0, 1}, {1, 0}}),
                      Track("Window/Head", "scale.z", {{0, 1}, {1, 3}}),
                      Track("Window", "active", {{0, 1}, {0.5f, 0}}),
                      Track("Window", "color.g", {{0, 0.5f}}), // no renderer: the sink
                      Track("Ghost", "position.x", {{0, 1}})});
    anim->AddState("Show", clip);
    LogCapture log;
    // At 0.625 the weight is 80 * 0.625 = 50, the alpha 1 - 0.625 = 0.375 and the scale 1 + 2 *
    // 0.625 = 2.25. The window went inactive at 0.5, yet the head beneath it is still animated.
    Frames(5); // time 0.625
    const float x = 112.5f;
    // Compares where a vector ends up, not the quaternions, because q and -q are the same
    // rotation.
    const glm::vec3 want = EulerToQuat({x, 0, 0}) * glm::vec3(0, 0, 1);
    const glm::vec3 got = head->transform.localRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(want, got), 0.f, 1e-5f); // past 90 degrees, not folded back
    EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 50.f);
    EXPECT_FLOAT_EQ(skin->material()->color().a, 0.375f);
    EXPECT_FLOAT_EQ(head->transform.localScale.z, 2.25f);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FLOAT_EQ(sunk["Window:color.g"], 0.5f);
    EXPECT_EQ(log.Count("Animator on 'Menu': no object 'Ghost'"), 1); // once, not every frame
}

TEST_F(AnimatorTest, QuaternionTracksMakeOneNormalisedRotation) {
    // A quarter turn about y as quaternion curves: half-way the components are blended
    // linearly and renormalised, giving the 45 degree turn.
    const float h = std::sqrt(0.5f);
    anim->AddState("Turn", Clip("Turn", 1,
                                {Track("Window", "rotation.y", {{0, 0}, {1, h}}),
                                 Track("Window", "rotation.w", {{0, 1}, {1, h}})}));
    // Half-way, y is about 0.354 and w about 0.854. Their ratio is the tangent of 22.5 degrees,
    // half the turn, so normalising gives 45 degrees.
    Frames(4); // time 0.5; x and z stay the current rotation's (0)
    const glm::vec3 fwd = window->transform.localRotation * glm::vec3(0, 0, 1);
    const glm::vec3 want = EulerToQuat({0, 45, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::distance(fwd, want), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(window->transform.localRotation), 1.f, 1e-6f);
}

TEST_F(AnimatorTest, TransitionsWithADurationCrossFade) {
    anim->AddState("Left", Clip("Left", 1, {Track("", "position.x", {{0, 0}})}));
    anim->AddState("Right", Clip("Right", 1, {Track("", "position.x", {{0, 10}})}));
    anim->AddTransition({"Left", "Right", {{AnimatorCondition::BoolTrue, "Go"}}, false, 0.25f});
    Frames(1);
    anim->SetBool("Go", true);
    scene.Frame();
    // The target is the current state from the first frame of the fade. That frame covers 0.125 of
    // 0.25 s, so x is half-way from 0 to 10; the second frame completes it.
    EXPECT_EQ(anim->currentStateName(), "Right");
    EXPECT_FLOAT_EQ(root->transform.localPosition.x, 5.f);
    scene.Frame();
    EXPECT_FLOAT_EQ(root->transform.localPosition.x, 10.f);
}

TEST_F(AnimatorTest, ExitTimeOfAStateWithoutLengthPassesAtOnce) {
    anim->AddState("Blank", Clip("Blank", 0, {}));
    anim->AddState("Next", Clip("Next", 1, {}));
    anim->AddTransition({"Blank", "Next", {}, true});
    EXPECT_EQ(anim->currentStateName(), "Blank");
    // There is no clip time to wait for, so the first frame already ends in "Next".
    EXPECT_EQ(StatesOver(2), (std::vector<std::string>{"Next", "Next"}));
}

TEST_F(AnimatorTest, InstantiatedCopiesAnimateTheirOwnObjects) {
    BuildMenu();
    Frames(1);
    SceneObject* copy = scene.Instantiate(*root);
    auto* a2 = copy->GetComponent<Animator>();
    ASSERT_NE(a2, nullptr);
    a2->Play("Open");
    // The copy's track path must lead to the copy's own window. Play poses it without a frame,
    // while the original stays closed at -100.
    EXPECT_EQ(copy->Find("Window")->transform.localPosition.y, 0.f);
    EXPECT_EQ(window->transform.localPosition.y, -100.f);
    EXPECT_EQ(anim->currentStateName(), "Closed");
}

} // namespace
