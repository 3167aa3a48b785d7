/*
 * Keeps scroll bars in step with a scroll panel and shows them only around touches and scrolling.
 * Each bar runs follow on a schedule, reading the view's size and inner position to set the thumb.
 * The view creates its bars on demand and holds a reference to each; its touch handlers and scroll
 * callback call showBars and fadeBars. The bar keeps a plain pointer to the view, so the view must
 * unbind it before going away.
 */
#include "lib/ui/TavoScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"

namespace TavoLib::Ui {
namespace {

constexpr float kBarThickness = 6;
constexpr uint8_t kShownOpacity = 150;
constexpr int kFadeActionTag = 0x5CB0;

// The divisor of a thumb position: the scrollable distance, never below 1.
float scrollSpan(float visible, float extent) {
    // The floor of 1 avoids a division by zero when the content exactly fits the view.
    float span = std::fabs(visible - extent);
    return span < 1 ? 1 : span;
}

}  // namespace

TavoScrollBar* TavoScrollBar::create() {
    return engine::makeAutoreleased<TavoScrollBar>();
}

void TavoScrollBar::setScrollView(engine::ScrollPanel* view, engine::ScrollDirection direction) {
    removeAllChildren(true);
    // The old thumb was a child and has just been removed, so the pointer must not be kept. A null
    // view leaves the bar empty and unscheduled.
    thumb_ = nullptr;
    view_ = view;
    unschedule("follow");
    if (!view) return;
    engine::Size size = view->contentSize();
    if (direction == engine::ScrollDirection::Vertical)
        size.width = kBarThickness;
    else
        size.height = kBarThickness;
    setContentSize(size);
    // Opacity multiplies down the tree, so the frame and the thumb fade with the bar.
    addChild(engine::ColorLayer::create(engine::kWhite, size));
    // One point less on each side leaves the white layer visible as a frame.
    thumb_ = engine::ColorLayer::create(engine::kBlack, {size.width - 2, size.height - 2});
    thumb_->setPosition(1, 1);
    addChild(thumb_);
    schedule("follow", [this](float) { follow(); });
}

void TavoScrollBar::follow() {
    if (!view_ || !thumb_) return;
    const engine::Size visible = view_->contentSize();
    const engine::Size inner = view_->innerSize();
    const engine::Vec2 at = view_->innerPosition();
    // Overscroll on either side lengthens the content.
    engine::Size extent{
        inner.width + std::max(at.x, 0.0f) + std::max(visible.width - (at.x + inner.width), 0.0f),
        inner.height + std::max(at.y, 0.0f) + std::max(visible.height - (at.y + inner.height), 0.0f)};
    const engine::Size bar = contentSize();
    const engine::Size track{bar.width - 2, bar.height - 2};
    // The track's thickness is the shortest thumb. It also makes the thumb fill the bar crosswise:
    // a vertical bar 6 wide has a track and minimum of 4.
    const float minimum = std::min(track.width, track.height);
    auto thumbLength = [minimum](float trackLength, float shown, float total) {
        float length = trackLength * shown / std::max(total, 1.0f);
        return std::min(std::max(length, minimum), trackLength);
    };
    engine::Size thumb{thumbLength(track.width, visible.width, extent.width),
                       thumbLength(track.height, visible.height, extent.height)};
    float freeX = track.width - thumb.width;
    float freeY = track.height - thumb.height;
    float x = freeX * -at.x / scrollSpan(visible.width, extent.width);
    // y grows upwards, so content shown from its top puts the thumb at the top. With 100 visible
    // of 300, at.y = -200 gives freeY + 0, and at.y = 0 gives freeY - 200 * freeY / 200 = 0, the
    // bottom.
    float y =
        freeY + (visible.height - extent.height - at.y) * freeY / scrollSpan(visible.height, extent.height);
    thumb_->setContentSize(thumb);
    thumb_->setPosition(std::clamp(x, 0.0f, std::max(freeX, 0.0f)) + 1,
                        std::clamp(y, 0.0f, std::max(freeY, 0.0f)) + 1);
}

TavoScrollView* TavoScrollView::create() {
    return engine::makeAutoreleased<TavoScrollView>();
}

bool TavoScrollView::init() {
    if (!engine::ScrollPanel::init()) return false;
    // Goes to the base class by name, because this class's own setScrollCallback only stores the
    // user's callback. That one is looked up at each scroll, so it can be replaced later.
    engine::ScrollPanel::setScrollCallback([this](engine::ScrollPanel* sender) {
        showBars();
        fadeBars();
        if (userScroll_) userScroll_(sender);
    });
    return true;
}

TavoScrollView::~TavoScrollView() {
    for (TavoScrollBar* bar : {horizontal_, vertical_}) {
        if (!bar) continue;
        // A bar may outlive the view if something else still holds it, so its follow step must
        // stop reading the view first. The direction is not used with a null view.
        bar->setScrollView(nullptr, engine::ScrollDirection::Vertical);
        bar->release();
    }
}

TavoScrollBar* TavoScrollView::makeBar(TavoScrollBar*& slot, engine::ScrollDirection direction) {
    if (slot) return slot;
    TavoScrollBar* bar = TavoScrollBar::create();
    if (!bar) return nullptr;
    // This reference keeps the bar alive whether or not the caller adds it to a parent; the
    // destructor gives it back.
    bar->retain();
    bar->setOpacity(0);
    bar->setScrollView(this, direction);
    slot = bar;
    return bar;
}

TavoScrollBar* TavoScrollView::getScrollBar_Horizontal() {
    return makeBar(horizontal_, engine::ScrollDirection::Horizontal);
}

TavoScrollBar* TavoScrollView::getScrollBar_Vertical() {
    return makeBar(vertical_, engine::ScrollDirection::Vertical);
}

template <class Fn>
void TavoScrollView::forEachActiveBar(Fn fn) {
    engine::ScrollDirection scrolling = direction();
    if (horizontal_ && scrolling != engine::ScrollDirection::Vertical) fn(horizontal_);
    if (vertical_ && scrolling != engine::ScrollDirection::Horizontal) fn(vertical_);
}

void TavoScrollView::showBars() {
    forEachActiveBar([](TavoScrollBar* bar) {
        // Cancels a pending fade, which would otherwise dim the bar while it is in use.
        bar->stopAllActions();
        bar->setOpacity(kShownOpacity);
    });
}

void TavoScrollView::fadeBars() {
    forEachActiveBar([](TavoScrollBar* bar) {
        // Leaves one fade at a time, so each new call restarts the half-second wait.
        bar->stopActionByTag(kFadeActionTag);
        engine::Action* fade =
            engine::act::sequence({engine::act::delay(0.5f), engine::act::fadeTo(0.2f, 0)});
        fade->setTag(kFadeActionTag);
        bar->runAction(fade);
    });
}

bool TavoScrollView::onTouchBegan(const engine::Touch& touch) {
    if (!engine::ScrollPanel::onTouchBegan(touch)) return false;
    showBars();
    return true;
}

void TavoScrollView::onTouchMoved(const engine::Touch& touch) {
    engine::ScrollPanel::onTouchMoved(touch);
    // Comes after the base class, whose move handling can scroll the content and so start a fade.
    // Showing the bars last cancels it while the finger is down.
    showBars();
}

void TavoScrollView::onTouchEnded(const engine::Touch& touch) {
    engine::ScrollPanel::onTouchEnded(touch);
    fadeBars();
}

void TavoScrollView::onTouchCancelled(const engine::Touch& touch) {
    engine::ScrollPanel::onTouchCancelled(touch);
    fadeBars();
}

}  // namespace TavoLib::Ui
