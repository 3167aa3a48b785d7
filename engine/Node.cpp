/*
 * Keeps a tree of reference-counted nodes and handles their order, placement, life cycle and
 * drawing. Children are held sorted by z-order, and visit walks that list to combine transforms
 * and opacity from the parent down. Entering, leaving and cleaning up pass down the tree in the
 * same way, working on copies of the child list where hooks may change it. Actions and timed calls
 * are handed to ActionRunner and the scheduler, with the node as their key. Scene, Layer and
 * ColorLayer at the end set up sizes and placement on top of this.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/EngineInternal.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Ids are unique across all nodes, not just within one, and start at 1.
int nextListenerId() {
    static int counter = 0;
    return ++counter;
}

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::~Node() {
    for (Node* child : children_) {
        // A child may outlive this node if something else holds a reference, so its parent pointer
        // is cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
    for (Action* action : actions_) {
        // Slots in actions_ can be null, so each loop over them has to test for it.
        if (action) action->release();
    }
    ActionRunner::forget(this);
    if (scheduled_) unscheduleAllFor(this);
}

void Node::setPosition(Vec2 position) {
    position_ = position;
}

void Node::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    // Called even when the size is the same as before.
    onContentSizeChanged();
}

const Size& Node::contentSize() const {
    if (contentDirty_) {
        // Cleared before the refresh, so a refreshContent that asks for the content size doesn't
        // call itself again. The const method can therefore change the node, and the returned
        // reference shows later size changes.
        contentDirty_ = false;
        const_cast<Node*>(this)->refreshContent();
    }
    return contentSize_;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotationX_ = rotationY_ = degrees;
}
void Node::setRotationSkewX(float degrees) {
    rotationX_ = degrees;
}
void Node::setRotationSkewY(float degrees) {
    rotationY_ = degrees;
}

// The child's z-order must be set and the child must not be in the list yet. Inserting z 0 into 0,
// 0, 2 puts it at index 2, in front of its equals when drawn.
void Node::insertSorted(Node* child) {
    // Arrival numbers only grow, so the newest arrival goes after every equal z-order.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
}

void Node::addChild(Node* child, int zOrder) {
    // A null child, a child that already has a parent and the node itself are ignored silently; a
    // node must be removed before it can be added elsewhere.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    insertSorted(child);
    // Comes last, so enter hooks find the child already linked and in its place.
    if (running_) child->onEnter();
}

void Node::addChildWithTag(Node* child, int zOrder, int tag) {
    if (!child) return;
    // Set before adding, so the child's enter hook can see the tag. It is set even if addChild
    // then refuses the child.
    child->setTag(tag);
    addChild(child, zOrder);
}

void Node::addChildWithName(Node* child, int zOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, zOrder);
}

// Exit and cleanup run while the child is still linked, so its hooks can reach the parent. As
// those hooks may remove the child themselves, it is looked up again afterwards; without the early
// return the reference taken in addChild would be given back twice.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto at = std::find(children_.begin(), children_.end(), child);
    if (at == children_.end()) return;  // an exit hook took it out already
    children_.erase(at);
    child->parent_ = nullptr;
    // The parent's reference ends with the frame: code running inside the child keeps going.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Starts again from the front each time, because exit hooks may change the list. Children they add
// here are removed as well.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.front(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // An unknown tag gives null, which removeChild ignores.
    removeChild(childByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(childByName(name), cleanup);
}

// Searches direct children only and returns the first match in draw order. findByTag also tests
// the node itself and goes down the whole subtree, depth first.
Node* Node::childByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

Node* Node::findByTag(int tag) {
    if (tag_ == tag) return this;
    for (Node* child : children_)
        if (Node* found = child->findByTag(tag)) return found;
    return nullptr;
}

// Moves the node behind all siblings of equal z in the list, even when the value doesn't change:
// with A, B, C all at 0, setting A to 0 again gives B, C, A. The node neither exits nor enters.
void Node::setLocalZOrder(int zOrder) {
    zOrder_ = zOrder;
    arrival_ = nextArrival();
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertSorted(this);
}

void Node::onEnter() {
    // Set before the children are visited, so a child added by a hook enters through addChild. The
    // loop then skips it because it is already running, and stops entering children if a hook
    // takes this node out.
    running_ = true;
    if (scheduled_) resumeNodeRegistrations(this);
    // Enter hooks may add or remove siblings; removed nodes stay allocated until the frame ends.
    std::vector<Node*> entering = children_;
    for (Node* child : entering)
        if (running_ && child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    // Copied because exit hooks may remove siblings, and the parent test skips those that have
    // gone.
    std::vector<Node*> leaving = children_;
    for (Node* child : leaving)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Stops actions, timed calls and key listeners in the whole subtree, but leaves the tree itself
// intact. Removing a child with cleanup false skips this, so it keeps them for when it is added
// again. The child list is walked directly and must not change meanwhile.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    removeAllKeyListeners();
    for (Node* child : children_) child->cleanup();
}

Affine Node::localTransform() const {
    const Size& size = contentSize();
    // The X angle turns the y axis and the Y angle the x axis, clockwise on screen (y up).
    float rx = rotationX_ * kRadiansPerDegree;
    float ry = rotationY_ * kRadiansPerDegree;
    Affine m;
    // With a rotation of 90 and scale 1, the x axis (1, 0) maps to (0, -1) and the y axis (0, 1)
    // to (1, 0).
    m.a = std::cos(ry) * scaleX_;
    m.b = -std::sin(ry) * scaleX_;
    m.c = std::sin(rx) * scaleY_;
    m.d = std::cos(rx) * scaleY_;
    float ax = anchor_.x * size.width;
    float ay = anchor_.y * size.height;
    // Chosen so that the anchor point lands on the position. A 100 by 40 node at (200, 100) with
    // anchor (0.5, 0.5) and scale 2 gets tx = 200 - 100 = 100 and ty = 100 - 40 = 60, so its local
    // centre (50, 20) maps to (200, 100).
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    // Adds back the unscaled anchor offset. At scale 1 without rotation the lower left corner then
    // sits on the position, while the anchor remains the pivot for scaling and turning.
    if (placedByCorner_) {
        m.tx += ax;
        m.ty += ay;
    }
    return m;
}

Affine Node::worldTransform() const {
    Affine world = localTransform();
    // Nothing is cached, so each call walks up to the root. The order matters: the node's own
    // transform applies first, then each parent's.
    for (const Node* up = parent_; up; up = up->parent_) world = world.then(up->localTransform());
    return world;
}

Vec2 Node::toWorld(Vec2 local) const {
    return worldTransform().apply(local);
}

Vec2 Node::toLocal(Vec2 world) const {
    return worldTransform().inverse().apply(world);
}

// The result is in the parent's coordinates, with rotation and scale included.
Rect Node::boundingBox() const {
    const Size& size = contentSize();
    return localTransform().mapBounds({0, 0, size.width, size.height});
}

Action* Node::runAction(Action* action) {
    // An action that already has a target is refused, so it can't run on two nodes or be started
    // twice.
    if (!action || action->target()) return nullptr;
    action->retain();
    action->bind(this);
    actions_.push_back(action);
    ActionRunner::add(this);
    return action;
}

void Node::stopAction(Action* action) {
    ActionRunner::stop(this, action);
}

void Node::stopActionByTag(int tag) {
    stopAction(actionByTag(tag));
}

void Node::stopAllActions() {
    ActionRunner::stopAll(this);
}

Action* Node::actionByTag(int tag) const {
    for (Action* action : actions_)
        if (action && !action->isDone() && action->tag() == tag) return action;
    return nullptr;
}

int Node::runningActionCount() const {
    int count = 0;
    for (Action* action : actions_)
        if (action && !action->isDone()) ++count;
    return count;
}

void Node::schedule(const std::string& key, UpdateFn call, float interval) {
    // Once set, this flag lets the destructor and the unschedule calls reach the scheduler; nodes
    // that never scheduled anything skip it.
    scheduled_ = true;
    scheduleForNode(this, key, std::move(call), interval, false);
}

void Node::scheduleOnce(const std::string& key, float delay, UpdateFn call) {
    scheduled_ = true;
    // The delay travels as the interval, and the final true marks a single call.
    scheduleForNode(this, key, std::move(call), delay, true);
}

void Node::unschedule(const std::string& key) {
    if (scheduled_) unscheduleFor(this, key);
}

void Node::unscheduleAll() {
    if (scheduled_) unscheduleAllFor(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduled_ && isScheduledFor(this, key);
}

int Node::addKeyListener(KeyHandler onReleased) {
    int id = nextListenerId();
    // Shared ownership lets InputDispatch::keyReleased hold a handler while it runs, even if the
    // listener is removed during the call.
    keyListeners_.push_back({id, std::make_shared<KeyHandler>(std::move(onReleased))});
    return id;
}

void Node::removeKeyListener(int id) {
    std::erase_if(keyListeners_, [id](const KeyListener& listener) { return listener.id == id; });
}

void Node::removeAllKeyListeners() {
    keyListeners_.clear();
}

void Node::draw(DrawList&, const Affine&, uint8_t) {}

// Draws children with negative z first, then the node, then the rest; touches are offered in the
// reverse order. A hidden node hides its whole subtree.
void Node::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    Affine world = localTransform().then(parentWorld);
    // Opacity multiplies down the tree and rounds down: a parent at 128 and a node at 128 give 64.
    uint8_t opacity = uint8_t(unsigned(parentOpacity) * opacity_ / 255);
    visitChildren(list, world, opacity, true);
    draw(list, world, opacity);
    visitChildren(list, world, opacity, false);
}

void Node::visitChildren(DrawList& list, const Affine& world, uint8_t opacity, bool negativeZ) {
    // The list is walked directly, so a draw must not add or remove children of a node being
    // visited.
    for (Node* child : children_) {
        if ((child->zOrder_ < 0) != negativeZ) continue;
        child->visit(list, world, opacity);
    }
}

void FrameRenderer::visitTree(Node* root, DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) {
    root->visit(list, parentWorld, parentOpacity);
}

// A tint channel of 255 leaves the content unchanged, while 200 under a tint of 128 becomes 100.
// The tint's own alpha is not used; opacity scales the alpha instead.
Color tinted(Color content, Color tint, uint8_t opacity) {
    return {uint8_t(unsigned(content.r) * tint.r / 255), uint8_t(unsigned(content.g) * tint.g / 255),
            uint8_t(unsigned(content.b) * tint.b / 255), uint8_t(unsigned(content.a) * opacity / 255)};
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

bool Scene::init() {
    setAnchor({0, 0});
    setContentSize(visibleSize());
    return true;
}

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

bool Layer::init() {
    // Makes the position refer to the layer's corner, whatever its anchor is.
    setPlacedByCorner(true);
    setContentSize(visibleSize());
    return true;
}

ColorLayer* ColorLayer::create(Color color, Size size) {
    return makeAutoreleased<ColorLayer>(color, size);
}

bool ColorLayer::init(Color color, Size size) {
    Layer::init();
    // Has to follow Layer::init, which sets the size to the visible area.
    setContentSize(size);
    fill_ = color;
    return true;
}

void ColorLayer::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    const Size& size = contentSize();
    // The fill colour is multiplied by the node's colour, and its alpha by the opacity inherited
    // through visit.
    list.addSolidQuad(world.mapCorners({0, 0, size.width, size.height}), tinted(fill_, color(), opacity));
}

}  // namespace engine
