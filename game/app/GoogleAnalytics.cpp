/*
 * Forwards the tracking id and screen names to the host's analytics methods through callHost.
 */
#include "game/app/GoogleAnalytics.h"

#include "engine/base/Log.h"
#include "game/app/HostMethods.h"

#ifndef QM_ANALYTICS_TRACKING_ID
// Used only when the build defines no id of its own.
#define QM_ANALYTICS_TRACKING_ID "UA-00000000-1"
#endif

const char* analyticsTrackingId() { return QM_ANALYTICS_TRACKING_ID; }

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    callHost(hostmethod::kTracker, id);
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    qm::log::write(qm::LogLevel::Debug, "GoogleAnalyticsJni", "called");
    callHost(hostmethod::kScreenName, name);
}
