#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace Layout::Game {

// The full-screen effects of the game table. Each one stops the tick through `setSchedule(false)`
// when it starts and gives it back with `setSchedule(true)` at its end; its pictures go on the
// screen node at z-order 10. Two effects started together run together, and the first to end
// resumes the tick.
class GameEffects {
public:
    GameEffects() = default;
    // setSchedule(enable): the screen's pause by effect (false) and its resume (true).
    GameEffects(engine::Node* screen, engine::Texture* cardSheet,
                std::function<void(bool enable)> setSchedule);

    // A picture that slides in from the right, holds and slides out to the left.
    void ani(const std::string& picture, const std::string& sound);
    // As ani, higher up, with a row of cards under the picture (the Gwang notices, Chongtong).
    void withCards(const std::string& picture, const std::string& sound,
                   const std::vector<unsigned char>& cards);
    // The shake picture and the shaken cards, distorted by a wave while it holds.
    void shake(const std::vector<unsigned char>& cards);
    // The set completions: "hongdan", "cheongdan", "chodan" or "godori", three frames each.
    void setCompletion(const std::string& set);
    void bomb();
    void jjok();
    void ddadak();
    void ssul();
    void missionClear(const std::string& picture, const std::string& sound);
    // Three slides a second apart, each with the sound; the last one resumes the tick.
    void missionAllClear(const std::string& picture, const std::string& sound);

    // "snd/game_ani_%02d.mp3" with a random number 0..2.
    static std::string randomSound();
    static constexpr int kZOrder = 10;

private:
    void slide(const std::string& picture, float y, float startDelay, const std::string& sound, bool resumes,
               const std::vector<unsigned char>& cards);
    void addCardRow(engine::Node* picture, const std::vector<unsigned char>& cards);
    void begin(const std::string& sound);
    // The end of an effect: its last picture goes and the tick comes back.
    engine::Action* resumeAndRemove(engine::Node* node);

    engine::Node* screen_ = nullptr;
    engine::Texture* cardSheet_ = nullptr;
    std::function<void(bool)> setSchedule_;
};

// The card contact effects on the floor: a hit when a card lands on a card of its month, a puff
// when it lands on an empty place. They do not stop the tick. Each kind has two sets used in turn,
// so that two contacts in quick succession do not cut each other off. The screen builds the sets.
class CardContactEffects {
public:
    struct HitSet {
        engine::Sprite* flash = nullptr;  // "game_effect_hit_01", a sibling of the node
        engine::Node* node = nullptr;     // 10 triples of "game_effect_hit_02" .. "_04"
    };
    struct NothingSet {
        engine::Node* node = nullptr;  // 5 sprites of "game_effect_empty_01"
    };
    CardContactEffects() = default;
    CardContactEffects(std::array<HitSet, 2> hits, std::array<NothingSet, 2> nothings)
        : hits_(hits), nothings_(nothings) {}

    // Both return the set they used.
    int hit(float x, float y);
    int nothing(float x, float y);

    const HitSet& hitSet(int k) const { return hits_[size_t(k)]; }
    const NothingSet& nothingSet(int k) const { return nothings_[size_t(k)]; }

private:
    std::array<HitSet, 2> hits_{};
    std::array<NothingSet, 2> nothings_{};
    int nextHit_ = 0;
    int nextNothing_ = 0;
};

}  // namespace Layout::Game
