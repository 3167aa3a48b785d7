/*
 * Draws the subtree into an offscreen picture, then shows that picture on a mesh whose vertices
 * carry stored offsets. A visit with a grid records the subtree in a list of its own, registers
 * that as a pass and adds the mesh triangles to the caller's list. setGrid must come before the
 * offsets are set, as it zeroes them all.
 */
#include "engine/GridNode.h"

#include <algorithm>

#include "engine/RenderTarget.h"
#include "engine/Stage.h"

namespace engine {

GridNode* GridNode::create() {
    return makeAutoreleased<GridNode>();
}

GridNode::~GridNode() {
    if (target_) target_->release();
}

void GridNode::setGrid(int cols, int rows) {
    cols_ = std::max(cols, 1);
    rows_ = std::max(rows, 1);
    offsets_.assign(size_t(cols_ + 1) * size_t(rows_ + 1), Vec2{});
}

void GridNode::clearGrid() {
    cols_ = rows_ = 0;
    offsets_.clear();
}

void GridNode::setVertexOffset(int col, int row, Vec2 offset) {
    // hasGrid matters for (0, 0): with the grid cleared, it passes the range tests although
    // offsets_ is empty.
    if (col < 0 || row < 0 || col > cols_ || row > rows_ || !hasGrid()) return;
    // Rows are stored one after another: with 3 columns, vertex (1, 2) is at 2 * 4 + 1 = 9.
    offsets_[size_t(row) * size_t(cols_ + 1) + size_t(col)] = offset;
}

Vec2 GridNode::vertexOffset(int col, int row) const {
    if (col < 0 || row < 0 || col > cols_ || row > rows_ || !hasGrid()) return {};
    return offsets_[size_t(row) * size_t(cols_ + 1) + size_t(col)];
}

Size GridNode::gridArea() const {
    return visibleSize();
}

void GridNode::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    Size area = gridArea();
    if (hasGrid() &&
        (!target_ || target_->width() != int(area.width) || target_->height() != int(area.height))) {
        if (target_) target_->release();
        target_ = RenderTarget::create(int(area.width), int(area.height));
        if (target_) target_->retain();
    }
    if (!hasGrid() || !target_) {
        Node::visit(list, parentWorld, parentOpacity);
        return;
    }
    // The subtree is drawn where it stands on the canvas, at full opacity; the mesh carries the
    // node's opacity.
    Affine world = localTransform().then(parentWorld);
    auto opacityHere = uint8_t(unsigned(parentOpacity) * opacity() / 255);
    subtree_.clear();
    subtree_.setCanvasHeight(area.height);
    visitChildren(subtree_, world, 255, true);
    draw(subtree_, world, 255);
    visitChildren(subtree_, world, 255, false);
    // The pass holds only a pointer to the list, so subtree_ is a member and not a local.
    list.addPass(target_, &subtree_);

    mesh_.clear();
    meshIndices_.clear();
    for (int row = 0; row <= rows_; ++row) {
        for (int col = 0; col <= cols_; ++col) {
            float u = float(col) / float(cols_), v = float(row) / float(rows_);
            Vec2 at = Vec2{u * area.width, v * area.height} + vertexOffset(col, row);
            // Row 0 is the bottom of the mesh, but the picture's v runs downward, so that row
            // takes v = 1.
            mesh_.push_back({at, {255, 255, 255, opacityHere}, {u, 1.0f - v}});
        }
    }
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            // With 3 columns, the cell at column 2, row 1 is cut into triangles 6, 7, 11 and 6,
            // 11, 10.
            int bottomLeft = row * (cols_ + 1) + col, topLeft = bottomLeft + cols_ + 1;
            const int cell[6] = {bottomLeft, bottomLeft + 1, topLeft + 1, bottomLeft, topLeft + 1, topLeft};
            meshIndices_.insert(meshIndices_.end(), cell, cell + 6);
        }
    }
    list.addTriangles(target_->texture(), mesh_.data(), int(mesh_.size()), meshIndices_.data(),
                      int(meshIndices_.size()));
}

}  // namespace engine
