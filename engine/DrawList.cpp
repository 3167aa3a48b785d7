/*
 * Collects a frame's triangles and clip changes in flat vertex, index and command arrays, and
 * compares two such lists to find where they differ. Both drawing calls go through batchFor(),
 * which extends the last command while it fits and so keeps the drawing order. Positions and clips
 * are flipped to y down as they are stored, so the canvas height must be set before anything is
 * added. For comparing, itemsOf() cuts quad batches back into single quads, and changedSince()
 * trims the equal items at both ends and bounds the rest.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Texture.h"

namespace engine {

// Looks at the last command alone, since joining an earlier batch would change what covers what:
// textures A, B, A make three batches. A new batch starts at the current ends of the arrays, so
// the caller must append its vertices and indices at once. The reference lasts until the next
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
    // Without a usable texture all four uv pairs stay 0. Otherwise pixels become fractions: a
    // source of x 64, width 64 in a texture 256 wide gives u from 0.25 to 0.5.
    if (texture && texture->width() > 0 && texture->height() > 0) {
        float w = float(texture->width()), h = float(texture->height());
        u0 = source.x / w;
        u1 = (source.x + source.width) / w;
        v0 = source.y / h;  // the top of the source rectangle
        v1 = (source.y + source.height) / h;
    }
    Command& batch = batchFor(texture, true);
    // Indices count from the batch's first vertex, so the second quad of a batch has base 4 and
    // adds 4, 5, 6, 4, 6, 7.
    int base = batch.vertexCount;
    // The bottom corners come first and take v1, the lower edge of the source, because v grows
    // downwards in the picture.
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
    // Passing false keeps free triangles out of quad batches, which itemsOf() divides into groups
    // of four vertices and six indices.
    Command& batch = batchFor(texture, false);
    int base = batch.vertexCount;
    for (int i = 0; i < vertexCount; ++i)
        vertices_.push_back({flipped(vertices[i].position), vertices[i].color, vertices[i].uv});
    batch.vertexCount += vertexCount;
    // The caller's indices count from its own first vertex and are shifted past what the batch
    // already holds.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    batch.indexCount += indexCount;
}

void DrawList::pushClip(const Rect& canvasRect) {
    // The flipped origin is the rectangle's top edge: on a canvas 720 high, y 100 with height 200
    // becomes y 420.
    Rect clip{canvasRect.x, height_ - canvasRect.y - canvasRect.height, canvasRect.width, canvasRect.height};
    if (!clipStack_.empty()) {
        // Nested clips show only what both show.
        const Rect& outer = clipStack_.back();
        float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // Rectangles that do not overlap give a size of 0 instead of a negative one.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipStack_.push_back(clip);
    // The command carries the clip already cut to the outer ones, so it can be applied without
    // knowing the stack.
    commands_.push_back({Command::Kind::Clip, nullptr, false, 0, 0, 0, 0, clip});
}

// A pop without a matching push does nothing. Leaving a nested clip issues the outer one again,
// and Unclip follows when none is left.
void DrawList::popClip() {
    if (clipStack_.empty()) return;
    clipStack_.pop_back();
    if (clipStack_.empty())
        commands_.push_back({Command::Kind::Unclip, nullptr, false, 0, 0, 0, 0, {}});
    else
        commands_.push_back({Command::Kind::Clip, nullptr, false, 0, 0, 0, 0, clipStack_.back()});
}

// Only the pointers are kept, so the target and the pass list must still exist when this list is
// drawn.
void DrawList::addPass(RenderTarget* target, const DrawList* pass) {
    passes_.push_back({target, pass});
}

// Lists with passes count as different because the contents of passes are not compared. Textures
// are compared by address, so new pixels in the same texture go unnoticed here.
bool DrawList::drawsTheSameAs(const DrawList& other) const {
    auto sameVertex = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.color == b.color && a.uv == b.uv;
    };
    auto sameCommand = [](const Command& a, const Command& b) {
        return a.kind == b.kind && a.texture == b.texture && a.quads == b.quads &&
               a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount &&
               a.firstIndex == b.firstIndex && a.indexCount == b.indexCount && a.clip == b.clip;
    };
    return height_ == other.height_ && passes_.empty() && other.passes_.empty() &&
           indices_ == other.indices_ &&
           std::equal(commands_.begin(), commands_.end(), other.commands_.begin(), other.commands_.end(),
                      sameCommand) &&
           std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(), other.vertices_.end(),
                      sameVertex);
}

namespace {

// One thing a list draws, for comparing two lists: a quad of a quad batch, a whole batch of triangles,
// or a change of clip.
struct Item {
    // Points into the list's own commands, so items are valid until that list is changed.
    const DrawList::Command* command;
    int firstVertex;
    int vertexCount;
    int firstIndex;
    int indexCount;
};

std::vector<Item> itemsOf(const DrawList& list) {
    std::vector<Item> items;
    for (const DrawList::Command& c : list.commands()) {
        if (c.kind != DrawList::Command::Kind::Triangles) {
            items.push_back({&c, 0, 0, 0, 0});
        } else if (c.quads) {
            // Quad 2 of a batch that starts at vertex 8 and index 12 begins at vertex 16 and index
            // 24. Splitting lets one moved quad in a large batch stand out by itself.
            for (int q = 0; q < c.vertexCount / 4; ++q)
                items.push_back({&c, c.firstVertex + 4 * q, 4, c.firstIndex + 6 * q, 6});
        } else {
            items.push_back({&c, c.firstVertex, c.vertexCount, c.firstIndex, c.indexCount});
        }
    }
    return items;
}

// The tolerance applies to positions; colours, uv, textures and clips must match exactly.
bool sameItem(const DrawList& a, const Item& x, const DrawList& b, const Item& y, float tolerance) {
    const DrawList::Command& cx = *x.command;
    const DrawList::Command& cy = *y.command;
    if (cx.kind != cy.kind || cx.texture != cy.texture || cx.quads != cy.quads || cx.clip != cy.clip ||
        x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
        return false;
    for (int i = 0; i < x.vertexCount; ++i) {
        const Vertex& u = a.vertices()[size_t(x.firstVertex + i)];
        const Vertex& v = b.vertices()[size_t(y.firstVertex + i)];
        if (!(u.color == v.color) || !(u.uv == v.uv) || std::abs(u.position.x - v.position.x) > tolerance ||
            std::abs(u.position.y - v.position.y) > tolerance)
            return false;
    }
    // Indices count from the batch's first vertex: compare them from each item's own.
    const int baseX = x.firstVertex - cx.firstVertex, baseY = y.firstVertex - cy.firstVertex;
    // A batch's second quad holds 4, 5, 6, 4, 6, 7 and has base 4, so it equals a quad that opens
    // its batch with 0, 1, 2, 0, 2, 3. Quads thus still match after one before them is gone.
    for (int i = 0; i < x.indexCount; ++i)
        if (a.indices()[size_t(x.firstIndex + i)] - baseX != b.indices()[size_t(y.firstIndex + i)] - baseY)
            return false;
    return true;
}

// The bound of what an item draws; a change of clip may change anything after it, so it counts as
// everything.
void grow(const DrawList& list, const Item& item, float& x0, float& y0, float& x1, float& y1) {
    if (item.command->kind != DrawList::Command::Kind::Triangles) {
        x0 = std::min(x0, DrawList::kEverywhere.x);
        y0 = std::min(y0, DrawList::kEverywhere.y);
        x1 = std::max(x1, DrawList::kEverywhere.x + DrawList::kEverywhere.width);
        y1 = std::max(y1, DrawList::kEverywhere.y + DrawList::kEverywhere.height);
        return;
    }
    for (int i = 0; i < item.vertexCount; ++i) {
        const Vec2 p = list.vertices()[size_t(item.firstVertex + i)].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
}

}  // namespace

bool DrawList::changedSince(const DrawList& shown, float tolerance, Rect& region) const {
    // A different height moves the flipped positions, and a pass may have drawn anything, so
    // neither case is examined further.
    if (!passes_.empty() || !shown.passes_.empty() || height_ != shown.height_) {
        region = kEverywhere;
        return true;
    }
    const std::vector<Item> now = itemsOf(*this), before = itemsOf(shown);
    size_t first = 0;
    // Trimming uses tolerance 0, so even tiny moves stay in the middle part and are included in
    // the region if something there changed visibly.
    while (first < now.size() && first < before.size() &&
           sameItem(*this, now[first], shown, before[first], 0))
        ++first;
    size_t last = 0;  // items equal at the end, counted from it
    // Stopping at `first` keeps an item from being counted at both ends: going from A, A to A, the
    // front takes one A, the end takes none, and the second old A remains as the change.
    while (last < now.size() - first && last < before.size() - first &&
           sameItem(*this, now[now.size() - 1 - last], shown, before[before.size() - 1 - last], 0))
        ++last;
    const size_t nowEnd = now.size() - last, beforeEnd = before.size() - last;
    if (first == nowEnd && first == beforeEnd) return false;
    // With equally many items left, they are compared in pairs, and moves within the tolerance
    // count as no change. Differing numbers are a change in any case.
    if (nowEnd - first == beforeEnd - first) {
        bool seen = false;
        for (size_t k = first; k < nowEnd && !seen; ++k)
            seen = !sameItem(*this, now[k], shown, before[k], tolerance);
        if (!seen) return false;
    }
    // The bounds start inverted so that the first point sets all four.
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    // Both lists count: something that moved must be painted at its new place and cleared from its
    // old one.
    for (size_t k = first; k < nowEnd; ++k) grow(*this, now[k], x0, y0, x1, y1);
    for (size_t k = first; k < beforeEnd; ++k) grow(shown, before[k], x0, y0, x1, y1);
    // If the differing items have no vertices, the bounds are still inverted and the region is
    // empty, though the result is true.
    region = x1 >= x0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    return true;
}

// Clearing a vector keeps its capacity for the next frame. The canvas height stays set, and clips
// left open are dropped.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    passes_.clear();
    clipStack_.clear();
}

}  // namespace engine
