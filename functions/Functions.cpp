/*
 * Checks e-mail and password text, turns numbers and time spans into display text, and passes
 * sound requests to the engine. The text functions keep no state and depend only on their
 * arguments. The Sound functions hold nothing either: each that needs the player asks
 * engine::audioPlayer() for it at the call.
 */
#include "functions/Functions.h"

#include <cstdio>
#include <cstring>

#include "engine/AudioPlayer.h"

namespace Functions {
namespace {

// Null is tested before the first character is read, so a null or empty text gives false. Only ' '
// is searched for.
bool isNonEmptyWithoutSpace(const char* text) {
    return text && *text && !std::strchr(text, ' ');
}

}  // namespace

bool isAvailableEmail(const char* text) {
    if (!isNonEmptyWithoutSpace(text)) return false;
    const char* at = std::strchr(text, '@');
    if (!at || at == text || std::strchr(at + 1, '@')) return false;
    const char* dot = std::strchr(at + 1, '.');
    if (!dot || dot == at + 1) return false;
    if (std::strlen(dot + 1) < 2) return false;  // the ending after the dot has two letters or more
    const char last = text[std::strlen(text) - 1];
    return last != '.' && last != '@';
}

bool isAvailablePassword(const char* text) {
    return isNonEmptyWithoutSpace(text);
}

std::string toCommaNum(int64_t n) {
    // The magnitude in unsigned arithmetic, so INT64_MIN has one too.
    uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string text = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come fill whole groups: the 7 digits of
        // 1234567 get one before i = 1 and i = 4. The i > 0 test keeps 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string calcRemainingTime(int64_t end, int64_t now) {
    if (end == 0) return "무기한";
    int64_t s = 0;
    // A difference too large for int64_t is clamped to the limit on its own side, so a far future
    // end stays far and a far past one stays negative.
    if (__builtin_sub_overflow(end, now, &s)) s = end > now ? INT64_MAX : INT64_MIN;
    // An end already past gives a negative s and lands here too. From 61 seconds on at least one
    // part below is nonzero, so the text is never empty.
    if (s <= 60) return "1분 미만";
    // Leftover seconds are dropped: 90061 gives 1 day, 1 hour and 1 minute. Zero parts are left
    // out, so 86400 gives only "1일".
    const long long days = s / 86400, hours = (s % 86400) / 3600, minutes = (s % 3600) / 60;
    char part[32];
    std::string text;
    if (days != 0) {
        std::snprintf(part, sizeof part, "%lld일", days);
        text += part;
    }
    if (hours != 0) {
        std::snprintf(part, sizeof part, " %02lld시간", hours);
        text += part;
    }
    if (minutes != 0) {
        std::snprintf(part, sizeof part, " %02lld분", minutes);
        text += part;
    }
    return text;
}

namespace Sound {

void playBackgroundMusic(const std::string& path) {
    engine::audioPlayer().playBackgroundMusic(path, false);
}

void preloadEffect(const std::string& path) {
    engine::audioPlayer().preloadEffect(path);
}

void unloadEffect(const std::string& path) {
    engine::audioPlayer().unloadEffect(path);
}

void playEffect(const std::string& path) {
    engine::audioPlayer().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void stopAllEffect() {
    engine::AudioPlayer& player = engine::audioPlayer();
    player.stopAllEffects();
    player.stopBackgroundMusic(true);
}

void setEffectVolume(float volume) {
    engine::AudioPlayer& player = engine::audioPlayer();
    player.setEffectsVolume(volume);
    player.setBackgroundMusicVolume(volume);
}

void pauseAll() {
    engine::AudioPlayer& player = engine::audioPlayer();
    player.pauseBackgroundMusic();
    player.pauseAllEffects();
}

void resumeAll() {
    engine::AudioPlayer& player = engine::audioPlayer();
    player.resumeBackgroundMusic();
    player.resumeAllEffects();
}

void end() {
    engine::audioPlayer().end();
}

int getDelayTime() {
    return 0;
}

}  // namespace Sound

}  // namespace Functions
