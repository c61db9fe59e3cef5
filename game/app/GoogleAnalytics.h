#pragma once
#include <string>

// Analytics through the host's tracker: one screen name per screen.
class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& name);
};

// The tracking id is a build setting (CMake cache variable QM_ANALYTICS_TRACKING_ID).
const char* analyticsTrackingId();
