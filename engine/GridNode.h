#pragma once
#include <vector>

#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

class RenderTarget;

// A container that can draw its subtree distorted: while a grid is set, the subtree is rendered
// offscreen where it stands on the canvas, and the canvas-sized picture is shown as a
// (cols + 1) x (rows + 1)-vertex mesh whose vertices may be displaced. Without a grid it draws
// like a plain node.
class GridNode : public Node {
public:
    static GridNode* create();
    ~GridNode() override;

    void setGrid(int cols, int rows);
    void clearGrid();
    bool hasGrid() const { return cols_ > 0; }
    // Displacement of vertex (col, row), row 0 at the bottom, in canvas points.
    void setVertexOffset(int col, int row, Vec2 offset);
    Vec2 vertexOffset(int col, int row) const;
    // The area the grid covers: the canvas.
    Size gridArea() const;

protected:
    void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) override;

private:
    int cols_ = 0;
    int rows_ = 0;
    std::vector<Vec2> offsets_;
    DrawList subtree_;
    std::vector<Vertex> mesh_;
    std::vector<int> meshIndices_;
    RenderTarget* target_ = nullptr;
};

}  // namespace engine
