package org.quillmere.app;

import java.util.ArrayList;
import java.util.List;

/**
 * What the stand-in host classes received from the game, one entry a call: the method name,
 * then its arguments separated by '|'. Each call is also kept as the JVM saw it, class, method
 * and descriptor ("org/quillmere/app/EngineActivity.showInterstitialAd()V"), which is the
 * signature the bridge looked it up with. A real app replaces the stand-ins and drops this class.
 */
public final class HostLog {
    private static final List<String> entries = new ArrayList<>();
    private static final List<String> methods = new ArrayList<>();
    /** Method name whose next call throws, to try the bridge's exception handling. */
    public static String throwOnce = null;

    private HostLog() {}

    public static synchronized void record(String method, String... args) {
        String entry = args.length == 0 ? method : method + " " + String.join("|", args);
        entries.add(entry);
        StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE).walk(frames -> frames
                .skip(1).findFirst()).ifPresent(f -> methods.add(
                        f.getDeclaringClass().getName().replace('.', '/') + "." + f.getMethodName()
                        + f.getDescriptor()));
        if (method.equals(throwOnce)) {
            throwOnce = null;
            throw new IllegalStateException(method + " was told to fail");
        }
    }

    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(entries);
        entries.clear();
        return out;
    }

    /** The calls since the last takeMethods(), as class, method and descriptor. */
    public static synchronized List<String> takeMethods() {
        List<String> out = new ArrayList<>(methods);
        methods.clear();
        return out;
    }
}
