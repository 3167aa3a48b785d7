// Effects, stamps and the capture counters of the table. Each full-screen effect stops the tick while
// it plays and resumes it at its end; until the effects are drawn, an effect ends as soon as it starts.
#include "layout/game/LayoutGame.h"

namespace Layout::Game {

// A full-screen effect that has ended already: the tick stops and resumes at once, as at an effect's end.
static void endAtOnce(LayoutGame* screen) {
    screen->setSchedule(false, false);
    screen->setSchedule(true, false);
}

void LayoutGame::Matgo_Effect_Ani(const std::string&, const std::string&) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Gwang(const std::string&, const std::string&) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Hongdan() {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Cheongdan() {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Chodan() {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Godori() {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Shake(int) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Bomb(int) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Ddadak(int) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Jjok(int) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Ssul() {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_4Cards(const std::string&, const std::string&, int) {
    endAtOnce(this);
}

void LayoutGame::Matgo_Effect_Card_Hit(engine::Vec2) {}

void LayoutGame::Matgo_Effect_Card_Nothing(engine::Vec2) {}

void LayoutGame::Matgo_Effect_Stamp_Append(int, int) {}

void LayoutGame::Matgo_Effect_Stamp_Remove(int, int) {}

void LayoutGame::Matgo_Effect_Stamp_Bak() {}

void LayoutGame::Update_MeongCardNumber() {}

void LayoutGame::Update_DdiCardNumber() {}

void LayoutGame::Update_PeeCardNumber() {}

}  // namespace Layout::Game
