/*
 * Animates nodes by stepping their actions once per frame. ActionRunner::run() passes the frame
 * time to Action::step(), which calls begin() on the first step and then advance(). advance()
 * returns the time it did not use, so a Sequence can hand the rest of a frame to its next part.
 * Tweens turn elapsed time into a progress value and give it to apply(). Call-backs may stop
 * actions or remove nodes in the middle of a step, so the code holds references and rechecks
 * isDone() after calling out.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/EngineInternal.h"
#include "engine/GridNode.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Float steps of 1/60 s add up to a hair under or over a duration; this much counts as there.
constexpr double kTimeEpsilon = 1e-5;

// The action is put up for autorelease before it is returned, so whoever wants to keep it must
// hold it, as Composite does with Retained.
template <class T, class... Args>
T* autoreleased(Args&&... args) {
    T* action = new T(std::forward<Args>(args)...);
    action->autorelease();
    return action;
}

class MoveTo final : public Tween {
public:
    MoveTo(float duration, Vec2 to) : Tween(duration), to_(to) {}
    // The start is taken when the action begins, not when it is built, so in a sequence it is the
    // place where the previous part left the node.
    void begin() override { from_ = target()->position(); }
    void apply(float p) override { target()->setPosition(from_ + (to_ - from_) * p); }

private:
    Vec2 from_, to_;
};

class MoveBy final : public Tween {
public:
    MoveBy(float duration, Vec2 delta) : Tween(duration), delta_(delta) {}
    void begin() override { from_ = target()->position(); }
    // Computed from the captured start, not added to the current position. Two moves running on
    // one node therefore overwrite each other instead of adding up.
    void apply(float p) override { target()->setPosition(from_ + delta_ * p); }

private:
    Vec2 from_, delta_;
};

class JumpBy final : public Tween {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : Tween(duration), delta_(delta), height_(height), jumps_(std::max(jumps, 1)) {}
    void begin() override { from_ = target()->position(); }
    void apply(float p) override {
        // The position within the current jump, 0 to 1. With 2 jumps, p = 0.75 gives 1.5 and so
        // 0.5, where the lift is height * 4 * 0.25, the full height. At p = 1 it is 0, so the node
        // lands exactly on start plus delta.
        float phase = std::fmod(p * float(jumps_), 1.0f);
        float lift = height_ * 4.0f * phase * (1.0f - phase);
        target()->setPosition(from_ + delta_ * p + Vec2{0, lift});
    }

private:
    Vec2 from_, delta_;
    float height_;
    int jumps_;
};

class ScaleTo final : public Tween {
public:
    ScaleTo(float duration, float sx, float sy) : Tween(duration), toX_(sx), toY_(sy) {}
    void begin() override {
        fromX_ = target()->scaleX();
        fromY_ = target()->scaleY();
    }
    void apply(float p) override {
        target()->setScale(fromX_ + (toX_ - fromX_) * p, fromY_ + (toY_ - fromY_) * p);
    }

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class FadeTo final : public Tween {
public:
    FadeTo(float duration, uint8_t to) : Tween(duration), to_(to) {}
    void begin() override { from_ = target()->opacity(); }
    void apply(float p) override {
        float value = float(from_) + (float(to_) - float(from_)) * p;
        // The back curves leave the range 0..1, so the clamp is needed: fading 255 to 0 at p =
        // 1.05 gives about -13, which does not fit a uint8_t.
        target()->setOpacity(uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f))));
    }

private:
    uint8_t from_ = 255, to_;
};

class Delay final : public Tween {
public:
    explicit Delay(float duration) : Tween(duration) {}
    void apply(float) override {}
};

class Waves final : public Tween {
public:
    Waves(float duration, int cols, int rows, int waves, float amplitude, bool horizontal, bool vertical)
        : Tween(duration),
          cols_(cols),
          rows_(rows),
          waves_(waves),
          amplitude_(amplitude),
          horizontal_(horizontal),
          vertical_(vertical) {}
    void begin() override {
        // On a target that is not a GridNode this stays null, and the action just lets its
        // duration pass.
        grid_ = dynamic_cast<GridNode*>(target());
        if (grid_) grid_->setGrid(cols_, rows_);
    }
    void apply(float p) override {
        if (!grid_) return;
        // Drops the grid at the end, so no distortion remains on the node.
        if (p >= 1.0f) {
            grid_->clearGrid();
            return;
        }
        Size canvas = grid_->gridArea();
        float phase = 2.0f * std::numbers::pi_v<float> * float(waves_) * p;
        // Both loops include the last index, because a grid of cols by rows cells has one more
        // vertex each way.
        for (int row = 0; row <= rows_; ++row) {
            for (int col = 0; col <= cols_; ++col) {
                float x = canvas.width * float(col) / float(cols_);
                float y = canvas.height * float(row) / float(rows_);
                // The sideways shift varies with y and the vertical one with x. A factor of 0.01
                // makes one ripple about 628 units long.
                Vec2 offset{horizontal_ ? std::sin(phase + 0.01f * y) * amplitude_ : 0.0f,
                            vertical_ ? std::sin(phase + 0.01f * x) * amplitude_ : 0.0f};
                grid_->setVertexOffset(col, row, offset);
            }
        }
    }

private:
    GridNode* grid_ = nullptr;
    int cols_, rows_, waves_;
    float amplitude_;
    bool horizontal_, vertical_;
};

enum class EaseKind { BackIn, BackOut, InRate, OutRate };

// Runs another tween along a curve. This object keeps the time and calls the inner apply()
// directly, so the inner clock does not advance past its start. The inner tween must not be null;
// the factories below check that.
class Eased final : public Tween {
public:
    Eased(Tween* inner, EaseKind kind, float rate)
        : Tween(inner->duration()), inner_(inner), kind_(kind), rate_(rate) {}
    // The inner tween starts at progress 0 (capturing its start values) when this one starts.
    void begin() override {
        // bind() comes first because begin(), reached through step(0), reads the target. restart()
        // makes a replay capture new start values.
        inner_->bind(target());
        inner_->restart();
        inner_->step(0);
    }
    void apply(float p) override { inner_->apply(curve(p)); }

private:
    float curve(float t) const {
        switch (kind_) {
            case EaseKind::BackIn:
                return ease::backIn(t);
            case EaseKind::BackOut:
                return ease::backOut(t);
            case EaseKind::InRate:
                return ease::inRate(t, rate_);
            case EaseKind::OutRate:
                return ease::outRate(t, rate_);
        }
        return t;
    }
    Retained<Tween> inner_;
    EaseKind kind_;
    float rate_;
};

class Instant final : public Action {
public:
    explicit Instant(std::function<void(Node*)> effect) : Action(0), effect_(std::move(effect)) {}
    double advance(double dt) override {
        // Marked done before the effect runs, so an effect that stops this action or removes its
        // node finds it already finished. Returning dt unchanged tells a Sequence that no time was
        // used.
        finish();
        Retained<Node> keep(target());  // the effect may remove the node
        effect_(target());
        return dt;
    }

private:
    std::function<void(Node*)> effect_;
};

class Composite : public Action {
protected:
    Composite(float duration, std::vector<Action*> parts) : Action(duration) {
        // Null parts are dropped, so a caller may pass the null that forever() or an easing
        // factory returned.
        for (Action* part : parts)
            if (part) parts_.emplace_back(part);
    }
    void begin() override {
        for (auto& part : parts_) part->bind(target());
    }
    std::vector<Retained<Action>> parts_;
};

float totalDuration(const std::vector<Action*>& parts) {
    float total = 0;
    for (Action* part : parts)
        if (part) total += part->duration();
    return total;
}

float longestDuration(const std::vector<Action*>& parts) {
    float longest = 0;
    for (Action* part : parts)
        if (part) longest = std::max(longest, part->duration());
    return longest;
}

// Runs its parts one after another and ends with the last one; advance() does not consult
// duration(). With parts of 0.1 s and 0.2 s, a step of 0.15 s finishes the first and puts the
// second at 0.05 s. An empty sequence finishes at once and returns the whole step.
class Sequence final : public Composite {
public:
    explicit Sequence(std::vector<Action*> parts) : Composite(totalDuration(parts), std::move(parts)) {}
    void reset() override {
        next_ = 0;
        for (auto& part : parts_) part->restart();
    }
    double advance(double dt) override {
        double rest = dt;
        while (next_ < parts_.size()) {
            Action* part = parts_[next_].get();
            rest = part->step(rest);
            if (isDone()) return 0;  // stopped from inside (a call-back removed the node)
            // An unfinished part has used up the time, so nothing is left to pass on.
            if (!part->isDone()) return 0;
            ++next_;
        }
        finish();
        return rest;
    }

private:
    size_t next_ = 0;
};

// Gives each unfinished part the same dt and ends when all are done. The time returned is the
// smallest rest among the parts that finished in this step: rests of 0.04 and 0.01 give 0.01,
// because the later finisher decides when the group ended.
class Spawn final : public Composite {
public:
    explicit Spawn(std::vector<Action*> parts) : Composite(longestDuration(parts), std::move(parts)) {}
    void reset() override {
        for (auto& part : parts_) part->restart();
    }
    double advance(double dt) override {
        bool allDone = true;
        double rest = dt;
        for (auto& part : parts_) {
            if (part->isDone()) continue;
            double left = part->step(dt);
            if (isDone()) return 0;
            if (part->isDone())
                rest = std::min(rest, left);
            else
                allDone = false;
        }
        if (!allDone) return 0;
        finish();
        return rest;
    }
};

// Repeats the inner action and never finishes by itself, so parts placed after it in a Sequence
// are not reached. A long frame can hold several rounds: with a 0.1 s action, 0.25 s plays two and
// enters the third by 0.05 s.
class Forever final : public Action {
public:
    explicit Forever(Action* inner) : Action(0), inner_(inner) {}
    void begin() override { inner_->bind(target()); }
    double advance(double dt) override {
        double rest = dt;
        while (true) {
            double before = rest;
            rest = inner_->step(rest);
            if (isDone() || !inner_->isDone()) return 0;
            // The next step begins the inner action afresh, so a repeated moveBy starts from where
            // the last round ended and the distance accumulates.
            inner_->restart();
            // A round that took no time (instant actions only) waits for the next frame.
            if (rest <= kTimeEpsilon || before - rest <= kTimeEpsilon) return 0;
        }
    }

private:
    Retained<Action> inner_;
};

}  // namespace

double Action::step(double dt) {
    // A finished action uses no time, so the caller gets the whole step back.
    if (done_) return dt;
    if (!started_) {
        started_ = true;
        begin();
    }
    return advance(dt);
}

// begin() is not called here but on the next step, when the start values are captured again.
// reset() lets containers rewind their parts.
void Action::restart() {
    started_ = false;
    done_ = false;
    reset();
}

double Tween::advance(double dt) {
    elapsed_ += dt;
    // A duration of 0 ends here too, so the division below is not reached with it. The end applies
    // exactly 1, whatever the float sum was.
    if (elapsed_ + kTimeEpsilon >= duration()) {
        apply(1.0f);
        finish();
        // The tolerance can end the tween slightly early, which would make the rest negative
        // without the max.
        return std::max(0.0, elapsed_ - duration());
    }
    apply(float(elapsed_ / duration()));
    return 0;
}

namespace ease {
constexpr float kBackOvershoot = 1.70158f;
// Runs from 0 to 1 but dips below 0 first: t = 0.5 gives about -0.088.
float backIn(float t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
// The mirror image of backIn(): it overshoots before settling, so t = 0.5 gives about 1.088.
float backOut(float t) {
    float u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
float inRate(float t, float rate) {
    return std::pow(t, rate);
}
// With rate 2, 0.5 becomes about 0.71, where inRate() gives 0.25. The rate must not be 0; the back
// easings pass 0, but their curves do not read it.
float outRate(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}
}  // namespace ease

namespace act {
Tween* moveTo(float duration, Vec2 position) {
    return autoreleased<MoveTo>(duration, position);
}
Tween* moveBy(float duration, Vec2 delta) {
    return autoreleased<MoveBy>(duration, delta);
}
Tween* jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased<JumpBy>(duration, delta, height, jumps);
}
Tween* scaleTo(float duration, float scale) {
    return autoreleased<ScaleTo>(duration, scale, scale);
}
Tween* scaleTo(float duration, float scaleX, float scaleY) {
    return autoreleased<ScaleTo>(duration, scaleX, scaleY);
}
// Starts from the opacity the node has at that moment; it does not set it to 0 first.
Tween* fadeIn(float duration) {
    return autoreleased<FadeTo>(duration, uint8_t(255));
}
Tween* fadeOut(float duration) {
    return autoreleased<FadeTo>(duration, uint8_t(0));
}
Tween* fadeTo(float duration, uint8_t opacity) {
    return autoreleased<FadeTo>(duration, opacity);
}
Tween* delay(float duration) {
    return autoreleased<Delay>(duration);
}
Tween* waves(float duration, int cols, int rows, int waves, float amplitude, bool horizontal, bool vertical) {
    // At least one column and one row, because Waves divides by both.
    return autoreleased<Waves>(duration, std::max(cols, 1), std::max(rows, 1), waves, amplitude, horizontal,
                               vertical);
}

Action* show() {
    return autoreleased<Instant>([](Node* node) { node->setVisible(true); });
}
Action* hide() {
    return autoreleased<Instant>([](Node* node) { node->setVisible(false); });
}
Action* call(std::function<void()> callback) {
    return autoreleased<Instant>([callback = std::move(callback)](Node*) {
        if (callback) callback();
    });
}
Action* removeSelf() {
    return autoreleased<Instant>([](Node* node) { node->removeFromParent(true); });
}
Action* sequence(std::vector<Action*> actions) {
    return autoreleased<Sequence>(std::move(actions));
}
Action* spawn(std::vector<Action*> actions) {
    return autoreleased<Spawn>(std::move(actions));
}
Action* forever(Action* action) {
    return action ? autoreleased<Forever>(action) : nullptr;
}

Tween* backIn(Tween* inner) {
    return inner ? autoreleased<Eased>(inner, EaseKind::BackIn, 0.0f) : nullptr;
}
Tween* backOut(Tween* inner) {
    return inner ? autoreleased<Eased>(inner, EaseKind::BackOut, 0.0f) : nullptr;
}
Tween* easeIn(Tween* inner, float rate) {
    return inner ? autoreleased<Eased>(inner, EaseKind::InRate, rate) : nullptr;
}
Tween* easeOut(Tween* inner, float rate) {
    return inner ? autoreleased<Eased>(inner, EaseKind::OutRate, rate) : nullptr;
}
}  // namespace act

// The runner's list of nodes with actions. Entries are nulled, never erased, while a pass runs,
// and compacted after it.
namespace {
struct RunnerState {
    std::vector<Node*> nodes;
    bool running = false;
};
// Never destroyed, so nodes that go away during program exit can still call forget().
RunnerState& runner() {
    static RunnerState& state = *new RunnerState;
    return state;
}
}  // namespace

// The flag keeps a node from being listed twice without a search. The list holds plain pointers,
// so a node must be forgotten before it is deleted.
void ActionRunner::add(Node* node) {
    if (node->inActionList_) return;
    node->inActionList_ = true;
    runner().nodes.push_back(node);
}

void ActionRunner::forget(Node* node) {
    if (!node->inActionList_) return;
    node->inActionList_ = false;
    auto& nodes = runner().nodes;
    auto at = std::find(nodes.begin(), nodes.end(), node);
    if (at == nodes.end()) return;
    if (runner().running)
        *at = nullptr;
    else
        nodes.erase(at);
}

void ActionRunner::stop(Node* node, Action* action) {
    if (!action) return;
    for (Action*& slot : node->actions_) {
        if (slot != action) continue;
        // stop() comes before release(), which may destroy the action.
        slot->stop();
        slot->release();
        slot = nullptr;
    }
    // During a pass the empty slots stay, because run() walks this vector by index; it erases them
    // afterwards.
    if (!runner().running) std::erase(node->actions_, nullptr);
}

void ActionRunner::stopAll(Node* node) {
    for (Action*& slot : node->actions_) {
        if (!slot) continue;
        slot->stop();
        slot->release();
        slot = nullptr;
    }
    if (!runner().running) node->actions_.clear();
}

void ActionRunner::run(float dt) {
    RunnerState& state = runner();
    state.running = true;
    // Nodes added during the pass lie beyond this count and wait for the next frame. Indexing
    // stays valid when push_back moves the storage, where an iterator would not.
    size_t nodeCount = state.nodes.size();
    for (size_t n = 0; n < nodeCount; ++n) {
        Node* node = state.nodes[n];
        if (!node || !node->isRunning()) continue;
        // A call-back may remove the node from its parent; this reference keeps it alive until its
        // actions have been stepped.
        Retained<Node> keepNode(node);
        // Actions run during this pass (by call-backs) start in the next frame.
        size_t actionCount = node->actions_.size();
        for (size_t i = 0; i < actionCount; ++i) {
            Action* action = node->actions_[i];
            if (!action) continue;
            // A stop from inside the step releases the slot's reference, so this one keeps the
            // action alive until step() returns.
            Retained<Action> keep(action);
            action->step(dt);
            if (!action->isDone()) continue;
            // The slot may have been cleared by a stop from inside the step.
            if (i < node->actions_.size() && node->actions_[i] == action) {
                node->actions_[i] = nullptr;
                action->release();
            }
        }
    }
    state.running = false;
    // Clearing the flag together with the entry lets add() list the node again later. A node that
    // still has actions stays listed.
    for (Node*& node : state.nodes) {
        if (!node) continue;
        std::erase(node->actions_, nullptr);
        if (node->actions_.empty()) {
            node->inActionList_ = false;
            node = nullptr;
        }
    }
    std::erase(state.nodes, nullptr);
}

void runActions(float dt) {
    ActionRunner::run(dt);
}

}  // namespace engine
