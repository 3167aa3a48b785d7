#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

// A picture, or a rectangle of one (picture pixels, top-left down). The content size is the
// rectangle's size. Many sprites share one texture.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    bool init(Texture* texture, const Rect& rect);
    ~Sprite() override;

    // Swaps the picture and shows it whole; children stay. False (nothing changes) when the
    // picture cannot be loaded.
    bool setTexture(const std::string& path);
    void setTexture(Texture* texture);
    void setTextureRect(const Rect& rect);
    Texture* texture() const { return texture_; }
    const Rect& textureRect() const { return rect_; }

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
};

// A picture stretched to its content size in nine pieces: the corners keep their size, the edges
// stretch one way, the middle both. Insets default to the middle third of the picture.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& path);
    static NineSliceSprite* create(const std::string& path, const Rect& centre);
    static NineSliceSprite* createWithTexture(Texture* texture, const Rect& source);
    bool init(Texture* texture, const Rect& source);
    ~NineSliceSprite() override;

    // The stretchable middle, in picture pixels relative to the source rectangle's top-left.
    void setCentre(const Rect& centre) { centre_ = centre; }
    const Rect& centre() const { return centre_; }
    // The picture's own size (the source rectangle).
    Size originalSize() const { return {source_.width, source_.height}; }
    Texture* texture() const { return texture_; }
    void setTexture(Texture* texture);

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    Texture* texture_ = nullptr;
    Rect source_;
    Rect centre_;
};

// Draws a nine-slice picture over `size` in node space (shared by sprites, buttons and panels).
void drawNineSlice(DrawList& list, const Affine& world, Texture* texture, const Rect& source,
                   const Rect& centre, Size size, Color color);
// The default stretchable middle of a nine-slice picture: its middle third both ways, relative to
// the source rectangle's top-left.
Rect middleThird(const Rect& source);
// Draws the whole picture over `size` in node space: nine-sliced around its middle third, or
// stretched (buttons and panels).
void drawWholePicture(DrawList& list, const Affine& world, Texture* texture, Size size, bool nineSlice,
                      Color color);

}  // namespace engine
