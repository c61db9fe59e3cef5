package org.quillmere.app;

/** Stands in for the analytics tracker: a tracking id, then one screen name per screen. */
public final class Analytics {
    private Analytics() {}

    public static void setTrackerWithTrackingId(String trackingId) {
        HostLog.record("setTrackerWithTrackingId", trackingId);
    }

    public static void sendScreen(String screenName) {
        HostLog.record("sendScreen", screenName);
    }
}
