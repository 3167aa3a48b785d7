#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Widget.h"

namespace Manager {

// The popup host: stacks popups above every screen in the running scene (z-order 1000), animates
// them in and out, keeps touches and keys from reaching anything below the top-most popup, and
// keeps an always-on-top place for one error popup.
//
// Popup layer (z 10000): popups at z 2, 4, 6, ... with the transparent backdrop directly below
// the top-most one; while an animation runs, the touch blocker lies directly above the popup
// that moves. Error layer (z 12000): a dimmer and the error popup.
class PopupManager : public engine::Node {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    // Created on first use and kept for the whole run. Every call moves the host into the running
    // scene if it is not there yet.
    static PopupManager* getInstance();
    // Tests start a run afresh: the host leaves with every popup, waiting or closing, and the next
    // getInstance() makes a new one.
    static void resetInstance();

    // Opens a popup, growing from half size. A popup that arrives while another is closing waits
    // (in arrival order) and opens once no popup is closing.
    void addPopup(engine::Node* popup);
    // Closes a popup (null: the top-most one), shrinking it; it is removed with cleanup at the
    // end. A popup that is not open (or is already closing) is left alone, but a stored scene
    // factory still runs.
    void removePopup(engine::Node* popup = nullptr);
    // `next` waits, then opens when `old` is gone (at once when `old` is not open).
    void removePopupAndAddPopup(engine::Node* old, engine::Node* next);
    // The running scene is replaced by the factory's scene once `old` is gone.
    void removePopupAndReplaceScene(engine::Node* old, SceneFactory factory);

    // Shows `popup` above everything on a black dimmer at opacity 180, without animation,
    // replacing any error popup shown before. Null clears the error place.
    void setError(engine::Node* popup);
    void removeError();

    // The node operations act on the popup layer: addChild stacks a popup without animation
    // (the z-order argument is not used), removeChild takes one out at once, removeAllChildren
    // empties the layer.
    void addChild(engine::Node* node, int zOrder = 0) override;
    void removeChild(engine::Node* node, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    // The open popups, bottom to top (closing ones included until they are gone).
    std::vector<engine::Node*> popups() const;
    engine::Node* topPopup() const;
    bool isOpen(engine::Node* popup) const;
    bool isClosing() const;
    size_t waitingCount() const { return waiting_.size(); }
    engine::Node* errorPopup() const;
    int zCounter() const { return zCounter_; }
    engine::Node* popupLayer() const { return popupLayer_; }
    engine::Node* errorLayer() const { return errorLayer_; }
    engine::Panel* backdrop() const { return backdrop_.get(); }
    engine::Panel* touchBlocker() const { return touchBlocker_.get(); }

private:
    PopupManager() = default;
    bool init() override;
    bool isPopupNode(engine::Node* node) const;
    // Stacks a node in the popup layer; false when it cannot be stacked.
    bool stack(engine::Node* node);
    // Stacks and grows a popup.
    void open(engine::Node* popup);
    void placeTouchBlocker(int zOrder);
    void finishClosing(engine::Node* popup, bool cleanup);
    void forgetClosing(engine::Node* popup);
    // Drops closing popups that something else took out of the layer.
    void pruneClosing();
    void openWaitingPopups();
    void runSceneFactory();

    engine::Node* popupLayer_ = nullptr;
    engine::Node* errorLayer_ = nullptr;
    engine::Retained<engine::Panel> backdrop_;
    engine::Retained<engine::Panel> touchBlocker_;
    int zCounter_ = 0;
    std::vector<engine::Retained<engine::Node>> closing_;
    std::deque<engine::Retained<engine::Node>> waiting_;
    SceneFactory sceneFactory_;
};

}  // namespace Manager
