#include "game/app/demoClass.h"

#include <string>

#include "engine/services/Host.h"

namespace {

using qm::HostCall;
using qm::HostClass;

void callActivity(const char* method) {
    qm::host().call({HostClass::Activity, method, qm::kInstanceSignature, std::nullopt});
}

}  // namespace

void demoClass::WUXOPromotion_ShowMoreButton() { callActivity("showMore"); }
void demoClass::WUXOPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::WUXOPromotion_ShowHomeScreenPopup(bool onMainScreen) {
    callActivity(onMainScreen ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::ShowFullScreenAd() {
    qm::host().call({HostClass::EngineActivity, "showInterstitialAd", "()V", std::nullopt});
}

void demoClass::My_LanguageCodeIs(int id) {
    qm::host().call(
        {HostClass::Activity, "call_multilang", "(Ljava/lang/String;)V", std::to_string(id)});
}

void demoClass::Open_Share_Sheet() {
    qm::host().call(
        {HostClass::ShareBridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", "Image_Save.png"});
}

void demoClass::ExitRequest() { callActivity("getInstance"); }
