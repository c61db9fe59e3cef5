package org.quillmere.app;

/**
 * Stands in for the app's activity: the cross-promotion button, the home popup, the language
 * report and the exit request. In the app these show and hide views and finish the activity;
 * the no-argument ones hand back the activity, as the game's bridge expects.
 */
public class QuillmereActivity extends EngineActivity {
    private static final QuillmereActivity instance = new QuillmereActivity();

    public static QuillmereActivity getInstance() {
        HostLog.record("getInstance");
        return instance;
    }

    public static QuillmereActivity showMore() {
        HostLog.record("showMore");
        return instance;
    }

    public static QuillmereActivity hideMore() {
        HostLog.record("hideMore");
        return instance;
    }

    public static QuillmereActivity mainScreenTrue() {
        HostLog.record("mainScreenTrue");
        return instance;
    }

    public static QuillmereActivity mainScreenFalse() {
        HostLog.record("mainScreenFalse");
        return instance;
    }

    public static void call_multilang(String languageId) {
        HostLog.record("call_multilang", languageId);
    }
}
