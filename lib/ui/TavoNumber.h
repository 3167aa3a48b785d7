#pragma once
#include <string>

#include "engine/RenderTarget.h"
#include "engine/Sprite.h"

namespace TavoLib::Ui::TavoNumber {

// The Korean myriad unit of group g (group 0, the last four digits, has no written name).
inline constexpr const char* kUnitNames[] = {"원", "만", "억", "조", "경", "해", "자",
                                             "양", "구", "간", "정", "재", "극"};
inline constexpr unsigned kUnitCount = sizeof(kUnitNames) / sizeof(kUnitNames[0]);

// Digits grouped by three with "," and then `unit` (null: nothing). A leading '-' stays in front
// of the grouped digits. Null digits give "".
std::string ToNumber(const char* digits, const char* unit);
// Digits in myriad units, at most maxGroups groups, then `unit`: "123456789" with 3 groups and
// "콩" gives "1억 2345만 6789콩". Groups above the largest unit stay in its leading group.
std::string ToMoney(const char* digits, unsigned int maxGroups, const char* unit);

// Number pictures drawn from digit sheets (loaded like every toolkit picture, so the zip loader
// mode applies). Each returns a sprite of a new picture, or null when a sheet is missing or
// there is nothing to draw. Needs an open stage with drawing.
engine::Sprite* DrawNumber(const std::string& sheet, int glyphWidth, int glyphHeight, int advance, int value,
                           int* outWidth);
// "value1/value2" from a sheet of 11 glyphs: 0 to 9, then "/".
engine::Sprite* DrawPartNumber(const std::string& sheet, int value1, int value2, int advance);
// Digits in groups of four, each group followed by its unit glyph (unit sheet cell = group index).
engine::Sprite* DrawToNumberUnit(const std::string& digitSheet, const std::string& unitSheet,
                                 int digitAdvance, int unitGlyphWidth, int unitAdvance, const char* digits,
                                 unsigned int maxGroups);

// An offscreen target of width x height, or null.
engine::RenderTarget* CreateRenderTexture(int width, int height);
// A sprite of a rectangle (picture pixels, top-left down) of the sheet, anchored at (0, 0).
engine::Sprite* LoadSpriteBatchNode(const std::string& sheet, float x, float y, float width, float height);
// A sprite of a copy of what was last rendered into the target, upright.
engine::Sprite* GetSpriteFromRender(engine::RenderTarget* target);

}  // namespace TavoLib::Ui::TavoNumber
