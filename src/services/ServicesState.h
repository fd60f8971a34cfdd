// ServicesState: what the outside services keep for the whole run, owned by the running
// scene (eng::Scene::State, kept across scene loads) as SharedState is: the native host in
// force, the bridges' class-level flags and the one instance of each process-wide bridge.
// A new scene (every test's) starts with a fresh one. Main thread only.
#pragma once
#include "engine/core/Object.h"
#include "src/services/NativeHost.h"

#include <memory>
#include <string>

class QuorlaneCMS;
class FacebookManager;
class PrivacyPolicyLoader;

namespace glam {

struct ServicesState {
    std::shared_ptr<NativeHost> host = std::make_shared<DesktopHost>();

    // The ad and native bridge (QuorlaneCMS).
    eng::Ref<QuorlaneCMS> cms;
    bool cmsReady = false;
    bool bannerReady = false;
    std::string nativePlacmentID = "null";
    // The iOS senders' native entry points, looked up on first use (null: not found).
    struct Entry {
        bool looked = false;
        void (*fn)(const char*) = nullptr;
    };
    Entry iosEntries[4];

    // The social page bridge (FacebookManager).
    eng::Ref<FacebookManager> facebook;
    bool isLogin = false;
    std::string IDstranice;

    // The privacy-policy panel's loader in force.
    eng::Ref<PrivacyPolicyLoader> privacy;
};

ServicesState& Services(); // the current scene's (one process-wide object without a scene)

} // namespace glam
