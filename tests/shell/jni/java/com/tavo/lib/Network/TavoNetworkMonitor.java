package com.tavo.lib.Network;

public final class TavoNetworkMonitor {
    static {
        System.loadLibrary("matgo_jni_test");
    }

    public static native void nativeOnChangedNetworkStatus(int status);
}
