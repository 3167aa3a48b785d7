#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "core/StackedDeck.h"
#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "engine/Engine.h"
#include "layout/game/LayoutGame.h"
#include "lib/util/TavoDevice.h"
#include "manager/LayoutManager.h"
#include "manager/PopupManager.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "service/JsonFields.h"
#include "service/LocalDB.h"
#include "service/SocketLocal.h"
#include "shell/DesktopConfig.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SharedState.h"

namespace gametest {

using Core::Gostop::CoreMatgo;
using Layout::Game::LayoutGame;

// Keeps the sound effects and music asked for, in order.
class SoundLog final : public engine::AudioPlayer {
public:
    explicit SoundLog(std::vector<std::string>& log) : log_(log) {}
    void playBackgroundMusic(const std::string& path, bool) override { log_.push_back("music " + path); }
    void playEffect(const std::string& path, bool, float, float, float) override { log_.push_back(path); }
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void preloadEffect(const std::string& path) override { log_.push_back("preload " + path); }
    void unloadEffect(const std::string& path) override { log_.push_back("unload " + path); }
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    void end() override {}

private:
    std::vector<std::string>& log_;
};

// The game as the title leaves it: a fresh data folder, the root scene with the layout host, a guest
// signed up through the local service, the player inquiry answered and stored, the engine seated, and
// then the game screen as the main layout.
class GameScreenTest : public testsupport::FreshStateTest {
protected:
    void SetUp() override {
        testsupport::FreshStateTest::SetUp();
        platform::setNow(kNow);
        srand48(kSeed);
        // No house ads between rounds: they wait for a press to close.
        shell::DesktopConfig shell;
        shell.adsEnabled = false;
        shell::setDesktopConfig(shell);
        // The help page of this version has been seen: play starts without it.
        Data::InfoFile::getInstance()->load();
        Data::InfoFile::getInstance()->setAboutVersion(TavoLib::Util::TavoDevice::getVersionCode());
        Data::InfoFile::getInstance()->save();
        engine::setAudioPlayer(std::make_unique<SoundLog>(sounds));
        engine::StageOptions options;
        options.headless = headless();
        options.drawing = drawing();
        options.anyOpenGL = anyOpenGL();
        ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
        engine::setInputEnabled(true);
        engine::Scene* root = engine::Scene::create();
        Manager::LayoutManager* host = Manager::LayoutManager::getInstance();
        host->removeFromParent(true);
        root->addChild(host, Manager::kZOrderLayoutHost);
        engine::runScene(root);
        Data::InfoMem::getInstance()->setAutoPlayEnabled(false);
        // Leaving the game opens an empty layout in place of the title.
        LayoutGame::setTitleFactory([] { return engine::Panel::create(); });
    }
    void resetSharedState() override {
        testsupport::FreshStateTest::resetSharedState();
        testsupport::resetGame();
        LayoutGame::setTitleFactory(nullptr);
    }
    virtual bool drawing() const { return true; }
    virtual bool headless() const { return true; }
    virtual bool anyOpenGL() const { return false; }

    // The speed setting as the menu would store it, read by the screen when it is built.
    static void setSpeed(int speed) {
        Data::InfoFile::getInstance()->setSpeed(speed);
        Data::InfoFile::getInstance()->save();
    }

    // Signs up a guest, asks for the player's data and opens the game screen on the answer, as the
    // title does on "start". Returns the screen once it is the main layout.
    LayoutGame* enterGame() {
        Network::SocketLocal* service = Network::SocketLocal::getInstance();
        bool entered = false;
        service->setCallback([&](const rapidjson::Document&, const rapidjson::Document& answer) {
            const int code = Network::Json::getInt(answer, "code");
            if (code == 101010) {
                Network::SocketLocal::getInstance()->member_inquiry_info(0);
            } else if (code == 102010) {
                Data::InfoData::getInstance()->setGaemStartInfo(answer);
                Data::InfoData::getInstance()->setPlayInit();
                Data::InfoMem::getInstance()->setJackpotMulti(1);
                Manager::LayoutManager::getInstance()->replaceLayout(LayoutGame::create());
                entered = true;
            }
        });
        service->sign_up("guest-test", "");
        for (int i = 0; i < 10 && !entered; ++i) engine::runFrames(1);
        EXPECT_TRUE(entered);
        return screen();
    }
    static LayoutGame* screen() {
        return dynamic_cast<LayoutGame*>(Manager::LayoutManager::getInstance()->mainLayout());
    }
    static CoreMatgo* core() { return CoreMatgo::getInstance(); }
    static Manager::PopupManager* popups() { return Manager::PopupManager::getInstance(); }
    static Network::LocalDB* database() { return Network::LocalDB::getInstance(); }

    // Frames until `done` holds (checked after every frame); false if it never did.
    static bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            engine::runFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // The head event when it is of this kind (and type, unless -1).
    static Core::Gostop::S_EVENT* headIs(int kind, int type = -1) {
        Core::Gostop::S_EVENT* head = core()->getEventMessage(0);
        if (!head || head->kind != kind || (type >= 0 && head->type != type)) return nullptr;
        return head;
    }
    template <class T>
    static T* topPopupAs() {
        return dynamic_cast<T*>(popups()->topPopup());
    }
    // Taps the centre of a node on the canvas.
    static void tapNode(engine::Node* node) {
        const engine::Size size = node->contentSize();
        const engine::Vec2 centre = node->toWorld({size.width / 2, size.height / 2});
        engine::tap(centre.x, centre.y);
    }
    static void screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MATGO_SCREENSHOT_DIR"))
            engine::screenshot(std::string(dir) + "/" + name);
    }
    int storedGames() const {
        return database()->getInt("info_player", "win") + database()->getInt("info_player", "lose") +
               database()->getInt("info_player", "draw");
    }

    static constexpr long kSeed = 20261224;
    static constexpr int64_t kNow = 1798200000;  // 2026-12-25 (UTC)
    std::vector<std::string> sounds;
};

}  // namespace gametest
