#pragma once
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"

namespace Popup::Parts {

inline constexpr const char* kFont = "fonts/font.ttf";
inline constexpr const char* kBackgroundPicture = "img/menu/popup_bg_01.png";
inline constexpr const char* kLeftButtonPicture = "img/menu/button_02.png";
inline constexpr const char* kRightButtonPicture = "img/menu/button_03.png";
inline constexpr const char* kPopupSound = "snd/game_popup.mp3";
inline constexpr engine::Color kTitleColour{0, 180, 245, 255};

// The nine-slice popup background of `size`, anchored at its middle at `centre` on `parent`
// (z-order 0); null when the picture cannot be loaded.
engine::NineSliceSprite* addBackground(engine::Node* parent, engine::Size size, engine::Vec2 centre);

// A popup title: the title colour with a white outline of 2, anchored at its middle.
engine::Label* makeTitle(const std::string& text, float size);

// The standard button title: white, grey outline of 1, black shadow offset (2, -2).
void styleButtonTitle(engine::Button* button, const std::string& text, float size);

// A button of `picture` anchored at its middle at `at` on `parent` (z-order 1), titled in the
// standard style when `title` is not empty; null when the picture cannot be loaded.
engine::Button* addButton(engine::Node* parent, const char* picture, const std::string& title,
                          float titleSize, engine::Vec2 at, std::function<void()> onClick);

}  // namespace Popup::Parts
