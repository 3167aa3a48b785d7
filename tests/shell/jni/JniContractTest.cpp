// The shell calls against test doubles of the Java classes in a real Java VM run with -Xcheck:jni:
// every method of the table resolves, arguments arrive with their Java types, text results are
// whole, the exported callbacks are found by the VM and reach their slots, and no local reference
// outlives a call.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "lib/util/TavoDevice.h"
#include "shell/jni/JniShell.h"

namespace {

namespace Games = TavoLib::Google::Games;
namespace Iga = TavoLib::IgaWorks::TavoIgaWorks;
using TavoLib::Util::TavoDevice;

// One VM serves the whole process, since JNI does not support creating a second one after it. The
// tests share it, and with it the static state of the Java classes.
JavaVM* g_vm = nullptr;
// Valid only on the thread that created the VM, so the helpers and tests below must run on that
// thread.
JNIEnv* g_env = nullptr;
// What the VM has printed since the last clear. The fixture searches it for complaints of the JNI
// checker.
std::string g_vmOutput;

// Takes the place of the VM's own printing, so its messages reach the test log only when the
// fixture reports a failure.
jint JNICALL collectVmOutput(FILE*, const char* format, va_list arguments) {
    char line[4096];
    // Returns the full length even when the text is longer than the buffer; in that case only the
    // first 4095 characters are collected.
    const int written = std::vsnprintf(line, sizeof line, format, arguments);
    g_vmOutput += line;
    return written;
}

// GoogleTest runs this once before the first test, so the VM exists by the time any fixture is
// built.
class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The options point into this string, so it has to live until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + MATGO_JNI_CLASSES;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        // For the vfprintf option the function travels in extraInfo; the option string is only its
        // name.
        options[2].extraInfo = reinterpret_cast<void*>(&collectVmOutput);
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 3;
        init.options = options;
        // An option the VM does not know makes creation fail, so the tests cannot quietly run
        // without the JNI checks.
        init.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &init), JNI_OK);
    }
};

// Registered during static initialisation, before the tests are started. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

// Returns a new local reference that the caller must delete. The tests run outside any Java
// method, so no returning frame would release it for them.
jclass recorder() {
    return g_env->FindClass("com/tavo/test/Recorder");
}

// Consumes the reference it is given: the text is copied, its characters are released and the
// reference is deleted, so the caller must not use it again. A null reference becomes a visible
// marker.
std::string javaText(jstring text) {
    if (!text) return "<null>";
    const char* chars = g_env->GetStringUTFChars(text, nullptr);
    std::string copy(chars);
    g_env->ReleaseStringUTFChars(text, chars);
    g_env->DeleteLocalRef(text);
    return copy;
}

// Fetches the calls the Java doubles have noted down, as one text. The tests rely on the record
// being empty afterwards, so that each drain shows only what happened since the one before.
std::string drain() {
    jclass type = recorder();
    jmethodID method = g_env->GetStaticMethodID(type, "drain", "()Ljava/lang/String;");
    auto result = static_cast<jstring>(g_env->CallStaticObjectMethod(type, method));
    // A pending Java exception makes most further JNI calls illegal, so every helper checks right
    // after its call.
    EXPECT_FALSE(g_env->ExceptionCheck());
    std::string calls = javaText(result);
    g_env->DeleteLocalRef(type);
    return calls;
}

// Sets what the Java double of the named method will return. A null value is passed on as a Java
// null, which keeps it distinct from an empty string.
void setResult(const char* method, const char* value) {
    jclass type = recorder();
    jmethodID setter = g_env->GetStaticMethodID(type, "setResult", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring name = g_env->NewStringUTF(method);
    jstring text = value ? g_env->NewStringUTF(value) : nullptr;
    g_env->CallStaticVoidMethod(type, setter, name, text);
    EXPECT_FALSE(g_env->ExceptionCheck());
    g_env->DeleteLocalRef(name);
    if (text) g_env->DeleteLocalRef(text);
    g_env->DeleteLocalRef(type);
}

int recorderInt(const char* method) {
    jclass type = recorder();
    const int value = g_env->CallStaticIntMethod(type, g_env->GetStaticMethodID(type, method, "()I"));
    EXPECT_FALSE(g_env->ExceptionCheck());
    g_env->DeleteLocalRef(type);
    return value;
}

// The arguments go on as a va_list that JNI reads by the method's signature, so their number and
// types must match it; the compiler cannot check this.
void recorderCall(const char* method, const char* signature, ...) {
    jclass type = recorder();
    va_list arguments;
    va_start(arguments, signature);
    g_env->CallStaticVoidMethodV(type, g_env->GetStaticMethodID(type, method, signature), arguments);
    va_end(arguments);
    EXPECT_FALSE(g_env->ExceptionCheck());
    g_env->DeleteLocalRef(type);
}

// Calls one of the exported native callbacks the way the Java shell does.
template <class... Args>
void fireNative(const char* className, const char* name, const char* signature, Args... arguments) {
    // The assertions below return from this helper only; the calling test goes on with its next
    // callback.
    jclass type = g_env->FindClass(className);
    ASSERT_NE(type, nullptr) << className;
    jmethodID method = g_env->GetStaticMethodID(type, name, signature);
    ASSERT_NE(method, nullptr) << name;
    g_env->CallStaticVoidMethod(type, method, arguments...);
    // The VM binds a native method when it is first called. If the exported function is missing or
    // its name is wrong, the call leaves an UnsatisfiedLinkError pending, and that is what shows
    // here.
    ASSERT_FALSE(g_env->ExceptionCheck()) << name << " was not found by the VM";
    g_env->DeleteLocalRef(type);
}

// Runs each test through the real JNI shell and fails it afterwards if the checker complained,
// even when the test's own expectations held.
class JniContract : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_env, nullptr);
        shell::setShell(&shell_);
        // The recorder is static Java state, so calls left by an earlier test have to be thrown
        // away. The VM output is cleared after this, so that it covers the test alone.
        drain();
        g_vmOutput.clear();
    }
    void TearDown() override {
        shell::setShell(nullptr);
        // The JNI checker reports misuse as printed text and not as a return value, so searching
        // the output is the way to notice it.
        EXPECT_EQ(g_vmOutput.find("WARNING"), std::string::npos) << g_vmOutput;
        EXPECT_EQ(g_vmOutput.find("FATAL"), std::string::npos) << g_vmOutput;
        EXPECT_FALSE(g_env->ExceptionCheck());
    }
    // Reads g_vm when the fixture object is built, which is after the environment has created the
    // VM.
    shell::jni::JniShell shell_{g_vm};
};

TEST_F(JniContract, EveryMethodOfTheTableResolves) {
    for (const shell::ShellMethod& method : shell::kShellMethods) {
        jclass type = g_env->FindClass(method.className);
        ASSERT_NE(type, nullptr) << method.className;
        // A failed lookup returns null and leaves a NoSuchMethodError pending. It is cleared below
        // so that the remaining entries can still be looked up.
        EXPECT_NE(g_env->GetStaticMethodID(type, method.name, method.signature), nullptr)
            << method.className << "." << method.name << method.signature;
        g_env->ExceptionClear();
        g_env->DeleteLocalRef(type);
    }
}

TEST_F(JniContract, ArgumentsArriveWithTheirJavaTypes) {
    // The store type is sent along as the first argument of gotoStore, so it has to be set before
    // that row runs.
    setResult("getStoreType", "google");
    // The large numbers show that no 64-bit value is cut: 2 to the 40th plus 7 is 1099511627783,
    // of which 32 bits would keep only 7, and 2 to the 33rd would become 0. The -5000 checks that
    // the sign survives. The dialog with a single button puts its text in the middle of three
    // places and null in the others, and the ads are sent with a leading 0 that the caller does
    // not give.
    const struct {
        std::function<void()> call;
        const char* heard;
    } cases[] = {
        {[] { Games::Play::submitScore("today_money", (int64_t{1} << 40) + 7); },
         "submitScore(\"today_money\",J:1099511627783)"},
        {[] { Games::Play::submitScore("today_money", -5000); }, "submitScore(\"today_money\",J:-5000)"},
        {[] { Games::Play::incrementAchievement(nullptr, 1); }, "incrementAchievement(null,I:1)"},
        {[] { TavoDevice::vibrate(500); }, "vibrate(J:500)"},
        {[] { EXPECT_TRUE(TavoDevice::isNetwork(true)); }, "isNetwork(Z:true)"},
        {[] { TavoDevice::showToast("데이터 백업 성공", 1); }, "showToast(\"데이터 백업 성공\",I:1)"},
        {[] { TavoDevice::showAlertDialog("제목", "내용", "예"); },
         "showAlertDialog(\"제목\",\"내용\",null,\"예\",null)"},
        {[] { TavoDevice::gotoStore("com.tavo.matgo"); }, "gotoStore(\"google\",\"com.tavo.matgo\")"},
        {[] { Iga::Common::setGender(true); }, "Common_setGender(Z:true)"},
        {[] { Iga::Common::setAge(18); }, "Common_setAge(I:18)"},
        {[] { Iga::DisplayAd::showEndingAd("ending"); }, "DisplayAd_showEndingAd(J:0,\"ending\")"},
        {[] { Iga::DisplayAd::showInterstitialAd(nullptr); }, "DisplayAd_showInterstitialAd(J:0,null)"},
        {[] { Iga::LiveOps::requestClientPushEvent(int64_t{1} << 33, "알림", 7, true); },
         "LiveOps_requestClientPushEvent(J:8589934592,\"알림\",I:7,Z:true)"},
        {[] { Iga::Adbrix::retention("a", nullptr); }, "Adbrix_retention(\"a\",null)"},
        {[] { TavoLib::Google::Firebase::Crashlytics::log("one"); }, "Crashlytics_log(\"one\")"},
        {[] { TavoLib::Google::Firebase::Crashlytics::log("a", nullptr, "c"); },
         "Crashlytics_log(\"a\",null,\"c\")"},
        {[] { TavoLib::Network::TavoIndicator::startLoading(); }, "startLoading()"},
    };
    for (const auto& entry : cases) {
        entry.call();
        // Comparing the whole record also shows that nothing else was noted down for the call.
        EXPECT_EQ(drain(), entry.heard);
    }
    EXPECT_EQ(TavoDevice::getVersionCode(), 42);
    drain();
}

TEST_F(JniContract, SnapshotBytesArriveAsAnExactCopyAndNothingGoesOutWithoutThem) {
    // The zero in front would end a copy that treated the data as text, and 0xff and 0x80 are
    // negative as Java bytes.
    const unsigned char bytes[] = {0x00, 0x01, 0xff, 0x80, 0x7f};
    Games::Play::updateSnapshot("snapshot-matgo-1", bytes, sizeof bytes);
    EXPECT_EQ(drain(), "updateSnapshot(\"snapshot-matgo-1\",[0001ff807f])");
    // No length, no data and a negative length: each must be dropped before it reaches Java, so
    // the record stays empty.
    Games::Play::updateSnapshot("snapshot-matgo-1", bytes, 0);
    Games::Play::updateSnapshot("snapshot-matgo-1", nullptr, 5);
    Games::Play::updateSnapshot("snapshot-matgo-1", bytes, -1);
    EXPECT_EQ(drain(), "");
}

TEST_F(JniContract, TextResultsAreWholeAndNullOrEmptyGiveNull) {
    // Long enough to show a result cut to a small fixed buffer. The table below points into it, so
    // it must outlive the loop.
    const std::string longText(5000, 'k');
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {{"player-1", "player-1"},
                 {"", nullptr},
                 {nullptr, nullptr},
                 {"홍길동", "홍길동"},
                 {longText.c_str(), longText.c_str()}};
    for (const auto& entry : cases) {
        setResult("getID", entry.given);
        setResult("getIDToken", entry.given);
        setResult("getAppName", entry.given);
        // All three calls are made before the first comparison, so the functions cannot share one
        // buffer without an earlier result being overwritten.
        for (const char* got : {Games::Play::getID(), Games::Play::getIDToken(), TavoDevice::getAppName()}) {
            if (entry.expected) {
                ASSERT_NE(got, nullptr);
                EXPECT_STREQ(got, entry.expected);
            } else {
                EXPECT_EQ(got, nullptr);
            }
        }
    }
    // A text lasts until the next call of the same function, whatever else is called.
    setResult("getID", "first");
    // Keeps the pointer and not a copy, because the lifetime of the text behind it is what is
    // tested.
    const char* first = Games::Play::getID();
    setResult("getDisplayName", "other");
    Games::Play::getDisplayName();
    EXPECT_STREQ(first, "first");
}

TEST_F(JniContract, ExportedCallbacksAreFoundByTheVmAndReachTheirSlots) {
    // The receivers hold this list by reference while the callback objects outlive the test, so
    // the slots must be empty again before it ends.
    std::vector<std::string> heard;
    auto* games = Games::Callback::getInstance();
    games->setCallback_GoogleSignIn([&](bool success, bool automatic) {
        // Flags are written as 1 or 0, so a successful sign-in that was not automatic reads
        // "sign-in 10".
        heard.push_back("sign-in " + std::to_string(success) + std::to_string(automatic));
    });
    games->setCallback_SnapshotLoaded([&](bool success, const void* bytes, int length, const char* text) {
        // The text is used without a null check: a null Java string must arrive here as an empty
        // one, giving "loaded 0 0 []". The link and coupon receivers do get null.
        std::string entry =
            "loaded " + std::to_string(success) + " " + std::to_string(length) + " [" + text + "]";
        // The bytes have no terminator, so the length decides where they end.
        if (bytes) entry += " " + std::string(static_cast<const char*>(bytes), static_cast<size_t>(length));
        // The receiver owns the bytes and must free them. A failed load passes null, which free
        // accepts.
        std::free(const_cast<void*>(bytes));
        heard.push_back(entry);
    });
    games->setCallback_SnapshotUpdated(
        [&](bool success) { heard.push_back("updated " + std::to_string(success)); });
    games->setCallback_SnapshotDeleted(
        [&](bool success) { heard.push_back("deleted " + std::to_string(success)); });
    auto* iga = Iga::Callback::getInstance();
    iga->setCallback_LiveOpsPopupResource(
        [&](bool ready) { heard.push_back("resource " + std::to_string(ready)); });
    iga->setCallback_LiveOpsPopupDeeplink(
        [&](const char* link) { heard.push_back(std::string("link ") + (link ? link : "<null>")); });
    iga->setCallback_CouponResultDialog(
        [&](const char* text) { heard.push_back(std::string("coupon ") + (text ? text : "<null>")); });
    iga->setCallback_AdPopcornOfferWall([&] { heard.push_back("offer wall"); });
    TavoDevice::Callback::getInstance()->setCallback_AlertDialog(
        [&](int button) { heard.push_back("button " + std::to_string(button)); });
    TavoLib::Network::TavoNetworkMonitor::Callback::getInstance()->setCallback_TavoNetworkMonitor(
        [&](int status) { heard.push_back("network " + std::to_string(status)); });

    // Fires every callback with fixed values and is used twice, first with the slots filled and
    // then with them empty.
    auto fireAll = [&] {
        const char* play = "com/tavo/lib/Google/Games/TavoPlayGames";
        const char* igaClass = "com/tavo/lib/IgaWorks/TavoIgaWorks";
        fireNative(play, "nativeOnGoogleSignIn", "(ZZ)V", JNI_TRUE, JNI_FALSE);
        jbyteArray array = g_env->NewByteArray(3);
        const jbyte data[] = {'a', 'b', 'c'};
        g_env->SetByteArrayRegion(array, 0, 3, data);
        jstring time = g_env->NewStringUTF("2026-12-24 10:00");
        fireNative(play, "nativeOnSnapshotLoaded", "(Z[BLjava/lang/String;)V", JNI_TRUE, array, time);
        // A failed load carries neither bytes nor text.
        fireNative(play, "nativeOnSnapshotLoaded", "(Z[BLjava/lang/String;)V", JNI_FALSE, nullptr, nullptr);
        g_env->DeleteLocalRef(array);
        g_env->DeleteLocalRef(time);
        fireNative(play, "nativeOnSnapshotUpdated", "(Z)V", JNI_TRUE);
        fireNative(play, "nativeOnSnapshotDeleted", "(Z)V", JNI_FALSE);
        fireNative(igaClass, "nativeOnLiveOpsReceivePopupResource", "(Z)V", JNI_TRUE);
        jstring link = g_env->NewStringUTF("{\"package_name\":\"com.tavo.other\"}");
        fireNative(igaClass, "nativeOnLiveOpsReceivePopupDeeplink", "(Ljava/lang/String;)V", link);
        g_env->DeleteLocalRef(link);
        fireNative(igaClass, "nativeOnLiveOpsReceivePopupDeeplink", "(Ljava/lang/String;)V", nullptr);
        jstring coupon = g_env->NewStringUTF("쿠폰 완료");
        fireNative(igaClass, "nativeOnCouponResultDialog", "(Ljava/lang/String;)V", coupon);
        g_env->DeleteLocalRef(coupon);
        fireNative(igaClass, "nativeOnOfferWall", "()V");
        fireNative("com/tavo/lib/Network/TavoNetworkMonitor", "nativeOnChangedNetworkStatus", "(I)V", 3);
        fireNative("com/tavo/lib/Util/TavoDevice", "nativeonButton", "(I)V", 2);
    };
    fireAll();
    // The order counts too: the answers are delivered during the native call itself, so the twelve
    // entries stand in the order they were fired.
    EXPECT_EQ(heard, (std::vector<std::string>{"sign-in 10", "loaded 1 3 [2026-12-24 10:00] abc",
                                               "loaded 0 0 []", "updated 1", "deleted 0", "resource 1",
                                               "link {\"package_name\":\"com.tavo.other\"}", "link <null>",
                                               "coupon 쿠폰 완료", "offer wall", "network 3", "button 2"}));

    // With the slots empty the same answers are dropped.
    games->setCallback_GoogleSignIn(nullptr);
    games->setCallback_SnapshotLoaded(nullptr);
    games->setCallback_SnapshotUpdated(nullptr);
    games->setCallback_SnapshotDeleted(nullptr);
    iga->setCallback_LiveOpsPopupResource(nullptr);
    iga->setCallback_LiveOpsPopupDeeplink(nullptr);
    iga->setCallback_CouponResultDialog(nullptr);
    iga->setCallback_AdPopcornOfferWall(nullptr);
    TavoDevice::Callback::getInstance()->setCallback_AlertDialog(nullptr);
    TavoLib::Network::TavoNetworkMonitor::Callback::getInstance()->setCallback_TavoNetworkMonitor(nullptr);
    // What the first round collected has to go, or the check below could not tell whether the
    // second round was heard.
    heard.clear();
    fireAll();
    EXPECT_TRUE(heard.empty());
}

// Counts surviving Java objects, since a leaked reference keeps its string or array from being
// collected.
TEST_F(JniContract, NoLocalReferenceOutlivesACallOverTenThousandCalls) {
    recorderCall("clearWatched", "()V");
    recorderCall("setQuiet", "(Z)V", JNI_TRUE);
    setResult("getID", "player-1");
    const unsigned char bytes[] = {1, 2, 3, 4};
    for (int i = 0; i < 10000; ++i) {
        // Asserts, so that a broken call ends the test at once and does not fail ten thousand
        // times.
        ASSERT_NE(Games::Play::getID(), nullptr);
        Iga::Adbrix::firstTimeExperience("app_open");
        Games::Play::updateSnapshot("snapshot-matgo-1", bytes, sizeof bytes);
        Games::Play::submitScore("today_plays", i);
    }
    // The recorder is shared by all tests in the process, so the flag is put back for those that
    // follow.
    recorderCall("setQuiet", "(Z)V", JNI_FALSE);
    // At least three watched objects for each of the 10000 rounds. Without this, a low number of
    // survivors could simply mean that nothing had been watched.
    EXPECT_GE(recorderInt("watchedCount"), 30000);
    // Every string and array the calls made or got back is collectable: nothing native holds it.
    EXPECT_LE(recorderInt("alive"), 1);
    // A leak would also fill the local frame of this thread, which the VM would warn about.
    EXPECT_EQ(g_env->EnsureLocalCapacity(64), 0);
}

}  // namespace

// The Java doubles load this "library": the test program itself, whose exported callbacks the VM
// then looks up by their JNI names.
extern "C" JNIEXPORT jint JNI_OnLoad_matgo_jni_test(JavaVM*, void*) {
    // For a library linked into the program, the VM looks for JNI_OnLoad followed by the library's
    // name, and accepts it only if it returns version 1.8 or later.
    return JNI_VERSION_1_8;
}
