package org.quillmere.app;

import java.io.File;
import java.util.Locale;

/**
 * Stands in for the engine's activity, the base of the app's activity: the game's files
 * folder, the interstitial ad, the device language, message boxes and (off the device) the
 * engine's log.
 */
public class EngineActivity {
    /** The device language the engine reports; the app reads the system locale. */
    public static String language = Locale.getDefault().getLanguage();

    /** The folder the stand-in's getFilesDir() gives; the app has the system's own. */
    public static File filesDir = null;

    /** Stands in for Context.getFilesDir(), the app's private files folder. */
    public File getFilesDir() {
        return filesDir;
    }

    /**
     * In the app: Activity.onCreate(Bundle), after super.onCreate and before the GLSurfaceView
     * is made, so the game's saves are in place before its rendering thread starts.
     */
    public void onCreate() {
        File dir = getFilesDir();
        EngineRenderer.nativeSetWritableDirectory(dir == null ? null : dir.getAbsolutePath());
    }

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
