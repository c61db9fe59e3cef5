package org.quillmere.test;

import org.quillmere.app.HostLog;

/** An analytics class that lacks sendScreen, for the bridge's missing-method path. */
public final class TrackerOnly {
    private TrackerOnly() {}

    public static void setTrackerWithTrackingId(String trackingId) {
        HostLog.record("setTrackerWithTrackingId", trackingId);
    }
}
