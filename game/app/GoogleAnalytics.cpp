#include "game/app/GoogleAnalytics.h"

#include "engine/base/Log.h"
#include "engine/services/Host.h"

#ifndef QM_ANALYTICS_TRACKING_ID
#define QM_ANALYTICS_TRACKING_ID "UA-00000000-1"
#endif

const char* analyticsTrackingId() { return QM_ANALYTICS_TRACKING_ID; }

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    qm::host().call({qm::HostClass::Analytics, "setTrackerWithTrackingId", id});
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    qm::log::write(qm::LogLevel::Debug, "GoogleAnalyticsJni", "called");
    qm::host().call({qm::HostClass::Analytics, "sendScreen", name});
}
