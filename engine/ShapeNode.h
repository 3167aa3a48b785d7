#pragma once
#include <vector>

#include "engine/Node.h"

namespace engine {

// Segments and rectangles in node space. Segments end flat at their end points.
class ShapeNode : public Node {
public:
    static ShapeNode* create();

    void addSegment(Vec2 from, Vec2 to, float width, Color color);
    void addSolidRect(Vec2 corner, Vec2 opposite, Color fill);
    // The border lies inside the rectangle.
    void addRectOutline(Vec2 corner, Vec2 opposite, float width, Color color);
    void clear();

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    struct Quad {
        Vec2 corners[4];
        Color color;
    };
    std::vector<Quad> quads_;
};

}  // namespace engine
