#pragma once
#include <memory>
#include <string>

namespace engine {

// The simple audio player: one background music track and any number of overlapping effects.
// The game reaches it only through Functions::Sound. Until a real device is installed with
// setAudioPlayer, a silent player answers every call.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void end() = 0;
};

AudioPlayer& audioPlayer();
void setAudioPlayer(std::unique_ptr<AudioPlayer> player);

}  // namespace engine
