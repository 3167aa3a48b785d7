#pragma once
#include "engine/Node.h"
#include "engine/Widget.h"

namespace TavoLib::Ui {

class TavoScrollView;

// A thin bar that follows a scroll view: a white frame with a black thumb whose length and place
// show the visible part of the content. It updates every frame while it is on stage.
class TavoScrollBar : public engine::Layer {
public:
    static TavoScrollBar* create();
    // Binds the bar to the view: vertical bars are 6 points wide and as tall as the view,
    // horizontal ones 6 points high and as wide.
    void setScrollView(engine::ScrollPanel* view, engine::ScrollDirection direction);
    engine::Node* thumb() const { return thumb_; }
    // Places the thumb for the view's current scroll (the per-frame step).
    void follow();

private:
    engine::ScrollPanel* view_ = nullptr;  // the view owns its bars, so it outlives them bound
    engine::ColorLayer* thumb_ = nullptr;
};

// A scroll view with bars of its own that show while the content is touched or scrolled and
// fade out half a second after.
class TavoScrollView : public engine::ScrollPanel {
public:
    static TavoScrollView* create();
    bool init() override;
    ~TavoScrollView() override;

    // Created on first call (opacity 0) and kept; the caller places it.
    TavoScrollBar* getScrollBar_Horizontal();
    TavoScrollBar* getScrollBar_Vertical();
    // The view's own scroll handling runs first, then this callback.
    void setScrollCallback(ScrollCallback callback) { userScroll_ = std::move(callback); }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    TavoScrollBar* makeBar(TavoScrollBar*& slot, engine::ScrollDirection direction);
    // The bars of the directions this view scrolls.
    template <class Fn>
    void forEachActiveBar(Fn fn);
    void showBars();
    void fadeBars();
    TavoScrollBar* horizontal_ = nullptr;
    TavoScrollBar* vertical_ = nullptr;
    ScrollCallback userScroll_;
};

}  // namespace TavoLib::Ui
