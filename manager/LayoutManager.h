#pragma once
#include "engine/Object.h"
#include "engine/Widget.h"

namespace Manager {

// Z-orders in the root scene.
inline constexpr int kZOrderMainLayout = 0;
inline constexpr int kZOrderOverlayLayout = 10;
inline constexpr int kZOrderLayoutHost = 100;
inline constexpr int kZOrderPopupHost = 1000;

// The layout host: decides which full-screen layout is on show. Screens change only through
// replaceLayout; the layouts sit in the root scene beside the host, not inside it.
class LayoutManager : public engine::Panel {
public:
    static LayoutManager* getInstance();
    // Tests start a run afresh: the host and its layouts leave, and the next getInstance() makes a
    // new host.
    static void resetInstance();

    // Removes every overlay layout and the current main layout (with cleanup: their exit hooks
    // run and they are released), then adds `layout` at z-order 0 with anchor (0, 0); its enter
    // hook builds the screen. Null does nothing.
    void replaceLayout(engine::Panel* layout);
    // An overlay above the main layout and below the host: anchor (0, 0), z-order 10.
    void addLayout(engine::Panel* layout);
    // Removes a layout from its parent with cleanup.
    void removeLayout(engine::Panel* layout);

    engine::Panel* mainLayout() const { return main_.get(); }

    LayoutManager();

private:
    // The host's parent, or the running scene while the host has none.
    engine::Node* root() const;
    engine::Retained<engine::Panel> main_;
};

}  // namespace Manager
