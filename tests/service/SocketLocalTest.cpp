/*
 * Checks how the service hands answers over: which frame delivers them, how input and the tick are
 * switched around a request, and what the receiver may do while it runs. A request by itself
 * delivers nothing; the fake host runs a frame when a test asks for it, and that frame calls the
 * receiver. Alerts take another path: showAlert() reaches the receiver at once and, for some
 * kinds, also opens a popup whose buttons the tests press by calling onAnswer.
 */
#include "service/SocketLocal.h"

#include <string>

#include "lib/util/TavoDevice.h"
#include "popup/PopupCommon.h"
#include "tests/service/ServiceFixture.h"

namespace {

using Network::SocketLocal;
using Popup::PopupCommon;
using TavoLib::Util::TavoDevice;

// Says that a new version is out, that lower versions can't be used, and asks whether to go to the
// download page. It must match both the popup and err_msg byte for byte, line-break marks
// included.
const std::string kBlockedMessage =
    "새로운 버전이 출시되었습니다.<br>하위 버전으로는 게임을 이용할 수 없습니다.<br>다운로드 페이지로 "
    "이동하시겠습니까?";
const std::string kOutdatedMessage =
    "새로운 버전이 출시되었습니다.<br>현재 버전으로도 게임 이용이 가능하지만<br>업데이트를 "
    "권장합니다.<br><br>"
    "다운로드 페이지로 이동하시겠습니까?";

class Frame : public ServiceTest {
protected:
    // The base must run first: it fixes the clock and starts the remote configuration before the
    // service is opened. No account is stored beforehand.
    void SetUp() override {
        ServiceTest::SetUp();
        openService();
    }
    std::string storePage() const { return openedUrls_.empty() ? "(none)" : openedUrls_.back(); }
    // The code answered is code_curr from the remote configuration, not the installed version.
    static std::string versionAnswer(int code) {
        return R"({"err_code":0,"code":100020,"version_code":)" + std::to_string(code) + "}";
    }
};

TEST_F(Frame, TheAnswerArrivesOnTheNextFrameWithInputOffUntilThen) {
    EXPECT_FALSE(host_->running);
    service_->member_play_game();
    EXPECT_TRUE(responses_.empty());
    EXPECT_FALSE(host_->inputEnabled);
    EXPECT_TRUE(host_->running);
    host_->runFrame();
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_TRUE(host_->inputEnabled);
    EXPECT_FALSE(host_->running);
    EXPECT_EQ(requests_[0], R"({"code":103010,"user_id":0,"version_code":)" +
                                std::to_string(TavoDevice::getVersionCode()) + "}");
    host_->runFrame();
    EXPECT_EQ(responses_.size(), 1u);
}

TEST_F(Frame, TwoRequestsInOneFrameDeliverOnlyTheSecond) {
    service_->member_charge_item();
    service_->member_increase_bet_money(50);
    // The first request's answer is replaced before any frame could deliver it, and the request
    // handed over belongs to the second. The stake starts from 0, as no account is open, so 0 + 50
    // = 50.
    host_->runFrame();
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(responses_[0], R"({"err_code":0,"code":102120,"bet_money":50})");
    EXPECT_EQ(requests_[0], R"({"code":102120,"user_id":0,"money":50})");
}

TEST_F(Frame, ARequestFromInsideTheCallbackIsAnsweredOnTheFrameAfter) {
    std::string firstSeenAfterward;
    service_->setCallback([&](const rapidjson::Document& request, const rapidjson::Document& response) {
        responses_.push_back(compactJson(response));
        // Only the first delivery sends another request; without the check every answer would
        // cause a new one.
        if (responses_.size() == 1) {
            service_->member_increase_bet_money(7);
            // What the callback was handed stays intact after the new request.
            firstSeenAfterward = compactJson(request) + compactJson(response);
        }
    });
    service_->member_charge_item();
    host_->runFrame();
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(firstSeenAfterward, R"({"code":102150,"user_id":0})" + responses_[0]);
    // Input stays off because the request made inside the callback is still waiting; finishing the
    // first delivery must not turn it back on.
    EXPECT_FALSE(host_->inputEnabled);
    host_->runFrame();
    ASSERT_EQ(responses_.size(), 2u);
    EXPECT_EQ(responses_[1], R"({"err_code":0,"code":102120,"bet_money":7})");
    EXPECT_TRUE(host_->inputEnabled);
}

TEST_F(Frame, AReceiverMayHandTheServiceToTheNextScreen) {
    std::vector<std::string> heard;
    // Long enough to be kept on the heap. The receiver replaces itself before it reads its
    // captured copy, so the service has to keep the running function alive until it returns.
    const std::string title = "the title screen, a name too long to live inside the string itself";
    service_->setCallback([this, &heard, title](const rapidjson::Document&, const rapidjson::Document&) {
        service_->setCallback(
            [&heard](const rapidjson::Document&, const rapidjson::Document&) { heard.push_back("game"); });
        // The receiver still runs with what it captured.
        heard.push_back(title);
    });
    service_->member_charge_item();
    host_->runFrame();
    service_->member_charge_item();
    host_->runFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{title, "game"}));
}

TEST_F(Frame, SignUpRemembersTheUserForLaterRequests) {
    // The second argument shows up neither in the request nor in the answer. Before a sign-up
    // requests carry user_id 0; afterwards they carry the 1 answered here.
    service_->sign_up("player@google", "ignored");
    EXPECT_EQ(deliver(),
              R"({"err_code":0,"code":101010,"user_id":1,"user_code":"player@google","ad_space_key":""})");
    EXPECT_EQ(requests_.back(), R"({"code":101010,"user_code":"player@google","force_sign_in":true})");
    RemoteConfig::setValue("ad_space_key", "space-7");
    service_->sign_up("guest-1", "");
    EXPECT_EQ(deliver(),
              R"({"err_code":0,"code":101010,"user_id":1,"user_code":"guest-1","ad_space_key":"space-7"})");
    service_->member_consume_item();
    deliver();
    EXPECT_EQ(requests_.back(), R"({"code":102140,"user_id":1})");
}

TEST_F(Frame, VersionCheckRequestAndPassingAnswer) {
    service_->package_check_version();
    EXPECT_EQ(deliver(), versionAnswer(1));
    EXPECT_EQ(requests_.back(), std::string(R"({"code":100020,"info_app_id":1,"package_name":")") +
                                    TavoDevice::getPackageName() + R"(","version_code":)" +
                                    std::to_string(TavoDevice::getVersionCode()) + "}");
    EXPECT_TRUE(host_->popups.empty());
    // Without remote configuration every version passes.
    RemoteConfig::terminate();
    service_->package_check_version();
    EXPECT_EQ(deliver(), versionAnswer(0));
    EXPECT_TRUE(host_->popups.empty());
}

TEST_F(Frame, VersionBelowTheMinimumBlocksWithKind3) {
    const int installed = TavoDevice::getVersionCode();
    // One above the installed version, so the check fails. Only the error is delivered, with no
    // version answer after it.
    RemoteConfig::setValue("code_min", std::to_string(installed + 1));
    service_->package_check_version();
    host_->runFrame();
    ASSERT_EQ(responses_.size(), 1u);
    EXPECT_EQ(responses_[0], R"({"err_code":3,"err_msg":")" + kBlockedMessage + "\"}");
    ASSERT_EQ(host_->popups.size(), 1u);
    const FakeHost::Popup& popup = host_->popups[0];
    EXPECT_EQ(popup.title, TavoDevice::getAppName());
    EXPECT_EQ(popup.message, kBlockedMessage);
    EXPECT_EQ(popup.buttons, (std::vector<int>{PopupCommon::RETURN_NO, PopupCommon::RETURN_YES}));

    // Opening the store neither quits nor closes the popup, so the player stays blocked; NO and
    // CANCEL both quit.
    popup.onAnswer(PopupCommon::RETURN_YES);
    EXPECT_NE(storePage().find(TavoDevice::getPackageName()), std::string::npos);
    EXPECT_EQ(host_->quits, 0);
    popup.onAnswer(PopupCommon::RETURN_NO);
    EXPECT_EQ(host_->quits, 1);
    popup.onAnswer(PopupCommon::RETURN_CANCEL);
    EXPECT_EQ(host_->quits, 2);
    EXPECT_EQ(host_->closedPopups, 0);
}

TEST_F(Frame, ANewerVersionRecommendsAnUpdateWithKind5ThenAnswers) {
    const int installed = TavoDevice::getVersionCode();
    // The minimum itself still passes. With a higher code_curr one frame delivers twice, first the
    // alert and then the normal answer, so a receiver must expect both.
    RemoteConfig::setValue("code_min", std::to_string(installed));
    RemoteConfig::setValue("code_curr", std::to_string(installed + 2));
    service_->package_check_version();
    host_->runFrame();
    ASSERT_EQ(responses_.size(), 2u);
    EXPECT_EQ(responses_[0], R"({"err_code":5,"err_msg":")" + kOutdatedMessage + "\"}");
    EXPECT_EQ(responses_[1], versionAnswer(installed + 2));
    ASSERT_EQ(host_->popups.size(), 1u);
    const FakeHost::Popup& popup = host_->popups[0];
    EXPECT_EQ(popup.buttons, (std::vector<int>{PopupCommon::RETURN_NO, PopupCommon::RETURN_YES}));

    popup.onAnswer(PopupCommon::RETURN_NO);
    EXPECT_EQ(host_->closedPopups, 1);
    EXPECT_TRUE(openedUrls_.empty());
    popup.onAnswer(PopupCommon::RETURN_YES);
    EXPECT_NE(storePage().find(TavoDevice::getPackageName()), std::string::npos);
    EXPECT_EQ(host_->closedPopups, 2);
    EXPECT_EQ(host_->quits, 0);
}

TEST_F(Frame, AlertKinds) {
    struct Case {
        int kind;
        std::vector<int> buttons;  // empty: no popup
        int quitsAfterAnswer;
        int closesAfterAnswer;
    };
    // Kind 1 quits once answered and kind 7 only closes the popup. Kinds 2 and -4 open none, but
    // the receiver is still told.
    const Case cases[] = {
        {1, {PopupCommon::RETURN_OK}, 1, 0},
        {7, {PopupCommon::RETURN_OK}, 0, 1},
        {2, {}, 0, 0},
        {-4, {}, 0, 0},
    };
    for (const Case& c : cases) {
        host_->popups.clear();
        host_->quits = host_->closedPopups = 0;
        responses_.clear();
        service_->showAlert(c.kind, "line one<br>line two");
        ASSERT_EQ(responses_.size(), 1u);
        EXPECT_EQ(responses_[0],
                  R"({"err_code":)" + std::to_string(c.kind) + R"(,"err_msg":"line one<br>line two"})");
        if (c.buttons.empty()) {
            EXPECT_TRUE(host_->popups.empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(host_->popups.size(), 1u);
        EXPECT_EQ(host_->popups[0].buttons, c.buttons);
        host_->popups[0].onAnswer(PopupCommon::RETURN_OK);
        EXPECT_EQ(host_->quits, c.quitsAfterAnswer) << c.kind;
        EXPECT_EQ(host_->closedPopups, c.closesAfterAnswer) << c.kind;
    }
}

TEST_F(Frame, DirectOperations) {
    EXPECT_FALSE(service_->isShowMoreGames());
    RemoteConfig::setValue("is_show_more_games", "true");
    EXPECT_TRUE(service_->isShowMoreGames());

    // Only 2 and 3 give anything but 0, each one less than its digit. The slash, which stands just
    // before 0 in ASCII, a letter and an empty value fall back to 0 as well.
    const std::pair<const char*, int> units[] = {{"1", 0}, {"0", 0}, {"2", 1}, {"3", 2}, {"4", 0},
                                                 {"9", 0}, {"/", 0}, {"a", 0}, {"", 0}};
    for (const auto& [cycle, unit] : units) {
        RemoteConfig::setValue("rewarded_video_cycle", cycle);
        EXPECT_EQ(service_->getRewardedVideoIndex(), unit) << cycle;
    }

    void* bytes = nullptr;
    int length = 0;
    // The buffer holds the same bytes as the stored file and belongs to the caller, who must
    // release it with free(). A copy cut to half its length is refused by setBuffer_DB().
    service_->getBuffer_DB(&bytes, &length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(bytes), static_cast<size_t>(length)), storedBytes().value());
    EXPECT_TRUE(service_->setBuffer_DB(bytes, length));
    EXPECT_FALSE(service_->setBuffer_DB(bytes, length / 2));
    std::free(bytes);
    // No inquiry has opened an account in this test, so there is no current mission.
    EXPECT_EQ(service_->getCurrentMission().index, -1);
}

}  // namespace
