#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class Label;

// A node that takes touches: when visible (with all its ancestors) and touch-enabled, it owns a
// touch that begins inside its transformed content rectangle, so nothing behind it sees the
// touch, even with no click callback, and even while it is disabled. A click is a touch that
// began on the enabled widget and ended inside it. A resting mouse pointer inside it makes it the
// hovered widget.
class Widget : public Node {
public:
    using ClickCallback = std::function<void(Widget* sender)>;
    using HoverCallback = std::function<void(Widget* sender, bool hovered)>;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setClickCallback(ClickCallback callback) { onClick_ = std::move(callback); }
    // A click from the keyboard: what a touch inside would do, so nothing while the widget is
    // disabled, touch-off, off stage or hidden (itself or an ancestor).
    void click();
    // Whether a touch or click() would call the click callback now.
    bool takesClicks() const;
    // The keyboard's focus may rest here (buttons; other widgets when set).
    void setKeyFocusable(bool focusable) { keyFocusable_ = focusable; }
    bool isKeyFocusable() const { return keyFocusable_; }
    // A touch is down on the widget and still inside it.
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // Told when the pointer comes onto the widget and when it leaves.
    void setHoverCallback(HoverCallback callback) { onHover_ = std::move(callback); }
    // Whether a canvas point lies in the transformed content rectangle.
    bool hitTest(Vec2 canvasPoint) const;

protected:
    bool acceptsTouches() const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool onHover(Vec2 location) override;
    void onHoverEnded() override;
    // The scroll panel under the pointer, this one or one that holds it, scrolls.
    bool onWheel(Vec2 location, float lines) override;

private:
    void setHovered(bool hovered);
    void fireClick();
    ClickCallback onClick_;
    HoverCallback onHover_;
    bool keyFocusable_ = false;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

// A button made from its normal picture: pressed draws it darker, hovered a little darker,
// disabled draws a grey copy.
// Its title is a label centred on it. Nine-slice mode stretches the picture to the content size;
// otherwise the content size is the picture's size.
class Button : public Widget {
public:
    // Null when the picture cannot be loaded.
    static Button* create(const std::string& normalPicture);
    bool init(const std::string& normalPicture);
    ~Button() override;

    bool setNormalPicture(const std::string& path);
    Size pictureSize() const;
    void setNineSlice(bool nineSlice);
    bool isNineSlice() const { return nineSlice_; }
    // Shows the grey copy even while enabled.
    void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }
    // Makes (or changes) the title and returns it for styling; null when the font cannot open.
    Label* setTitle(const std::string& text, const std::string& fontPath, float size);
    Label* titleLabel() const { return title_; }

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;
    void onContentSizeChanged() override;

private:
    void placeTitle();
    Texture* picture_ = nullptr;
    bool nineSlice_ = false;
    bool grey_ = false;
    Label* title_ = nullptr;
};

// The layout widget: a sized container with an optional background (a solid colour with its own
// opacity, or a nine-slice picture stretched to its size). Touch-enabled, it swallows touches.
class Panel : public Widget {
public:
    static Panel* create();
    ~Panel() override;

    // The colour's alpha is the background's own opacity, apart from the node's opacity.
    void setBackgroundColor(Color color);
    void setBackgroundOpacity(uint8_t opacity);
    Color backgroundColor() const { return background_; }
    // False (nothing changes) when the picture cannot be loaded.
    bool setBackgroundPicture(const std::string& path);
    void clearBackground();

protected:
    void draw(DrawList& list, const Affine& world, uint8_t opacity) override;

private:
    Color background_ = kTransparent;
    bool solid_ = false;
    Texture* picture_ = nullptr;
};

enum class ScrollDirection { Vertical, Horizontal, Both };

// A panel that shows a clipped window onto a larger inner container, dragged by touch.
class ScrollPanel : public Panel {
public:
    using ScrollCallback = std::function<void(ScrollPanel* sender)>;
    static ScrollPanel* create();
    bool init() override;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection direction() const { return direction_; }
    Node* innerContainer() const { return inner_; }
    void setInnerSize(Size size);
    Size innerSize() const;
    // The inner container's position; kept so that the container covers the view.
    void setInnerPosition(Vec2 position);
    Vec2 innerPosition() const;
    void setScrollCallback(ScrollCallback callback) { onScroll_ = std::move(callback); }
    // Moves the view `points` further down the content (negative: up), held at either end.
    void scrollBy(float points);
    // Up and Down scroll a line, Page Up and Page Down a view less a line; false for other keys.
    bool onScrollKey(Key key);
    static constexpr float kLineStep = 80;

protected:
    void visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) override;
    void onTouchMoved(const Touch& touch) override;

private:
    Vec2 clamped(Vec2 position) const;
    void moveInner(Vec2 delta);
    ScrollDirection direction_ = ScrollDirection::Vertical;
    Node* inner_ = nullptr;
    ScrollCallback onScroll_;
};

}  // namespace engine
