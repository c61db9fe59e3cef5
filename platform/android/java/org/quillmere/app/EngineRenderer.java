package org.quillmere.app;

/**
 * The game's entry points for the rendering thread. In the app a GLSurfaceView.Renderer calls
 * nativeInit from onSurfaceCreated (each time the surface is made, with its size in pixels),
 * nativeRender from onDrawFrame (once per frame, paced to 60 frames a second), and the view
 * queues touches, the back key, pause and resume onto the same thread. Touch positions are
 * view pixels, origin top left.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /**
     * The app's files folder, where the game keeps its settings and the picture it shares.
     * Called by the activity before the surface exists (before the first nativeInit); a second
     * call with the same folder does nothing. Null, empty or unusable: the game plays without
     * saving (logged).
     */
    public static native void nativeSetWritableDirectory(String path);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
