#include "core/OpponentModel.h"

#include <bit>

#include "core/HardGroups.h"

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

double playChance(const S_PLAY& play, const ByMonth& handThen, double noise) {
    int inGroup[GROUP_COUNT] = {};
    int cards = play.dummies;
    inGroup[GROUP_DUMMY] = play.dummies;
    for (int month = 1; month <= MONTH_BONUS; ++month) {
        if (handThen[month] == 0) continue;
        inGroup[groupOf(play, handThen, month)] += handThen[month];
        cards += handThen[month];
    }
    const Group played = groupOf(play, handThen, cardMonth(play.card));
    if (cards == 0 || played == GROUP_NONE || inGroup[played] == 0) return 0;

    Group chosen = GROUP_MATCH;
    if (inGroup[GROUP_MATCH] == 0) {
        unsigned present = 0;
        for (int i = 0; i < static_cast<int>(std::size(NO_MATCH_ORDER)); ++i)
            present |= static_cast<unsigned>(inGroup[NO_MATCH_ORDER[i]] > 0) << i;
        if (!play.otherHasPee) present &= ~STEALING;
        chosen = present == 0 ? GROUP_NONE : NO_MATCH_ORDER[std::countr_zero(present)];
    }
    const double byRules = played == chosen ? 1.0 / inGroup[chosen] : 0.0;
    return (1 - noise) * byRules + noise / cards;
}

double handChance(const S_PLAYLOG& log, int holder, const ByMonth& handNow, double noise) {
    double chance = 1;
    walkPlaysBack(log, holder, [&](const S_PLAY& play, const ByMonth& left, int) {
        ByMonth then;
        for (int month = 0; month <= MONTH_BONUS; ++month)
            then[month] = static_cast<unsigned char>(handNow[month] + left[month]);
        chance *= playChance(play, then, noise);
    });
    return chance;
}

}  // namespace Core::Gostop::OpponentModel
