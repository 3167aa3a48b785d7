#include "engine/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Files.h"
#include "platform/Files.h"

namespace engine {
namespace {

constexpr int kChannels = 16;

int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA's library prints a page of errors to stderr when it has no card to open, so a machine
// without one is not offered to it, nor to sndio, which opens the cards through ALSA here (a sound
// server, when there is one, still is).
bool hasAlsaCard() {
    const std::optional<std::string> cards = platform::readWholeFile("/proc/asound/cards");
    return cards && cards->find("no soundcards") == std::string::npos &&
           cards->find_first_of("0123456789") != std::string::npos;
}

// The drivers SDL may try, unless the user named them: all but those two without a card, and never
// the file or silent ones, which SDL picks only by name. False when none is left: no sound.
bool chooseDrivers() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER)) return true;
    if (hasAlsaCard()) return true;
    std::string list;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return !list.empty() && SDL_SetHint(SDL_HINT_AUDIODRIVER, list.c_str());
}

class MixerAudioPlayer final : public AudioPlayer {
public:
    ~MixerAudioPlayer() override { end(); }

    void playBackgroundMusic(const std::string& path, bool loop) override {
        if (!open_) return;
        stopBackgroundMusic(true);
        std::string file = fullPathFor(path);
        music_ = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
        if (!music_) return;
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        Mix_PlayMusic(music_, loop ? -1 : 0);
    }

    void stopBackgroundMusic(bool releaseData) override {
        if (!open_) return;
        Mix_HaltMusic();
        if (releaseData && music_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
    }

    void pauseBackgroundMusic() override {
        if (open_) Mix_PauseMusic();
    }

    void resumeBackgroundMusic() override {
        if (open_) Mix_ResumeMusic();
    }

    void setBackgroundMusicVolume(float volume) override {
        musicVolume_ = volume;
        if (open_) Mix_VolumeMusic(mixerVolume(volume));
    }

    void preloadEffect(const std::string& path) override { effect(path); }

    void unloadEffect(const std::string& path) override {
        auto at = effects_.find(path);
        if (at == effects_.end()) return;
        Mix_FreeChunk(at->second);  // halts the channels that play it
        effects_.erase(at);
    }

    // SDL_mixer has no pitch control; the game only plays at pitch 1.
    void playEffect(const std::string& path, bool loop, float, float pan, float gain) override {
        Mix_Chunk* chunk = effect(path);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return;
        Mix_Volume(channel, mixerVolume(effectsVolume_ * gain));
        float right = std::clamp(1.0f + pan, 0.0f, 1.0f), left = std::clamp(1.0f - pan, 0.0f, 1.0f);
        Mix_SetPanning(channel, Uint8(std::lround(left * 255)), Uint8(std::lround(right * 255)));
    }

    void stopAllEffects() override {
        if (open_) Mix_HaltChannel(-1);
    }

    void pauseAllEffects() override {
        if (!open_) return;
        // SDL_mixer marks a paused channel with the tick count of the pause, and a count of 0 (the
        // first millisecond after SDL's clock starts, or its 32-bit wrap) marks nothing: the pause
        // would not hold.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(-1);
    }

    void resumeAllEffects() override {
        if (open_) Mix_Resume(-1);
    }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        if (open_) Mix_Volume(-1, mixerVolume(volume));
    }

    void end() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
        effects_.clear();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool open() {
        if (!chooseDrivers() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        open_ = true;
        return true;
    }

private:
    Mix_Chunk* effect(const std::string& path) {
        if (!open_) return nullptr;
        if (auto at = effects_.find(path); at != effects_.end()) return at->second;
        std::string file = fullPathFor(path);
        Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
        if (chunk) effects_[path] = chunk;
        return chunk;
    }

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace

std::unique_ptr<AudioPlayer> openMixerAudioPlayer() {
    auto player = std::make_unique<MixerAudioPlayer>();
    if (!player->open()) return nullptr;
    return player;
}

}  // namespace engine
