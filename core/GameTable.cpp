// The game's one table: the engine the screens and the service reach through getInstance(), and the opponent
// that answers for it. Everything else in core/ works on the table it is given.
#include "core/Matgo_AI.h"

namespace Core::Gostop {

namespace {

CoreMatgo& gameEngine() {
    static CoreMatgo engine;
    return engine;
}

}  // namespace

CoreMatgo* CoreMatgo::getInstance() {
    return &gameEngine();
}

Matgo_AI* Matgo_AI::getInstance() {
    static Matgo_AI opponent(gameEngine());
    return &opponent;
}

void Matgo_AI::setAI(TAG_AI level) {
    gameEngine().seatLevels[1] = level;
}

TAG_AI Matgo_AI::getAI() {
    return gameEngine().seatLevels[1];
}

}  // namespace Core::Gostop
