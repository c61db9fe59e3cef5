package org.quillmere.test;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import org.quillmere.app.AppBridge;
import org.quillmere.app.EngineActivity;
import org.quillmere.app.EngineRenderer;
import org.quillmere.app.HostLog;
import org.quillmere.app.QuillmereActivity;

/**
 * Loads a library of the bridge (on the engine demo, or the game itself) and drives it through
 * its real natives, the way the Android host does, checking what reaches the host classes.
 *
 * usage: JniRoundTrip LIBRARY full|missing-analytics|game|saves|no-saves
 *
 * "saves" and "no-saves" start JVMs of their own (one per run of the app) and check what those
 * leave in the files folder; the runs are the modes "save-run", "read-back-run" and
 * "no-save-run", which take the folder as a third argument.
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

    /** Some entry starts with `prefix`. */
    private static void expectStarting(String step, List<String> got, String prefix) {
        for (String g : got) {
            if (g.startsWith(prefix)) return;
        }
        fail(step, "nothing starting with '" + prefix + "'", got);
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

    /** A finger pressed at one design point, moved over `n` frames to another, lifted there. */
    private static void drag(float fromX, float fromY, float toX, float toY, int n) {
        EngineRenderer.nativeTouchesBegin(0, fromX * WIDTH / 1024f,
                HEIGHT - fromY * HEIGHT / 768f);
        float x = 0;
        float y = 0;
        for (int i = 1; i <= n; ++i) {
            x = (fromX + (toX - fromX) * i / n) * WIDTH / 1024f;
            y = HEIGHT - (fromY + (toY - fromY) * i / n) * HEIGHT / 768f;
            EngineRenderer.nativeTouchesMove(0, x, y);
            frames(1);
        }
        EngineRenderer.nativeTouchesEnd(0, x, y);
        frames(1);
    }

    /** From the title through Play into the spa, its settings panel and the share button. */
    private static void shareFromTheSpa() {
        tap(370.3f, 163.26f);
        frames(240);
        tap(392, 495);
        frames(270);
        tap(49, 721);
        frames(60);
        tap(389, 721);
        frames(5);
    }

    /** The activity is made: the stand-in's onCreate hands its files folder to the game. */
    private static void createActivity(File filesDir) {
        EngineActivity.filesDir = filesDir;
        new QuillmereActivity().onCreate();
    }

    /**
     * The first run on an English device: "de" chosen in the title's language popup, the
     * activity made again (same folder, a new surface), then the spa's share.
     */
    private static void saveRun(File folder) {
        EngineActivity.language = "en";
        createActivity(folder);
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        frames(120);
        tap(777.5f, 725.4f);
        frames(60);
        drag(512, 200, 512, 600, 30);
        drag(512, 200, 512, 600, 30);
        tap(512, 418);
        List<String> got = HostLog.take();
        expectInOrder("language chosen", got, "call_multilang 10");
        expectNone("language chosen", got, "log settings:");
        frames(180);

        createActivity(folder);
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        got = HostLog.take();
        expectNone("activity made again", got, "setTrackerWithTrackingId");
        expectNone("activity made again", got, "log jni:");
        frames(10);

        shareFromTheSpa();
        got = HostLog.take();
        expectInOrder("share", got, "SaveImageAndroidJNI Image_Save.png");
        expectNone("share", got, "log render:");
        if (!new File(folder, "Image_Save.png").isFile()) fail("share", "no picture", got);
    }

    /** The app started again, on a French device: the choice and the picture are there. */
    private static void readBackRun(File folder) throws IOException {
        EngineActivity.language = "fr";
        createActivity(folder);
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        List<String> got = HostLog.take();
        expectInOrder("language read back", got, "call_multilang 10");
        expectNone("language read back", got, "call_multilang 19");
        expectNone("language read back", got, "log settings:");
        frames(5);

        File picture = new File(folder, "Image_Save.png");
        BufferedImage image = picture.isFile() ? ImageIO.read(picture) : null;
        if (image == null) {
            fail("picture read back", "no readable PNG at " + picture, got);
        } else if (image.getWidth() != 1024 || image.getHeight() != 768) {
            fail("picture read back", "size " + image.getWidth() + "x" + image.getHeight(), got);
        }
    }

    /**
     * A folder that cannot be used (`folder` is "null", "" or a path): the game starts, the
     * share and a settings flush fail with log lines, a folder handed over later is refused,
     * and the game goes on.
     */
    private static void noSaveRun(String folder) {
        final boolean none = folder.equals("null") || folder.isEmpty();
        if (folder.equals("null")) createActivity(null);
        else if (folder.isEmpty()) EngineRenderer.nativeSetWritableDirectory("");
        else createActivity(new File(folder));
        List<String> got = HostLog.take();
        if (none) {
            expectInOrder("folder", got,
                    "log jni: no files folder was given; nothing will be saved");
        } else {
            expectStarting("folder", got,
                    "log files: cannot create the writable directory " + folder);
        }
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        frames(180);
        expectInOrder("launch", HostLog.take(), "call_multilang 10",
                "sendScreen Quillmere_MainScreen");

        shareFromTheSpa();
        got = HostLog.take();
        expectStarting("share", got, "log render: ");
        expectInOrder("share", got,
                "log levels: SettingPanel: the picture could not be saved, nothing to share");
        expectNone("share", got, "SaveImageAndroidJNI");

        AppBridge.isAdColonyAdAvailable();
        got = HostLog.take();
        expectInOrder("flush", got, "showMessageBox AdColony ad Available|AdColony ad Available");
        if (none) {
            expectInOrder("flush", got, "log settings: no settings file is set; nothing saved");
        } else {
            expectStarting("flush", got, "log files: ");
        }

        // A folder that comes once the game runs is refused: the game keeps its store.
        File late = new File("late").getAbsoluteFile();
        createActivity(late);
        got = HostLog.take();
        expectStarting("late folder", got, "log jni: the files folder " + late + " came after");
        if (late.exists()) fail("late folder", "made", got);

        frames(90);
        EngineRenderer.nativeKeyBack();
        frames(60);
        expectInOrder("the game goes on", HostLog.take(), "sendScreen Quillmere_LevelScreen");
        if (new File("Image_Save.png").exists()) {
            fail("share", "a picture in the current folder", got);
        }
    }

    /**
     * Runs one mode in a JVM of its own, as a restart of the app, in the folder `cwd`; its
     * output is ours.
     */
    private static void runJvm(String library, String mode, String folder, Path cwd)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>(Arrays.asList(
                System.getProperty("java.home") + "/bin/java", "-Xcheck:jni", "-cp",
                System.getProperty("java.class.path"), JniRoundTrip.class.getName(), library,
                mode, folder));
        int status = new ProcessBuilder(command).directory(cwd.toFile()).inheritIO().start()
                .waitFor();
        if (status != 0) {
            fail(mode, "the JVM ended with " + status + " (folder '" + folder + "')", List.of());
        }
    }

    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(p);
            }
        }
    }

    /** Two runs of the app on one files folder: what the first saves, the second reads. */
    private static void saves(String library) throws IOException, InterruptedException {
        Path root = Files.createTempDirectory("quillmere-jni-");
        String folder = root.resolve("files").toString();
        runJvm(library, "save-run", folder, root);
        runJvm(library, "read-back-run", folder, root);
        removeTree(root);
    }

    /** No folder, an empty one, and one that cannot be made (its parent is a file). */
    private static void noSaves(String library) throws IOException, InterruptedException {
        Path root = Files.createTempDirectory("quillmere-jni-");
        Files.writeString(root.resolve("blocker"), "a file, not a folder\n");
        for (String folder : new String[] {"null", "", root.resolve("blocker/files").toString()}) {
            runJvm(library, "no-save-run", folder, root);
        }
        removeTree(root);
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

    public static void main(String[] args) throws IOException, InterruptedException {
        if (args.length != 2 && args.length != 3) {
            System.out.println("usage: JniRoundTrip LIBRARY MODE [FOLDER]");
            System.exit(2);
        }
        String mode = args[1];
        if (mode.equals("saves")) saves(args[0]);
        else if (mode.equals("no-saves")) noSaves(args[0]);
        else {
            EngineActivity.language = "de";
            System.load(args[0]);
            if (mode.equals("full")) full();
            else if (mode.equals("missing-analytics")) missingAnalytics();
            else if (mode.equals("game")) game();
            else if (mode.equals("save-run") && args.length == 3) saveRun(new File(args[2]));
            else if (mode.equals("read-back-run") && args.length == 3) {
                readBackRun(new File(args[2]));
            }
            else if (mode.equals("no-save-run") && args.length == 3) noSaveRun(args[2]);
            else {
                System.out.println("unknown mode " + mode);
                System.exit(2);
            }
        }
        System.out.println(failures == 0 ? "PASS " + mode : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
