// The desktop's ways to the table: number keys for the hand's places (with their numbers on the cards
// once the keyboard has been used), `A` for auto-play, `D` for the captured cards, a focus frame over the
// buttons, and a playable card lifted under the mouse pointer.
#include <string>
#include <vector>

#include "core/CoreMatgo.h"
#include "layout/game/LayoutGame.h"

namespace Layout::Game {
namespace {

// Keyboard taps use a touch id of their own, so a mouse button held down elsewhere is not ended.
constexpr int kKeyboardTouch = 90;
constexpr float kHoverLift = 14;
// The hand's lamps sit on the top edge of their card (see layHand).
constexpr float kLampAbove = 109;

// A touch at the middle of `widget` when the widget would take it; whatever lies over it (a popup)
// takes or ignores it as a finger's.
void tapMiddleOf(const engine::Widget* widget) {
    if (!widget->takesClicks()) return;
    const engine::Size size = widget->contentSize();
    const engine::Vec2 at = widget->worldTransform().apply({size.width / 2, size.height / 2});
    engine::touchDown(kKeyboardTouch, at.x, at.y);
    engine::touchUp(kKeyboardTouch, at.x, at.y);
}

void shift(engine::Node* node, float from, float to) {
    if (node && node->position().y == from) node->setPosition(node->position().x, to);
}

}  // namespace

bool LayoutGame::onTableKey(engine::Key key, engine::KeyEvent& event) {
    if (!keyboardUsed_) {
        keyboardUsed_ = true;
        showKeyBadges();
    }
    if (const int digit = engine::keyDigit(key); digit >= 0) {
        // The key of a place, whichever card lies there now.
        const int place = digit == 0 ? 9 : digit - 1;
        for (int i = 0; i < HAND_PLACES; ++i)
            if (handPlace_[i] == place && handAreas_[i]->isVisible()) tapMiddleOf(handAreas_[i]);
        event.consume();
        return true;
    }
    const char letter = engine::keyLetter(key);
    if ((letter == 'a' && buttonAuto_) || (letter == 'd' && detailArea_)) {
        tapMiddleOf(letter == 'a' ? static_cast<engine::Widget*>(buttonAuto_) : detailArea_);
        event.consume();
        return true;
    }
    if (focus_.onKey(key)) {
        event.consume();
        return true;
    }
    return false;
}

void LayoutGame::showKeyBadges() {
    for (int i = 0; i < HAND_PLACES; ++i) {
        engine::Panel* badge = keyBadges_[i];
        const bool shown = keyboardUsed_ && handPlace_[i] >= 0 && handAreas_[i]->isVisible();
        badge->setVisible(shown);
        if (!shown) continue;
        badge->setPosition(keyBadgeCorner(handLaid_[i]));
        if (auto* digit = dynamic_cast<engine::Label*>(badge->childByName("digit")))
            digit->setText(std::to_string(handPlaceKey(handPlace_[i])));
    }
}

void LayoutGame::watchDesktopInput() {
    focus_.setHiddenUntilKey(true);
    focus_.setSource([this] {
        std::vector<engine::Widget*> buttons;
        for (engine::Button* button : {buttonMenu_, buttonAuto_, buttonItem_})
            if (button) buttons.push_back(button);
        return buttons;
    });
    for (engine::Panel* area : handAreas_)
        area->setHoverCallback(
            [this](engine::Widget* sender, bool hovered) { liftHoveredCard(sender, hovered); });
}

void LayoutGame::liftHoveredCard(engine::Widget* area, bool hovered) {
    const int place = area->tag();
    if (place < 0 || place >= HAND_PLACES) return;
    const unsigned char card =
        Core::Gostop::CoreMatgo::getInstance()->chairs[0].hand.getCard(static_cast<unsigned char>(place));
    if (card == Core::Gostop::CARD_NONE) return;
    // Only a card (and lamp) at rest where the hand laid it moves: one already on its way stays on it.
    const float rest = float(handLaid_[place].y);
    const float from = hovered ? 0 : kHoverLift;
    const float to = hovered ? kHoverLift : 0;
    shift(cardSprite(card, 0, place), rest + from, rest + to);
    for (engine::Sprite* lamp : {lampYellow_[place], lampGray_[place]})
        shift(lamp, rest + kLampAbove + from, rest + kLampAbove + to);
    const float badgeRest = keyBadgeCorner(handLaid_[place]).y;
    shift(keyBadges_[place], badgeRest + from, badgeRest + to);
}

}  // namespace Layout::Game
