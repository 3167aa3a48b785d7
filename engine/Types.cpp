/*
 * Colour conversion and the affine arithmetic that places, bounds and hit-tests what is drawn.
 */
#include "engine/Types.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::fromFloats(float r, float g, float b, float a) {
    // Clamped first, since a value over 255 would wrap in the byte; 0.5 gives 127.5, rounded to
    // 128.
    auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(r), channel(g), channel(b), channel(a)};
}

// Order matters: doubling and then moving by 10 takes x = 3 to 16, the reverse to 26.
Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

Corners Affine::mapCorners(const Rect& area) const {
    float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
    return {apply({x0, y0}), apply({x1, y0}), apply({x1, y1}), apply({x0, y1})};
}

Rect Affine::mapBounds(const Rect& area) const {
    Corners corners = mapCorners(area);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A flattened map has no inverse; the all-zero result sends every point to (0, 0), so callers
    // who care must test the determinant themselves.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
