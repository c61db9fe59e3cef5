/*
 * Forwards each game event to the host as one call to a named host method and keeps no state of
 * its own; only the language code and the share request carry an argument, and both send it as
 * text.
 */
#include "game/app/demoClass.h"

#include <string>

#include "game/app/HostMethods.h"

void demoClass::WUXOPromotion_ShowMoreButton() { callHost(hostmethod::kShowMore); }
void demoClass::WUXOPromotion_HideMoreButton() { callHost(hostmethod::kHideMore); }

void demoClass::WUXOPromotion_ShowHomeScreenPopup(bool onMainScreen) {
    callHost(onMainScreen ? hostmethod::kMainScreenTrue : hostmethod::kMainScreenFalse);
}

void demoClass::ShowFullScreenAd() { callHost(hostmethod::kFullScreenAd); }

void demoClass::My_LanguageCodeIs(int id) {
    callHost(hostmethod::kLanguageCode, std::to_string(id));
}

void demoClass::Open_Share_Sheet() { callHost(hostmethod::kShareImage, "Image_Save.png"); }

void demoClass::ExitRequest() { callHost(hostmethod::kExitRequest); }
