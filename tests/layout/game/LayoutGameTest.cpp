#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

TEST_F(GameScreenTest, Smoke) {
    setSpeed(1);
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    LayoutGame* game = enterGame();
    ASSERT_NE(game, nullptr);
    int frames = 0;
    bool done = runUntil([&] { ++frames; if (frames % 500 == 0) screenshot("auto_" + std::to_string(frames) + ".png"); return storedGames() >= 3; }, 20000);
    std::printf("frames %d done %d games %d\n%s\n", frames, done, storedGames(), core()->toString().c_str());
}

}  // namespace
}  // namespace gametest
