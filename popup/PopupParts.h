#pragma once
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "popup/PopupGameParts.h"

// What the menu, item and saved-games popups share, over the game popups' parts.
namespace Popup::Parts {

using GameParts::kFont;
inline constexpr const char* kBackgroundPicture = "img/menu/popup_bg_01.png";
inline constexpr const char* kLeftButtonPicture = "img/menu/button_02.png";
inline constexpr const char* kRightButtonPicture = "img/menu/button_03.png";
inline constexpr const char* kPopupSound = "snd/game_popup.mp3";

// The nine-slice popup background of `size`, centred at `centre` on `popup`; null without its
// picture.
engine::NineSliceSprite* addBackground(engine::Node* popup, engine::Size size, engine::Vec2 centre);
// A popup title at `at`: (0, 180, 245) with a white outline of 2; null without the font.
engine::Label* addTitle(engine::Node* parent, const std::string& text, float size, engine::Vec2 at);
// A button of `picture` centred at `at` (z-order 1) with the standard 30-point title (none when
// empty); null without its picture.
engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          engine::Vec2 at, std::function<void()> onClick);

}  // namespace Popup::Parts
