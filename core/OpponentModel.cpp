/*
 * Scores a guessed hand against the plays a seat really made, as the product over those plays of
 * the chance that a hard-rules player would lay that card. handChance rebuilds each earlier hand
 * from the present one and passes it to playChance, which sorts it into groups and compares the
 * group played with the one the rules would pick.
 */
#include "core/OpponentModel.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "core/HardGroups.h"
#include "core/Matgo_AI.h"

namespace Core::Gostop::OpponentModel {

using namespace HardRules;

namespace {

int monthField(MonthCounts counts, int month) {
    return static_cast<int>(counts >> (4 * month)) & 15;
}

// The list the hard rules put the hand's cards of the month in (MONTH_DUMMY and MONTH_BONUS included).
Group groupOf(const S_PLAY& play, const ByMonth& hand, int month) {
    if (month == MONTH_DUMMY) return GROUP_DUMMY;
    if (month == MONTH_BONUS) return GROUP_BONUS;
    if (month < 1 || month > MONTHS) return GROUP_NONE;
    return groupOfMonthCard(monthField(play.floor, month), hand[month], play.monthSeen[month - 1]);
}

}  // namespace

double playChance(const S_PLAY& play, const unsigned char* handThen, int count, double noise) {
    ByMonth months = {};
    for (int i = 0; i < count; ++i) {
        const int month = cardMonth(handThen[i]);
        if (month >= 1 && month <= MONTH_BONUS) ++months[month];
    }
    int inGroup[GROUP_COUNT] = {};
    int cards = play.dummies;
    inGroup[GROUP_DUMMY] = play.dummies;
    for (int month = 1; month <= MONTH_BONUS; ++month) {
        inGroup[groupOf(play, months, month)] += months[month];
        cards += months[month];
    }
    const Group played = groupOf(play, months, cardMonth(play.card));
    // A hand with no card of the played group could not have made the play; leaving here also
    // keeps zero out of the divisors below.
    if (cards == 0 || played == GROUP_NONE || inGroup[played] == 0) return 0;

    Group chosen = GROUP_MATCH;
    if (inGroup[GROUP_MATCH] == 0) {
        unsigned present = 0;
        for (int i = 0; i < static_cast<int>(std::size(NO_MATCH_ORDER)); ++i)
            present |= static_cast<unsigned>(inGroup[NO_MATCH_ORDER[i]] > 0) << i;
        if (!play.otherHasPee) present &= ~STEALING;
        // Bit i stands for the i-th group of NO_MATCH_ORDER, so the lowest set bit is the earliest
        // group left with cards: bits 0110 pick index 1.
        chosen = present == 0 ? GROUP_NONE : NO_MATCH_ORDER[std::countr_zero(present)];
    }
    double byRules = 0;
    if (played == chosen && (chosen == GROUP_LONE || chosen == GROUP_SHAKE)) {
        // They give away by kind, the first in hand order (by month, then id).
        unsigned char list[CAPACITY_HAND];
        int listed = 0;
        for (int i = 0; i < count && listed < CAPACITY_HAND; ++i) {
            if (groupOf(play, months, cardMonth(handThen[i])) == chosen) list[listed++] = handThen[i];
        }
        std::sort(list, list + listed);
        const unsigned char given = cardToGiveAway(list, listed, play.deadSets);
        byRules = given == Matgo_AI::NO_CARD ? 1.0 / listed : given == play.card ? 1.0 : 0.0;
    } else if (played == chosen) {
        byRules = 1.0 / inGroup[chosen];
    }
    // With noise 0.05, one of two equally likely cards of the chosen group in a ten-card hand
    // scores 0.95 * 0.5 + 0.05 / 10 = 0.48; a card from another group still scores 0.005, so one
    // odd play does not rule the hand out.
    return (1 - noise) * byRules + noise / cards;
}

double handChance(const S_PLAYLOG& log, int holder, const unsigned char* handNow, int count, double noise) {
    // The hand now, then every card that left it, back to the first play.
    unsigned char then[CAPACITY_HAND + 3 * S_PLAYLOG::CAPACITY];
    std::copy_n(handNow, count, then);
    int held = count;
    double chance = 1;
    walkPlaysBack(log, holder, [&](const S_PLAY& play, const ByMonth&, int) {
        // Added before the scoring, since playChance wants the hand with the played card still in
        // it; a dummy stays out because play.dummies counts it.
        if (cardMonth(play.card) != MONTH_DUMMY) then[held++] = play.card;
        for (int i = 0; i + 1 < play.cardsOut && i < 2; ++i) then[held++] = play.withIt[i];
        chance *= playChance(play, then, held, noise);
    });
    return chance;
}

}  // namespace Core::Gostop::OpponentModel
