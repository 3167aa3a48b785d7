#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/MixerAudio.h"

using namespace engine;

namespace {

// A short 16-bit mono WAV of silence.
Bytes silentWav(int samples) {
    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as
    // 22 56 00 00.
    auto put32 = [](Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [](Bytes& b, uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    Bytes b;
    uint32_t data = uint32_t(samples) * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples. For 22050 samples that is 36 + 44100 = 44136.
    put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, 22050);
    // Bytes per second: 22050 samples of 2 bytes. This and the block size of 2 below have to agree
    // with the rate, the channel count and the 16 bits.
    put32(b, 44100);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, data);
    b.resize(b.size() + data, 0);
    return b;
}

// Each test opens the audio as a new process does: SDL shut down first, so its clock starts again
// at 0 with the opening.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Quit();
        saved_ = searchPaths();
        std::string dir = enginetest::freshTempDir();
        ASSERT_TRUE(makeDirs(dir + "snd"));
        ASSERT_TRUE(writeFile(dir + "snd/game_popup.wav", silentWav(22050)));
        setSearchPaths({dir});
        player_ = openMixerAudioPlayer();
        ASSERT_NE(player_, nullptr) << "no audio device, even the dummy one";
    }
    void TearDown() override {
        player_.reset();
        setSearchPaths(saved_);
    }
    std::vector<std::string> saved_;
    std::unique_ptr<AudioPlayer> player_;
};

}  // namespace

TEST_F(MixerTest, EffectsOverlapPauseResumeAndStop) {
    player_->preloadEffect("snd/game_popup.wav");
    player_->playEffect("snd/game_popup.wav", false, 1, 0, 1);
    player_->playEffect("snd/game_popup.wav", false, 1, 0, 1);
    // Channel -1 asks about all channels together, so two plays of one file must take two
    // channels.
    EXPECT_EQ(Mix_Playing(-1), 2);
    player_->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    player_->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    player_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, VolumeIsSetOnEveryChannelAndMusic) {
    player_->setEffectsVolume(0.7f);
    player_->setBackgroundMusicVolume(0.7f);
    player_->playEffect("snd/game_popup.wav", false, 1, 0, 1);
    // The mixer's full volume is 128, and 0.7 of it is 89.6, rounded to 90 where cutting off would
    // give 89. Passing -1 as the volume reads it without changing it.
    EXPECT_EQ(Mix_Volume(0, -1), 90);
    EXPECT_EQ(Mix_VolumeMusic(-1), 90);
    player_->setEffectsVolume(0);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

TEST_F(MixerTest, MissingSoundsAndCallsAfterTheEndDoNothing) {
    player_->playEffect("snd/none.mp3", false, 1, 0, 1);
    player_->playBackgroundMusic("snd/none.mp3", false);
    player_->unloadEffect("snd/none.mp3");
    // Asked before end(), while the mixer is still open.
    EXPECT_EQ(Mix_Playing(-1), 0);
    player_->end();
    player_->playEffect("snd/game_popup.wav", false, 1, 0, 1);
    player_->pauseBackgroundMusic();
    player_->end();
}

namespace {

// A player that expects calls and says when it is freed.
class MockPlayer : public AudioPlayer {
public:
    // Keeps a reference to the caller's flag and writes it on destruction, so the flag has to
    // outlive the player.
    explicit MockPlayer(bool& freed) : freed_(freed) {}
    ~MockPlayer() override { freed_ = true; }
    MOCK_METHOD(void, playBackgroundMusic, (const std::string& path, bool loop), (override));
    MOCK_METHOD(void, stopBackgroundMusic, (bool releaseData), (override));
    MOCK_METHOD(void, pauseBackgroundMusic, (), (override));
    MOCK_METHOD(void, resumeBackgroundMusic, (), (override));
    MOCK_METHOD(void, setBackgroundMusicVolume, (float volume), (override));
    MOCK_METHOD(void, preloadEffect, (const std::string& path), (override));
    MOCK_METHOD(void, unloadEffect, (const std::string& path), (override));
    MOCK_METHOD(void, playEffect, (const std::string& path, bool loop, float pitch, float pan, float gain),
                (override));
    MOCK_METHOD(void, stopAllEffects, (), (override));
    MOCK_METHOD(void, pauseAllEffects, (), (override));
    MOCK_METHOD(void, resumeAllEffects, (), (override));
    MOCK_METHOD(void, setEffectsVolume, (float volume), (override));
    MOCK_METHOD(void, end, (), (override));

private:
    bool& freed_;
};

}  // namespace

// Calls reach the installed player; taking it away (null) frees it, and the silent player answers from then
// on, so no call lands on a freed player.
TEST(AudioFacade, CallsReachTheInstalledPlayerAndTheSilentOneStandsInWithoutIt) {
    bool freed = false;
    // A strict mock fails on any call without an expectation, which also covers calls made while
    // the player is installed or taken away.
    auto player = std::make_unique<::testing::StrictMock<MockPlayer>>(freed);
    // Expectations are set before the move below, after which this pointer is empty and the facade
    // owns the player.
    EXPECT_CALL(*player, playEffect("snd/game_popup.mp3", false, 1.0f, 0.0f, 1.0f));
    EXPECT_CALL(*player, playBackgroundMusic("snd/bgm.mp3", true));
    setAudioPlayer(std::move(player));
    audioPlayer().playEffect("snd/game_popup.mp3", false, 1, 0, 1);
    audioPlayer().playBackgroundMusic("snd/bgm.mp3", true);

    setAudioPlayer(nullptr);
    EXPECT_TRUE(freed);
    EXPECT_EQ(dynamic_cast<MockPlayer*>(&audioPlayer()), nullptr);
    audioPlayer().playEffect("snd/game_popup.mp3", false, 1, 0, 1);
    audioPlayer().end();
}

// Left to choose a driver itself, on any machine (with a card, a sound server, or neither, as on a
// build machine), the player opens or falls back to silence without a word on stderr.
TEST(MixerAudio, ChoosingADriverItselfPrintsNothing) {
    // Copied into a string, because the pointer getenv returns may not survive the unsetenv.
    const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    unsetenv("SDL_AUDIODRIVER");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    testing::internal::CaptureStderr();
    {
        // The inner scope destroys the player while stderr is still captured, so messages at
        // closing count too.
        std::unique_ptr<engine::AudioPlayer> player = engine::openMixerAudioPlayer();
        if (player) player->end();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    if (!before.empty()) setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    // With the variable restored, the hint falls back to it again for later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(said, "");
}
