/*
 * Sorts by month, swapping on strictly smaller months; holes, being month 0, come first.
 */
#include "core/CoreCard.h"

namespace Core::Gostop {

void CoreCard::sortMonth() {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (cardMonth(buffer[j]) < cardMonth(buffer[i])) std::swap(buffer[i], buffer[j]);
        }
    }
}

}  // namespace Core::Gostop
