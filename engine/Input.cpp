/*
 * Collects touches, hovers, wheel turns and key releases in a queue and plays them to the running
 * scene when processInput runs. A press is offered to nodes from front to back until one claims
 * it, and the later moves and the release of that id go to the claiming node alone. Keys walk the
 * tree in the same order until a listener consumes the event. All of this works on one shared
 * state without locks, so the queueing functions and processInput belong on one thread.
 */
#include "engine/Input.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineInternal.h"
#include "engine/Stage.h"
#include "engine/Widget.h"

namespace engine {
namespace {

struct QueuedEvent {
    enum class Kind { Down, Move, Up, KeyUp, Hover, HoverLeave, Wheel } kind;
    int id = 0;
    Vec2 location;
    Key key = Key::Unknown;
    float lines = 0;
};

struct Claim {
    int id;
    Retained<Node> owner;
    Touch touch;
};

// Claims and the hovered node are retained, so they outlive their removal from the scene. The
// candidates are bare pointers, a scratch list refilled by each walk and not to be read after it.
struct InputState {
    bool enabled = true;
    std::vector<QueuedEvent> queue;
    // The batch being played. Events that handlers queue meanwhile go to the other list, so they
    // wait for the next call and do not disturb the loop.
    std::vector<QueuedEvent> handling;
    std::vector<Claim> claims;
    std::vector<Node*> candidates;
    std::optional<Vec2> pointer;  // a resting mouse pointer; touch screens never set it
    Retained<Node> hovered;
    Cursor cursor = Cursor::Arrow;
};

// Allocated once and not destroyed, so no static destructor releases nodes at program exit.
InputState& input() {
    static InputState& instance = *new InputState;
    return instance;
}

// The pointer leads into the claims vector and holds only until a claim is added or removed.
// Callers copy owner and touch out before they call a node.
Claim* claimFor(int id) {
    for (Claim& claim : input().claims)
        if (claim.id == id) return &claim;
    return nullptr;
}

// The claim of touch `id` with its touch moved on to `location`, or null.
Claim* moveClaim(int id, Vec2 location) {
    Claim* claim = claimFor(id);
    if (!claim) return nullptr;
    // The start point stays as touchBegan set it, so a node can tell the whole drag from the last
    // move.
    claim->touch.previous = claim->touch.location;
    claim->touch.location = location;
    return claim;
}

void releaseClaim(int id) {
    std::erase_if(input().claims, [id](const Claim& claim) { return claim.id == id; });
}

}  // namespace

// Front-most first is the reverse of draw order: the non-negative-z children from the last, then
// the node itself, then the negative-z children from the last. Hidden subtrees take no touches.
class TouchOrder {
public:
    // With children listed as A (z -1), B (0) and C (0), the result is C, B, the node, A. With
    // touchesOnly false, hidden subtrees are walked too, so a hidden node still hears keys.
    static void collect(Node* node, std::vector<Node*>& out, bool touchesOnly) {
        if (touchesOnly && !node->isVisible()) return;
        const auto& children = node->children();
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->localZOrder() >= 0) collect(children[i], out, touchesOnly);
        if (touchesOnly ? InputDispatch::wantsTouches(node) : node->hasKeyListeners()) out.push_back(node);
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->localZOrder() < 0) collect(children[i], out, touchesOnly);
    }
};

bool InputDispatch::wantsTouches(Node* node) {
    return node->acceptsTouches();
}

void InputDispatch::touchBegan(int id, Vec2 location) {
    InputState& s = input();
    // Two claims with one id would make claimFor find only the older one.
    if (claimFor(id)) touchEnded(id, location);  // a lost release: end the old touch first
    Scene* scene = runningScene();
    if (!scene) return;
    s.candidates.clear();
    TouchOrder::collect(scene, s.candidates, true);
    Touch touch{id, location, location, location};
    for (Node* node : s.candidates) {
        // Asked again here because a node offered the touch earlier in this loop may have changed
        // the state of those behind it.
        if (!node->acceptsTouches() || !node->isRunning()) continue;
        if (node->onTouchBegan(touch)) {
            // Recorded only after onTouchBegan returned true. A press that nobody takes leaves no
            // claim, and its later moves and release are ignored.
            s.claims.push_back({id, Retained<Node>(node), touch});
            return;
        }
    }
}

void InputDispatch::touchMoved(int id, Vec2 location) {
    Claim* claim = moveClaim(id, location);
    if (!claim) return;
    // Copies, since the handler may change the claims and leave the pointer dangling.
    Retained<Node> owner = claim->owner;
    Touch touch = claim->touch;
    if (!owner->isRunning()) {
        // Released before the call, so the node hears the cancel once and no further moves of this
        // touch.
        releaseClaim(id);
        owner->onTouchCancelled(touch);
        return;
    }
    owner->onTouchMoved(touch);
}

void InputDispatch::touchEnded(int id, Vec2 location) {
    Claim* claim = moveClaim(id, location);
    if (!claim) return;
    Retained<Node> owner = claim->owner;
    Touch touch = claim->touch;
    // Dropped before the handler runs: if that handler cancels all touches, this one is not
    // reported a second time.
    releaseClaim(id);
    if (owner->isRunning())
        owner->onTouchEnded(touch);
    else
        owner->onTouchCancelled(touch);
}

void InputDispatch::cancelAllTouches() {
    // Taken out of the shared state first, so a handler that calls back in finds no claims left to
    // cancel.
    std::vector<Claim> claims = std::move(input().claims);
    input().claims.clear();
    for (Claim& claim : claims) claim.owner->onTouchCancelled(claim.touch);
}

void InputDispatch::keyReleased(Key key) {
    Scene* scene = runningScene();
    if (!scene) return;
    std::vector<Node*> owners;
    TouchOrder::collect(scene, owners, false);
    // A snapshot of the listeners, since handlers may add or remove some while it is played. The
    // shared pointer keeps a handler alive even when it removes its own listener.
    struct Call {
        Retained<Node> owner;
        int id;
        std::shared_ptr<KeyHandler> handler;
    };
    std::vector<Call> calls;
    for (Node* owner : owners)
        for (const auto& listener : owner->keyListeners_)
            calls.push_back({owner, listener.id, listener.onReleased});
    KeyEvent event{key, false};
    for (Call& call : calls) {
        if (event.consumed) break;
        // A listener removed (or whose node left) during this dispatch hears nothing.
        const auto& current = call.owner->keyListeners_;
        bool registered = std::any_of(current.begin(), current.end(),
                                      [&](const auto& listener) { return listener.id == call.id; });
        if (!registered || !call.owner->isRunning()) continue;
        (*call.handler)(key, event);
    }
}

// An empty location finds no taker, which ends the current hover and brings the arrow back.
void InputDispatch::hoverMoved(const std::optional<Vec2>& location) {
    InputState& s = input();
    Retained<Node> taker;
    Scene* scene = runningScene();
    if (location && scene) {
        s.candidates.clear();
        TouchOrder::collect(scene, s.candidates, true);
        for (Node* node : s.candidates) {
            if (!node->acceptsTouches() || !node->isRunning()) continue;
            if (node->onHover(*location)) {
                taker = Retained<Node>(node);
                break;
            }
        }
    }
    // The state of the widget can change under a resting pointer (switched off, its callback gone).
    const auto* widget = dynamic_cast<const Widget*>(taker.get());
    s.cursor = widget && widget->takesClicks() ? Cursor::Hand : Cursor::Arrow;
    if (s.hovered.get() == taker.get()) return;
    // The new node is stored before the old one is told, so a callback that reads the state sees
    // the new one. The taker has thus had its onHover before the previous node hears onHoverEnded.
    Retained<Node> previous = std::move(s.hovered);
    s.hovered = taker;
    if (previous) previous->onHoverEnded();
}

void InputDispatch::wheel(Vec2 location, float lines) {
    InputState& s = input();
    Scene* scene = runningScene();
    if (!scene) return;
    s.candidates.clear();
    TouchOrder::collect(scene, s.candidates, true);
    for (Node* node : s.candidates) {
        if (!node->acceptsTouches() || !node->isRunning()) continue;
        // The first node that reports the turn as used keeps it from those behind.
        if (node->onWheel(location, lines)) return;
    }
}

void processInput() {
    InputState& s = input();
    if (!s.enabled) {
        // Input that arrived while switched off is thrown away, not saved for later.
        s.queue.clear();
        if (!s.claims.empty()) InputDispatch::cancelAllTouches();
        if (s.hovered) InputDispatch::hoverMoved(std::nullopt);
        return;
    }
    // The batch list was cleared at the end of the last call, so the queue starts empty and both
    // keep their storage.
    std::swap(s.queue, s.handling);
    for (const QueuedEvent& e : s.handling) {
        // A handler may switch input off; the rest of this frame's events are dropped.
        if (!s.enabled) {
            InputDispatch::cancelAllTouches();
            break;
        }
        switch (e.kind) {
            case QueuedEvent::Kind::Down:
                InputDispatch::touchBegan(e.id, e.location);
                break;
            case QueuedEvent::Kind::Move:
                InputDispatch::touchMoved(e.id, e.location);
                break;
            case QueuedEvent::Kind::Up:
                InputDispatch::touchEnded(e.id, e.location);
                break;
            case QueuedEvent::Kind::KeyUp:
                InputDispatch::keyReleased(e.key);
                break;
            case QueuedEvent::Kind::Hover:
                // Only noted here. The scene is searched once after the loop, however many pointer
                // moves the batch held.
                s.pointer = e.location;
                break;
            case QueuedEvent::Kind::HoverLeave:
                s.pointer.reset();
                break;
            case QueuedEvent::Kind::Wheel:
                InputDispatch::wheel(e.location, e.lines);
                break;
        }
    }
    s.handling.clear();
    // Every frame, since what lies under a resting pointer changes as popups open and cards move.
    if (s.enabled && (s.pointer || s.hovered)) InputDispatch::hoverMoved(s.pointer);
}

// Touches in progress are cancelled by processInput, not here. Switching off and on again before
// it next looks at the flag cancels and drops nothing.
void setInputEnabled(bool enabled) {
    input().enabled = enabled;
}
bool isInputEnabled() {
    return input().enabled;
}

void touchDown(int id, float x, float y) {
    input().queue.push_back({QueuedEvent::Kind::Down, id, {x, y}});
}
void touchMove(int id, float x, float y) {
    input().queue.push_back({QueuedEvent::Kind::Move, id, {x, y}});
}
void touchUp(int id, float x, float y) {
    input().queue.push_back({QueuedEvent::Kind::Up, id, {x, y}});
}

// Both events land in the same batch. They use id 0, so a touch already held under that id is
// ended first.
void tap(float x, float y) {
    touchDown(0, x, y);
    touchUp(0, x, y);
}

void keyBack() {
    queueKeyRelease(Key::Back);
}

void keyPress(Key key) {
    queueKeyRelease(key);
}

void hoverAt(float x, float y) {
    input().queue.push_back({QueuedEvent::Kind::Hover, 0, {x, y}});
}

void hoverLeave() {
    input().queue.push_back({QueuedEvent::Kind::HoverLeave, 0, {}});
}

void wheelAt(float x, float y, float lines) {
    input().queue.push_back({QueuedEvent::Kind::Wheel, 0, {x, y}, Key::Unknown, lines});
}

Cursor pointerCursor() {
    return input().cursor;
}

int keyDigit(Key key) {
    // Relies on the digits running in order: Digit0 + 7 gives 7.
    return key >= Key::Digit0 && key <= Key::Digit9 ? int(key) - int(Key::Digit0) : -1;
}

char keyLetter(Key key) {
    return key >= Key::LetterA && key <= Key::LetterZ ? char('a' + (int(key) - int(Key::LetterA))) : 0;
}

Key digitKey(int digit) {
    return digit >= 0 && digit <= 9 ? Key(int(Key::Digit0) + digit) : Key::Unknown;
}

Key letterKey(char letter) {
    // Capitals count as their small letters, so 'C' and 'c' both give LetterA + 2.
    if (letter >= 'A' && letter <= 'Z') letter = char(letter - 'A' + 'a');
    return letter >= 'a' && letter <= 'z' ? Key(int(Key::LetterA) + (letter - 'a')) : Key::Unknown;
}

// Names are case-sensitive: "a" is a key, while "A" falls through to the table and gives Unknown.
Key namedKey(const std::string& name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return digitKey(name[0] - '0');
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return letterKey(name[0]);
    static const struct {
        const char* name;
        Key key;
    } kNames[] = {
        {"enter", Key::Enter},   {"space", Key::Space},
        {"tab", Key::Tab},       {"shift+tab", Key::BackTab},
        {"left", Key::Left},     {"right", Key::Right},
        {"up", Key::Up},         {"down", Key::Down},
        {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
        {"back", Key::Back},     {"escape", Key::Back},
    };
    for (const auto& entry : kNames)
        if (name == entry.name) return entry.key;
    return Key::Unknown;
}

void queueKeyRelease(Key key) {
    input().queue.push_back({QueuedEvent::Kind::KeyUp, 0, {}, key});
}

// Forgets everything without telling the nodes, unlike cancelAllTouches, and lets go of those it
// retained. Input is switched on again.
void dropInputState() {
    InputState& s = input();
    s.queue.clear();
    s.handling.clear();
    s.claims.clear();
    s.candidates.clear();
    s.pointer.reset();
    s.hovered = Retained<Node>();
    s.cursor = Cursor::Arrow;
    s.enabled = true;
}

}  // namespace engine
