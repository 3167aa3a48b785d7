#pragma once
#include <cstdint>
#include <string>

namespace Functions {

bool isAvailableEmail(const char* text);
bool isAvailablePassword(const char* text);

// Decimal with ',' between groups of three digits: -1234567 gives "-1,234,567".
std::string toCommaNum(int64_t n);

// Korean text for the time left until `end` (seconds since 1970): "무기한" for end 0, "1분 미만" up to a
// minute, else days, hours and minutes such as "1일 01시간 01분". Below a day the text starts with a space.
std::string calcRemainingTime(int64_t end, int64_t now);

// The game's only way to the engine's audio player.
namespace Sound {
void playBackgroundMusic(const std::string& path);
void preloadEffect(const std::string& path);
void unloadEffect(const std::string& path);
void playEffect(const std::string& path);
// Stops the music too, and releases it.
void stopAllEffect();
// Music follows the effects volume, so volume 0 silences everything.
void setEffectVolume(float volume);
void pauseAll();
void resumeAll();
void end();
int getDelayTime();
}  // namespace Sound

}  // namespace Functions
