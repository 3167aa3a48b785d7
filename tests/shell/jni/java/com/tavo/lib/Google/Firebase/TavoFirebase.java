package com.tavo.lib.Google.Firebase;

import com.tavo.test.Recorder;

public final class TavoFirebase {
    public static void Crashlytics_crash() { Recorder.record("Crashlytics_crash()"); }
    public static void Crashlytics_log(String message) { Recorder.record("Crashlytics_log(" + Recorder.text(message) + ")"); }
    public static void Crashlytics_log(String first, String second, String third) {
        Recorder.record("Crashlytics_log(" + Recorder.text(first) + "," + Recorder.text(second) + "," + Recorder.text(third) + ")");
    }
}
