/*
 * Holds the building blocks of popups: boxes, labels, buttons and cards are created, styled and
 * added to the given parent, and the functions that return a node give null when it cannot be
 * made. The money helpers form a chain: heldToLoser() caps an amount at what the loser has,
 * heldMoneyNote() words the difference between the moved and the full amount, and
 * addHeldMoneyNote() shows those words if there are any.
 */
#include "popup/PopupGameParts.h"

#include "lib/ui/TavoNumber.h"

namespace Popup::GameParts {

engine::NineSliceSprite* addBox(engine::Node* popup, const char* picture, engine::Size size) {
    engine::NineSliceSprite* box = engine::NineSliceSprite::create(picture);
    if (!box) return nullptr;
    box->setContentSize(size);
    box->setAnchor({0.5f, 0.5f});
    box->setPosition(kBoxCentre);
    popup->addChild(box, 0);
    return box;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, const TextStyle& style,
                        engine::Vec2 at, engine::Size area) {
    // Only a positive width selects the fixed area with centred text; otherwise the area, height
    // included, is ignored.
    engine::Label* label = area.width > 0
                               ? engine::Label::create(text, kFont, style.size, area, engine::HAlign::Center,
                                                       engine::VAlign::Center)
                               : engine::Label::create(text, kFont, style.size);
    if (!label) return nullptr;
    label->setTextColor(style.colour);
    if (style.outlineWidth > 0) label->enableOutline(style.outline, style.outlineWidth);
    if (style.shadow) label->enableShadow(engine::kBlack, {2, -2});
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

// With a full amount of 500, a loser holding 300 pays 300 and one holding 800 pays 500; zero or
// negative money gives 0.
TavoLib::Math::TavoInteger heldToLoser(const TavoLib::Math::TavoInteger& full,
                                       const TavoLib::Math::TavoInteger& loserMoney) {
    const TavoLib::Math::TavoInteger none(0);
    if (loserMoney <= none) return none;
    return loserMoney < full ? loserMoney : full;
}

std::string heldMoneyNote(bool playerWins, const TavoLib::Math::TavoInteger& moved,
                          const TavoLib::Math::TavoInteger& full) {
    // The empty text means nothing was held back. If 300 of 500 moved, the note names the loser's
    // side, the opponent when the player wins, and gives the full 500.
    if (moved >= full) return "";
    return std::string(playerWins ? "상대 보유 한도" : "내 보유 한도") + " (전체 " +
           TavoLib::Ui::TavoNumber::ToMoney(full.toString().c_str(), 2, "콩") + ")";
}

engine::Label* addHeldMoneyNote(engine::Node* parent, const std::string& note, engine::Vec2 at,
                                engine::Color colour, bool shadow) {
    // Null is thus also the normal result when there is nothing to note, not only a failure.
    if (note.empty()) return nullptr;
    return addLabel(parent, note, {20, colour, engine::kBlack, 0, shadow}, at);
}

engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          engine::Vec2 at, std::function<void(engine::Widget*)> onClick) {
    engine::Button* button = engine::Button::create(picture);
    if (!button) return nullptr;
    button->setAnchor({0.5f, 0.5f});
    button->setPosition(at);
    button->setClickCallback(std::move(onClick));
    parent->addChild(button, 10);
    // An empty title leaves the picture bare. A title label that cannot be made does not fail the
    // call either: the button is returned without its styling.
    if (title.empty()) return button;
    if (engine::Label* label = button->setTitle(title, kFont, 30)) {
        label->setTextColor(engine::kWhite);
        label->enableOutline({170, 170, 170, 255}, 1);
        label->enableShadow(engine::kBlack, {2, -2});
    }
    return button;
}

void addCard(engine::Node* parent, engine::Sprite* card, engine::Vec2 at, float scale) {
    // Accepts null so that the result of cardSprite(), which is null without a sheet, can be
    // passed straight in.
    if (!card) return;
    card->setAnchor({0.5f, 0.5f});
    card->setPosition(at);
    card->setScale(scale);
    parent->addChild(card, 1);
}

}  // namespace Popup::GameParts
