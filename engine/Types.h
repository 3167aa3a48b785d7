#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Design points: the canvas is 720 x 1280, origin at the bottom left, y up.
struct Vec2 {
    float x = 0;
    float y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

struct Size {
    float width = 0;
    float height = 0;
};
inline bool operator==(Size a, Size b) {
    return a.width == b.width && a.height == b.height;
}

// A rectangle. In picture pixels (sheet cells, insets) y grows downward from the top-left corner;
// in design points (bounding boxes) origin is the bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};
inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    // Components given as 0..1 floats (draw-node colours are written that way).
    static Color fromFloats(float r, float g, float b, float a = 1.0f);
};
inline bool operator==(Color p, Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kTransparent{0, 0, 0, 0};

// The corners of a drawn quad: bottom-left, bottom-right, top-right, top-left.
using Corners = std::array<Vec2, 4>;

// 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The corners of `area` (y up) after the map.
    Corners mapCorners(const Rect& area) const;
    // The axis-aligned bound of `area` after the map.
    Rect mapBounds(const Rect& area) const;
    Affine then(const Affine& outer) const;  // outer applied after this
    Affine inverse() const;
};

}  // namespace engine
