/*
 * Keeps one main layout on show and stacks overlays above it, adding them to the host's parent or
 * to the running scene. The z-order is what marks a child as an overlay, so no separate list of
 * overlays is kept.
 */
#include "manager/LayoutManager.h"

#include <vector>

#include "engine/Stage.h"

namespace Manager {

LayoutManager::LayoutManager() {
    init();
}

namespace {

// Kept for the whole run; its own reference is never given up, so the scene only borrows it.
LayoutManager* g_instance = nullptr;

}  // namespace

LayoutManager* LayoutManager::getInstance() {
    if (!g_instance) g_instance = new LayoutManager();
    return g_instance;
}

void LayoutManager::resetInstance() {
    if (!g_instance) return;
    // The main layout is a sibling of the host, so removing the host would not take it along.
    if (g_instance->main_) g_instance->main_->removeFromParent(true);
    g_instance->removeFromParent(true);
    g_instance->release();
    g_instance = nullptr;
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
        // Collected first, because removing a child while walking children() would disturb the
        // iteration.
        std::vector<engine::Node*> overlays;
        for (engine::Node* child : scene->children())
            if (child->localZOrder() == kZOrderOverlayLayout) overlays.push_back(child);
        for (engine::Node* overlay : overlays) scene->removeChild(overlay, true);
    }
    if (main_) {
        main_->removeFromParent(true);
        main_.reset();
    }
    // Recorded even without a scene, in which case the layout is attached nowhere. Passing the
    // current main layout again removes it and adds it back, with next keeping it alive in
    // between.
    main_ = next;
    layout->setAnchor({0, 0});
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
