#pragma once
#include "core/CardTable.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace Popup {

inline constexpr const char* kCardSheetPath = "img/game/game_card.png";
inline constexpr float kCardWidth = 140;
inline constexpr float kCardHeight = 218;

// The cell of a picture index on the card sheet: four cells of 140 x 218 per row.
constexpr engine::Rect cardSheetCell(int picture) {
    return {kCardWidth * float(picture % 4), kCardHeight * float(picture / 4), kCardWidth, kCardHeight};
}

// A new sprite of a card's face cut from the sheet; null without a sheet.
inline engine::Sprite* cardSprite(engine::Texture* sheet, unsigned char card) {
    if (!sheet) return nullptr;
    return engine::Sprite::createWithTexture(sheet, cardSheetCell(Core::Gostop::cardPicture(card)));
}

}  // namespace Popup
