/*
 * Pins down when a Scene calls its components and what it keeps or drops. Probe writes each
 * callback it gets as "id.Callback" through gTrace into the running test's trace_, so most tests
 * build a scene, run Frame, and compare that list with the exact order wanted. Tests clear trace_
 * after the setup frames so that just the step in question is compared. Other tests check lookup,
 * parenting, cloning, state shared within a scene and the order of captured log entries.
 */
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
std::vector<std::string>* gTrace = nullptr;
// Components have no access to the fixture, so they reach its list through this pointer; with none
// set the call is dropped.
void trace(std::string s) {
    if (gTrace) gTrace->push_back(std::move(s));
}

struct Probe : Component {
    std::string id;
    int order = 0;
    explicit Probe(std::string i, int o = 0) : id(std::move(i)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void Awake() override { trace(id + ".Awake"); }
    void OnEnable() override { trace(id + ".OnEnable"); }
    void Start() override { trace(id + ".Start"); }
    void Update() override { trace(id + ".Update"); }
    void LateUpdate() override { trace(id + ".LateUpdate"); }
    void OnDisable() override { trace(id + ".OnDisable"); }
    void OnDestroy() override { trace(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { trace(id + (p ? ".Pause" : ".Resume")); }
};

struct CopyMe : Cloneable<CopyMe> {
    int value = 0;
};

class SceneFixture : public ::testing::Test {
  protected:
    // Time is shared by all scenes in the process, so it is set back to a fixed 1/60 s step before
    // each test.
    void SetUp() override {
        Time::SetFixedStep(1.0 / 60);
        Time::Reset();
        gTrace = &trace_;
    }
    // A test's Scene is a local of the test body and is gone by now, so its last OnDisable and
    // OnDestroy calls still found a live list.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace_;
};
} // namespace

// Order values -5, 0 and 10 decide the sequence across objects: "mid" on B runs between the two
// components of A, although it was added last. Awake and OnEnable come as a pair per component,
// whereas Start, Update and LateUpdate each finish for all three before the next begins.
TEST_F(SceneFixture, StartupAwakesAllBeforeAnyStartInExecutionOrder) {
    Scene scene;
    auto* a = scene.CreateObject("A");
    a->AddComponent<Probe>("late", 10);
    a->AddComponent<Probe>("early", -5);
    scene.CreateObject("B")->AddComponent<Probe>("mid", 0);
    EXPECT_TRUE(trace_.empty()) << "nothing wakes while the scene is being built";
    scene.SetHooks({[&] { trace("input"); }, [&] { trace("render"); }});
    scene.Frame();
    std::vector<std::string> want = {
        "input",           "early.Awake",   "early.OnEnable", "mid.Awake",        "mid.OnEnable",
        "late.Awake",      "late.OnEnable", "early.Start",    "mid.Start",        "late.Start",
        "early.Update",    "mid.Update",    "late.Update",    "early.LateUpdate", "mid.LateUpdate",
        "late.LateUpdate", "render"};
    EXPECT_EQ(trace_, want);
}

// The empty first frame is what makes the scene count as running. After it AddComponent wakes the
// component inside the call, while Start waits for the next frame and comes before the first
// Update there.
TEST_F(SceneFixture, ComponentAddedWhileRunningWakesAtOnceAndStartsNextFrame) {
    Scene scene;
    auto* o = scene.CreateObject("O");
    scene.Frame();
    o->AddComponent<Probe>("new");
    EXPECT_EQ(trace_, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    trace_.clear();
    scene.Frame();
    EXPECT_EQ(trace_, (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(SceneFixture, InactiveObjectsSleepUntilActivated) {
    Scene scene;
    auto* o = scene.CreateObject("O");
    auto* child = scene.CreateObject("C", o);
    child->AddComponent<Probe>("c");
    o->SetActive(false);
    scene.Frame();
    EXPECT_TRUE(trace_.empty());
    // The child was never switched off itself; its parent being inactive is enough.
    EXPECT_FALSE(child->activeInHierarchy());
    o->SetActive(true);
    EXPECT_EQ(trace_, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    trace_.clear();
    o->SetActive(false);
    // Switching off disables the component but does not destroy it.
    EXPECT_EQ(trace_, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneFixture, DestroyWaitsForEndOfFrameAndEmptiesRefs) {
    Scene scene;
    auto* o = scene.CreateObject("O");
    auto* p = o->AddComponent<Probe>("p");
    Ref<SceneObject> ro(o);
    Ref<Probe> rp(p);
    scene.Frame();
    trace_.clear();
    // The target is a raw pointer and must still be valid whenever Update runs. That holds because
    // the test runs a single frame after adding this component.
    struct Killer : Component {
        SceneObject* target;
        explicit Killer(SceneObject* t) : target(t) {}
        void Update() override { scene().Destroy(target); }
    };
    scene.CreateObject("K")->AddComponent<Killer>(o);
    scene.Frame();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    // Marked during Update: no LateUpdate, then disabled and destroyed at the frame's end.
    EXPECT_EQ(trace_, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(scene.Find("O"), nullptr);
}

TEST_F(SceneFixture, FindByNamePathAndType) {
    Scene scene;
    auto* root = scene.CreateObject("Root");
    auto* a = scene.CreateObject("A", root);
    auto* b = scene.CreateObject("B", a);
    b->AddComponent<Probe>("b");
    auto* hidden = scene.CreateObject("Hidden", root);
    hidden->AddComponent<Probe>("h");
    hidden->SetActive(false);
    EXPECT_EQ(scene.Find("B"), b);
    EXPECT_EQ(scene.Find("Root/A/B"), b);
    EXPECT_EQ(root->Find("A/B"), b);
    // Each step of a path must be a direct child of the one before, and B sits below A.
    EXPECT_EQ(scene.Find("Root/B"), nullptr);
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(b->path(), "Root/A/B");
    EXPECT_EQ(scene.FindComponents<Probe>().size(), 1u);
    // Passing true counts components on inactive objects too, here the one on Hidden.
    EXPECT_EQ(scene.FindComponents<Probe>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->id, "b");
}

TEST_F(SceneFixture, ChildrenKeepOrderAndReparentKeepsWorldPose) {
    Scene scene;
    auto* p = scene.CreateObject("P");
    for (auto n : {"x", "y", "z"})
        scene.CreateObject(n, p);
    // Moving the third child to the front shifts the others back: x, y, z becomes z, x, y.
    p->child(2)->SetSiblingIndex(0);
    EXPECT_EQ(p->child(0)->name, "z");
    EXPECT_EQ(p->child(1)->name, "x");
    auto* q = scene.CreateObject("Q");
    q->transform.localPosition = {1, 2, 3};
    q->transform.localScale = {2, 2, 2};
    auto* y = p->Find("y");
    y->transform.localPosition = {5, 0, 0};
    // With true the world position stays and the local one is worked out anew from Q's position
    // and scale: x = (5 - 1) / 2 = 2.
    y->SetParent(q, true);
    glm::vec3 w = y->transform.position();
    EXPECT_NEAR(w.x, 5, 1e-5);
    EXPECT_NEAR(w.y, 0, 1e-5);
    EXPECT_NEAR(y->transform.localPosition.x, 2, 1e-5);
    EXPECT_EQ(y->parent(), q);
}

TEST_F(SceneFixture, InstantiateClonesSubtreeWithCloneableComponents) {
    Scene scene;
    auto* t = scene.CreateObject("Item");
    t->layer = 5;
    t->transform.localPosition = {1, 2, 3};
    t->AddComponent<CopyMe>()->value = 7;
    t->AddComponent<Probe>("not cloned");
    auto* c = scene.CreateObject("Label", t);
    c->SetActive(false);
    auto* copy = scene.Instantiate(*t);
    EXPECT_NE(copy, t);
    EXPECT_EQ(copy->name, "Item(Clone)");
    EXPECT_EQ(copy->layer, 5);
    EXPECT_EQ(copy->transform.localPosition, glm::vec3(1, 2, 3));
    ASSERT_NE(copy->GetComponent<CopyMe>(), nullptr);
    EXPECT_EQ(copy->GetComponent<CopyMe>()->value, 7);
    EXPECT_NE(copy->GetComponent<CopyMe>(), t->GetComponent<CopyMe>());
    // Probe does not derive from Cloneable, so it is left out of the copy without failing the
    // call.
    EXPECT_EQ(copy->GetComponent<Probe>(), nullptr);
    ASSERT_EQ(copy->childCount(), 1);
    // The child's own inactive flag is copied along with it.
    EXPECT_FALSE(copy->child(0)->activeSelf());
}

TEST_F(SceneFixture, SceneLoadKeepsPersistentObjects) {
    int builds = 0;
    // The lambda holds builds by reference, so it may run only while this test does.
    Scene::RegisterScene(7, "Seven", [&](Scene& s) {
        ++builds;
        s.CreateObject("Fresh")->AddComponent<Probe>("fresh");
    });
    Scene scene;
    auto* keep = scene.CreateObject("Keeper");
    auto* child = scene.CreateObject("Inner", keep);
    // Naming a child is enough to keep its root: Keeper is still found after the load.
    scene.DontDestroyOnLoad(child);
    scene.CreateObject("Gone")->AddComponent<Probe>("gone");
    scene.Frame();
    trace_.clear();
    scene.LoadScene(7);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(scene.Find("Keeper"), nullptr);
    EXPECT_EQ(scene.Find("Gone"), nullptr);
    EXPECT_EQ(trace_.front(), "gone.OnDisable");
    scene.Frame();
    EXPECT_EQ(scene.sceneIndex(), 7);
    EXPECT_EQ(scene.sceneName(), "Seven");
}

// State a scene's components share: one per type and scene, kept across loads, alive
// while the scene's objects go.
struct Shared {
    int value = 0;
};
struct ReadsStateOnDestroy : Component {
    int* seen = nullptr;
    void OnDestroy() override { *seen = scene().State<Shared>().value; }
};

TEST_F(SceneFixture, StateIsOnePerSceneAndOutlivesItsObjects) {
    Scene::RegisterScene(8, "Eight", [](Scene&) {});
    // The -1 tells an OnDestroy that never ran from one that read a fresh state of 0.
    int seen = -1;
    {
        Scene a;
        EXPECT_EQ(a.State<Shared>().value, 0) << "made value-initialised on first use";
        a.State<Shared>().value = 5;
        EXPECT_EQ(&a.State<Shared>(), &a.State<Shared>());
        {
            Scene b;
            EXPECT_EQ(b.State<Shared>().value, 0) << "another scene has its own";
        }
        a.LoadScene(8);
        EXPECT_EQ(a.State<Shared>().value, 5) << "a scene load keeps it";
        // Created after the load, which would otherwise have removed it, and given its pointer
        // before the scene can destroy it, because OnDestroy writes through it unchecked.
        a.CreateObject("Reader")->AddComponent<ReadsStateOnDestroy>()->seen = &seen;
        a.Frame(); // woken: it will be told when it goes
        // Set after the last frame, so a 7 in seen can come only from the scene's own destruction,
        // when the state must still exist.
        a.State<Shared>().value = 7;
    }
    EXPECT_EQ(seen, 7);
}

TEST_F(SceneFixture, PauseReachesActiveComponents) {
    Scene scene;
    scene.CreateObject("A")->AddComponent<Probe>("a");
    auto* off = scene.CreateObject("B");
    off->AddComponent<Probe>("b");
    // Switched off before the first frame, so b is never woken and hears of neither pause nor
    // resume.
    off->SetActive(false);
    scene.Frame();
    trace_.clear();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_EQ(trace_, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

TEST(Log, CaptureSeesExactTexts) {
    LogCapture cap;
    Log::Error("Takvo stogod ne postoji!!!");
    Log::Info("x");
    EXPECT_TRUE(cap.Contains("Takvo stogod ne postoji!!!"));
    EXPECT_EQ(cap.Count("x"), 1);
    EXPECT_EQ(cap.entries()[0].level, LogLevel::Error);
}
