/*
 * Holds the program's one audio player in a function-local static, starting with a player whose
 * methods do nothing. Installing null puts a silent player back, so callers can use the returned
 * reference without a null check.
 */
#include "engine/AudioPlayer.h"

namespace engine {
namespace {

class SilentAudioPlayer final : public AudioPlayer {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void playEffect(const std::string&, bool, float, float, float) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
    void end() override {}
};

std::unique_ptr<AudioPlayer>& installed() {
    static std::unique_ptr<AudioPlayer> player = std::make_unique<SilentAudioPlayer>();
    return player;
}

}  // namespace

AudioPlayer& audioPlayer() {
    return *installed();
}

// Replacing the player destroys the previous one, so a reference from audioPlayer() must not be
// kept across this call.
void setAudioPlayer(std::unique_ptr<AudioPlayer> player) {
    installed() = player ? std::move(player) : std::make_unique<SilentAudioPlayer>();
}

}  // namespace engine
