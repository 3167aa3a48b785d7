#include <algorithm>

#include "core/CoreMatgo.h"

namespace Core::Gostop {

void CoreMatgo::sortHandCard(int seat) {
    if (seat < 0 || seat >= SEATS) return;
    CoreCard& hand = chairs[seat].hand;
    // From the last position down, so that every hole goes, even two in a row.
    for (int pos = hand.getCount() - 1; pos >= 0; --pos) {
        if (hand.getCard(static_cast<unsigned char>(pos)) == CARD_NONE) hand.popCard(pos);
    }
    // By month, then by id within a month: bonus cards and dummies end up last, bonus cards first.
    const auto key = [&](int pos) {
        const unsigned char card = hand.getCard(static_cast<unsigned char>(pos));
        return cardMonth(card) * 256 + card;
    };
    for (int i = 0; i < hand.getCount(); ++i) {
        for (int j = i + 1; j < hand.getCount(); ++j) {
            if (key(j) < key(i)) hand.swapCard(static_cast<unsigned char>(i), static_cast<unsigned char>(j));
        }
    }
}

}  // namespace Core::Gostop
