#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "popup/PopupBase.h"
#include "service/MissionInfo.h"

namespace Popup {

// The mission board beside the table: the current daily mission's three cards with what each
// still needs, the lamps of the set, and a stamp once cleared or a cover until it opens. The game
// screen keeps it on its background and zooms it at the start of a round.
class PopupMission : public PopupBase {
public:
    static PopupMission* create();
    bool init() override;

    // Fills the board from the mission at time `now` (seconds since 1970).
    void initMission(engine::Texture* cardSheet, const Network::MissionInfo& mission, int64_t now);
    // The board picture of table colour `colour` (1 to 5; another value changes nothing): the colour
    // the table shows, which in a jackpot round is not the stored setting.
    void changeBG(int colour);
    // The mission is open and not cleared.
    bool isEnabledMission() const { return missionOpen_; }
    // True, once, for a pending card: it is no longer pending afterwards.
    bool checkMission(int card);
    // Presents the board (a zoom to the table's centre and back) and reports 0 when done; with no
    // pending card it reports 0 at once.
    void action();

    engine::Sprite* board() const { return board_; }
    const std::vector<int>& pendingCards() const { return pending_; }

    static constexpr engine::Vec2 kBoardPosition{610, 600};

private:
    engine::Sprite* board_ = nullptr;
    bool missionOpen_ = false;
    std::vector<int> pending_;
};

}  // namespace Popup
