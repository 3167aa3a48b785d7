/*
 * Turns touches, hovering, wheel turns and keys into clicks, button shading and scrolling for a
 * small family of interface nodes. The base class tests points in its own local space and keeps
 * the pressed and hovered flags, which the button reads when it draws. A touch goes through began,
 * moved and then ended or cancelled, and the click comes at the end if the point is still inside.
 * In the scrolling panel, drags, wheel and keys all meet in moveInner, which limits the inner
 * container's position and reports a real change. Callbacks run from a local copy while the widget
 * is retained.
 */
#include "engine/Widget.h"

#include <algorithm>

#include "engine/DrawList.h"
#include "engine/EngineInternal.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine {
namespace {

// How much darker a pressed button draws.
constexpr Color kPressedTint{190, 190, 190, 255};
// A hovered button is marked halfway to pressed, so a press still reads as a change.
constexpr Color kHoverTint{222, 222, 222, 255};

}  // namespace

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
}

// Disabling also drops a press in progress, so the button does not stay drawn as pressed; enabling
// again does not bring the press back.
void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) pressed_ = false;
}

// Takes the canvas point back through the inverse world transform, so scaled and rotated widgets
// are tested by their true shape. With no scaling, a 100 x 50 widget whose lower left corner is at
// (200, 300) turns (250, 320) into (50, 20), a hit. The edges count as inside.
bool Widget::hitTest(Vec2 canvasPoint) const {
    Affine world = worldTransform();
    // A zero determinant has no inverse, so this test must come before inverse().
    if (world.a * world.d - world.b * world.c == 0) return false;  // scaled to nothing
    Vec2 local = world.inverse().apply(canvasPoint);
    const Size& size = contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::acceptsTouches() const {
    return touchEnabled_;
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!hitTest(touch.location)) return false;
    // Disabled, it still keeps the touch from what lies behind it.
    pressed_ = enabled_;
    return true;
}

// Sliding off the widget releases the pressed look, and sliding back while the touch lasts
// restores it.
void Widget::onTouchMoved(const Touch& touch) {
    pressed_ = enabled_ && hitTest(touch.location);
}

void Widget::onTouchEnded(const Touch& touch) {
    // Cleared before the click, so the callback already sees the widget unpressed.
    pressed_ = false;
    if (!enabled_ || !touchEnabled_ || !hitTest(touch.location)) return;
    fireClick();
}

void Widget::fireClick() {
    if (!onClick_) return;
    Retained<Widget> keep(this);     // the callback may remove this widget
    ClickCallback click = onClick_;  // or replace its own callback
    click(this);
}

// A click without a touch: pressed_ stays as it is and no point is tested, so takesClicks checks
// the widget's state instead.
void Widget::click() {
    if (takesClicks()) fireClick();
}

bool Widget::takesClicks() const {
    if (!onClick_ || !enabled_ || !touchEnabled_ || !isRunning()) return false;
    // Starts at the widget itself and climbs to the root, since one hidden ancestor hides
    // everything below it.
    for (const Node* node = this; node; node = node->parent())
        if (!node->isVisible()) return false;
    return true;
}

void Widget::onTouchCancelled(const Touch&) {
    pressed_ = false;
}

bool Widget::onHover(Vec2 location) {
    if (!hitTest(location)) return false;
    setHovered(true);
    return true;
}

void Widget::onHoverEnded() {
    setHovered(false);
}

// The nearest scroll panel, this widget or an ancestor, takes the wheel. Positive lines scroll
// back towards the top. The event counts as handled even when there is no such panel.
bool Widget::onWheel(Vec2 location, float lines) {
    if (!hitTest(location)) return false;
    for (Node* node = this; node; node = node->parent()) {
        if (auto* scroll = dynamic_cast<ScrollPanel*>(node)) {
            scroll->scrollBy(-lines * ScrollPanel::kLineStep);
            break;
        }
    }
    return true;
}

// Repeated calls with the same state tell the callback nothing; it hears only of changes, after
// hovered_ is updated.
void Widget::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    if (!onHover_) return;
    Retained<Widget> keep(this);
    HoverCallback told = onHover_;
    told(this, hovered);
}

Button* Button::create(const std::string& normalPicture) {
    return makeAutoreleased<Button>(normalPicture);
}

bool Button::init(const std::string& normalPicture) {
    if (!setNormalPicture(normalPicture)) return false;
    setTouchEnabled(true);
    setKeyFocusable(true);
    return true;
}

Button::~Button() {
    holdTexture(picture_, nullptr);
}

// A picture that fails to load leaves the old one and the size untouched. Without nine-slice the
// button takes the picture's size; with it the size set by the caller stays.
bool Button::setNormalPicture(const std::string& path) {
    Texture* texture = loadTexture(path);
    if (!texture) return false;
    holdTexture(picture_, texture);
    if (!nineSlice_) setContentSize(texture->size());
    return true;
}

Size Button::pictureSize() const {
    return picture_ ? picture_->size() : Size{};
}

void Button::setNineSlice(bool nineSlice) {
    nineSlice_ = nineSlice;
    if (!nineSlice_ && picture_) setContentSize(picture_->size());
}

// The first call creates the label as a child, and later calls reuse it. If the font cannot be
// set, null comes back and the existing title keeps its text.
Label* Button::setTitle(const std::string& text, const std::string& fontPath, float size) {
    if (!title_) {
        Label* label = Label::create(text, fontPath, size);
        if (!label) return nullptr;
        title_ = label;
        addChild(title_, 1);
    } else {
        if (!title_->setFont(fontPath, size)) return nullptr;
        title_->setText(text);
    }
    placeTitle();
    return title_;
}

void Button::onContentSizeChanged() {
    placeTitle();
}

void Button::placeTitle() {
    if (!title_) return;
    const Size& size = contentSize();
    title_->setAnchor({0.5f, 0.5f});
    title_->setPosition(size.width / 2, size.height / 2);
}

void Button::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    if (!picture_) return;
    bool grey = grey_ || !isEnabled();
    Texture* texture = grey ? picture_->greyCopy() : picture_;
    // Pressed wins over hovered, and a grey button shows no hover tint.
    Color shade = isPressed() ? kPressedTint : isHovered() && !grey ? kHoverTint : kWhite;
    Color color = tinted(shade, this->color(), opacity);
    drawWholePicture(list, world, texture, contentSize(), nineSlice_, color);
}

Panel* Panel::create() {
    return makeAutoreleased<Panel>();
}

Panel::~Panel() {
    holdTexture(picture_, nullptr);
}

// The colour's own alpha replaces an earlier setBackgroundOpacity, so set the opacity after the
// colour.
void Panel::setBackgroundColor(Color color) {
    background_ = color;
    solid_ = true;
}

void Panel::setBackgroundOpacity(uint8_t opacity) {
    background_.a = opacity;
}

bool Panel::setBackgroundPicture(const std::string& path) {
    Texture* texture = loadTexture(path);
    if (!texture) return false;
    holdTexture(picture_, texture);
    return true;
}

void Panel::clearBackground() {
    solid_ = false;
    holdTexture(picture_, nullptr);
}

// The solid colour goes under the picture. The background's alpha affects the colour alone; the
// picture follows the node's colour and opacity.
void Panel::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    const Size& size = contentSize();
    if (solid_ && background_.a > 0) {
        list.addSolidQuad(world.mapCorners({0, 0, size.width, size.height}),
                          tinted(background_, color(), opacity));
    }
    if (picture_) drawWholePicture(list, world, picture_, size, true, tinted(kWhite, color(), opacity));
}

ScrollPanel* ScrollPanel::create() {
    return makeAutoreleased<ScrollPanel>();
}

bool ScrollPanel::init() {
    setTouchEnabled(true);
    Node* inner = Node::create();
    // With the anchor at the lower left, the inner position is that corner, as the arithmetic in
    // clamped expects.
    inner->setAnchor({0, 0});
    addChild(inner);
    inner_ = inner;
    return true;
}

// The inner container is never made smaller than the view. For a view 400 high and content 1000
// high, the starting y is 400 - 1000 = -600, which lines up the two top edges.
void ScrollPanel::setInnerSize(Size size) {
    const Size& view = contentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // The top of the content shows first.
    setInnerPosition({0, view.height - inner_->contentSize().height});
}

Size ScrollPanel::innerSize() const {
    return inner_->contentSize();
}

void ScrollPanel::setInnerPosition(Vec2 position) {
    inner_->setPosition(clamped(position));
}

Vec2 ScrollPanel::innerPosition() const {
    return inner_->position();
}

// Keeps the content covering the view: with a view of 400 and content of 1000, y stays within -600
// to 0, from top to bottom. The min with 0 keeps the lower limit from passing the upper one, which
// std::clamp requires, when the view has become larger than the content.
Vec2 ScrollPanel::clamped(Vec2 position) const {
    const Size& view = contentSize();
    const Size& inner = inner_->contentSize();
    return {std::clamp(position.x, std::min(0.0f, view.width - inner.width), 0.0f),
            std::clamp(position.y, std::min(0.0f, view.height - inner.height), 0.0f)};
}

void ScrollPanel::visit(DrawList& list, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    // The clip is the axis-aligned bound of the view on the canvas.
    const Size& size = contentSize();
    // Pushed before the base visit, so the background and the children are both clipped. The
    // hidden case returns earlier, which keeps push and pop paired.
    list.pushClip(localTransform().then(parentWorld).mapBounds({0, 0, size.width, size.height}));
    Panel::visit(list, parentWorld, parentOpacity);
    list.popClip();
}

void ScrollPanel::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    // Both points go into local space, so the content keeps up with the finger on a scaled panel:
    // at scale 2, a drag of 20 canvas points moves it by 10.
    Affine toLocalSpace = worldTransform().inverse();
    moveInner(toLocalSpace.apply(touch.location) - toLocalSpace.apply(touch.previous));
}

void ScrollPanel::scrollBy(float points) {
    // Further down the content is the inner container moving up.
    if (direction_ == ScrollDirection::Horizontal)
        moveInner({-points, 0});
    else
        moveInner({0, points});
}

bool ScrollPanel::onScrollKey(Key key) {
    // A page is the view height less one line, so a line of the old view stays in sight; a very
    // low view still moves by a full line.
    const float page = std::max(kLineStep, contentSize().height - kLineStep);
    float points = 0;
    switch (key) {
        case Key::Up:
            points = -kLineStep;
            break;
        case Key::Down:
            points = kLineStep;
            break;
        case Key::PageUp:
            points = -page;
            break;
        case Key::PageDown:
            points = page;
            break;
        default:
            return false;
    }
    scrollBy(points);
    return true;
}

void ScrollPanel::moveInner(Vec2 delta) {
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    // Compared after clamping, so pushing against an edge, or along the locked axis, does not call
    // onScroll_.
    Vec2 before = inner_->position();
    setInnerPosition(before + delta);
    if (!(inner_->position() == before) && onScroll_) {
        Retained<ScrollPanel> keep(this);
        ScrollCallback scrolled = onScroll_;
        scrolled(this);
    }
}

}  // namespace engine
