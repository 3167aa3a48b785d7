// The table's menu, item and detail buttons, the back key's menu, and the popups between rounds. Until
// the menu exists, the menu button and the back key ask the exit question directly.
#include "core/CoreMatgo.h"
#include "data/InfoMem.h"
#include "layout/game/LayoutGame.h"
#include "manager/PopupManager.h"

namespace Layout::Game {

void LayoutGame::clickEvent_Button_Menu(engine::Widget*) {
    pauseForPopup();
    openExitQuestion(nullptr);
}

void LayoutGame::clickEvent_Button_Item(engine::Widget*) {}

void LayoutGame::clickEvent_Button_Detail(engine::Widget*) {}

void LayoutGame::onCallback_PopupGameDetailCard(engine::Node* popup, int) {
    Manager::PopupManager::getInstance()->removePopup(popup);
    resumeFromPopup();
}

void LayoutGame::onCallback_PopupGameMenu(engine::Node* popup, int) {
    Manager::PopupManager::getInstance()->removePopup(popup);
    resumeFromPopup();
}

void LayoutGame::onCallback_PopupItem(engine::Node* popup, int) {
    Manager::PopupManager::getInstance()->removePopup(popup);
    resumeFromPopup();
}

void LayoutGame::onCallback_PopupAbout(engine::Node* popup, int) {
    if (popup) Manager::PopupManager::getInstance()->removePopup(popup);
    resumeFromPopup();
    const int jackpot = Data::InfoMem::getInstance()->getJackpotMulti();
    if (jackpot >= 2) Core::Gostop::CoreMatgo::getInstance()->setMult_Jackpot(jackpot);
}

void LayoutGame::showBetweenRounds(engine::Node* result, bool, std::function<void()> then) {
    Manager::PopupManager::getInstance()->removePopup(result);
    if (then) then();
}

}  // namespace Layout::Game
