#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/InfoFile.h"
#include "engine/AudioPlayer.h"
#include "shell/DesktopPresenter.h"
#include "platform/Paths.h"
#include "tests/popup/PopupTestSupport.h"

namespace popuptest {

// Remembers the effect volume and the effects played.
class RecordingAudio : public engine::AudioPlayer {
public:
    struct Log {
        std::vector<float> volumes;
        std::vector<std::string> effects;
    };
    explicit RecordingAudio(Log* log) : log_(log) {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void playEffect(const std::string& path, bool, float, float, float) override {
        log_->effects.push_back(path);
    }
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float volume) override { log_->volumes.push_back(volume); }
    void end() override {}

private:
    Log* log_;
};

// The popup host on a stage with the built pictures, a fresh writable folder whose settings the
// game's InfoFile has just read, and a recording audio player.
class PopupFlowTest : public PopupStageTest {
protected:
    void SetUp() override {
        PopupStageTest::SetUp();
        if (HasFatalFailure()) return;
        // The settings of a first start (a missing file leaves those in memory as they were).
        Data::InfoFile* settings = Data::InfoFile::getInstance();
        settings->setSoundsEnabled(true);
        settings->setVibrationEnabled(false);
        settings->setSpeed(3);
        settings->setColor(3);
        settings->setAboutVersion(0);
        engine::setAudioPlayer(std::make_unique<RecordingAudio>(&audio));
        shell::presentations().clear();
    }
    void TearDown() override {
        engine::setAudioPlayer(nullptr);
        PopupStageTest::TearDown();
    }
    // Opens a popup whose answers are recorded and, unless `keepOpen`, closes it.
    template <class P>
    P* open(P* popup, std::vector<int>* into = nullptr, bool keepOpen = false) {
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        std::vector<int>* log = into ? into : &answers;
        popup->init_Callback_2([this, log, keepOpen](engine::Node* self, int result) {
            log->push_back(result);
            if (!keepOpen) host->removePopup(self);
        });
        host->addPopup(popup);
        runAnimation();
        return popup;
    }
    // A tap at a point given in `node`'s own space, then a frame.
    static void tapAt(engine::Node* node, float x, float y) {
        engine::Vec2 at = node->toWorld({x, y});
        engine::tap(at.x, at.y);
        engine::runFrames(1);
    }
    // A tap on the middle of a widget.
    static void tapOn(engine::Node* widget) {
        tapAt(widget, widget->contentSize().width / 2, widget->contentSize().height / 2);
    }
    static void back() {
        engine::keyBack();
        engine::runFrames(1);
    }
    // Saves the canvas when MATGO_SCREENSHOT_DIR names a folder.
    static void screenshot(const std::string& name) {
        if (const char* dir = std::getenv("MATGO_SCREENSHOT_DIR"))
            engine::screenshot(std::string(dir) + "/" + name);
    }
    // The settings as stored in sav.dat now.
    static std::unique_ptr<Data::InfoFile> storedSettings() { return std::make_unique<Data::InfoFile>(); }

    RecordingAudio::Log audio;
    std::vector<int> answers;
};

}  // namespace popuptest
