/*
 * Gathers a frame's geometry into common vertex and index buffers, with a command list that says
 * in what order ranges of them are drawn and where the clip changes. Both ways of adding shapes go
 * through batchFor, which extends the last command when it can, so neighbouring shapes with one
 * texture become one batch. Points and clip rectangles are flipped as they are stored, so the
 * canvas height must be set before anything is added.
 */
#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Texture.h"

namespace engine {

// Only the last command can grow, which keeps the drawing order: quads with textures A, A, B, A
// give three batches. A clip change also ends a batch. The reference is good only until the next
// command is pushed.
DrawList::Command& DrawList::batchFor(Texture* texture, bool quads) {
    if (commands_.empty() || commands_.back().kind != Command::Kind::Triangles ||
        commands_.back().texture != texture || commands_.back().quads != quads)
        commands_.push_back({Command::Kind::Triangles,
                             texture,
                             quads,
                             int(vertices_.size()),
                             0,
                             int(indices_.size()),
                             0,
                             {}});
    return commands_.back();
}

void DrawList::addQuad(Texture* texture, const Corners& corners, const Rect& source, Color color) {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // With a texture 256 pixels wide, a source at x 64 and 128 wide gives u from 0.25 to 0.75.
    if (texture && texture->width() > 0 && texture->height() > 0) {
        float w = float(texture->width()), h = float(texture->height());
        u0 = source.x / w;
        u1 = (source.x + source.width) / w;
        v0 = source.y / h;  // the top of the source rectangle
        v1 = (source.y + source.height) / h;
    }
    Command& batch = batchFor(texture, true);
    // Taken before the count grows: the second quad of a batch has base 4 and indices 4, 5, 6, 4,
    // 6, 7.
    int base = batch.vertexCount;
    vertices_.push_back({flipped(corners[0]), color, {u0, v1}});
    vertices_.push_back({flipped(corners[1]), color, {u1, v1}});
    vertices_.push_back({flipped(corners[2]), color, {u1, v0}});
    vertices_.push_back({flipped(corners[3]), color, {u0, v0}});
    batch.vertexCount += 4;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) indices_.push_back(base + i);
    batch.indexCount += 6;
}

void DrawList::addTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    Command& batch = batchFor(texture, false);
    int base = batch.vertexCount;
    for (int i = 0; i < vertexCount; ++i)
        vertices_.push_back({flipped(vertices[i].position), vertices[i].color, vertices[i].uv});
    batch.vertexCount += vertexCount;
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    batch.indexCount += indexCount;
}

void DrawList::pushClip(const Rect& canvasRect) {
    // The rectangle's bottom edge becomes a top edge: on a canvas 600 high, y 100 with height 50
    // gives 450.
    Rect clip{canvasRect.x, height_ - canvasRect.y - canvasRect.height, canvasRect.width, canvasRect.height};
    if (!clipStack_.empty()) {
        // Nested clips show only what both show.
        const Rect& outer = clipStack_.back();
        float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // Rectangles that do not overlap give a width or height of 0 instead of a negative one.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipStack_.push_back(clip);
    commands_.push_back({Command::Kind::Clip, nullptr, false, 0, 0, 0, 0, clip});
}

void DrawList::popClip() {
    if (clipStack_.empty()) return;
    clipStack_.pop_back();
    // Stored clips are already cut to their outer ones, so the new top alone restores the earlier
    // state.
    if (clipStack_.empty())
        commands_.push_back({Command::Kind::Unclip, nullptr, false, 0, 0, 0, 0, {}});
    else
        commands_.push_back({Command::Kind::Clip, nullptr, false, 0, 0, 0, 0, clipStack_.back()});
}

void DrawList::addPass(RenderTarget* target, const DrawList* pass) {
    passes_.push_back({target, pass});
}

bool DrawList::drawsTheSameAs(const DrawList& other) const {
    auto sameVertex = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.color == b.color && a.uv == b.uv;
    };
    auto sameCommand = [](const Command& a, const Command& b) {
        return a.kind == b.kind && a.texture == b.texture && a.quads == b.quads &&
               a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount &&
               a.firstIndex == b.firstIndex && a.indexCount == b.indexCount && a.clip == b.clip;
    };
    // A list with passes never counts as the same, even against itself: a pass can change a
    // texture's pixels while its pointer stays equal.
    return height_ == other.height_ && passes_.empty() && other.passes_.empty() &&
           indices_ == other.indices_ &&
           std::equal(commands_.begin(), commands_.end(), other.commands_.begin(), other.commands_.end(),
                      sameCommand) &&
           std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(), other.vertices_.end(),
                      sameVertex);
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    passes_.clear();
    clipStack_.clear();
}

}  // namespace engine
