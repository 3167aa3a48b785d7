#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"

namespace testsupport {

// An audio player that only notes the sound effects played, in order.
class SoundLog final : public engine::AudioPlayer {
public:
    // Installs a log as the engine's player; the returned list lives until the next install.
    static std::vector<std::string>& install() {
        auto player = std::make_unique<SoundLog>();
        std::vector<std::string>& played = player->played;
        engine::setAudioPlayer(std::move(player));
        return played;
    }
    void playEffect(const std::string& path, bool, float, float, float) override { played.push_back(path); }
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    void end() override {}

    std::vector<std::string> played;
};

}  // namespace testsupport
