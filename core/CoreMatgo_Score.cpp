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

    // Rounds score after nearly every step, so this computes into locals without branching on the cards
    // and stores each field once. Every multiplier but three is a power of two: their product is one shift.
    int gwangPoints = 0;
    int meongPoints = 0;
    int ddiPoints = 0;
    int peePoints = 0;
    int basePoints = 0;  // Go points, or the 7 of three Ppeok
    int shakeExponent = 0;
    int goExponent = 0;
    bool gwangBak = false;
    bool meongBak = false;
    bool peeBak = false;
    bool goBak = false;
    if (chair.ppeokCount >= 3) {
        // Three Ppeok win with 7 points and no category points.
        basePoints = 7;
        chair.goCount = 0;
        chair.goTarget = 7;
    } else if (chair.instantScore == 0) {
        const int gwang = chair.gwang.getCount();
        const int meong = chair.meong.getCount();
        const int ddi = chair.ddi.getCount();
        shakeExponent = std::clamp(chair.shakeCount, 0, 31);
        goExponent = std::clamp(chair.goCount - 2, 0, 31);
        meongPoints = std::max(meong - 4, 0) + 5 * (chair.godoriCount == 3);
        ddiPoints = std::max(ddi - 4, 0) +
                    3 * ((chair.hongdanCount == 3) + (chair.cheongdanCount == 3) + (chair.chodanCount == 3));
        peePoints = std::max(chair.peeCount - 9, 0);
        basePoints = std::min(chair.goCount, 2);
        // Three brights count the plain ones (the rain bright costs one); places past the count read 0.
        int plainBrights = 0;
        for (unsigned char i = 0; i < 3; ++i) plainBrights += cardType(chair.gwang.getCard(i)) == GWANG;
        gwangPoints = gwang == 3 ? plainBrights : gwang == 4 ? 4 : gwang == 5 ? 15 : 0;
        goBak = withGoBak & (opponent.goCount != 0);
        gwangBak = (gwang > 2) & (opponent.gwang.getCount() == 0);
        meongBak = meong > 6;
        peeBak = (chair.peeCount > 9) & (opponent.peeCount >= 1) & (opponent.peeCount <= 7);
    }

    const int nagariExponent = std::clamp(board.nagariCount, 0, 31);
    chair.gwangPoints = gwangPoints;
    chair.meongPoints = meongPoints;
    chair.ddiPoints = ddiPoints;
    chair.peePoints = peePoints;
    chair.score = chair.instantScore + chair.bonusPoints + gwangPoints + meongPoints + ddiPoints + peePoints +
                  basePoints;
    chair.opponent = other;
    chair.multGwangBak = 1u + gwangBak;
    chair.multMeongBak = 1u + meongBak;
    chair.multPeeBak = 1u + peeBak;
    chair.multGoBak = 1u + goBak;
    chair.multShake = 1u << shakeExponent;
    chair.multGo = 1u << goExponent;
    chair.multNagari = 1u << nagariExponent;
    chair.multPush = std::min(powerOfTwo(board.pushCount), PUSH_MULTIPLIER_CAP);
    // The product in 64 bits, as if multiplied factor by factor (a power of 2^64 or more wraps to 0).
    const int exponent = gwangBak + meongBak + peeBak + goBak + shakeExponent + goExponent + nagariExponent;
    const std::uint64_t powers = exponent < 64 ? std::uint64_t{1} << exponent : 0;
    chair.multTotal =
        powers * chair.multPush * (std::uint64_t{chair.multRoulette} * std::uint64_t{chair.multJackpot});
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
                         : reached               ? GUKJUN_ANIMAL
                         : reachedAsPee          ? GUKJUN_DOUBLE_PEE
                                                 : ANSWER_NONE;
            } else {
                choice = reached || reachedAsPee ? ANSWER_PENDING : ANSWER_NONE;
            }
        }
        switch (choice) {
            case GUKJUN_DOUBLE_PEE:
                queueMove(seat, MOVE_GUKJUN_PEE,
                          S_MSG{.fromSeat = seat,
                                .toSeat = seat,
                                .fromPos = chair.meong.findCard(CARD_GUKJUN),
                                .toPos = chair.pee.getCount()});
                chair.hasGukjun = false;
                board.answer = ANSWER_NONE;
                step = STEP_GOSTOP;  // runs again once the card has moved
                return;
            case GUKJUN_ANIMAL:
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
            case GOSTOP_GO:
                ++chair.goCount;
                rescore();
                chair.goTarget = chair.score + 1;
                queueNotice(seat, NOTICE_GO);
                board.answer = ANSWER_NONE;
                step = STEP_END_TURN;
                return;
            case GOSTOP_STOP:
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
