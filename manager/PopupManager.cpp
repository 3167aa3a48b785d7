/*
 * Runs popups through a life of waiting, open, closing and gone, all within one layer of a host
 * that follows the running scene. Opening stacks a popup and grows it; closing shrinks it, and
 * finishClosing then takes it out, renumbers the rest and lets waiting popups and a stored scene
 * factory go ahead. closing_ and waiting_ hold references, so a popup survives while it is in
 * either. zCounter_ is the z-order of the top popup, or 0 when the layer is empty, and stacking
 * relies on it.
 */
#include "manager/PopupManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Input.h"
#include "manager/LayoutManager.h"

namespace Manager {
namespace {

constexpr int kPopupLayerZOrder = 10000;
constexpr int kErrorLayerZOrder = 12000;
constexpr float kAnimationSeconds = 0.2f;
constexpr float kSmallScale = 0.5f;
constexpr uint8_t kErrorDimmerOpacity = 180;
// Separate tags let a close stop the growth alone, and let finishClosing stop the shrinking alone.
constexpr int kOpeningActionTag = 0x9091;
constexpr int kClosingActionTag = 0x9092;

// A transparent, touch-enabled panel over the visible area: it swallows every touch.
engine::Panel* makeTouchSwallower() {
    engine::Panel* panel = engine::Panel::create();
    engine::Size size = engine::visibleSize();
    engine::Vec2 origin = engine::visibleOrigin();
    panel->setContentSize(size);
    panel->setBackgroundColor({0, 0, 0, 0});
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    panel->setTouchEnabled(true);
    return panel;
}

// The host holds its first reference for the whole run, so leaving a scene never frees it.
PopupManager* g_instance = nullptr;

// Keys the popups above did not take stop at `panel`, so the screens below hear none of them.
void swallowKeys(engine::Panel* panel) {
    // The backdrop comes through here on each stacking, so this check keeps it from gathering a
    // second listener.
    if (panel->hasKeyListeners()) return;
    panel->addKeyListener([](engine::Key, engine::KeyEvent& event) { event.consume(); });
}

}  // namespace

PopupManager* PopupManager::getInstance() {
    if (!g_instance) {
        g_instance = new PopupManager();
        g_instance->init();
    }
    engine::Scene* running = engine::runningScene();
    if (running && g_instance->parent() != running) {
        // Moved without cleanup, so the popups keep their running actions and listeners across the
        // scene change.
        g_instance->removeFromParent(false);
        running->addChild(g_instance, kZOrderPopupHost);
    }
    return g_instance;
}

void PopupManager::resetInstance() {
    if (!g_instance) return;
    g_instance->removeFromParent(true);
    g_instance->release();
    g_instance = nullptr;
}

bool PopupManager::init() {
    popupLayer_ = engine::Node::create();
    // The qualified call is needed: the class's own addChild would try to stack the layer as a
    // popup instead of adding it to the host.
    engine::Node::addChild(popupLayer_, kPopupLayerZOrder);
    errorLayer_ = engine::Node::create();
    engine::Node::addChild(errorLayer_, kErrorLayerZOrder);
    backdrop_ = makeTouchSwallower();
    touchBlocker_ = makeTouchSwallower();
    return true;
}

bool PopupManager::isPopupNode(engine::Node* node) const {
    // The backdrop and the touch blocker share the layer with the popups and must not be counted
    // as such.
    return node && node->parent() == popupLayer_ && node != backdrop_.get() && node != touchBlocker_.get();
}

std::vector<engine::Node*> PopupManager::popups() const {
    std::vector<engine::Node*> list;
    for (engine::Node* child : popupLayer_->children())
        if (isPopupNode(child)) list.push_back(child);
    return list;
}

engine::Node* PopupManager::topPopup() const {
    const auto& children = popupLayer_->children();
    // Closing popups are passed over, so with A below B and B shrinking the answer is A, and a
    // further removePopup() closes A.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (isPopupNode(*it) && !std::count(closing_.begin(), closing_.end(), *it)) return *it;
    return nullptr;
}

bool PopupManager::isOpen(engine::Node* popup) const {
    return isPopupNode(popup) && !std::count(closing_.begin(), closing_.end(), popup);
}

bool PopupManager::isClosing() const {
    return std::any_of(closing_.begin(), closing_.end(), [this](const engine::Retained<engine::Node>& popup) {
        return isPopupNode(popup.get());
    });
}

engine::Node* PopupManager::errorPopup() const {
    const auto& children = errorLayer_->children();
    // The dimmer is the first child and the popup the last, so a single child would mean no popup.
    return children.size() > 1 ? children.back() : nullptr;
}

bool PopupManager::stack(engine::Node* node) {
    if (!node || node->parent() || node == this) return false;
    engine::Panel* backdrop = backdrop_.get();
    // The first popup puts the backdrop at 1 and itself at 2. The second moves the same backdrop
    // to 3 and takes 4, so the backdrop now covers the first popup too.
    if (zCounter_ == 0) {
        zCounter_ = 1;
    } else {
        ++zCounter_;
    }
    if (backdrop->parent() == popupLayer_)
        backdrop->setLocalZOrder(zCounter_);
    else
        popupLayer_->addChild(backdrop, zCounter_);
    // Again each time: a cleanup of the layer takes listeners away.
    swallowKeys(backdrop);
    ++zCounter_;
    popupLayer_->addChild(node, zCounter_);
    node->setAnchor({0.5f, 0.5f});
    return true;
}

void PopupManager::addChild(engine::Node* node, int) {
    stack(node);
}

void PopupManager::placeTouchBlocker(int zOrder) {
    engine::Panel* blocker = touchBlocker_.get();
    if (blocker->parent() == popupLayer_)
        blocker->setLocalZOrder(zOrder);
    else
        popupLayer_->addChild(blocker, zOrder);
}

void PopupManager::addPopup(engine::Node* popup) {
    if (!popup || popup->parent()) return;
    pruneClosing();
    if (isClosing()) {
        // A waiting popup has no parent yet, so the check above misses a repeated call; this one
        // keeps it from being queued twice.
        bool waiting = std::count(waiting_.begin(), waiting_.end(), popup) > 0;
        if (!waiting) waiting_.emplace_back(popup);
        return;
    }
    // Earlier arrivals first.
    openWaitingPopups();
    open(popup);
}

void PopupManager::open(engine::Node* popup) {
    if (!stack(popup)) return;
    // A popup at z 4 gets the blocker at 5, so it takes no touches until its growth ends.
    placeTouchBlocker(popup->localZOrder() + 1);
    popup->setScale(kSmallScale);
    engine::Action* opening = engine::act::sequence({
        engine::act::backOut(engine::act::scaleTo(kAnimationSeconds, 1.0f)),
        engine::act::call([this] { popupLayer_->removeChild(touchBlocker_.get(), false); }),
    });
    opening->setTag(kOpeningActionTag);
    popup->runAction(opening);
}

void PopupManager::removePopup(engine::Node* popup) {
    if (!popup) popup = topPopup();
    // Also reached with null when no popup is open. No animation will end in finishClosing for
    // this call, so the stored factory and the queue are served here; the queue still holds while
    // another popup is closing.
    if (!isOpen(popup)) {
        runSceneFactory();
        openWaitingPopups();
        return;
    }
    // Shrinking replaces a growth still under way.
    popup->stopActionByTag(kOpeningActionTag);
    // Stopping the growth also drops its last step, which would have removed the blocker, so the
    // blocker may still be in the layer and is then just moved.
    placeTouchBlocker(popup->localZOrder() + 1);
    // From here isOpen() is false for the popup, so a repeated close does not start a second
    // animation.
    closing_.emplace_back(popup);
    engine::Action* closing = engine::act::sequence({
        engine::act::backIn(engine::act::scaleTo(kAnimationSeconds, kSmallScale)),
        engine::act::call([this, popup] { finishClosing(popup, true); }),
    });
    closing->setTag(kClosingActionTag);
    popup->runAction(closing);
}

void PopupManager::removeChild(engine::Node* node, bool cleanup) {
    if (!isPopupNode(node)) return;
    // Works on a popup in mid-close as well: finishClosing stops the shrinking, so its final step
    // does not run a second time.
    finishClosing(node, cleanup);
}

void PopupManager::finishClosing(engine::Node* popup, bool cleanup) {
    // The layer and closing_ both let go of the popup below, and this may be running from the
    // popup's own action, so a reference is held to the end.
    engine::Retained<engine::Node> keep(popup);
    popup->stopActionByTag(kClosingActionTag);
    // Both helpers leave before the renumbering, so that the remaining children are popups alone.
    popupLayer_->removeChild(backdrop_.get(), false);
    popupLayer_->removeChild(touchBlocker_.get(), false);
    popupLayer_->removeChild(popup, cleanup);
    forgetClosing(popup);
    zCounter_ = 0;
    // A copy, since changing z-orders may reorder the layer's own list. With popups at 2, 4 and 6,
    // removing the middle one leaves 2 and 4, the backdrop at 3 and zCounter_ at 4.
    std::vector<engine::Node*> remaining = popupLayer_->children();
    for (engine::Node* other : remaining) {
        zCounter_ += 2;
        other->setLocalZOrder(zCounter_);
    }
    // With no popup left the backdrop stays out, and the screen below gets touches and keys again.
    if (zCounter_ != 0) popupLayer_->addChild(backdrop_.get(), zCounter_ - 1);
    openWaitingPopups();
    runSceneFactory();
}

void PopupManager::forgetClosing(engine::Node* popup) {
    std::erase_if(closing_, [popup](const engine::Retained<engine::Node>& p) { return p.get() == popup; });
}

void PopupManager::pruneClosing() {
    std::erase_if(closing_,
                  [this](const engine::Retained<engine::Node>& p) { return !isPopupNode(p.get()); });
}

void PopupManager::openWaitingPopups() {
    pruneClosing();
    // Opening does not mark anything as closing, so the whole queue opens in one pass, stacked in
    // arrival order. An entry that has gained a parent meanwhile is refused by stack() and
    // dropped.
    while (!waiting_.empty() && !isClosing()) {
        engine::Retained<engine::Node> next = waiting_.front();
        waiting_.pop_front();
        open(next.get());
    }
}

void PopupManager::removeAllChildren(bool cleanup) {
    popupLayer_->removeAllChildren(cleanup);
    closing_.clear();
    zCounter_ = 0;
    // The queue survives the clearing, and its first popup starts again at z 2.
    openWaitingPopups();
}

void PopupManager::removePopupAndAddPopup(engine::Node* old, engine::Node* next) {
    // Queued before the close begins, because removePopup serves the queue at once when old is not
    // open.
    if (next && !next->parent() && !std::count(waiting_.begin(), waiting_.end(), next))
        waiting_.emplace_back(next);
    removePopup(old);
}

void PopupManager::removePopupAndReplaceScene(engine::Node* old, SceneFactory factory) {
    sceneFactory_ = std::move(factory);
    removePopup(old);
}

void PopupManager::runSceneFactory() {
    if (!sceneFactory_) return;
    // Moved out and cleared before the call, so a factory that itself closes popups cannot be run
    // again from there. A null scene leaves the running one in place.
    SceneFactory factory = std::move(sceneFactory_);
    sceneFactory_ = nullptr;
    if (engine::Scene* scene = factory()) engine::runScene(scene);
}

void PopupManager::setError(engine::Node* popup) {
    // Comes first, so null clears the place and errorPopup() finds at most one dimmer and one
    // popup.
    removeError();
    if (!popup) return;
    engine::Panel* dimmer = engine::Panel::create();
    dimmer->setContentSize(engine::visibleSize());
    dimmer->setBackgroundColor({0, 0, 0, kErrorDimmerOpacity});
    dimmer->setAnchor({0, 0});
    dimmer->setPosition(0, 0);
    dimmer->setTouchEnabled(true);
    swallowKeys(dimmer);
    errorLayer_->addChild(dimmer, 0);
    errorLayer_->addChild(popup, 1);
}

void PopupManager::removeError() {
    errorLayer_->removeAllChildren(true);
}

}  // namespace Manager
