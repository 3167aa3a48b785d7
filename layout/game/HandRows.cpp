#include "layout/game/HandRows.h"

#include <algorithm>

namespace Layout::Game {

void HandRows::reset() {
    dealt_ = false;
    rows_[0].clear();
    rows_[1].clear();
}

HandRows::Places HandRows::lay(const Cards& cards) {
    std::array<int, PLACES> row;
    row.fill(-1);
    int counts[2] = {0, 0};
    std::vector<unsigned char> before[2] = {rows_[0], rows_[1]};
    // A card laid before takes its row back; the first lay of a deal fills the upper row first.
    for (int i = 0; i < PLACES; ++i) {
        if (cards[size_t(i)] == 0) continue;
        int r = -1;
        if (!dealt_) {
            r = counts[0] < ROW ? 0 : 1;
        } else {
            for (int k = 0; k < 2 && r < 0; ++k) {
                auto at = std::find(before[k].begin(), before[k].end(), cards[size_t(i)]);
                if (at == before[k].end()) continue;
                before[k].erase(at);
                r = k;
            }
        }
        row[size_t(i)] = r;
        if (r >= 0) ++counts[r];
    }
    // A newcomer takes the shorter row, which with ten places at most always has room.
    for (int i = 0; i < PLACES; ++i) {
        if (cards[size_t(i)] == 0 || row[size_t(i)] >= 0) continue;
        const int r = counts[0] <= counts[1] ? 0 : 1;
        row[size_t(i)] = r;
        ++counts[r];
    }
    Places places;
    places.fill(-1);
    int next[2] = {0, ROW};
    rows_[0].clear();
    rows_[1].clear();
    for (int i = 0; i < PLACES; ++i) {
        const int r = row[size_t(i)];
        if (r < 0) continue;
        places[size_t(i)] = next[r]++;
        rows_[r].push_back(cards[size_t(i)]);
    }
    dealt_ = true;
    return places;
}

}  // namespace Layout::Game
