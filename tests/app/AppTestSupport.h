#pragma once
#include "app/AppDelegate.h"
#include "layout/game/LayoutGame.h"
#include "layout/title/LayoutTitle.h"
#include "tests/support/FreshState.h"
#include "tests/support/SharedState.h"

namespace apptest {

// What a running application leaves behind: the application ended, the 2D layer and the game's
// singletons reset, and the screens' own switches back to the defaults.
inline void resetApplication() {
    App::endApplication();
    testsupport::resetEngine();
    testsupport::resetGame();
    Layout::Title::LayoutTitle::resetEntryDelay();
    Layout::Title::LayoutTitle::setAutoStart(false);
    Layout::Game::LayoutGame::setTitleFactory(nullptr);
}

}  // namespace apptest
