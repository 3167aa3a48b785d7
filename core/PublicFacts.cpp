#include "core/PublicFacts.h"

#include <algorithm>

namespace Core::Gostop {

namespace {

constexpr int BONUS_CARDS = 3;

void atMost(HandBounds& bounds, int month, int most) {
    bounds.high[month] = static_cast<unsigned char>(std::clamp<int>(most, 0, bounds.high[month]));
}

void atLeast(HandBounds& bounds, int month, int fewest) {
    bounds.low[month] = static_cast<unsigned char>(std::max<int>(fewest, bounds.low[month]));
}

}  // namespace

HandBounds HandBounds::none() {
    HandBounds bounds{};
    for (int month = 1; month <= MONTHS; ++month) bounds.high[month] = 4;
    bounds.high[MONTH_BONUS] = BONUS_CARDS;
    return bounds;
}

bool HandBounds::admit(const ByMonth& counts) const {
    for (int month = 1; month <= MONTH_BONUS; ++month) {
        if (counts[month] < low[month] || counts[month] > high[month]) return false;
    }
    return true;
}

HandBounds handBounds(const S_PLAYLOG& log, int holder) {
    HandBounds bounds = HandBounds::none();
    if (!log.complete) return bounds;
    // With h the month's cards in the hand when the card was played, now = h - left + (drawn since), and
    // drawn since is at most laterDraws: an upper bound on h bounds now by that much more.
    ByMonth leftAll = {};
    int drawsAll = 0;
    walkPlaysBack(log, holder, [&](const S_PLAY& play, const ByMonth& left, int laterDraws) {
        std::copy(std::begin(left), std::end(left), leftAll);
        drawsAll = laterDraws + (cardType(play.card) == BONUS);
        const int month = cardMonth(play.card);
        if (month < 1 || month > MONTHS || play.cardsOut > 1 || play.onFloor >= 3) return;
        if (play.onFloor == 0 && play.shakeAsked) {
            atLeast(bounds, month, 3 - left[month]);
            return;
        }
        // No bomb by one or two of the month, no shake question on an empty slot.
        const int mostThen = play.onFloor == 2 ? 1 : 2;
        atMost(bounds, month, mostThen - left[month] + laterDraws);
    });
    if ((log.chongtongChecked >> (holder & 1) & 1) != 0) {
        const unsigned asked = log.chongtongMonths[holder & 1];
        for (int month = 1; month <= MONTHS; ++month) {
            if ((asked >> month & 1) != 0) {
                atLeast(bounds, month, 4 - leftAll[month]);
            } else {
                atMost(bounds, month, 3 - leftAll[month] + drawsAll);
            }
        }
    }
    return bounds;
}

}  // namespace Core::Gostop
