#include <algorithm>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

namespace {

inline constexpr unsigned PUSH_MULTIPLIER_CAP = 10000;

// 2^exponent for exponent 0..31; below 0 gives 1 and above 31 stays at 2^31 (counts that high do not occur
// in play, and the shift must stay defined).
unsigned powerOfTwo(int exponent) { return 1u << std::clamp(exponent, 0, 31); }

}  // namespace

void CoreMatgo::calcScore(int seat, bool withGoBak) {
    if (seat < 0 || seat >= SEATS) return;
    S_CHAIR& chair = chairs[seat];
    const int other = calcNextIndex(seat, 1);
    const S_CHAIR& opponent = chairs[other];

    chair.gwangPoints = chair.meongPoints = chair.ddiPoints = chair.peePoints = 0;
    chair.score = 0;
    chair.multGo = chair.multShake = chair.multGwangBak = chair.multMeongBak = chair.multPeeBak =
        chair.multGoBak = 1;
    chair.multTotal = 1;
    chair.opponent = other;
    chair.multNagari = powerOfTwo(board.nagariCount);
    chair.multPush = std::min(powerOfTwo(board.pushCount), PUSH_MULTIPLIER_CAP);

    if (chair.ppeokCount >= 3) {
        // Three Ppeok win with 7 points and no category points.
        chair.score = 7;
        chair.goCount = 0;
        chair.goTarget = 7;
    } else if (chair.instantScore == 0) {
        const int gwang = chair.gwang.getCount();
        const int meong = chair.meong.getCount();
        const int ddi = chair.ddi.getCount();
        chair.multShake = powerOfTwo(chair.shakeCount);
        chair.multGo = powerOfTwo(chair.goCount - 2);
        chair.meongPoints = std::max(meong - 4, 0);
        chair.ddiPoints = std::max(ddi - 4, 0);
        chair.peePoints = std::max(chair.peeCount - 9, 0);
        chair.score = std::min(chair.goCount, 2);
        for (int setCount : {chair.hongdanCount, chair.cheongdanCount, chair.chodanCount}) {
            if (setCount == 3) chair.ddiPoints += 3;
        }
        if (chair.godoriCount == 3) chair.meongPoints += 5;
        if (gwang == 3) {
            for (int i = 0; i < gwang; ++i) {
                if (cardType(chair.gwang.getCard(static_cast<unsigned char>(i))) == GWANG) ++chair.gwangPoints;
            }
        } else if (gwang == 4) {
            chair.gwangPoints = 4;
        } else if (gwang == 5) {
            chair.gwangPoints = 15;
        }
        if (withGoBak && opponent.goCount != 0) chair.multGoBak = 2;
        if (gwang > 2 && opponent.gwang.getCount() == 0) chair.multGwangBak = 2;
        if (meong > 6) chair.multMeongBak = 2;
        if (chair.peeCount > 9 && opponent.peeCount >= 1 && opponent.peeCount <= 7) chair.multPeeBak = 2;
    }

    chair.score = chair.instantScore + chair.bonusPoints + chair.gwangPoints + chair.meongPoints + chair.ddiPoints +
                  chair.peePoints + chair.score;
    std::uint64_t total = 1;
    for (unsigned mult : {chair.multGwangBak, chair.multMeongBak, chair.multPeeBak, chair.multGoBak, chair.multShake,
                          chair.multGo, chair.multNagari, chair.multPush, chair.multRoulette, chair.multJackpot}) {
        total *= mult;
    }
    chair.multTotal = total;
}

}  // namespace Core::Gostop
