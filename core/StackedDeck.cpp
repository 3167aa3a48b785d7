#include "core/StackedDeck.h"

#include <cstddef>

namespace Core::Gostop {

namespace {

// Where the deal order takes each list: (list, first index in the list, count), in draw order.
struct DealRun {
    const std::vector<unsigned char> DealPlan::*list;
    std::size_t first;
    std::size_t count;
};
constexpr DealRun DEAL_ORDER[] = {
    {&DealPlan::floor, 0, 4}, {&DealPlan::other, 0, 5}, {&DealPlan::starter, 0, 5},
    {&DealPlan::floor, 4, 4}, {&DealPlan::other, 5, 5}, {&DealPlan::starter, 5, 5},
};
constexpr std::size_t DEALT = 28;

}  // namespace

bool stackDeck(const DealPlan& plan, unsigned char (&deck)[DECK_SIZE]) {
    if (plan.floor.size() > 8 || plan.starter.size() > 10 || plan.other.size() > 10 ||
        plan.draws.size() > DECK_SIZE - DEALT) {
        return false;
    }
    unsigned char order[DECK_SIZE] = {};  // order[k]: the k-th card taken from the pile
    std::size_t k = 0;
    for (const DealRun& run : DEAL_ORDER) {
        const std::vector<unsigned char>& list = plan.*run.list;
        for (std::size_t i = run.first; i < run.first + run.count; ++i, ++k) {
            if (i < list.size()) order[k] = list[i];
        }
    }
    for (std::size_t i = 0; i < plan.draws.size(); ++i) order[DEALT + i] = plan.draws[i];

    bool used[DECK_SIZE + 1] = {};
    for (unsigned char card : order) {
        if (card == CARD_NONE) continue;
        if (card > DECK_SIZE || used[card]) return false;
        used[card] = true;
    }
    unsigned char next = 1;
    for (unsigned char& card : order) {
        if (card != CARD_NONE) continue;
        while (used[next]) ++next;
        card = next;
        used[next] = true;
    }
    // The pile's top is its last position.
    for (int i = 0; i < DECK_SIZE; ++i) deck[DECK_SIZE - 1 - i] = order[i];
    return true;
}

}  // namespace Core::Gostop
