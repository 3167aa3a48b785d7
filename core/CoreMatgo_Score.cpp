#include <algorithm>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

namespace {

inline constexpr unsigned PUSH_MULTIPLIER_CAP = 10000;

// 2^exponent for exponent 0..31; below 0 gives 1 and above 31 stays at 2^31 (counts that high do not occur
// in play, and the shift must stay defined).
unsigned powerOfTwo(int exponent) {
    return 1u << std::clamp(exponent, 0, 31);
}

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
        chair.ddiPoints +=
            3 * ((chair.hongdanCount == 3) + (chair.cheongdanCount == 3) + (chair.chodanCount == 3));
        if (chair.godoriCount == 3) chair.meongPoints += 5;
        if (gwang == 3) {
            for (int i = 0; i < gwang; ++i) {
                if (cardType(chair.gwang.getCard(static_cast<unsigned char>(i))) == GWANG)
                    ++chair.gwangPoints;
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

    chair.score = chair.instantScore + chair.bonusPoints + chair.gwangPoints + chair.meongPoints +
                  chair.ddiPoints + chair.peePoints + chair.score;
    // 64-bit from the first factor on.
    chair.multTotal = std::uint64_t{chair.multGwangBak} * chair.multMeongBak * chair.multPeeBak *
                      chair.multGoBak * chair.multShake * chair.multGo * chair.multNagari * chair.multPush *
                      chair.multRoulette * chair.multJackpot;
}

void CoreMatgo::stepGoStop() {
    const int seat = board.turn;
    S_CHAIR& chair = chairs[seat];
    rescore();
    const bool lastCard = chair.hand.getCount() < 2;

    if (chair.hasGukjun) {
        // The score the seat would have with the September animal as a double pee.
        const int asPee = std::min(std::max(chair.peeCount - 7, 0), 2) + chair.score -
                          (chair.meong.getCount() >= 5 ? 1 : 0);
        const bool reached = chair.score >= chair.goTarget;
        const bool reachedAsPee = asPee >= chair.goTarget;
        int choice = board.answer;
        if (choice == ANSWER_NONE) {
            if (lastCard) {
                choice = reached && reachedAsPee ? ANSWER_PENDING
                         : reached               ? 1
                         : reachedAsPee          ? 0
                                                 : ANSWER_NONE;
            } else {
                choice = reached || reachedAsPee ? ANSWER_PENDING : ANSWER_NONE;
            }
        }
        switch (choice) {
            case 0:
                queueMove(seat, MOVE_GUKJUN_PEE,
                          S_MSG{.fromSeat = seat,
                                .toSeat = seat,
                                .fromPos = chair.meong.findCard(CARD_GUKJUN),
                                .toPos = chair.pee.getCount()});
                chair.hasGukjun = false;
                board.answer = ANSWER_NONE;
                step = STEP_GOSTOP;  // runs again once the card has moved
                return;
            case 1:
                chair.hasGukjun = false;
                board.answer = ANSWER_NONE;
                break;
            case ANSWER_NONE:  // decided later
                break;
            default:  // to be asked, or no usable answer
                queueRequest(seat, REQUEST_GUKJUN);
                board.answer = ANSWER_PENDING;
                step = STEP_GOSTOP;
                return;
        }
    }

    if (chair.score < chair.goTarget) {
        step = STEP_END_TURN;
        return;
    }
    if (!lastCard) {
        switch (board.answer) {
            case 0:
                ++chair.goCount;
                rescore();
                chair.goTarget = chair.score + 1;
                queueNotice(seat, NOTICE_GO);
                board.answer = ANSWER_NONE;
                step = STEP_END_TURN;
                return;
            case 1:
                break;
            default:  // not asked yet, or no usable answer
                queueRequest(seat, REQUEST_GOSTOP);
                board.answer = ANSWER_PENDING;
                step = STEP_GOSTOP;
                return;
        }
    }
    // Stop, asked or on the last card.
    calcResult();
    queueNotice(seat, NOTICE_WIN);
    board.answer = ANSWER_NONE;
    step = STEP_ROUND_WON;
}

void CoreMatgo::stepEndTurn() {
    const int seat = board.turn;
    const int other = calcNextIndex(seat, 1);
    sortHandCard(seat);
    board.turn = other;
    step = STEP_HAND_CARD;
    queueMove(seat, MOVE_HAND_SORTED, S_MSG{.toSeat = seat});
    queueMove(seat, MOVE_HAND_SORTED, S_MSG{.toSeat = other});
    if (chairs[other].hand.getCount() == 0) {
        // Both hands are used up and nobody stopped.
        queueNotice(seat, NOTICE_NAGARI);
        step = STEP_NAGARI;
    }
}

void CoreMatgo::calcResult() {
    const int winnerSeat = board.turn;
    const int loserSeat = calcNextIndex(winnerSeat, 1);
    S_CHAIR& winner = chairs[winnerSeat];
    S_CHAIR& loser = chairs[loserSeat];
    board.winner = winnerSeat;

    // The loser's September animal becomes a double pee when that keeps it out of Pee-bak.
    if (winner.peePoints != 0 && loser.hasGukjun && (loser.peeCount == 6 || loser.peeCount == 7)) {
        loser.meong.popCard(loser.meong.findCard(CARD_GUKJUN));
        loser.pee.putCard(CARD_GUKJUN_PEE);
        loser.peeCount += 2;
        loser.hasGukjun = false;
        calcScore(loserSeat, false);
    }
    calcScore(winnerSeat, true);

    S_RECORD* winnerRecord = winner.record();
    S_RECORD* loserRecord = loser.record();
    if (winnerRecord != nullptr) {
        ++winnerRecord->games;
        ++winnerRecord->wins;
        ++winnerRecord->winStreak;
        winnerRecord->bestMultiplier = std::max(winnerRecord->bestMultiplier, winner.multTotal);
    }
    if (loserRecord != nullptr) {
        ++loserRecord->games;
        ++loserRecord->losses;
        loserRecord->winStreak = 0;
    }
    board.nagariCount = 0;

    const S_RECORD* stakeRecord = getRecord(0);
    board.roundMoneyFull = TavoInteger(winner.score) * TavoInteger(winner.multTotal) *
                           TavoInteger(stakeRecord != nullptr ? stakeRecord->betPerPoint : 0);
    board.roundMoney = board.roundMoneyFull;
    if (winnerRecord == nullptr || loserRecord == nullptr) return;
    if (loserRecord->money < board.roundMoney) board.roundMoney = loserRecord->money;
    winnerRecord->money += board.roundMoney;
    loserRecord->money -= board.roundMoney;
}

void CoreMatgo::calcDraw() {
    for (int seat = 0; seat < SEATS; ++seat) {
        if (S_RECORD* record = getRecord(seat)) {
            ++record->games;
            ++record->draws;
        }
    }
    ++board.nagariCount;
}

void CoreMatgo::setContinue() {
    board.nextRound(board.nagariCount, 0);
}

void CoreMatgo::setPush() {
    board.push();
}

void CoreMatgo::setNagari() {
    board.nagari();
}

}  // namespace Core::Gostop
