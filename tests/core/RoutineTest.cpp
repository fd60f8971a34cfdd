/*
 * Checks when routines started on a component resume and how they end: by finishing, being
 * stopped, losing their active object or throwing. Host's routines log "label@frame", and a Guard
 * inside a routine counts its end, so a test can see both order and cleanup. The fixture steps a
 * Scene at a fixed 60 Hz, which makes the frame numbers exact. Frame 1 has already run when a test
 * body begins.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
// As a local of a coroutine it is destroyed when the body finishes and also when a suspended
// coroutine is destroyed, so the count covers both endings.
struct Guard {
    int* released;
    ~Guard() { ++*released; }
};

struct Host : Component {
    std::vector<std::string> log;
    int released = 0;
    bool flag = false;

    Routine Steps() {
        Guard g{&released};
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::frameCount()));
        co_await Seconds{0.05f};
        log.push_back("secs@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("until@" + std::to_string(Time::frameCount()));
        // Inner runs up to its own first wait in the same frame, and Steps goes on in the frame in
        // which Inner ends.
        co_await Inner();
        log.push_back("after-inner@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        Guard g{&released};
        log.push_back("inner@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("inner-next@" + std::to_string(Time::frameCount()));
    }
    // Never finishes by itself, so its Guard counts only when the routine is ended from outside.
    Routine Forever() {
        Guard g{&released};
        for (;;)
            co_await NextFrame{};
    }
    // Waits first, so the exception comes out while the scene resumes the routine and not inside
    // StartRoutine.
    Routine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::SetFixedStep(1.0 / 60);
        Time::Reset();
        host = scene.CreateObject("Host")->AddComponent<Host>();
        // Components added before the first frame wake during it, so the host is awake before a
        // test starts routines on it.
        scene.Frame(); // frame 1
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame();
    }
    Scene scene;
    Host* host = nullptr;
};
} // namespace

TEST_F(Routines, WaitsResumeInTheirPhasesAndFrames) {
    struct Marker : Component {
        Host* h;
        explicit Marker(Host* x) : h(x) {}
        void Update() override { h->log.push_back("update@" + std::to_string(Time::frameCount())); }
    };
    // The body runs up to its first wait inside this call, hence "start@1" without another frame.
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, std::vector<std::string>{"start@1"});
    // Its entries show where Update falls among the resumed waits of the same frame.
    host->sceneObject().AddComponent<Marker>(host);
    Frames(1); // frame 2: update, then next, then eof
    EXPECT_EQ(host->log, (std::vector<std::string>{"start@1", "update@2", "next@2", "eof@2"}));
    host->log.clear();
    // The wait begins at the end of frame 2, and 0.05 * 60 = 3 frames later is frame 5.
    Frames(3); // 0.05 s at 60 Hz = 3 frames after frame 2
    EXPECT_EQ(host->log.back(), "secs@5");
    host->log.clear();
    // The flag is still false, so frames 6 and 7 leave only Update entries.
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"update@6", "update@7"}));
    host->flag = true;
    host->log.clear();
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"update@8", "until@8", "inner@8", "update@9",
                                                   "inner-next@9", "after-inner@9"}));
    // One Guard from Steps and one from Inner.
    EXPECT_EQ(host->released, 2);
    EXPECT_EQ(host->routineCount(), 0);
}

TEST_F(Routines, StopAndDestroyRunDestructors) {
    RoutineId a = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    Frames(2);
    EXPECT_EQ(host->routineCount(), 2);
    // Ends just this routine, and its Guard runs within the call, not at the next frame.
    host->StopRoutine(a);
    EXPECT_EQ(host->released, 1);
    int* released = &host->released;
    int before = *released;
    EXPECT_EQ(before, 1);
    // Deactivating the object ends its routines.
    host->sceneObject().SetActive(false);
    EXPECT_EQ(host->released, 2);
    host->sceneObject().SetActive(true);
    host->StartRoutine(host->Forever());
    // The host goes away with its counter, so the last check has to use the Ref and not released.
    Ref<Host> ref(host);
    scene.Destroy(&host->sceneObject());
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Routines, ExceptionIsLoggedNotFatal) {
    LogCapture cap;
    host->StartRoutine(host->Fails());
    Frames(1);
    ASSERT_EQ(cap.entries().size(), 1u);
    EXPECT_NE(cap.entries()[0].text.find("boom"), std::string::npos);
    EXPECT_EQ(host->routineCount(), 0);
}

TEST_F(Routines, InvokeFiresLaterAndCancelStopsIt) {
    int calls = 0;
    host->DefineMethod("Ping", [&] { ++calls; });
    // Even a delay of zero waits for the next frame.
    host->Invoke("Ping", 0.f);
    EXPECT_EQ(calls, 0) << "never in the same frame";
    Frames(1);
    EXPECT_EQ(calls, 1);
    host->Invoke("Ping", 0.1f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    // Three frames are 0.05 s, short of the 0.1 s delay. The ten frames after the cancel would
    // have passed it.
    Frames(3);
    EXPECT_EQ(calls, 1);
    host->CancelInvoke("Ping");
    Frames(10);
    EXPECT_EQ(calls, 1);
    // With no delay and a period of one frame it fires in each of the three frames: 1 + 3 = 4.
    host->InvokeRepeating("Ping", 0.f, 1.f / 60);
    Frames(3);
    EXPECT_EQ(calls, 4);
    LogCapture cap;
    EXPECT_FALSE(host->CallMethod("Missing"));
    EXPECT_EQ(cap.entries().size(), 1u);
}

TEST_F(Routines, RoutineOnInactiveObjectIsRefused) {
    LogCapture cap;
    host->sceneObject().SetActive(false);
    // An id of 0 means refused. The coroutine object already exists when StartRoutine is called,
    // so a released count of 0 also relies on the body starting suspended.
    EXPECT_EQ(host->StartRoutine(host->Forever()), 0u);
    EXPECT_EQ(host->released, 0) << "the refused routine's body never ran";
    EXPECT_EQ(host->routineCount(), 0);
    EXPECT_EQ(cap.entries().size(), 1u);
}
