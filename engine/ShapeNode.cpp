/*
 * Turns segments, filled rectangles and rectangle outlines into coloured quads in node space and
 * hands them to the draw list. The adding methods append to one shared list, which clear empties;
 * draw walks it in the order of adding, placing each corner with the world transform and tinting
 * each colour with the node's own.
 */
#include "engine/ShapeNode.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/EngineInternal.h"

namespace engine {

ShapeNode* ShapeNode::create() {
    return makeAutoreleased<ShapeNode>();
}

void ShapeNode::addSegment(Vec2 from, Vec2 to, float width, Color color) {
    Vec2 along = to - from;
    float length = std::hypot(along.x, along.y);
    if (length <= 0 || width <= 0) return;
    // Half the width, square to the segment: (0, 0) to (10, 0) with width 2 gives (0, 1), so the
    // quad spans y from -1 to 1.
    Vec2 side{-along.y / length * width / 2, along.x / length * width / 2};
    quads_.push_back({{from - side, to - side, to + side, from + side}, color});
}

void ShapeNode::addSolidRect(Vec2 corner, Vec2 opposite, Color fill) {
    float x0 = std::min(corner.x, opposite.x), x1 = std::max(corner.x, opposite.x);
    float y0 = std::min(corner.y, opposite.y), y1 = std::max(corner.y, opposite.y);
    if (x1 <= x0 || y1 <= y0) return;
    quads_.push_back({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, fill});
}

void ShapeNode::addRectOutline(Vec2 corner, Vec2 opposite, float width, Color color) {
    float x0 = std::min(corner.x, opposite.x), x1 = std::max(corner.x, opposite.x);
    float y0 = std::min(corner.y, opposite.y), y1 = std::max(corner.y, opposite.y);
    // Stops at half the shorter side: a 10 by 4 rectangle asked for width 3 gets 2, and
    // addSolidRect then drops the empty side strips.
    float w = std::min({width, (x1 - x0) / 2, (y1 - y0) / 2});
    if (w <= 0) return;
    addSolidRect({x0, y0}, {x1, y0 + w}, color);
    addSolidRect({x0, y1 - w}, {x1, y1}, color);
    addSolidRect({x0, y0 + w}, {x0 + w, y1 - w}, color);
    addSolidRect({x1 - w, y0 + w}, {x1, y1 - w}, color);
}

void ShapeNode::clear() {
    quads_.clear();
}

void ShapeNode::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    for (const Quad& quad : quads_) {
        Corners corners;
        for (int i = 0; i < 4; ++i) corners[size_t(i)] = world.apply(quad.corners[i]);
        list.addSolidQuad(corners, tinted(quad.color, color(), opacity));
    }
}

}  // namespace engine
