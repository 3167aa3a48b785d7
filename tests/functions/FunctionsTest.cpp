/*
 * Table-driven checks of the Functions helpers: email and password validation, digit grouping,
 * remaining-time texts and the sound facade. The text helpers are pure comparisons of input and
 * expected result. For sound, a recording player takes the place of the engine's audio player and
 * turns each forwarded call into a string, so that the calls, their arguments and their order can
 * be compared. That player writes into a log owned by the test and must be taken out before the
 * log goes away.
 */
#include "functions/Functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"

namespace {

TEST(Functions, EmailAndPasswordChecks) {
    // Each text goes through both checks. The password check refuses only the text with a space,
    // the empty one and null, while the email check also refuses a one-letter ending such as
    // mail.k.
    const struct {
        const char* text;
        bool email;
        bool password;
    } cases[] = {
        {"player@mail.kr", true, true},   {"player@mail.co.kr", true, true}, {"@mail.kr", false, true},
        {"player@.kr", false, true},      {"player@mail.k", false, true},    {"player@mail.kr.", false, true},
        {"player@mail.kr@", false, true}, {"play er@mail.kr", false, false}, {"player@ma@il.kr", false, true},
        {"player.mail.kr", false, true},  {"player@mailkr", false, true},    {"", false, false},
        {nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(Functions::isAvailableEmail(c.text), c.email);
        EXPECT_EQ(Functions::isAvailablePassword(c.text), c.password);
    }
}

TEST(Functions, CommaNumbers) {
    // 100000 checks that a full group of three gets no comma in front. INT64_MIN has a magnitude
    // one above INT64_MAX, so simply negating it would overflow.
    const struct {
        int64_t n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {100000, "100,000"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Functions::toCommaNum(c.n), c.text) << c.n;
}

TEST(Functions, RemainingTimeTexts) {
    const int64_t now = 1'700'000'000;
    // An end of 0 means no limit, and anything up to 60 seconds away, or already past, reads as
    // under a minute. Beyond that, seconds are dropped and zero parts left out: 90061 is 86400 +
    // 3600 + 60 + 1, giving one day, one hour and one minute. The hour and minute parts bring
    // their own leading space, which is why a text without days starts with one.
    const struct {
        int64_t end;
        int64_t now;
        const char* text;
    } cases[] = {
        {0, now, "무기한"},
        {now - 5, now, "1분 미만"},
        {now + 60, now, "1분 미만"},
        {now + 61, now, " 01분"},
        {now + 3660, now, " 01시간 01분"},
        {now + 7200, now, " 02시간"},
        {now + 86400, now, "1일"},
        {now + 90061, now, "1일 01시간 01분"},
        {now + 12 * 86400 + 59, now, "12일"},
        // The difference saturates instead of overflowing.
        {INT64_MAX, -now, "106751991167300일 15시간 30분"},
    };
    for (const auto& c : cases) EXPECT_EQ(Functions::calcRemainingTime(c.end, c.now), c.text) << c.end;
}

// Records every call the facade makes, in order.
class RecordingPlayer final : public engine::AudioPlayer {
public:
    // Keeps a reference, not a copy, so the vector must outlive the player.
    explicit RecordingPlayer(std::vector<std::string>& log) : log_(log) {}
    void playBackgroundMusic(const std::string& path, bool loop) override {
        log_.push_back("music " + path + (loop ? " loop" : " once"));
    }
    void stopBackgroundMusic(bool release) override {
        log_.push_back(release ? "stop music, release" : "stop music");
    }
    void pauseBackgroundMusic() override { log_.push_back("pause music"); }
    void resumeBackgroundMusic() override { log_.push_back("resume music"); }
    void setBackgroundMusicVolume(float volume) override {
        // std::to_string prints six decimals, so 0.7f is logged as 0.700000.
        log_.push_back("music volume " + std::to_string(volume));
    }
    void preloadEffect(const std::string& path) override { log_.push_back("preload " + path); }
    void unloadEffect(const std::string& path) override { log_.push_back("unload " + path); }
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        log_.push_back("effect " + path + (loop ? " loop " : " once ") + std::to_string(pitch) + " " +
                       std::to_string(pan) + " " + std::to_string(gain));
    }
    void stopAllEffects() override { log_.push_back("stop effects"); }
    void pauseAllEffects() override { log_.push_back("pause effects"); }
    void resumeAllEffects() override { log_.push_back("resume effects"); }
    void setEffectsVolume(float volume) override {
        log_.push_back("effects volume " + std::to_string(volume));
    }
    void end() override { log_.push_back("end"); }

private:
    std::vector<std::string>& log_;
};

TEST(FunctionsSound, EachCallReachesTheAudioPlayerInOrder) {
    std::vector<std::string> log;
    // The engine takes ownership of the recorder; the test sees its work only through log.
    engine::setAudioPlayer(std::make_unique<RecordingPlayer>(log));
    // One facade call may fan out: stopping effects also stops and releases the music, and the
    // effect volume is applied to the music too. The effect case shows the defaults: played once,
    // pitch 1, pan 0, gain 1.
    const struct {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> expected;
    } cases[] = {
        {"music", [] { Functions::Sound::playBackgroundMusic("snd/bgm.mp3"); }, {"music snd/bgm.mp3 once"}},
        {"preload", [] { Functions::Sound::preloadEffect("snd/a.mp3"); }, {"preload snd/a.mp3"}},
        {"unload", [] { Functions::Sound::unloadEffect("snd/a.mp3"); }, {"unload snd/a.mp3"}},
        {"effect",
         [] { Functions::Sound::playEffect("snd/a.mp3"); },
         {"effect snd/a.mp3 once 1.000000 0.000000 1.000000"}},
        {"stop", [] { Functions::Sound::stopAllEffect(); }, {"stop effects", "stop music, release"}},
        {"volume",
         [] { Functions::Sound::setEffectVolume(0.7f); },
         {"effects volume 0.700000", "music volume 0.700000"}},
        {"pause", [] { Functions::Sound::pauseAll(); }, {"pause music", "pause effects"}},
        {"resume", [] { Functions::Sound::resumeAll(); }, {"resume music", "resume effects"}},
        {"end", [] { Functions::Sound::end(); }, {"end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves just the calls of the current case to compare.
        log.clear();
        c.call();
        EXPECT_EQ(log, c.expected);
    }
    EXPECT_EQ(Functions::Sound::getDelayTime(), 0);
    // The installed player refers to the local log, so it is replaced before the test returns.
    engine::setAudioPlayer(nullptr);
}

}  // namespace
