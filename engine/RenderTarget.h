#pragma once
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Texture;

// An offscreen picture the renderer can draw into (points = pixels, origin bottom left, y up).
// Needs an open stage with drawing; create returns null otherwise.
class RenderTarget : public Object {
public:
    static RenderTarget* create(int width, int height);
    bool init(int width, int height);
    ~RenderTarget() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture, to show in sprites; it follows what was last rendered.
    Texture* texture() const { return texture_; }
    // Clears to `background` and draws the node's subtree with the node's own transform.
    bool render(Node* node, Color background = kTransparent);
    // The pixels, rows top to bottom.
    bool readPixels(std::vector<Color>& pixels) const;
    bool saveToFile(const std::string& pngPath) const;

private:
    int width_ = 0;
    int height_ = 0;
    Texture* texture_ = nullptr;
    DrawList list_;
};

}  // namespace engine
