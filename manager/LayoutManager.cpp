/*
 * Switches full-screen layouts by adding them to and removing them from a shared root node. The
 * main layout is tracked by a reference, while overlays are recognised only by their z-order among
 * the root's children.
 */
#include "manager/LayoutManager.h"

#include <vector>

#include "engine/Stage.h"

namespace Manager {

LayoutManager::LayoutManager() {
    init();
}

LayoutManager* LayoutManager::getInstance() {
    // Kept for the whole run; its own reference is never given up, so the scene only borrows it.
    static LayoutManager instance;
    return &instance;
}

engine::Node* LayoutManager::root() const {
    if (parent()) return parent();
    return engine::runningScene();
}

void LayoutManager::replaceLayout(engine::Panel* layout) {
    if (!layout) return;
    engine::Retained<engine::Panel> next(layout);  // held while the old screen leaves
    engine::Node* scene = root();
    if (scene) {
        std::vector<engine::Node*> overlays;
        // Overlays are collected first, because removing children during the walk would change the
        // list being walked. Any child at the overlay z-order is taken, however it was added.
        for (engine::Node* child : scene->children())
            if (child->localZOrder() == kZOrderOverlayLayout) overlays.push_back(child);
        for (engine::Node* overlay : overlays) scene->removeChild(overlay, true);
    }
    if (main_) {
        main_->removeFromParent(true);
        main_.reset();
    }
    main_ = next;
    layout->setAnchor({0, 0});
    // Without a scene the layout is still remembered as the main one, but it is not attached.
    if (scene) scene->addChild(layout, kZOrderMainLayout);
}

void LayoutManager::addLayout(engine::Panel* layout) {
    if (!layout) return;
    layout->setAnchor({0, 0});
    if (engine::Node* scene = root()) scene->addChild(layout, kZOrderOverlayLayout);
}

void LayoutManager::removeLayout(engine::Panel* layout) {
    if (layout) layout->removeFromParent(true);
}

}  // namespace Manager
