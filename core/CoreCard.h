#pragma once

#include <memory>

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

// An ordered run of card ids with a fixed capacity. Used positions are 0 .. count-1; a used position may
// hold 0, a hole left by pickCard.
class CoreCard {
public:
    explicit CoreCard(unsigned char capacity);
    ~CoreCard() = default;
    CoreCard(const CoreCard&) = delete;
    CoreCard& operator=(const CoreCard&) = delete;

    // Count 0 and the whole buffer zeroed.
    void clean();
    unsigned char getCount() const { return count; }
    unsigned char getCapacity() const { return capacity; }
    // 0 when pos is not a used position.
    unsigned char getCard(unsigned char pos) const { return pos < count ? buffer[pos] : 0; }
    // Appends; a full container keeps its cards and refuses (false), so a rules fault can never write past
    // the buffer.
    bool putCard(unsigned char card);
    // Removes and returns the card at pos (pos < 0: the last one), moving the later cards down.
    // 0 and no change when empty or pos >= count.
    unsigned char popCard(int pos);
    // Takes the card at pos and leaves a hole; the count stays. 0 when pos is not a used position.
    unsigned char pickCard(int pos);
    // Overwrites a used position (fills a hole); other positions are ignored.
    void insertCard(int pos, unsigned char card);
    // Exchanges two used positions; anything else is ignored.
    void swapCard(unsigned char a, unsigned char b);
    bool hasCard(unsigned char card) const;
    // First used position holding card, or -1.
    int findCard(unsigned char card) const;
    // Month 1..14: positions holding a card of that month. Month 0: the ordinary cards (not holes, not the
    // reserved id, month below 13), the count the floor rules test.
    unsigned char getMonthCount(unsigned char month) const;
    // Ascending by month (exchange sort); order within a month is not kept.
    void sortMonth();

private:
    std::unique_ptr<unsigned char[]> buffer;
    unsigned char count;
    unsigned char capacity;
};

}  // namespace Core::Gostop
