#pragma once
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Node;

// Something a node does over time. An action runs on one node, once; it captures its start
// values (position, scale, opacity) when it first steps on stage, not when it is made, so it may
// be run on a node before the node is added. Durations are in seconds at the fixed frame step.
class Action : public Object {
public:
    float duration() const { return duration_; }
    bool isDone() const { return done_; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // The frame loop and the composite kinds drive actions with these.
    // step advances by dt seconds and returns the part of dt left over once the action has
    // finished (0 while it runs), so a sequence hands the rest to its next action and timelines
    // stay exact at the fixed step.
    double step(double dt);
    // Back to the beginning, on the same target (repeats).
    void restart();
    void bind(Node* target) { target_ = target; }
    // Ends the action where it stands.
    void stop() { done_ = true; }

protected:
    explicit Action(float duration) : duration_(duration) {}
    virtual void begin() {}
    virtual void reset() {}
    virtual double advance(double dt) = 0;
    void finish() { done_ = true; }

private:
    float duration_;
    Node* target_ = nullptr;
    bool started_ = false;
    bool done_ = false;
    int tag_ = -1;
};

// An action defined by its progress 0..1 over a fixed duration; eases reshape the progress.
class Tween : public Action {
public:
    // Sets the target to the state at progress p; eased values may run outside 0..1.
    virtual void apply(float progress) = 0;

protected:
    explicit Tween(float duration) : Action(duration) {}
    double advance(double dt) override;
    void reset() override { elapsed_ = 0; }

private:
    double elapsed_ = 0;
};

// Easing curves on progress t in 0..1; each maps 0 to 0 and 1 to 1.
namespace ease {
float backIn(float t);
float backOut(float t);
float inRate(float t, float rate);   // t^rate
float outRate(float t, float rate);  // t^(1/rate): rate 0.1 holds, then dashes
}  // namespace ease

// The action kinds, all returned autoreleased.
namespace act {
Tween* moveTo(float duration, Vec2 position);
Tween* moveBy(float duration, Vec2 delta);
Tween* jumpBy(float duration, Vec2 delta, float height, int jumps);
Tween* scaleTo(float duration, float scale);
Tween* scaleTo(float duration, float scaleX, float scaleY);
Tween* fadeIn(float duration);
Tween* fadeOut(float duration);
Tween* fadeTo(float duration, uint8_t opacity);
Tween* delay(float duration);
// A wave distortion of a GridNode target over a cols x rows grid (no effect on other nodes).
// The grid returns flat when it ends.
Tween* waves(float duration, int cols, int rows, int waves, float amplitude, bool horizontal, bool vertical);

Action* show();
Action* hide();
Action* call(std::function<void()> callback);
Action* removeSelf();  // from its parent, with cleanup
Action* sequence(std::vector<Action*> actions);
Action* spawn(std::vector<Action*> actions);  // in parallel; ends with the longest
Action* forever(Action* action);

Tween* backIn(Tween* inner);
Tween* backOut(Tween* inner);
Tween* easeIn(Tween* inner, float rate);
Tween* easeOut(Tween* inner, float rate);
}  // namespace act

}  // namespace engine
