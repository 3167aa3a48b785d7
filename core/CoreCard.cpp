#include "core/CoreCard.h"

#include <algorithm>
#include <utility>

#include "core/CardTable.h"

namespace Core::Gostop {

CoreCard::CoreCard(unsigned char capacity)
    : buffer(std::make_unique<unsigned char[]>(capacity)), count(0), capacity(capacity) {}

void CoreCard::clean() {
    std::fill_n(buffer.get(), capacity, 0);
    count = 0;
}

bool CoreCard::putCard(unsigned char card) {
    if (count >= capacity) return false;
    buffer[count++] = card;
    return true;
}

unsigned char CoreCard::popCard(int pos) {
    if (count == 0) return 0;
    if (pos < 0) pos = count - 1;
    if (pos >= count) return 0;
    const unsigned char card = buffer[pos];
    std::copy(buffer.get() + pos + 1, buffer.get() + count, buffer.get() + pos);
    buffer[--count] = 0;
    return card;
}

unsigned char CoreCard::pickCard(int pos) {
    if (pos < 0 || pos >= count) return 0;
    return std::exchange(buffer[pos], 0);
}

void CoreCard::insertCard(int pos, unsigned char card) {
    if (pos >= 0 && pos < count) buffer[pos] = card;
}

void CoreCard::swapCard(unsigned char a, unsigned char b) {
    if (a < count && b < count) std::swap(buffer[a], buffer[b]);
}

bool CoreCard::hasCard(unsigned char card) const {
    return findCard(card) >= 0;
}

int CoreCard::findCard(unsigned char card) const {
    for (int i = 0; i < count; ++i) {
        if (buffer[i] == card) return i;
    }
    return -1;
}

unsigned char CoreCard::getMonthCount(unsigned char month) const {
    unsigned char found = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char card = buffer[i];
        if (month == 0 ? isMonthCard(card) : cardMonth(card) == month) ++found;
    }
    return found;
}

void CoreCard::sortMonth() {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (cardMonth(buffer[j]) < cardMonth(buffer[i])) std::swap(buffer[i], buffer[j]);
        }
    }
}

}  // namespace Core::Gostop
