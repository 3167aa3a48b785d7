// The seam itself: signatures are read right, a call that does not fit its signature never goes
// out, and every function of the native API reaches its own entry of the table with arguments
// that fit it.
#include "shell/Shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/google/TavoFirebase.h"
#include "lib/google/TavoPlayGames.h"
#include "lib/igaworks/TavoIgaWorks.h"
#include "lib/util/TavoDevice.h"

namespace {

using shell::ShellCall;
using shell::ShellValue;

// Records what reaches it and answers with canned results.
class RecordingShell : public shell::Shell {
public:
    // Stands in for the platform side: callShell hands a call on to here only after checking it
    // against its signature, so whatever is recorded has already passed that check.
    shell::ShellResult call(ShellCall call, std::span<const ShellValue> arguments) override {
        reached.insert(call);
        // A span owns nothing, so the values are copied while the caller's storage is still there.
        // Only the latest call's arguments are kept.
        last = std::vector<ShellValue>(arguments.begin(), arguments.end());
        shell::ShellResult result;
        result.text = text;
        return result;
    }
    // A set, because the tests ask whether an entry was reached at all, not how often or in what
    // order.
    std::set<ShellCall> reached;
    std::vector<ShellValue> last;
    // The one canned answer, given to every call whatever its function. Unset means that no text
    // came back, which is a different case from an empty text.
    std::optional<std::string> text;
};

// Puts a recorder in the place of the real shell. GoogleTest builds a new fixture for each test,
// so reached starts empty and text starts unset every time.
class ShellSeam : public ::testing::Test {
protected:
    void SetUp() override { shell::setShell(&shell); }
    // The shell is held by address and the recorder dies with the fixture, so it has to be taken
    // out before that.
    void TearDown() override { shell::setShell(nullptr); }
    RecordingShell shell;
};

TEST(ShellSignature, ArgumentsMustMatchInNumberAndKind) {
    const ShellValue text = ShellValue::ofText("x");
    const ShellValue number = ShellValue::ofInt(1);
    const ShellValue wide = ShellValue::ofLong(1);
    const ShellValue flag = ShellValue::ofBool(true);
    const ShellValue bytes = ShellValue::ofBytes("a", 1);
    const struct {
        const char* signature;
        std::vector<ShellValue> arguments;
        bool fits;
    } cases[] = {
        {"()V", {}, true},
        {"()V", {number}, false},
        {"(Ljava/lang/String;I)V", {text, number}, true},
        {"(Ljava/lang/String;I)V", {text}, false},
        {"(Ljava/lang/String;J)V", {text, number}, false},  // an int where a 64-bit value is due
        {"(Ljava/lang/String;J)V", {text, wide}, true},
        {"(JLjava/lang/String;)V", {text}, false},  // the leading 64-bit value left out
        {"(JLjava/lang/String;)V", {wide, text}, true},
        {"(JLjava/lang/String;IZ)V", {wide, text, number, flag}, true},
        {"(Z)Z", {number}, false},
        {"(Ljava/lang/String;[B)V", {text, bytes}, true},
        {"(Ljava/lang/String;[B)V", {text, text}, false},
        {"(Ljava/lang/Object;)V", {text}, false},
        {"(Ljava/lang/String", {text}, false},
        {"Ljava/lang/String;)V", {text}, false},
        {nullptr, {}, false},
    };
    for (const auto& entry : cases) {
        // The last row has a null signature, so the message prints a word in its place.
        EXPECT_EQ(shell::argumentsFit(entry.signature, entry.arguments), entry.fits)
            << (entry.signature ? entry.signature : "null") << " with " << entry.arguments.size();
    }
    // The return kind is the letter after the closing parenthesis, with L for an object. A '?'
    // marks a malformed return type: the fifth case lacks the closing semicolon, and the sixth has
    // one letter too many.
    EXPECT_EQ(shell::returnKind("()V"), 'V');
    EXPECT_EQ(shell::returnKind("(Z)Z"), 'Z');
    EXPECT_EQ(shell::returnKind("()I"), 'I');
    EXPECT_EQ(shell::returnKind("()Ljava/lang/String;"), 'L');
    EXPECT_EQ(shell::returnKind("()Ljava/lang/String"), '?');
    EXPECT_EQ(shell::returnKind("()VV"), '?');
}

// Needs no shell, since it only reads the static table.
TEST(ShellTable, EveryEntryIsWellFormedAndListedOnce) {
    std::set<std::string> seen;
    for (size_t i = 0; i < shell::kShellMethodCount; ++i) {
        const shell::ShellMethod& method = shell::kShellMethods[i];
        // An entry's position must equal the value of its enumerator: the entry at index 3 has to
        // carry the call whose value is 3. A row inserted in only one of the two lists shifts all
        // that follow and fails here.
        EXPECT_EQ(static_cast<size_t>(method.call), i);
        EXPECT_NE(shell::returnKind(method.signature), '?') << method.name;
        // The key includes the signature because overloads share a name: Crashlytics has a log
        // with one text and another with three. The insertion reports false when the same key was
        // there before.
        EXPECT_TRUE(seen.insert(std::string(method.className) + "." + method.name + method.signature).second)
            << method.name;
    }
}

// Both calls break their signatures. The score must be a 64-bit value but is given as an int, and
// the ending ad lacks the 64-bit value that comes before its text. callShell has to drop them
// before the shell sees anything.
TEST_F(ShellSeam, ACallThatDoesNotFitItsSignatureNeverGoesOut) {
    shell::callShell(ShellCall::Play_submitScore, {ShellValue::ofText("board"), ShellValue::ofInt(5)});
    shell::callShell(ShellCall::Iga_showEndingAd, {ShellValue::ofText("x")});
    EXPECT_TRUE(shell.reached.empty());
}

// Being reached proves that the arguments fit, because callShell drops a call that does not. An
// entry added to the table fails here until a native function that reaches it is added to the
// list.
TEST_F(ShellSeam, EveryFunctionOfTheNativeApiReachesItsEntryWithFittingArguments) {
    namespace Play = TavoLib::Google::Games::Play;
    namespace Iga = TavoLib::IgaWorks::TavoIgaWorks;
    namespace Crash = TavoLib::Google::Firebase::Crashlytics;
    using TavoLib::Network::TavoIndicator;
    using TavoLib::Util::TavoDevice;
    const unsigned char bytes[] = {1, 2};
    // Results are ignored; with no canned text set, the getters must also cope with getting
    // nothing back.
    const std::vector<std::function<void()>> calls = {
        [] { Play::initGoogleSignIn(); },
        [] { Play::isGooglePlayServicesAvailable(); },
        [] { Play::isSignedIn(); },
        [] { Play::signIn(); },
        [] { Play::signOut(); },
        [] { Play::getIDToken(); },
        [] { Play::getID(); },
        [] { Play::getPhotoUrl(); },
        [] { Play::getPlayerID(); },
        [] { Play::getIconImageUri(); },
        [] { Play::getDisplayName(); },
        [] { Play::incrementAchievement("a", 1); },
        [] { Play::unlockAchievement("a"); },
        [] { Play::showAchievements(); },
        [] { Play::submitScore("b", 1); },
        [] { Play::showLeaderboard("b"); },
        [] { Play::showAllLeaderboards(); },
        [] { Play::deleteSnapshot("s"); },
        [] { Play::loadSnapshot("s"); },
        [&] { Play::updateSnapshot("s", bytes, 2); },
        [] { Play::selectSnapshot(); },
        [] { TavoDevice::showToast("t", 1); },
        [] { TavoDevice::showAlertDialog("t", "m", "a", "b", "c"); },
        [] { TavoDevice::exit(); },
        [] { TavoDevice::emptyActivity(); },
        [] { TavoDevice::getActiveNetwork(); },
        [] { TavoDevice::isNetwork(true); },
        [] { TavoDevice::gotoStore("com.a.b"); },
        [] { TavoDevice::getStoreType(); },
        [] { TavoDevice::gotoBrowser("https://a"); },
        [] { TavoDevice::vibrate(500); },
        [] { TavoDevice::getAppName(); },
        [] { TavoDevice::getPackageName(); },
        [] { TavoDevice::getVersionName(); },
        [] { TavoDevice::getVersionCode(); },
        [] { TavoDevice::getModel(); },
        [] { TavoDevice::getOSType(); },
        [] { TavoDevice::getOSVersion(); },
        [] { TavoDevice::getDevicesUUID(); },
        [] { TavoDevice::getAdMobTestDeviceID(); },
        [] { TavoIndicator::startLoading(); },
        [] { TavoIndicator::endLoading(); },
        [] { TavoIndicator::errorLoading(); },
        [] { Iga::Common::protectSessionTracking(); },
        [] { Iga::Common::setAge(3); },
        [] { Iga::Common::setGender(true); },
        [] { Iga::Common::setUserID("u"); },
        [] { Iga::Adbrix::firstTimeExperience("e"); },
        [] { Iga::Adbrix::buy("e"); },
        [] { Iga::Adbrix::retention("e", "f"); },
        [] { Iga::LiveOps::pushEnable(true); },
        [] { Iga::LiveOps::requestPopupResource(); },
        [] { Iga::LiveOps::showPopup("popup_main"); },
        [] { Iga::LiveOps::requestClientPushEvent(1, "t", 2, false); },
        [] { Iga::LiveOps::cancelClientPushEvent(2); },
        [] { Iga::Coupon::showDialog(); },
        [] { Iga::AdPopcorn::openOfferWall(true); },
        [] { Iga::DisplayAd::showEndingAd("x"); },
        [] { Iga::DisplayAd::showInterstitialAd("x"); },
        [] { Crash::crash(); },
        [] { Crash::log("m"); },
        [] { Crash::log("a", "b", "c"); },
    };
    // Everything runs before anything is checked, so an entry counts whichever of the functions
    // reached it.
    for (const auto& call : calls) call();
    for (const shell::ShellMethod& method : shell::kShellMethods) {
        EXPECT_TRUE(shell.reached.count(method.call))
            << method.name << method.signature << " was never reached";
    }
}

TEST_F(ShellSeam, TextResultsAreKeptWholeAndEmptyOnesGiveNull) {
    namespace Play = TavoLib::Google::Games::Play;
    // Covers three answers: a long text, an empty one and none at all. The last two must look the
    // same to the caller, a null pointer.
    shell.text = std::string(3000, 't');  // longer than any fixed buffer an ID token would get
    ASSERT_NE(Play::getIDToken(), nullptr);
    EXPECT_EQ(std::string(Play::getIDToken()).size(), 3000u);
    shell.text = "";
    EXPECT_EQ(Play::getIDToken(), nullptr);
    shell.text.reset();
    EXPECT_EQ(TavoLib::Util::TavoDevice::getAppName(), nullptr);
}

// Follows the count through three deliveries: the first finds no receiver and is dropped, the
// second raises heard to 1 and empties the slot, and the third is dropped again.
TEST(ShellAnswers, AnAnswerWithoutItsReceiverIsDroppedAndAReceiverMayReplaceItself) {
    using shell::ShellAnswer;
    int heard = 0;
    shell::deliverAnswer(ShellAnswer::OfferWall, {});
    shell::setAnswerReceiver(ShellAnswer::OfferWall, [&](const shell::ShellAnswerData&) {
        ++heard;
        // Replaces the receiver while it is still running, so delivery must not depend on the slot
        // keeping its function until the call returns. It also leaves no reference to the local
        // heard behind.
        shell::setAnswerReceiver(ShellAnswer::OfferWall, nullptr);
    });
    shell::deliverAnswer(ShellAnswer::OfferWall, {});
    shell::deliverAnswer(ShellAnswer::OfferWall, {});
    EXPECT_EQ(heard, 1);
    shell::deliverAnswer(ShellAnswer::Count, {});  // out of range: nothing
}

}  // namespace
