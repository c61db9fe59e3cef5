#include "game/app/demoClass.h"

#include <string>

#include "engine/services/Host.h"

namespace {

using qm::HostClass;
using qm::HostReturns;

// The activity's no-argument methods hand the activity back.
void callActivity(const char* method) {
    qm::host().call({HostClass::Activity, method, std::nullopt, HostReturns::Activity});
}

}  // namespace

void demoClass::WUXOPromotion_ShowMoreButton() { callActivity("showMore"); }
void demoClass::WUXOPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::WUXOPromotion_ShowHomeScreenPopup(bool onMainScreen) {
    callActivity(onMainScreen ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    qm::host().call({HostClass::EngineActivity, "showInterstitialAd", std::nullopt});
}

void demoClass::My_LanguageCodeIs(int id) {
    qm::host().call({HostClass::Activity, "call_multilang", std::to_string(id)});
}

void demoClass::Open_Share_Sheet() {
    qm::host().call({HostClass::ShareBridge, "SaveImageAndroidJNI", "Image_Save.png"});
}

void demoClass::ExitRequest() { callActivity("getInstance"); }
