package org.quillmere.app;

import java.util.Locale;

/**
 * Stands in for the engine's activity, the base of the app's activity: the interstitial ad,
 * the device language, message boxes and (off the device) the engine's log.
 */
public class EngineActivity {
    /** The device language the engine reports; the app reads the system locale. */
    public static String language = Locale.getDefault().getLanguage();

    public static void showInterstitialAd() {
        HostLog.record("showInterstitialAd");
    }

    public static String getCurrentLanguage() {
        return language;
    }

    public static void showMessageBox(String title, String text) {
        HostLog.record("showMessageBox", title, text);
    }

    /** The engine's debug log; on the device it goes to logcat instead. */
    public static void log(String tag, String message) {
        HostLog.record("log", tag.isEmpty() ? message : tag + ": " + message);
    }
}
