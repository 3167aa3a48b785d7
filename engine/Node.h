#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Action;
class DrawList;
struct Touch;
struct KeyEvent;
enum class Key;

using UpdateFn = std::function<void(float dt)>;
using KeyHandler = std::function<void(Key key, KeyEvent& event)>;

// The retained scene graph. A child's position is in its parent's space, whose origin is the
// parent's bottom-left content corner; the position says where the child's anchor goes.
// Siblings draw in ascending local z-order, equal z-orders in order of arrival.
// Rotation is in degrees, positive turns clockwise on screen.
class Node : public Object {
public:
    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 position() const { return position_; }
    void setAnchor(Vec2 anchor);
    Vec2 anchor() const { return anchor_; }
    void setContentSize(Size size);
    const Size& contentSize() const;

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Sets both rotation angles: a rigid turn.
    void setRotation(float degrees);
    float rotation() const { return rotationX_; }
    // Separate turns of the node's y axis (X) and x axis (Y); equal values are a plain rotation.
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float rotationSkewX() const { return rotationX_; }
    float rotationSkewY() const { return rotationY_; }

    // Opacity multiplies down the tree; colour tints this node's own drawing (alpha ignored).
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color color) { color_ = {color.r, color.g, color.b, 255}; }
    Color color() const { return color_; }
    // A hidden node and its subtree are neither drawn nor touched.
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // Adding retains the child; a child that has a parent already is not added again.
    virtual void addChild(Node* child, int zOrder = 0);
    void addChildWithTag(Node* child, int zOrder, int tag);
    void addChildWithName(Node* child, int zOrder, const std::string& name);
    // Removal runs the exit hook at once; with cleanup it also stops the subtree's actions,
    // scheduled calls and key listeners. The node itself is released at the end of the frame.
    // Removing a node that is not a child does nothing.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    // Depth-first search of the whole subtree, in draw order; this node included.
    Node* findByName(const std::string& name);
    Node* findByTag(int tag);
    // In draw order: z-order, then arrival.
    const std::vector<Node*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // Re-sorts the siblings; the node becomes the latest arrival of its z-order.
    void setLocalZOrder(int zOrder);
    int localZOrder() const { return zOrder_; }

    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Enter and exit hooks; overrides must call the base first.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, scheduled calls and key listeners of the whole subtree.
    void cleanup();

    // Node space (origin at the bottom-left content corner) to parent space, and to the canvas.
    Affine localTransform() const;
    Affine worldTransform() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    // The content rectangle in parent space (axis-aligned bound of the transformed corners).
    Rect boundingBox() const;

    // Actions wait while the node is off stage and start when it is on stage.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    int runningActionCount() const;

    // Per-frame or interval calls bound to this node: paused while it is off stage, dropped at
    // cleanup. Scheduling a key again replaces its call and keeps its place in the frame order.
    void schedule(const std::string& key, UpdateFn call, float interval = 0);
    void scheduleOnce(const std::string& key, float delay, UpdateFn call);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Back-key listeners, called front-most node first; a listener may consume the event.
    int addKeyListener(KeyHandler onReleased);
    void removeKeyListener(int id);
    void removeAllKeyListeners();
    bool hasKeyListeners() const { return !keyListeners_.empty(); }

protected:
    // Drawing: the node's own content, in node space, drawn before its non-negative-z children.
    virtual void draw(DrawList& list, const Affine& world, uint8_t opacity);
    // The whole subtree; nodes that draw their children elsewhere (grid, scroll clip) override it.
    virtual void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity);
    void visitChildren(DrawList& list, const Affine& world, uint8_t opacity, bool negativeZ);

    // Touches, front-most first. A node that returns true from onTouchBegan owns the touch:
    // no node behind it sees it, and its moves and end come to this node only.
    virtual bool acceptsTouches() const { return false; }
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}
    // A mouse pointer over the node (front-most first among nodes that take touches): true keeps
    // the hover here. onHoverEnded follows when the pointer moves to another node or away.
    virtual bool onHover(Vec2) { return false; }
    virtual void onHoverEnded() {}
    // A turn of the mouse wheel at a point (same order): true when the node lies under it, which
    // ends the search whether or not anything scrolled.
    virtual bool onWheel(Vec2, float) { return false; }

    // Layers are placed by their bottom-left corner; their anchor is only the pivot.
    void setPlacedByCorner(bool byCorner) { placedByCorner_ = byCorner; }
    // Kinds whose size depends on lazily rendered content (labels) refresh it here.
    void markContentDirty() { contentDirty_ = true; }
    virtual void refreshContent() {}
    virtual void onContentSizeChanged() {}

private:
    friend class ActionRunner;
    friend class InputDispatch;
    friend class FrameRenderer;
    struct KeyListener {
        int id;
        std::shared_ptr<KeyHandler> onReleased;  // shared so that a running handler outlives removal
    };
    void insertSorted(Node* child);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    mutable Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotationX_ = 0;
    float rotationY_ = 0;
    uint8_t opacity_ = 255;
    Color color_;
    bool visible_ = true;
    bool running_ = false;
    bool placedByCorner_ = false;
    bool inActionList_ = false;
    bool scheduled_ = false;  // spares freeing nodes that never scheduled a look at the scheduler
    mutable bool contentDirty_ = false;
    int tag_ = -1;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Action*> actions_;
    std::vector<KeyListener> keyListeners_;
};

// The root of the running tree; its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-canvas layer placed by its bottom-left corner; the anchor is only the pivot for scale.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A solid rectangle layer.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color color, Size size);
    bool init(Color color, Size size);

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    Color fill_;
};

}  // namespace engine
