#pragma once
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "lib/math/TavoInteger.h"

namespace Popup::GameParts {

inline constexpr const char* kFont = "fonts/font.ttf";
// Every game popup's box is centred here, above the middle of the canvas.
inline constexpr engine::Vec2 kBoxCentre{360, 800};
// The two answer buttons stand at these places inside the box.
inline constexpr engine::Vec2 kLeftButtonAt{150, 75};
inline constexpr engine::Vec2 kRightButtonAt{390, 75};

// How a label looks; a zero outline width or a missing shadow leaves them off.
struct TextStyle {
    float size = 24;
    engine::Color colour = engine::kBlack;
    engine::Color outline = engine::kWhite;
    int outlineWidth = 0;
    bool shadow = false;
};

// The nine-slice box of `size`, centred at kBoxCentre in `popup`; null without its picture.
engine::NineSliceSprite* addBox(engine::Node* popup, const char* picture, engine::Size size);

// A centred label at `at` in `parent` (wrapped inside `area` when one is given); null without the font.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const TextStyle& style,
                        engine::Vec2 at, engine::Size area = {});

// A button on `picture` centred at `at` in `parent`, with the popups' button title (30 points, white,
// grey outline, black shadow; none when `title` is empty) and `onClick`; null without the picture.
engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          engine::Vec2 at, std::function<void(engine::Widget*)> onClick);

// A win never takes more than the loser holds: the amount that changes hands of a win of `full` from a
// loser holding `loserMoney` (never below 0).
TavoLib::Math::TavoInteger heldToLoser(const TavoLib::Math::TavoInteger& full,
                                       const TavoLib::Math::TavoInteger& loserMoney);
// The line under a money figure that the loser's money held below `full`: whose money held it and the
// full amount; empty when `moved` is the whole of it. `playerWins` names the computer as the loser.
std::string heldMoneyNote(bool playerWins, const TavoLib::Math::TavoInteger& moved,
                          const TavoLib::Math::TavoInteger& full);
// A label of that line at `at` in `parent`, 20 points in `colour`; null when `note` is empty.
engine::Label* addHeldMoneyNote(engine::Node* parent, const std::string& note, engine::Vec2 at,
                                engine::Color colour, bool shadow);

// Puts a card picture handed over by the game screen at `at`, scaled; a null card is skipped.
void addCard(engine::Node* parent, engine::Sprite* card, engine::Vec2 at, float scale);

}  // namespace Popup::GameParts
