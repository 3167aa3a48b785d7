/*
 * Formats digit strings as grouped text and draws numbers as pictures. The text formatters split
 * off a sign, then write groups from the left whose boundaries are counted from the right. The
 * drawing functions cut glyph sprites from a sheet, place them in a GlyphCanvas, render it
 * offscreen and return a sprite of the copied pixels. A null from the sheet, the target or the
 * copy ends in a null result.
 */
#include "lib/ui/TavoNumber.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"
#include "lib/ui/TavoUi.h"

namespace TavoLib::Ui::TavoNumber {
namespace {

// The sign is not a digit: it goes in front of the formatted magnitude.
struct Signed {
    std::string sign;
    std::string magnitude;
};

// Needs a non-null string, which both callers check first. A lone "-" gives an empty magnitude, so
// callers must cope with zero digits.
Signed splitSign(const char* digits) {
    if (digits[0] == '-') return {"-", digits + 1};
    return {"", digits};
}

void appendUnit(std::string& out, const char* unit) {
    if (unit) out += unit;
}

// Glyphs placed into one picture: the container is rendered offscreen and copied out.
class GlyphCanvas {
public:
    GlyphCanvas() : root_(engine::Node::create()) {}

    bool place(const std::string& sheet, engine::Rect cell, engine::Vec2 at, engine::Vec2 anchor) {
        engine::Sprite* glyph = LoadSpriteBatchNode(sheet, cell.x, cell.y, cell.width, cell.height);
        if (!glyph) return false;
        glyph->setAnchor(anchor);
        glyph->setPosition(at);
        root_->addChild(glyph);
        return true;
    }

    // Called after the last glyph is placed, because DrawToNumberUnit learns its width only while
    // placing. A zero or negative size yields null.
    engine::Sprite* finish(int width, int height) {
        engine::RenderTarget* target = CreateRenderTexture(width, height);
        if (!target || !target->render(root_.get())) return nullptr;
        return GetSpriteFromRender(target);
    }

private:
    engine::Retained<engine::Node> root_;
};

engine::Texture* sheetTexture(const std::string& sheet) {
    return TavoUi::createTextureWithZipFile(sheet);
}

// A row of "0".."9" glyphs (and, for the part number, "/" as glyph 10), each `advance` apart.
engine::Sprite* drawGlyphRow(const std::string& sheet, const std::string& text, int glyphWidth,
                             int glyphHeight, int advance, int* outWidth) {
    if (text.empty() || glyphWidth <= 0 || glyphHeight <= 0) return nullptr;
    int count = int(text.size());
    // With advance below the glyph width the last glyph sticks out of its slot and is counted
    // whole: 3 glyphs of 20 at advance 15 need 20 + 15 * 2 = 50. Otherwise each fills a slot, so
    // advance 25 gives 75.
    int width = advance < glyphWidth ? glyphWidth + advance * (count - 1) : advance * count;
    if (outWidth) *outWidth = width;
    GlyphCanvas canvas;
    for (int i = 0; i < count; ++i) {
        char c = text[size_t(i)];
        int glyph = c == '/' ? 10 : c - '0';
        // A skipped character still keeps its slot, because positions come from i: "-5" draws the
        // 5 one advance in.
        if (glyph < 0 || glyph > 10) continue;  // the sign has no glyph
        engine::Rect cell{float(glyphWidth * glyph), 0, float(glyphWidth), float(glyphHeight)};
        if (!canvas.place(sheet, cell, {float(i * advance), 0}, {0, 0})) return nullptr;
    }
    return canvas.finish(width, glyphHeight);
}

}  // namespace

std::string ToNumber(const char* digits, const char* unit) {
    if (!digits) return "";
    Signed number = splitSign(digits);
    const std::string& m = number.magnitude;
    std::string out = number.sign;
    size_t n = m.size();
    // The head takes the first 1 to 3 digits so that the rest splits into full threes: 7 digits
    // give 7 - 3 * 2 = 1, hence "1,234,567". The test for 0 keeps the unsigned n - 1 from
    // wrapping.
    size_t head = n == 0 ? 0 : n - 3 * ((n - 1) / 3);
    out += m.substr(0, head);
    for (size_t at = head; at < n; at += 3) {
        out += ',';
        out += m.substr(at, 3);
    }
    appendUnit(out, unit);
    return out;
}

// Each pass writes one group and then skips the zeros after it, so empty groups vanish and do not
// count towards maxGroups: "100000005" with 2 groups becomes "1억 5" plus the unit. Without digits
// or groups only the unit is returned.
std::string ToMoney(const char* digits, unsigned int maxGroups, const char* unit) {
    std::string out;
    if (maxGroups == 0 || !digits || !*digits) {
        appendUnit(out, unit);
        return out;
    }
    Signed number = splitSign(digits);
    const std::string& m = number.magnitude;
    out = number.sign;
    size_t at = 0;
    unsigned used = 0;
    while (at < m.size()) {
        size_t n = m.size() - at;
        // n counts the digits from here to the end, so the index stays right after skipped zeros.
        // With 9 digits group is 2 and head 1. The cap lets head grow past 4 for numbers beyond
        // the largest unit.
        size_t group = std::min<size_t>((n - 1) / 4, kUnitCount - 1);
        size_t head = n - 4 * group;
        out += m.substr(at, head);
        at += head;
        // Fewer than 5 digits left means group 0, whose table entry must not appear: the caller's
        // unit stands there.
        if (n >= 5) out += kUnitNames[group];
        while (at < m.size() && m[at] == '0') ++at;
        if (++used >= maxGroups || at >= m.size()) break;
        out += ' ';
    }
    appendUnit(out, unit);
    return out;
}

engine::Sprite* DrawNumber(const std::string& sheet, int glyphWidth, int glyphHeight, int advance, int value,
                           int* outWidth) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return drawGlyphRow(sheet, text, glyphWidth, glyphHeight, advance, outWidth);
}

engine::Sprite* DrawPartNumber(const std::string& sheet, int value1, int value2, int advance) {
    engine::Texture* texture = sheetTexture(sheet);
    if (!texture) return nullptr;
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", value1, value2);
    // A sheet narrower than 11 pixels divides to glyph width 0, which drawGlyphRow answers with
    // null.
    return drawGlyphRow(sheet, text, texture->width() / 11, texture->height(), advance, nullptr);
}

engine::Sprite* DrawToNumberUnit(const std::string& digitSheet, const std::string& unitSheet,
                                 int digitAdvance, int unitGlyphWidth, int unitAdvance, const char* digits,
                                 unsigned int maxGroups) {
    engine::Texture* digitTexture = sheetTexture(digitSheet);
    engine::Texture* unitTexture = sheetTexture(unitSheet);
    if (!digitTexture || !unitTexture || !digits || !*digits || maxGroups == 0) return nullptr;
    const int digitWidth = digitTexture->width() / 10;
    const int digitHeight = digitTexture->height();
    const int unitHeight = unitTexture->height();
    const int height = std::max(digitHeight, unitHeight);
    const float middle = float(height) / 2;
    const size_t length = std::strlen(digits);

    GlyphCanvas canvas;
    float x = 0;
    int digitsDrawn = 0;
    unsigned groupsDrawn = 0;
    auto placeUnit = [&](size_t group) {
        engine::Rect cell{float(group * size_t(unitGlyphWidth)), 0, float(unitGlyphWidth), float(unitHeight)};
        bool placed = canvas.place(unitSheet, cell, {x, middle}, {0, 0.5f});
        x += float(unitAdvance);
        return placed;
    };
    size_t at = 0;
    size_t group = 0;
    while (at < length && groupsDrawn < maxGroups) {
        size_t left = length - at;
        group = (left - 1) / 4;
        size_t take = left - 4 * group;
        for (size_t i = 0; i < take; ++i, ++at) {
            int digit = digits[at] - '0';
            if (digit >= 0 && digit <= 9) {
                engine::Rect cell{float(digitWidth * digit), 0, float(digitWidth), float(digitHeight)};
                if (!canvas.place(digitSheet, cell, {x, middle}, {0, 0.5f})) return nullptr;
            }
            x += float(digitAdvance);
            ++digitsDrawn;
        }
        if (!placeUnit(group)) return nullptr;
        ++groupsDrawn;
    }
    // group still holds the last group drawn. Above 0, maxGroups ended the loop early and unit
    // cell 0 is added to close the number: "123456789" with 2 groups draws 1, cell 2, 2345, cell
    // 1, cell 0. If group 0 was drawn, its cell is already there.
    bool cut = group > 0;
    if (cut && !placeUnit(0)) return nullptr;
    int width = digitWidth + digitAdvance * (digitsDrawn - 1) + unitAdvance * int(groupsDrawn) +
                (cut ? unitAdvance : 0);
    return canvas.finish(width, height);
}

engine::RenderTarget* CreateRenderTexture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return engine::RenderTarget::create(width, height);
}

engine::Sprite* LoadSpriteBatchNode(const std::string& sheet, float x, float y, float width, float height) {
    engine::Texture* texture = sheetTexture(sheet);
    if (!texture) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, {x, y, width, height});
    if (sprite) sprite->setAnchor({0, 0});
    return sprite;
}

engine::Sprite* GetSpriteFromRender(engine::RenderTarget* target) {
    if (!target) return nullptr;
    std::vector<engine::Color> pixels;
    if (!target->readPixels(pixels)) return nullptr;
    // The sprite gets a texture of its own, so rendering into the target again does not change it.
    engine::Texture* copy =
        engine::Texture::createFromPixels(target->width(), target->height(), pixels.data());
    return copy ? engine::Sprite::createWithTexture(copy) : nullptr;
}

}  // namespace TavoLib::Ui::TavoNumber
