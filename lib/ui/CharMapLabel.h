#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Texture.h"

namespace TavoLib::Ui {

// The character-map label the 2D layer lacks: each byte of the text is a cell of one picture,
// itemWidth x itemHeight, counted from the start character left to right, then top to bottom.
// The picture is taken from the texture cache first, so a sheet loaded through the zip loader
// is found under its path.
class CharMapLabel : public engine::Node {
public:
    static CharMapLabel* create();
    // Null when the picture cannot be loaded or the cell size is not positive.
    static CharMapLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, const std::string& startCharMap);
    bool init() override { return true; }
    bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
              const std::string& startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Extra space between neighbouring characters.
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return kerning_; }
    engine::Texture* texture() const { return texture_.get(); }

protected:
    void draw(engine::DrawList& list, const engine::Affine& world, uint8_t opacity) override;

private:
    void resize();
    engine::Retained<engine::Texture> texture_;
    std::string text_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    unsigned char startChar_ = 0;
    float kerning_ = 0;
};

// A container for sprites of one picture (drawn like any node; the capacity is a hint).
class SpriteBatchNode : public engine::Node {
public:
    // Null without texture.
    static SpriteBatchNode* create(engine::Texture* texture, int capacity);
    bool init(engine::Texture* texture, int capacity);
    engine::Texture* texture() const { return texture_.get(); }
    int capacity() const { return capacity_; }

private:
    engine::Retained<engine::Texture> texture_;
    int capacity_ = 0;
};

}  // namespace TavoLib::Ui
