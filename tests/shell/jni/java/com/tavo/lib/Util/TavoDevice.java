package com.tavo.lib.Util;

import com.tavo.test.Recorder;

public final class TavoDevice {
    static {
        System.loadLibrary("matgo_jni_test");
    }

    public static void showToast(String text, int duration) { Recorder.record("showToast(" + Recorder.text(text) + ",I:" + duration + ")"); }
    public static void showAlertDialog(String title, String message, String first, String middle, String last) {
        Recorder.record("showAlertDialog(" + Recorder.text(title) + "," + Recorder.text(message) + "," + Recorder.text(first) + ","
                + Recorder.text(middle) + "," + Recorder.text(last) + ")");
    }
    public static void exit() { Recorder.record("exit()"); }
    public static void emptyActivity() { Recorder.record("emptyActivity()"); }
    public static String getActiveNetwork() { return Recorder.result("getActiveNetwork"); }
    public static boolean isNetwork(boolean flag) { Recorder.record("isNetwork(Z:" + flag + ")"); return flag; }
    public static void gotoStore(String storeType, String packageName) { Recorder.record("gotoStore(" + Recorder.text(storeType) + "," + Recorder.text(packageName) + ")"); }
    public static String getStoreType() { return Recorder.result("getStoreType"); }
    public static void gotoBrowser(String url) { Recorder.record("gotoBrowser(" + Recorder.text(url) + ")"); }
    public static void vibrate(long milliseconds) { Recorder.record("vibrate(J:" + milliseconds + ")"); }
    public static String getAppName() { return Recorder.result("getAppName"); }
    public static String getPackageName() { return Recorder.result("getPackageName"); }
    public static String getVersionName() { return Recorder.result("getVersionName"); }
    public static int getVersionCode() { Recorder.record("getVersionCode()"); return 42; }
    public static String getModel() { return Recorder.result("getModel"); }
    public static String getOSType() { return Recorder.result("getOSType"); }
    public static String getOSVersion() { return Recorder.result("getOSVersion"); }
    public static String getDevicesUUID() { return Recorder.result("getDevicesUUID"); }
    public static String getAdMobTestDeviceID() { return Recorder.result("getAdMobTestDeviceID"); }

    public static native void nativeonButton(int button);
}
