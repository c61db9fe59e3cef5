package org.quillmere.test;

import java.util.List;
import org.quillmere.app.AppBridge;
import org.quillmere.app.EngineActivity;
import org.quillmere.app.EngineRenderer;
import org.quillmere.app.HostLog;

/**
 * Loads a library of the bridge (on the engine demo, or the game itself) and drives it through
 * its real natives, the way the Android host does, checking what reaches the host classes.
 *
 * usage: JniRoundTrip LIBRARY full|missing-analytics|game
 */
public final class JniRoundTrip {
    private static final int WIDTH = 2048;
    private static final int HEIGHT = 1536;
    private static int failures = 0;

    private JniRoundTrip() {}

    /** Every wanted entry occurs, in this order, among what the host received. */
    private static void expectInOrder(String step, List<String> got, String... wanted) {
        int at = 0;
        for (String w : wanted) {
            int found = -1;
            for (int i = at; i < got.size(); ++i) {
                if (got.get(i).equals(w)) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                fail(step, "missing '" + w + "' (in order)", got);
                return;
            }
            at = found + 1;
        }
    }

    private static void expectNone(String step, List<String> got, String prefix) {
        for (String g : got) {
            if (g.startsWith(prefix)) {
                fail(step, "unexpected '" + g + "'", got);
                return;
            }
        }
    }

    private static void fail(String step, String why, List<String> got) {
        ++failures;
        System.out.println("FAIL " + step + ": " + why + "\n  received: " + got);
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) EngineRenderer.nativeRender();
    }

    /** A tap at a design point, sent in view pixels (origin top left) of the surface. */
    private static void tap(float designX, float designY) {
        float x = designX * WIDTH / 1024f;
        float y = HEIGHT - designY * HEIGHT / 768f;
        EngineRenderer.nativeTouchesBegin(0, x, y);
        frames(1);
        EngineRenderer.nativeTouchesEnd(0, x, y);
        frames(1);
    }

    private static void full() {
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        List<String> got = HostLog.take();
        expectInOrder("launch", got, "setTrackerWithTrackingId UA-DEMO-1", "call_multilang 10",
                "sendScreen Quillmere_Demo", "showMore");
        frames(30);

        tap(760, 250);
        expectInOrder("bell", HostLog.take(), "log demo: bell rang", "showInterstitialAd");
        tap(920, 250);
        expectInOrder("share", HostLog.take(), "SaveImageAndroidJNI Image_Save.png");
        tap(100, 668);
        expectInOrder("touch layer", HostLog.take(), "log demo: touch began 100.0,668.0",
                "log demo: touch ended 100.0,668.0");

        EngineRenderer.nativeKeyBack();
        expectInOrder("back", HostLog.take(), "log demo: back", "getInstance");
        HostLog.throwOnce = "getInstance";
        EngineRenderer.nativeKeyBack();
        EngineRenderer.nativeKeyBack();
        expectInOrder("host method that throws", HostLog.take(), "getInstance",
                "log jni: host method getInstance threw", "getInstance");

        EngineRenderer.nativeOnPause();
        frames(5);
        EngineRenderer.nativeOnResume();
        frames(5);
        expectInOrder("pause and resume", HostLog.take(), "log demo: background",
                "log demo: foreground");

        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        got = HostLog.take();
        expectInOrder("second surface", got, "log demo: graphics restored");
        expectNone("second surface", got, "setTrackerWithTrackingId");
        expectNone("second surface", got, "call_multilang");
        frames(5);

        AppBridge.ScaleMyView("50");
        AppBridge.ScaleMyView("abc");
        AppBridge.ScaleMyView(null);
        expectInOrder("ScaleMyView", HostLog.take(), "log 50 View Scale", "log 0 View Scale",
                "log 0 View Scale");
        AppBridge.saveShareCallback();
        AppBridge.isAdColonyAdAvailable();
        AppBridge.AdColonyVideoShown();
        expectInOrder("callbacks", HostLog.take(), "log Sharing Done",
                "showMessageBox AdColony ad Available|AdColony ad Available",
                "showMessageBox AdColony Video Compelte|AdColony Video Compelte");
        frames(40);
    }

    /** The game: launch, the title, a touch on Play, the hub, and the host's way back in. */
    private static void game() {
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        expectInOrder("launch", HostLog.take(), "setTrackerWithTrackingId UA-00000000-1",
                "call_multilang 10");
        frames(5);
        expectInOrder("title", HostLog.take(), "sendScreen Quillmere_MainScreen");
        frames(180);
        expectInOrder("title popup", HostLog.take(), "mainScreenTrue", "showMore");
        HostLog.takeMethods();

        tap(370.3f, 163.26f);
        frames(60);
        expectInOrder("play", HostLog.take(), "hideMore", "mainScreenFalse",
                "sendScreen Quillmere_LevelScreen");
        frames(240);
        expectInOrder("hub popup as the host receives it", HostLog.takeMethods(),
                "org/quillmere/app/QuillmereActivity.showMore()Lorg/quillmere/app/QuillmereActivity;",
                "org/quillmere/app/EngineActivity.showInterstitialAd()V");

        AppBridge.ScaleMyView("50");
        frames(40);
        expectInOrder("ScaleMyView", HostLog.take(), "log 50 View Scale");
    }

    private static void missingAnalytics() {
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        List<String> got = HostLog.take();
        expectInOrder("missing sendScreen", got, "setTrackerWithTrackingId UA-DEMO-1",
                "call_multilang 10",
                "log GoogleAnalyticsJni: Failed to find static method of sendScreen", "showMore");
        frames(10);
        tap(760, 250);
        expectInOrder("after a missing method", HostLog.take(), "log demo: bell rang",
                "showInterstitialAd");
    }

    public static void main(String[] args) {
        if (args.length != 2) {
            System.out.println("usage: JniRoundTrip LIBRARY full|missing-analytics|game");
            System.exit(2);
        }
        EngineActivity.language = "de";
        System.load(args[0]);
        if (args[1].equals("full")) full();
        else if (args[1].equals("missing-analytics")) missingAnalytics();
        else if (args[1].equals("game")) game();
        else {
            System.out.println("unknown mode " + args[1]);
            System.exit(2);
        }
        System.out.println(failures == 0 ? "PASS " + args[1] : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
