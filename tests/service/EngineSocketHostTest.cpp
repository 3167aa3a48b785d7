/*
 * Runs the local service inside the engine's own frame loop and checks when answers arrive, when
 * input goes off and on again, and how an update notice is shown. The fixture gathers delivered
 * answers in `codes` and requested web pages in `opened`; a test makes a request, steps frames by
 * hand and compares those lists. An answer needs a frame to be delivered, so a check made before
 * runFrames sees none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "lib/google/Remote_Config.h"
#include "lib/util/TavoDevice.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "popup/PopupCommon.h"
#include "popup/PopupServiceAlert.h"
#include "service/LocalDB.h"
#include "service/SocketLocal.h"
#include "tests/lib/file/ScratchDir.h"
#include "tests/popup/PopupTestSupport.h"

namespace {

namespace RemoteConfig = TavoLib::Google::Firebase::Remote_Config;
using Popup::PopupCommon;
using TavoLib::Util::TavoDevice;

// The service on the real 2D layer: its scheduler, its input switch and the popup host.
class EngineHost : public popuptest::PopupStageTest {
protected:
    // The service is built on `*database`, so the database has to exist first. The URL opener only
    // records the address and reports success, so no browser is started.
    void SetUp() override {
        PopupStageTest::SetUp();
        cachePopupPictures();
        Popup::installServiceAlerts();
        platform::setNow(1709600400);
        RemoteConfig::init();
        platform::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        database = std::make_unique<Network::LocalDB>();
        service = std::make_unique<Network::SocketLocal>(*database, Network::makeEngineSocketHost());
        service->setCallback([this](const rapidjson::Document&, const rapidjson::Document& response) {
            codes.push_back(response.HasMember("code") ? response["code"].GetInt()
                                                       : -response["err_code"].GetInt());
        });
    }
    // Destroys the service before the database it was built on, then puts back settings shared by
    // the whole process. Input is switched on by hand because a test that stops with an answer
    // pending would leave it off for the next one.
    void TearDown() override {
        service.reset();
        database.reset();
        RemoteConfig::terminate();
        platform::setNow(std::nullopt);
        platform::setUrlOpener(nullptr);
        engine::setInputEnabled(true);
        PopupStageTest::TearDown();
    }

    ScratchDir dir;
    std::unique_ptr<Network::LocalDB> database;
    std::unique_ptr<Network::SocketLocal> service;
    // The "code" of each answer delivered; an error document counts as minus its "err_code".
    std::vector<int> codes;
    std::vector<std::string> opened;
};

TEST_F(EngineHost, TheAnswerComesWithTheNextFrameAndInputIsOffUntilThen) {
    engine::runFrames(1);
    service->member_play_game();
    EXPECT_FALSE(engine::isInputEnabled());
    EXPECT_TRUE(codes.empty());
    engine::runFrames(1);
    EXPECT_EQ(codes, std::vector<int>{103010});
    EXPECT_TRUE(engine::isInputEnabled());
    engine::runFrames(3);
    EXPECT_EQ(codes.size(), 1u);
}

TEST_F(EngineHost, ARequestMadeWhileDeliveringIsAnsweredOnTheFollowingFrame) {
    service->setCallback([this](const rapidjson::Document&, const rapidjson::Document& response) {
        codes.push_back(response["code"].GetInt());
        // Only the first answer triggers a new request; without the size check the answer 102150
        // would ask again, and so on.
        if (codes.size() == 1) service->member_charge_item();
    });
    service->member_play_game();
    engine::runFrames(1);
    EXPECT_EQ(codes, std::vector<int>{103010});
    EXPECT_FALSE(engine::isInputEnabled());
    engine::runFrames(1);
    EXPECT_EQ(codes, (std::vector<int>{103010, 102150}));
    EXPECT_TRUE(engine::isInputEnabled());
}

TEST_F(EngineHost, TheUpdateAlertIsTheErrorPopup) {
    const int installed = TavoDevice::getVersionCode();
    // With installed version N the minimum is N and the current one N + 2: still allowed, yet
    // behind. One request then yields err_code 5 (stored as -5) and code 100020 within the same
    // frame.
    RemoteConfig::setValue("code_min", std::to_string(installed));
    RemoteConfig::setValue("code_curr", std::to_string(installed + 2));
    service->package_check_version();
    engine::runFrames(1);
    EXPECT_EQ(codes, (std::vector<int>{-5, 100020}));
    auto* popup = dynamic_cast<PopupCommon*>(host->errorPopup());
    ASSERT_NE(popup, nullptr);
    auto* title = dynamic_cast<engine::Label*>(popup->background()->childByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), TavoDevice::getAppName());
    EXPECT_EQ(popup->messageLines().size(), 5u);
    ASSERT_EQ(popup->buttons().size(), 2u);
    EXPECT_EQ(popup->buttons()[0]->tag(), PopupCommon::RETURN_NO);
    EXPECT_EQ(popup->buttons()[1]->tag(), PopupCommon::RETURN_YES);

    // Yes opens one page and closes the popup, and the game keeps running.
    popup->clickEvent_Button(popup->buttons()[1].get());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(host->errorPopup(), nullptr);
    engine::runFrames(1);
    EXPECT_FALSE(engine::isQuitting());
}

}  // namespace
