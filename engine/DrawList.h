#pragma once
#include <cstdint>
#include <vector>

#include "engine/Types.h"

namespace engine {

class RenderTarget;
class Texture;

// What the scene graph asks the renderer to draw in one frame: textured or solid triangles in
// canvas points, clip rectangles, and offscreen passes. The buffers are kept from frame to frame.
struct Vertex {
    Vec2 position;  // canvas points
    Color color;
    Vec2 uv;  // 0..1 over the texture
};

// Points are given y up; the list stores them y down from the top of a canvas of the height set
// here, which is what the renderer draws.
class DrawList {
public:
    void setCanvasHeight(float height) { height_ = height; }
    // A quad with corners bottom-left, bottom-right, top-right, top-left (canvas points) showing
    // the texture rectangle (picture pixels, top-left down). A null texture draws solid colour.
    void addQuad(Texture* texture, const Corners& corners, const Rect& source, Color color);
    void addSolidQuad(const Corners& corners, Color color) { addQuad(nullptr, corners, {}, color); }
    void addTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    // Clips what follows to an axis-aligned canvas rectangle until popClip.
    void pushClip(const Rect& canvasRect);
    void popClip();
    // An offscreen pass, drawn before this list: `pass` (in its own points, origin at the target's
    // bottom left, y up) into `target`, which this list may then show as a texture.
    void addPass(RenderTarget* target, const DrawList* pass);

    // A batch's vertices are contiguous; its indices count from its first vertex. A batch made
    // only of quads holds them four vertices each, in addQuad's corner order.
    struct Command {
        enum class Kind { Triangles, Clip, Unclip } kind;
        Texture* texture;
        bool quads;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
        Rect clip;  // canvas points, y down
    };
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }
    struct Pass {
        RenderTarget* target;
        const DrawList* list;
    };
    const std::vector<Pass>& passes() const { return passes_; }
    void clear();
    // Whether both lists draw the same: the same triangles, colours, textures and clips.
    bool drawsTheSameAs(const DrawList& other) const;
    // What changed since `shown` was drawn: false when nothing did by more than `tolerance` points (a
    // move a player could not see); true otherwise, with `region` (canvas points, y down) holding
    // everything either list draws between their first and their last difference. A list with an
    // offscreen pass always changed, everywhere.
    bool changedSince(const DrawList& shown, float tolerance, Rect& region) const;
    // A region larger than any canvas.
    static constexpr Rect kEverywhere{-1e7f, -1e7f, 2e7f, 2e7f};

private:
    Command& batchFor(Texture* texture, bool quads);
    Vec2 flipped(Vec2 p) const { return {p.x, height_ - p.y}; }
    float height_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<Pass> passes_;
    std::vector<Rect> clipStack_;
};

}  // namespace engine
