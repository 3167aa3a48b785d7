package com.tavo.lib.Network;

import com.tavo.test.Recorder;

public final class TavoIndicator {
    public static void startLoading() { Recorder.record("startLoading()"); }
    public static void endLoading() { Recorder.record("endLoading()"); }
    public static void errorLoading() { Recorder.record("errorLoading()"); }
}
