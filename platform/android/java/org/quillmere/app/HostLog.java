package org.quillmere.app;

import java.util.ArrayList;
import java.util.List;

/**
 * What the stand-in host classes received from the game, one entry a call: the method name,
 * then its arguments separated by '|'. A real app replaces the stand-ins and drops this class.
 */
public final class HostLog {
    private static final List<String> entries = new ArrayList<>();
    /** Method name whose next call throws, to try the bridge's exception handling. */
    public static String throwOnce = null;

    private HostLog() {}

    public static synchronized void record(String method, String... args) {
        String entry = args.length == 0 ? method : method + " " + String.join("|", args);
        entries.add(entry);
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
}
