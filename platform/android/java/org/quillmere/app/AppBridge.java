package org.quillmere.app;

/**
 * The share bridge and the host's way back into the game. The natives must be called on the
 * rendering thread (GLSurfaceView.queueEvent), which is the game thread.
 */
public final class AppBridge {
    private AppBridge() {}

    /** The game saved a picture in its writable folder and asks the host to share it. */
    public static void SaveImageAndroidJNI(String fileName) {
        HostLog.record("SaveImageAndroidJNI", fileName);
    }

    /** Asks the game to shrink its view vertically to (n + 1) percent. */
    public static native void ScaleMyView(String n);

    public static native void saveShareCallback();

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();
}
