/*
 * Draws pictures from textures, either as one quad or cut into nine pieces. The factories load a
 * texture where a path is given, and init turns a null one away; from then on texture_ changes
 * only through holdTexture, which the destructors call with null. A Sprite ties its content size
 * to the source rectangle, whereas a NineSliceSprite starts at the source size and fills whatever
 * content size it has when drawn. The free functions at the end do the cutting and can be used
 * without a node.
 */
#include "engine/Sprite.h"

#include <cmath>

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/EngineInternal.h"

namespace engine {
namespace {

Rect wholeOf(const Texture* texture) {
    return {0, 0, float(texture->width()), float(texture->height())};
}

}  // namespace

Sprite* Sprite::create(const std::string& path) {
    Texture* texture = loadTexture(path);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    Texture* texture = loadTexture(path);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithTexture(texture, wholeOf(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return makeAutoreleased<Sprite>(texture, rect);
}

bool Sprite::init(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    holdTexture(texture_, texture);
    setTextureRect(rect);
    return true;
}

Sprite::~Sprite() {
    holdTexture(texture_, nullptr);
}

bool Sprite::setTexture(const std::string& path) {
    Texture* texture = loadTexture(path);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

// A null texture is ignored and the old picture stays. Otherwise the content size follows the new
// picture, so a size set by hand before this call is lost.
void Sprite::setTexture(Texture* texture) {
    if (!texture) return;
    holdTexture(texture_, texture);
    setTextureRect(wholeOf(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize({rect.width, rect.height});
}

void Sprite::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    list.addQuad(texture_, world.mapCorners({0, 0, rect_.width, rect_.height}), rect_,
                 tinted(kWhite, color(), opacity));
}

NineSliceSprite* NineSliceSprite::create(const std::string& path) {
    Texture* texture = loadTexture(path);
    return texture ? createWithTexture(texture, wholeOf(texture)) : nullptr;
}

NineSliceSprite* NineSliceSprite::create(const std::string& path, const Rect& centre) {
    NineSliceSprite* sprite = create(path);
    if (sprite) sprite->setCentre(centre);
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithTexture(Texture* texture, const Rect& source) {
    return makeAutoreleased<NineSliceSprite>(texture, source);
}

bool NineSliceSprite::init(Texture* texture, const Rect& source) {
    if (!texture) return false;
    holdTexture(texture_, texture);
    source_ = source;
    centre_ = middleThird(source);
    setContentSize({source.width, source.height});
    return true;
}

NineSliceSprite::~NineSliceSprite() {
    holdTexture(texture_, nullptr);
}

// Unlike Sprite, this leaves the content size alone, so a stretched picture goes on covering the
// same area. A centre given earlier is replaced by the new picture's middle third and has to be
// set again after the swap.
void NineSliceSprite::setTexture(Texture* texture) {
    if (!texture) return;
    holdTexture(texture_, texture);
    source_ = wholeOf(texture);
    centre_ = middleThird(source_);
}

void NineSliceSprite::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    drawNineSlice(list, world, texture_, source_, centre_, contentSize(), tinted(kWhite, color(), opacity));
}

Rect middleThird(const Rect& source) {
    // Whole-pixel insets: a cut inside a pixel shows as a light seam across a stretched picture.
    const float x = std::floor(source.width / 3), y = std::floor(source.height / 3);
    // The middle takes what the rounding leaves: a width of 32 gives insets of 10 and a middle of
    // 12.
    return {x, y, source.width - 2 * x, source.height - 2 * y};
}

// The texture must not be null, because its size is read at once.
void drawWholePicture(DrawList& list, const Affine& world, Texture* texture, Size size, bool nineSlice,
                      Color color) {
    Rect whole = wholeOf(texture);
    if (nineSlice)
        drawNineSlice(list, world, texture, whole, middleThird(whole), size, color);
    else
        list.addQuad(texture, world.mapCorners({0, 0, size.width, size.height}), whole, color);
}

void drawNineSlice(DrawList& list, const Affine& world, Texture* texture, const Rect& source,
                   const Rect& centre, Size size, Color color) {
    // Source columns and rows (picture pixels, rows from the top).
    float left = centre.x, right = source.width - centre.x - centre.width;
    // The centre is relative to the source rectangle, so the source's own offset comes in only
    // with srcX and srcY.
    float top = centre.y, bottom = source.height - centre.y - centre.height;
    // A target smaller than the two caps shrinks the caps in proportion.
    float capScaleX = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    float capScaleY = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    float srcX[4] = {source.x, source.x + left, source.x + source.width - right, source.x + source.width};
    float srcY[4] = {source.y, source.y + top, source.y + source.height - bottom, source.y + source.height};
    // With a picture 30 wide and caps of 10, a size of 100 gives 0, 10, 90, 100. A size of 12
    // scales the caps by 0.6 and gives 0, 6, 6, 12, which leaves the middle column without width.
    float dstX[4] = {0, left * capScaleX, size.width - right * capScaleX, size.width};
    // Destination rows run bottom up: picture row 0 (top) goes to the top of the node.
    float dstY[4] = {size.height, size.height - top * capScaleY, bottom * capScaleY, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float x0 = dstX[col], x1 = dstX[col + 1], yTop = dstY[row], yBottom = dstY[row + 1];
            // Drops a middle that shrunken caps have squeezed to nothing.
            if (x1 <= x0 || yTop <= yBottom) continue;
            Rect piece{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            // A centre that touches an edge of the source leaves no cap on that side.
            if (piece.width <= 0 || piece.height <= 0) continue;
            // Corners from the shared edges, so that neighbouring pieces meet exactly.
            Corners corners = {world.apply({x0, yBottom}), world.apply({x1, yBottom}),
                               world.apply({x1, yTop}), world.apply({x0, yTop})};
            list.addQuad(texture, corners, piece, color);
        }
    }
}

}  // namespace engine
