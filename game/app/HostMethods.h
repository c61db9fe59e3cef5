#pragma once
#include <optional>
#include <string>

#include "engine/services/Host.h"

// The host methods the game calls, as the host protocol names them: the one place their
// literal names stand. demoClass and GoogleAnalytics call through these rows.
struct HostMethod {
    qm::HostClass cls;
    const char* name;
    qm::HostReturns returns;
};

namespace hostmethod {
using qm::HostClass;
using qm::HostReturns;
inline constexpr HostMethod kShowMore{HostClass::Activity, "showMore", HostReturns::Activity};
inline constexpr HostMethod kHideMore{HostClass::Activity, "hideMore", HostReturns::Activity};
inline constexpr HostMethod kMainScreenTrue{HostClass::Activity, "mainScreenTrue",
                                            HostReturns::Activity};
inline constexpr HostMethod kMainScreenFalse{HostClass::Activity, "mainScreenFalse",
                                             HostReturns::Activity};
inline constexpr HostMethod kExitRequest{HostClass::Activity, "getInstance",
                                         HostReturns::Activity};
inline constexpr HostMethod kLanguageCode{HostClass::Activity, "call_multilang",
                                          HostReturns::Nothing};
inline constexpr HostMethod kFullScreenAd{HostClass::EngineActivity, "showInterstitialAd",
                                          HostReturns::Nothing};
inline constexpr HostMethod kShareImage{HostClass::ShareBridge, "SaveImageAndroidJNI",
                                        HostReturns::Nothing};
inline constexpr HostMethod kTracker{HostClass::Analytics, "setTrackerWithTrackingId",
                                     HostReturns::Nothing};
inline constexpr HostMethod kScreenName{HostClass::Analytics, "sendScreen",
                                        HostReturns::Nothing};
}  // namespace hostmethod

// Calls `method` on the host, with its argument if it takes one.
inline void callHost(const HostMethod& method, std::optional<std::string> argument = {}) {
    qm::host().call({method.cls, method.name, std::move(argument), method.returns});
}
