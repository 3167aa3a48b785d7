// The native callbacks of the Java shell, found by the Java VM under their exported names. Each
// hands its arguments to the answer receiver of the native side and releases what it read.
#include <jni.h>

#include <vector>

#include "shell/Shell.h"

namespace {

using shell::deliverAnswer;
using shell::ShellAnswer;
using shell::ShellAnswerData;

// Answers with a single flag leave out `second`, which then arrives as false. Comparing with
// JNI_TRUE turns the Java byte into a real bool.
void deliverFlags(ShellAnswer answer, jboolean first, jboolean second = JNI_FALSE) {
    ShellAnswerData data;
    data.first = first == JNI_TRUE;
    data.second = second == JNI_TRUE;
    deliverAnswer(answer, data);
}

// Modified UTF-8, as Java gives it; null stays null.
void deliverText(JNIEnv* env, ShellAnswer answer, jstring text) {
    ShellAnswerData data;
    // GetStringUTFChars can itself give null when memory runs out; the receiver then sees the same
    // as for a null string.
    const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
    data.text = chars;
    deliverAnswer(answer, data);
    // Released only after deliverAnswer has returned, because the receiver reads this very buffer.
    // Each successful read needs exactly one release.
    if (chars) env->ReleaseStringUTFChars(text, chars);
}

// Serves the network status and the dialog button, which differ only in the answer they name.
void deliverNumber(ShellAnswer answer, jint number) {
    ShellAnswerData data;
    data.number = number;
    deliverAnswer(answer, data);
}

}  // namespace

extern "C" {

// The exported name spells out package, class and method, so renaming any of them in Java breaks
// the link to this function.
JNIEXPORT void JNICALL Java_com_tavo_lib_Google_Games_TavoPlayGames_nativeOnGoogleSignIn(JNIEnv*, jclass,
                                                                                         jboolean success,
                                                                                         jboolean automatic) {
    deliverFlags(ShellAnswer::GoogleSignIn, success, automatic);
}

// Gathers the flag, the bytes and the save time into one answer. Without a byte array the save
// time is not read, and both pointers stay null.
JNIEXPORT void JNICALL Java_com_tavo_lib_Google_Games_TavoPlayGames_nativeOnSnapshotLoaded(
    JNIEnv* env, jclass, jboolean success, jbyteArray bytes, jstring saveTime) {
    ShellAnswerData data;
    data.first = success == JNI_TRUE;
    // The bytes are copied into memory owned by this function, so no Java array stays pinned while
    // the receiver runs. The copy dies on return, and a receiver must take its own.
    std::vector<jbyte> copy;
    const char* time = nullptr;
    if (bytes) {
        copy.resize(static_cast<size_t>(env->GetArrayLength(bytes)));
        if (!copy.empty()) env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(copy.size()), copy.data());
        data.bytes = copy.data();
        data.length = static_cast<int32_t>(copy.size());
        time = saveTime ? env->GetStringUTFChars(saveTime, nullptr) : nullptr;
        data.text = time;
    }
    deliverAnswer(ShellAnswer::SnapshotLoaded, data);
    // `time` is set only if the string was really read, which makes it the right test for the
    // release.
    if (time) env->ReleaseStringUTFChars(saveTime, time);
}

// Only the success flag comes back; the answer does not say which snapshot was written.
JNIEXPORT void JNICALL
Java_com_tavo_lib_Google_Games_TavoPlayGames_nativeOnSnapshotUpdated(JNIEnv*, jclass, jboolean success) {
    deliverFlags(ShellAnswer::SnapshotUpdated, success);
}

// Like the update answer, it does not name the snapshot concerned.
JNIEXPORT void JNICALL
Java_com_tavo_lib_Google_Games_TavoPlayGames_nativeOnSnapshotDeleted(JNIEnv*, jclass, jboolean success) {
    deliverFlags(ShellAnswer::SnapshotDeleted, success);
}

JNIEXPORT void JNICALL
Java_com_tavo_lib_IgaWorks_TavoIgaWorks_nativeOnLiveOpsReceivePopupResource(JNIEnv*, jclass, jboolean ready) {
    deliverFlags(ShellAnswer::LiveOpsPopupResource, ready);
}

JNIEXPORT void JNICALL Java_com_tavo_lib_IgaWorks_TavoIgaWorks_nativeOnLiveOpsReceivePopupDeeplink(
    JNIEnv* env, jclass, jstring link) {
    deliverText(env, ShellAnswer::LiveOpsPopupDeeplink, link);
}

JNIEXPORT void JNICALL Java_com_tavo_lib_IgaWorks_TavoIgaWorks_nativeOnCouponResultDialog(JNIEnv* env, jclass,
                                                                                          jstring message) {
    deliverText(env, ShellAnswer::CouponResultDialog, message);
}

// The empty braces make a default ShellAnswerData with false flags, zero numbers and null
// pointers.
JNIEXPORT void JNICALL Java_com_tavo_lib_IgaWorks_TavoIgaWorks_nativeOnOfferWall(JNIEnv*, jclass) {
    deliverAnswer(ShellAnswer::OfferWall, {});
}

JNIEXPORT void JNICALL
Java_com_tavo_lib_Network_TavoNetworkMonitor_nativeOnChangedNetworkStatus(JNIEnv*, jclass, jint status) {
    deliverNumber(ShellAnswer::NetworkStatus, status);
}

// The lower-case "on" belongs to the name the Java VM looks up, so it must match the Java
// declaration letter for letter.
JNIEXPORT void JNICALL Java_com_tavo_lib_Util_TavoDevice_nativeonButton(JNIEnv*, jclass, jint button) {
    deliverNumber(ShellAnswer::AlertDialogButton, button);
}

}  // extern "C"
