#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "data/InfoData.h"
#include "data/InfoMem.h"
#include "engine/AudioPlayer.h"
#include "engine/Sprite.h"
#include "popup/PopupBase.h"
#include "tests/popup/PopupTestSupport.h"

namespace popuptest {

// Keeps every call to the audio player, in order: "music PATH", "effect PATH", or the call's name.
class SoundLog final : public engine::AudioPlayer {
public:
    explicit SoundLog(std::vector<std::string>& log) : log_(log) {}
    void playBackgroundMusic(const std::string& path, bool) override { log_.push_back("music " + path); }
    void playEffect(const std::string& path, bool, float, float, float) override {
        log_.push_back("effect " + path);
    }
    void stopBackgroundMusic(bool) override { log_.push_back("stop music"); }
    void pauseBackgroundMusic() override { log_.push_back("pause music"); }
    void resumeBackgroundMusic() override { log_.push_back("resume music"); }
    void setBackgroundMusicVolume(float) override { log_.push_back("music volume"); }
    void preloadEffect(const std::string& path) override { log_.push_back("preload " + path); }
    void unloadEffect(const std::string& path) override { log_.push_back("unload " + path); }
    void stopAllEffects() override { log_.push_back("stop effects"); }
    void pauseAllEffects() override { log_.push_back("pause effects"); }
    void resumeAllEffects() override { log_.push_back("resume effects"); }
    void setEffectsVolume(float) override { log_.push_back("effects volume"); }
    void end() override { log_.push_back("end"); }

private:
    std::vector<std::string>& log_;
};

// A game popup on the stage with the built pictures, an empty table in the rules engine and fresh play
// flags; `codes` collects what an opened popup reports, and its callback closes it as the game screen does.
class GamePopupTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        engine::setAudioPlayer(std::make_unique<SoundLog>(sounds));
        table()->init(1, 2);
        Data::InfoMem* mem = Data::InfoMem::getInstance();
        mem->setAutoPlayEnabled(false);
        mem->setJackpotMulti(1);
        mem->setInitPlay(false);
        Data::InfoData* info = Data::InfoData::getInstance();
        *info->getPlayerRecord() = {};
        *info->getComRecord() = {};
        info->setTipMoney(0);
    }
    void TearDown() override {
        PopupStageTest::TearDown();
        table()->init(1, 2);
        engine::setAudioPlayer(nullptr);
    }
    static Core::Gostop::CoreMatgo* table() { return Core::Gostop::CoreMatgo::getInstance(); }
    // Seats a record on a seat of the table, as the match information does.
    static void seat(int seatIndex, Core::Gostop::S_RECORD* record) {
        Core::Gostop::S_CHAIR& chair = table()->chairs[seatIndex];
        chair.user.emplace();
        chair.user->initUser(&record);
    }
    // A card picture cut from the card sheet, as the game screen cuts them.
    static engine::Sprite* card(int cell) {
        return engine::Sprite::create("img/game/game_card.png",
                                      {float(140 * (cell % 4)), float(218 * (cell / 4)), 140, 218});
    }
    template <class Popup>
    Popup* open(Popup* popup) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->init_Callback_2([this](engine::Node* self, int code) {
            codes.push_back(code);
            host->removePopup(self);
        });
        host->addPopup(popup);
        runAnimation();
        return popup;
    }
    // Taps a point given inside a box of `height` centred at (360, 800), then lets a frame pass.
    static void tapInBox(float height, engine::Vec2 at) {
        engine::tap(90 + at.x, 800 - height / 2 + at.y);
        engine::runFrames(1);
    }
    static void screenshot(const char* name) {
        if (const char* dir = std::getenv("MATGO_SCREENSHOT_DIR"))
            engine::screenshot(std::string(dir) + "/" + name);
    }

    std::vector<int> codes;
    std::vector<std::string> sounds;
};

}  // namespace popuptest
