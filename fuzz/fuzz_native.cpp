// The native side's messages to the ad bridge, as a broken or hostile native library could
// send them: the first byte picks the message (or an unknown name), the rest is its text.
// Each input runs in a scene of its own with a recording host, so the bridge answers too.
#include "engine/core/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "src/core/InputManager.h"
#include "src/services/NativeMessages.h"
#include "src/services/QuorlaneCMS.h"
#include "src/services/ServicesState.h"

#include <array>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glam::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr std::array<const char*, 13> kNames = {"onCMSReady",
                                                           "BannerAlert",
                                                           "VideoADAlert",
                                                           "InterstitialStatus",
                                                           "isActionLoadedResult",
                                                           "ValueFromServer",
                                                           "ReturnedValueFromServer",
                                                           "CurrentTime",
                                                           "RewardFinished",
                                                           "NativeAdsResults",
                                                           "TurnOffUserInteraction",
                                                           "TurnOnUserInteraction",
                                                           "NoSuchMessage"};
    const std::string arg(glam::fuzz::Text(data + 1, size - 1));
    (void)glam::SplitFields(arg);
    if (auto t = glam::ParseServerTime(arg)) (void)glam::DefaultDateTimeText(*t);
    eng::Scene scene;
    auto host = std::make_shared<glam::RecordingHost>();
    glam::SetNativeHost(host);
    scene.CreateObject("InputManager")->AddComponent<Input>();
    auto* cms = scene.CreateObject("Bridge")->AddComponent<QuorlaneCMS>();
    scene.Frame();
    host->Post(kNames[data[0] % kNames.size()], arg);
    scene.Frame(); // delivered between frames, as the native side does
    cms->OnNativeMessage(kNames[(data[0] / kNames.size()) % kNames.size()], arg);
    return 0;
}
