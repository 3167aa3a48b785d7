package com.tavo.test;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashMap;

// What the test doubles of the shell heard, and the texts they answer with.
public final class Recorder {
    private static final ArrayList<String> calls = new ArrayList<>();
    private static final HashMap<String, String> results = new HashMap<>();
    private static final ArrayList<WeakReference<Object>> watched = new ArrayList<>();
    private static boolean quiet = false;

    private Recorder() {}

    public static void record(String call) {
        if (!quiet) calls.add(call);
    }

    public static String drain() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    // A quiet recorder keeps no calls (the long loops), but still watches what it is given.
    public static void setQuiet(boolean value) {
        quiet = value;
    }

    public static void setResult(String method, String value) {
        results.put(method, value);
    }

    // A fresh string every time, watched, so that a test can tell whether native code let it go.
    public static String result(String method) {
        String value = results.get(method);
        if (value == null) return null;
        String fresh = new String(value.toCharArray());
        watched.add(new WeakReference<>(fresh));
        return fresh;
    }

    public static Object watch(Object argument) {
        if (argument != null) watched.add(new WeakReference<>(argument));
        return argument;
    }

    // How many watched objects are still reachable after a full collection.
    public static int alive() {
        for (int i = 0; i < 3; ++i) System.gc();
        int count = 0;
        for (WeakReference<Object> ref : watched) {
            if (ref.get() != null) ++count;
        }
        return count;
    }

    public static int watchedCount() {
        return watched.size();
    }

    public static void clearWatched() {
        watched.clear();
    }

    public static String text(String value) {
        watch(value);
        return value == null ? "null" : "\"" + value + "\"";
    }

    public static String bytes(byte[] value) {
        watch(value);
        if (value == null) return "null";
        StringBuilder hex = new StringBuilder("[");
        for (byte b : value) hex.append(String.format("%02x", b & 0xff));
        return hex.append("]").toString();
    }
}
