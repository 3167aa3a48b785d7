package com.tavo.lib.Google.Games;

import com.tavo.test.Recorder;

public final class TavoPlayGames {
    static {
        System.loadLibrary("matgo_jni_test");
    }

    public static boolean signedIn = false;

    public static void initGoogleSignIn() { Recorder.record("initGoogleSignIn()"); }
    public static boolean isGooglePlayServicesAvailable() { Recorder.record("isGooglePlayServicesAvailable()"); return true; }
    public static boolean isSignedIn() { Recorder.record("isSignedIn()"); return signedIn; }
    public static void signIn() { Recorder.record("signIn()"); }
    public static void signOut() { Recorder.record("signOut()"); }
    public static String getIDToken() { return Recorder.result("getIDToken"); }
    public static String getID() { return Recorder.result("getID"); }
    public static String getPhotoUrl() { return Recorder.result("getPhotoUrl"); }
    public static String getPlayerID() { return Recorder.result("getPlayerID"); }
    public static String getIconImageUri() { return Recorder.result("getIconImageUri"); }
    public static String getDisplayName() { return Recorder.result("getDisplayName"); }
    public static void incrementAchievement(String id, int steps) { Recorder.record("incrementAchievement(" + Recorder.text(id) + ",I:" + steps + ")"); }
    public static void unlockAchievement(String id) { Recorder.record("unlockAchievement(" + Recorder.text(id) + ")"); }
    public static void showAchievements() { Recorder.record("showAchievements()"); }
    public static void submitScore(String id, long score) { Recorder.record("submitScore(" + Recorder.text(id) + ",J:" + score + ")"); }
    public static void showLeaderboard(String id) { Recorder.record("showLeaderboard(" + Recorder.text(id) + ")"); }
    public static void showAllLeaderboards() { Recorder.record("showAllLeaderboards()"); }
    public static void deleteSnapshot(String name) { Recorder.record("deleteSnapshot(" + Recorder.text(name) + ")"); }
    public static void loadSnapshot(String name) { Recorder.record("loadSnapshot(" + Recorder.text(name) + ")"); }
    public static void updateSnapshot(String name, byte[] data) { Recorder.record("updateSnapshot(" + Recorder.text(name) + "," + Recorder.bytes(data) + ")"); }
    public static void selectSnapshot() { Recorder.record("selectSnapshot()"); }

    public static native void nativeOnGoogleSignIn(boolean success, boolean automatic);
    public static native void nativeOnSnapshotLoaded(boolean success, byte[] data, String saveTime);
    public static native void nativeOnSnapshotUpdated(boolean success);
    public static native void nativeOnSnapshotDeleted(boolean success);
}
