/*
 * Keeps one process-wide list of timed calls and, once per frame, runs those that are due in the
 * order they were added. add() updates the live entry for a target and key or appends a new one,
 * and runScheduler() walks the list and hands due entries to fire(). Removal only marks an entry
 * dead; compact() erases the marked ones when no pass is running, so a call may add or remove
 * entries, its own included.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/EngineInternal.h"

namespace engine {
namespace {

// Summed frame times can land just under the interval: thirty steps of 1/60 may give slightly less
// than 0.5, and without this slack the call would come a frame late.
constexpr double kTimeEpsilon = 1e-5;

struct Registration {
    const void* target = nullptr;
    Node* node = nullptr;  // set for node-bound registrations
    std::string key;
    UpdateFn call;
    UpdateFn replacement;  // a new call given while this one runs
    bool hasReplacement = false;
    float interval = 0;
    double elapsed = 0;
    bool once = false;
    bool alive = true;
    bool executing = false;
    bool paused = false;  // plain targets only; nodes pause by leaving the stage
    // Earliest frame that may run this entry; no time accumulates before it.
    long firstFrame = 0;
};

struct SchedulerState {
    // Stable addresses: a call may add registrations while the pass holds a pointer.
    std::vector<std::unique_ptr<Registration>> registrations;
    // Kept apart from the registrations so that a plain target paused before it registers still
    // starts paused.
    std::vector<const void*> pausedTargets;
    bool running = false;
    bool hasDead = false;
};

SchedulerState& state() {
    static SchedulerState& instance = *new SchedulerState;
    return instance;
}

// Dead entries are skipped, so a key can be registered again while its old entry still waits for
// compact().
Registration* findLive(const void* target, const std::string& key) {
    for (auto& r : state().registrations)
        if (r->alive && r->target == target && r->key == key) return r.get();
    return nullptr;
}

bool targetPaused(const void* target) {
    const auto& paused = state().pausedTargets;
    return std::find(paused.begin(), paused.end(), target) != paused.end();
}

void compact() {
    SchedulerState& s = state();
    // Erasing during a pass would shift the indices and free the entry that runScheduler() is
    // still using, so it calls this again when the pass ends.
    if (!s.hasDead || s.running) return;
    std::erase_if(s.registrations, [](const std::unique_ptr<Registration>& r) { return !r->alive; });
    s.hasDead = false;
}

void add(const void* target, Node* node, const std::string& key, UpdateFn call, float interval, bool once) {
    if (!call) return;
    // An update keeps the entry's place, elapsed time and pause: with 0.6 s elapsed, a new
    // interval of 0.5 is due at its next turn.
    if (Registration* existing = findLive(target, key)) {
        existing->interval = interval;
        existing->once = once;
        // Overwriting a function while it runs would destroy its own captures, so fire() installs
        // the new one after the call returns.
        if (existing->executing) {
            existing->replacement = std::move(call);
            existing->hasReplacement = true;
        } else {
            existing->call = std::move(call);
        }
        return;
    }
    auto r = std::make_unique<Registration>();
    r->target = target;
    r->node = node;
    r->key = key;
    r->call = std::move(call);
    r->interval = interval;
    r->once = once;
    r->paused = !node && targetPaused(target);
    r->firstFrame = currentFrame() + 1;
    state().registrations.push_back(std::move(r));
}

void kill(Registration& r) {
    r.alive = false;
    state().hasDead = true;
}

void fire(Registration& r, float dt) {
    r.executing = true;
    r.call(dt);
    r.executing = false;
    if (r.hasReplacement) {
        r.call = std::move(r.replacement);
        r.replacement = nullptr;
        r.hasReplacement = false;
    }
}

}  // namespace

void scheduleFor(const void* target, const std::string& key, UpdateFn call, float interval, bool paused) {
    add(target, nullptr, key, std::move(call), interval, false);
    if (paused) pauseTarget(target);
}

void scheduleOnceFor(const void* target, const std::string& key, float delay, UpdateFn call) {
    add(target, nullptr, key, std::move(call), delay, true);
}

void scheduleForNode(Node* node, const std::string& key, UpdateFn call, float interval, bool once) {
    add(node, node, key, std::move(call), interval, once);
}

void unscheduleFor(const void* target, const std::string& key) {
    if (Registration* r = findLive(target, key)) kill(*r);
    compact();
}

void unscheduleAllFor(const void* target) {
    for (auto& r : state().registrations)
        if (r->alive && r->target == target) kill(*r);
    // The pause goes too, or a later object at the same address would start out paused.
    std::erase(state().pausedTargets, target);
    compact();
}

void resetScheduler() {
    for (auto& r : state().registrations)
        if (r->alive) kill(*r);
    state().pausedTargets.clear();
    compact();
}

bool isScheduledFor(const void* target, const std::string& key) {
    return findLive(target, key) != nullptr;
}

void pauseTarget(const void* target) {
    if (!targetPaused(target)) state().pausedTargets.push_back(target);
    for (auto& r : state().registrations)
        if (r->alive && r->target == target && !r->node) r->paused = true;
}

void resumeTarget(const void* target) {
    std::erase(state().pausedTargets, target);
    for (auto& r : state().registrations) {
        if (!r->alive || r->target != target || r->node || !r->paused) continue;
        r->paused = false;
        // Elapsed time survives the pause. Resumed in frame 10, the entry runs from frame 11 at
        // the earliest.
        r->firstFrame = std::max(r->firstFrame, currentFrame() + 1);
    }
}

bool isTargetPaused(const void* target) {
    return targetPaused(target);
}

void resumeNodeRegistrations(Node* node) {
    for (auto& r : state().registrations)
        if (r->alive && r->node == node) r->firstFrame = std::max(r->firstFrame, currentFrame() + 1);
}

void runScheduler(float dt) {
    SchedulerState& s = state();
    long frame = currentFrame();
    s.running = true;
    // Registrations added by calls in this pass sit past `count` and wait for the next frame.
    size_t count = s.registrations.size();
    // Indexed, because a call may append and reallocate the vector; an iterator would dangle.
    for (size_t i = 0; i < count; ++i) {
        Registration& r = *s.registrations[i];
        if (!r.alive || r.firstFrame > frame) continue;
        if (r.node ? !r.node->isRunning() : r.paused) continue;
        r.elapsed += dt;
        if (r.once) {
            if (r.elapsed + kTimeEpsilon < r.interval) continue;
            // Killed before it fires, so that the call can schedule the same key again as a new
            // entry instead of updating this finished one.
            kill(r);
            fire(r, float(r.elapsed));
        } else if (r.interval > 0) {
            if (r.elapsed + kTimeEpsilon < r.interval) continue;
            float passed = float(r.elapsed);
            // The overshoot is passed on, not carried over: an interval of 0.25 with steps of 0.1
            // fires at 0.3 and then counts from 0, not 0.05.
            r.elapsed = 0;
            fire(r, passed);
        } else {
            fire(r, dt);
        }
    }
    // Cleared first, since compact() does nothing while a pass is running.
    s.running = false;
    compact();
}

}  // namespace engine
