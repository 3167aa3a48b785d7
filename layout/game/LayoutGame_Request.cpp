// The player's decisions: the hand card by touch, the questions by popup, or the computer's answer.
#include <functional>

#include "core/CoreMatgo.h"
#include "core/Matgo_AI.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "functions/Functions.h"
#include "layout/game/LayoutGame.h"
#include "manager/PopupManager.h"
#include "popup/PopupGameQ4Card.h"
#include "popup/PopupGameQChoice.h"
#include "popup/PopupGameQExit.h"
#include "popup/PopupGameQGoStop.h"
#include "popup/PopupGameQGukjun.h"
#include "popup/PopupGameQShake.h"
#include "popup/PopupMenu.h"

namespace Layout::Game {

using namespace Core::Gostop;

namespace {

// The number of ticks the computer waits before it plays the local player's card under auto-play.
constexpr int kAutoPlayWait = 10;

}  // namespace

void LayoutGame::processRequest(S_EVENT* event) {
    CoreMatgo* core = CoreMatgo::getInstance();
    const bool own = isOwn(*event);
    const bool human = own && !Data::InfoMem::getInstance()->isAutoPlayEnabled();
    auto enableVisibleAreas = [this] {
        for (engine::Panel* area : handAreas_) area->setTouchEnabled(area->isVisible());
    };

    if (event->type == REQUEST_HAND_CARD) {
        if (human) {
            if (!itemUsed_ && buttonItem_ && !buttonItem_->isEnabled()) buttonItem_->setEnabled(true);
            if (!promptSoundPlayed_) Functions::Sound::playEffect("snd/game_popup.mp3");
            enableVisibleAreas();
            promptSoundPlayed_ = true;
            return;
        }
        if (buttonItem_ && buttonItem_->isEnabled()) buttonItem_->setEnabled(false);
        promptSoundPlayed_ = false;
        // Under auto-play the player may still beat the computer to it with a touch.
        if (own) enableVisibleAreas();
        if (event->tick++ < kAutoPlayWait) return;
        if (own) hideHandMarks();
        event->answer = Matgo_AI::getInstance()->request_ChoiceHandCard();
        core->popEventMessage();
        return;
    }
    if (human) {
        switch (event->type) {
            case REQUEST_CHONGTONG:
                Matgo_Request_4Cards(event->value);
                return;
            case REQUEST_GUKJUN:
                Matgo_Request_Gukjun();
                return;
            case REQUEST_GOSTOP:
                Matgo_Request_Gostop();
                return;
            case REQUEST_SHAKE:
                Matgo_Request_Shake(event->value);
                return;
            case REQUEST_HAND_CHOICE:
                Matgo_Request_ChoiceCard(core->board.handSlot);
                return;
            case REQUEST_DRAW_CHOICE:
                Matgo_Request_ChoiceCard(core->board.drawSlot);
                return;
            default:
                break;  // a question nobody can ask the player: the computer's answer keeps the round going
        }
    }
    event->answer = Matgo_AI::getInstance()->answer(*event);
    core->popEventMessage();
}

// Shows a question; without its popup (a missing picture) the computer answers, so the round goes on.
static void askByPopup(LayoutGame* screen, Popup::PopupBase* popup,
                       void (LayoutGame::*callback)(engine::Node*, int)) {
    CoreMatgo* core = CoreMatgo::getInstance();
    if (!popup) {
        if (S_EVENT* head = core->getEventMessage(0); head && head->kind == EVENT_REQUEST) {
            head->answer = Matgo_AI::getInstance()->answer(*head);
            core->popEventMessage();
        }
        return;
    }
    screen->setSchedule(false, true);
    popup->init_Callback_2(
        [screen, callback](engine::Node* node, int code) { (screen->*callback)(node, code); });
    Manager::PopupManager::getInstance()->addPopup(popup);
}

void LayoutGame::Matgo_Request_Gostop() {
    askByPopup(this, Popup::PopupGameQGoStop::create(), &LayoutGame::onCallback_PopupGameQGoStop);
}

void LayoutGame::Matgo_Request_Gukjun() {
    askByPopup(this, Popup::PopupGameQGukjun::create(createCardSprite(CARD_GUKJUN)),
               &LayoutGame::onCallback_PopupGameQGukjun);
}

void LayoutGame::Matgo_Request_ChoiceCard(int slot) {
    const S_BOARD& board = CoreMatgo::getInstance()->board;
    engine::Sprite* cards[2] = {};
    if (slot >= 0 && slot < SLOTS) {
        for (int i = 0; i < 2; ++i) {
            const unsigned char card = board.slots[slot]->getCard(static_cast<unsigned char>(i));
            if (card != CARD_NONE) cards[i] = createCardSprite(card);
        }
    }
    askByPopup(this, Popup::PopupGameQChoice::create(cards[0], cards[1]),
               &LayoutGame::onCallback_PopupGameQChoice);
}

void LayoutGame::Matgo_Request_Shake(int month) {
    const CoreMatgo* core = CoreMatgo::getInstance();
    const CoreCard& hand = core->chairs[core->board.turn & 1].hand;
    engine::Sprite* cards[3] = {};
    int found = 0;
    for (int i = 0; i < hand.getCount() && found < 3; ++i) {
        const unsigned char card = hand.getCard(static_cast<unsigned char>(i));
        if (cardMonth(card) == month) cards[found++] = createCardSprite(card);
    }
    askByPopup(this, Popup::PopupGameQShake::create(cards[0], cards[1], cards[2]),
               &LayoutGame::onCallback_PopupGameQShake);
}

void LayoutGame::Matgo_Request_4Cards(int month) {
    engine::Sprite* cards[4] = {};
    if (month >= 1 && month <= MONTHS) {
        for (int i = 0; i < 4; ++i)
            cards[i] = createCardSprite(static_cast<unsigned char>(4 * month - 3 + i));
    }
    askByPopup(this, Popup::PopupGameQ4Card::create(cards[0], cards[1], cards[2], cards[3]),
               &LayoutGame::onCallback_PopupGameQ4Card);
}

// Every question closes its popup, resumes the tick and, for codes 0 and 1, answers the question at the
// head of the queue: with the code itself or with its opposite.
static void answerQuestion(LayoutGame* screen, engine::Node* popup, int code, bool answerIsCode) {
    Manager::PopupManager::getInstance()->removePopup(popup);
    screen->setSchedule(true, true);
    if (code != 0 && code != 1) return;
    CoreMatgo* core = CoreMatgo::getInstance();
    S_EVENT* head = core->getEventMessage(0);
    if (!head || head->kind != EVENT_REQUEST || head->type == REQUEST_HAND_CARD) return;
    head->answer = answerIsCode ? code : 1 - code;
    core->popEventMessage();
}

void LayoutGame::onCallback_PopupGameQGoStop(engine::Node* popup, int code) {
    answerQuestion(this, popup, code, false);
}

void LayoutGame::onCallback_PopupGameQGukjun(engine::Node* popup, int code) {
    answerQuestion(this, popup, code, false);
}

void LayoutGame::onCallback_PopupGameQChoice(engine::Node* popup, int code) {
    answerQuestion(this, popup, code, true);
}

void LayoutGame::onCallback_PopupGameQShake(engine::Node* popup, int code) {
    answerQuestion(this, popup, code, false);
}

void LayoutGame::onCallback_PopupGameQ4Card(engine::Node* popup, int code) {
    answerQuestion(this, popup, code, false);
}

void LayoutGame::openExitQuestion(engine::Node* replacing) {
    // Over the menu play goes on after a "no"; over the table too, but over another popup (a
    // question, a result) play waits for that one.
    resumeAfterExit_ = replacing || !pausedByPopup_;
    Popup::PopupGameQExit* question = Popup::PopupGameQExit::create();
    if (!question) {
        // Nothing to ask with: close what was open and play on.
        if (replacing) Manager::PopupManager::getInstance()->removePopup(replacing);
        if (resumeAfterExit_) resumeFromPopup();
        return;
    }
    pauseForPopup();
    question->init_Callback_2(
        [this](engine::Node* popup, int code) { onCallback_PopupGameQExit(popup, code); });
    if (replacing) {
        Manager::PopupManager::getInstance()->removePopupAndAddPopup(replacing, question);
    } else {
        Manager::PopupManager::getInstance()->addPopup(question);
    }
}

void LayoutGame::onCallback_PopupGameQExit(engine::Node* popup, int code) {
    if (code == 1) {
        // The popup goes first: replacing the layout releases this screen, and nothing of it may run after.
        Manager::PopupManager::getInstance()->removePopup(popup);
        leaveToTitle();
        return;
    }
    Manager::PopupManager::getInstance()->removePopup(popup);
    // The menu that led here may have changed the speed.
    speedSetting_ = Data::InfoFile::getInstance()->getSpeed();
    if (resumeAfterExit_) resumeFromPopup();
}

bool LayoutGame::onWindowClose() {
    Manager::PopupManager* host = Manager::PopupManager::getInstance();
    for (engine::Node* popup : host->popups())
        if (dynamic_cast<Popup::PopupGameQExit*>(popup)) return true;
    engine::Node* top = host->topPopup();
    openExitQuestion(dynamic_cast<Popup::PopupMenu*>(top) ? top : nullptr);
    return false;
}

}  // namespace Layout::Game
