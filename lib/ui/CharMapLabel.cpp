/*
 * Draws a string from one picture used as a grid of equal cells. init() accepts the picture and
 * the cell size, setString() and setAdditionalKerning() remeasure the node, and draw() then adds
 * one quad per byte that has a cell. A batch node that keeps its picture and capacity stands
 * beside it.
 */
#include "lib/ui/CharMapLabel.h"

#include "engine/DrawList.h"

namespace TavoLib::Ui {

CharMapLabel* CharMapLabel::create() {
    return engine::makeAutoreleased<CharMapLabel>();
}

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                   int itemHeight, const std::string& startCharMap) {
    return engine::makeAutoreleased<CharMapLabel>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool CharMapLabel::init(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, const std::string& startCharMap) {
    engine::Texture* texture = engine::loadTexture(charMapFile);
    // Checked before anything is stored: draw() divides by the cell size and takes a present
    // texture to mean that it is positive.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) return false;
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
    setString(text);
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    text_ = text;
    resize();
}

void CharMapLabel::setAdditionalKerning(float kerning) {
    kerning_ = kerning;
    resize();
}

void CharMapLabel::resize() {
    float count = float(text_.size());
    // Kerning counts between characters only: three of width 10 with kerning 2 take 30 + 4 = 34.
    float width = count == 0 ? 0 : count * float(itemWidth_) + (count - 1) * kerning_;
    setContentSize({width, count == 0 ? 0 : float(itemHeight_)});
}

void CharMapLabel::draw(engine::DrawList& list, const engine::Affine& world, uint8_t opacity) {
    engine::Texture* texture = texture_.get();
    if (!texture) return;
    int columns = texture->width() / itemWidth_;
    int rows = texture->height() / itemHeight_;
    if (columns == 0 || rows == 0) return;
    engine::Color tint = color();
    tint.a = opacity;
    const float w = float(itemWidth_);
    const float h = float(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // With 10 columns and '0' as the start, '<' is 60 - 48 = 12, column 2 of row 1. A byte
        // outside the grid draws nothing but keeps its place, since x follows the index.
        int cell = int(static_cast<unsigned char>(text_[i])) - int(startChar_);
        if (cell < 0 || cell >= columns * rows) continue;
        engine::Rect source{float(cell % columns) * w, float(cell / columns) * h, w, h};
        float x = float(i) * (w + kerning_);
        list.addQuad(texture, world.mapCorners({x, 0, w, h}), source, tint);
    }
}

SpriteBatchNode* SpriteBatchNode::create(engine::Texture* texture, int capacity) {
    return engine::makeAutoreleased<SpriteBatchNode>(texture, capacity);
}

bool SpriteBatchNode::init(engine::Texture* texture, int capacity) {
    if (!texture) return false;
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

}  // namespace TavoLib::Ui
