package com.tavo.lib.IgaWorks;

import com.tavo.test.Recorder;

public final class TavoIgaWorks {
    static {
        System.loadLibrary("matgo_jni_test");
    }

    public static void Common_protectSessionTracking() { Recorder.record("Common_protectSessionTracking()"); }
    public static void Common_setAge(int age) { Recorder.record("Common_setAge(I:" + age + ")"); }
    public static void Common_setGender(boolean gender) { Recorder.record("Common_setGender(Z:" + gender + ")"); }
    public static void Common_setUserID(String id) { Recorder.record("Common_setUserID(" + Recorder.text(id) + ")"); }
    public static void Adbrix_firstTimeExperience(String name) { Recorder.record("Adbrix_firstTimeExperience(" + Recorder.text(name) + ")"); }
    public static void Adbrix_buy(String name) { Recorder.record("Adbrix_buy(" + Recorder.text(name) + ")"); }
    public static void Adbrix_retention(String name, String detail) { Recorder.record("Adbrix_retention(" + Recorder.text(name) + "," + Recorder.text(detail) + ")"); }
    public static void LiveOps_pushEnable(boolean enabled) { Recorder.record("LiveOps_pushEnable(Z:" + enabled + ")"); }
    public static void LiveOps_requestPopupResource() { Recorder.record("LiveOps_requestPopupResource()"); }
    public static void LiveOps_showPopup(String name) { Recorder.record("LiveOps_showPopup(" + Recorder.text(name) + ")"); }
    public static void LiveOps_requestClientPushEvent(long seconds, String text, int id, boolean always) {
        Recorder.record("LiveOps_requestClientPushEvent(J:" + seconds + "," + Recorder.text(text) + ",I:" + id + ",Z:" + always + ")");
    }
    public static void LiveOps_cancelClientPushEvent(int id) { Recorder.record("LiveOps_cancelClientPushEvent(I:" + id + ")"); }
    public static void Coupon_showDialog() { Recorder.record("Coupon_showDialog()"); }
    public static void AdPopcorn_openOfferWall(boolean flag) { Recorder.record("AdPopcorn_openOfferWall(Z:" + flag + ")"); }
    public static void DisplayAd_showEndingAd(long value, String text) { Recorder.record("DisplayAd_showEndingAd(J:" + value + "," + Recorder.text(text) + ")"); }
    public static void DisplayAd_showInterstitialAd(long value, String text) { Recorder.record("DisplayAd_showInterstitialAd(J:" + value + "," + Recorder.text(text) + ")"); }

    public static native void nativeOnLiveOpsReceivePopupResource(boolean ready);
    public static native void nativeOnLiveOpsReceivePopupDeeplink(String link);
    public static native void nativeOnCouponResultDialog(String message);
    public static native void nativeOnOfferWall();
}
