#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/CardTable.h"

namespace Core::Gostop {

// Pile capacities: the most cards each pile can ever hold under the rules.
inline constexpr unsigned char CAPACITY_HAND = 10;
inline constexpr unsigned char CAPACITY_GWANG = 5;
inline constexpr unsigned char CAPACITY_MEONG = 9;
inline constexpr unsigned char CAPACITY_DDI = 10;
inline constexpr unsigned char CAPACITY_PEE =
    28;  // 24 pee cards, 3 bonus cards and the converted September animal
inline constexpr unsigned char CAPACITY_PILE = 51;
inline constexpr unsigned char CAPACITY_SLOT = 7;  // four cards of a month and the three bonus cards
inline constexpr unsigned char CAPACITY_LARGEST = CAPACITY_PILE;

// An ordered run of card ids with a fixed capacity. Used positions are 0 .. count-1; a used position may
// hold 0, a hole left by pickCard. The cards live inside the object (room for the largest pile), so every
// access is one load; the engine touches these on every step. A plain value: a copy is a few stores.
class CoreCard {
public:
    // A capacity above the largest pile is cut to it.
    explicit CoreCard(unsigned char capacity) : capacity(std::min(capacity, CAPACITY_LARGEST)) {}

    // Count 0 and the whole buffer zeroed: all of it, since a fixed length is a few wide stores where the
    // capacity's length is a string instruction with a slow start.
    void clean() {
        std::fill(std::begin(buffer), std::end(buffer), 0);
        count = 0;
    }
    unsigned char getCount() const { return count; }
    unsigned char getCapacity() const { return capacity; }
    // 0 when pos is not a used position. Every place from count on holds 0 (see buffer), so the read needs
    // no test against the count, only a clamp into the buffer: the floor scans ask empty slots for their
    // first card all the time, and a branch there is a coin toss.
    unsigned char getCard(unsigned char pos) const { return buffer[std::min(pos, CAPACITY_LARGEST)]; }
    // Replaces the cards with the first n of cards (at most the capacity), in one go: appending card by
    // card makes each append wait for the count the previous one stored.
    void assign(const unsigned char* cards, int n) {
        const int kept = std::clamp(n, 0, static_cast<int>(capacity));
        std::fill(std::begin(buffer), std::end(buffer), 0);
        std::copy_n(cards, kept, buffer);
        count = static_cast<unsigned char>(kept);
    }
    // Appends; a full container keeps its cards and refuses (false), so a rules fault can never write past
    // the buffer.
    bool putCard(unsigned char card) {
        if (count >= capacity) return false;
        buffer[count++] = card;
        return true;
    }
    // Removes and returns the card at pos (pos < 0: the last one), moving the later cards down.
    // 0 and no change when empty or pos >= count.
    unsigned char popCard(int pos) {
        if (count == 0) return 0;
        if (pos < 0) pos = count - 1;
        if (pos >= count) return 0;
        const unsigned char card = buffer[pos];
        std::copy(buffer + pos + 1, buffer + count, buffer + pos);
        buffer[--count] = 0;
        return card;
    }
    // Takes the card at pos and leaves a hole; the count stays. 0 when pos is not a used position.
    unsigned char pickCard(int pos) {
        if (pos < 0 || pos >= count) return 0;
        return std::exchange(buffer[pos], 0);
    }
    // Overwrites a used position (fills a hole); other positions are ignored.
    void insertCard(int pos, unsigned char card) {
        if (pos >= 0 && pos < count) buffer[pos] = card;
    }
    // Exchanges two used positions; anything else is ignored.
    void swapCard(unsigned char a, unsigned char b) {
        if (a < count && b < count) std::swap(buffer[a], buffer[b]);
    }
    bool hasCard(unsigned char card) const { return findCard(card) >= 0; }
    // First used position holding card, or -1.
    int findCard(unsigned char card) const {
        for (int i = 0; i < count; ++i) {
            if (buffer[i] == card) return i;
        }
        return -1;
    }
    // Month 1..14: positions holding a card of that month. Month 0: the ordinary cards (not holes, not the
    // reserved id, month below 13), the count the floor rules test.
    // Each card is counted by adding a test, not branching on it: the answer differs card to card, and the
    // capture checks ask this of slots all turn long.
    unsigned char getMonthCount(unsigned char month) const {
        const bool ordinary = month == 0;
        unsigned char found = 0;
        for (int i = 0; i < count; ++i) {
            const unsigned char cardOfMonth = cardMonth(buffer[i]);
            found += (ordinary & isMonthCard(buffer[i])) | (!ordinary & (cardOfMonth == month));
        }
        return found;
    }
    // The month cards counted by month (MonthCounts).
    MonthCounts monthCounts() const {
        MonthCounts counts = 0;
        for (int i = 0; i < count; ++i) counts += ONE_OF_MONTH.ofCard[buffer[i]];
        return counts;
    }
    // Ascending by month (exchange sort); order within a month is not kept.
    void sortMonth();

private:
    // Places count and up are always 0: only putCard writes at the count, and popCard and clean zero what
    // they free. The extra place at the end is never written.
    unsigned char buffer[CAPACITY_LARGEST + 1] = {};
    unsigned char count = 0;
    unsigned char capacity;
};

}  // namespace Core::Gostop
