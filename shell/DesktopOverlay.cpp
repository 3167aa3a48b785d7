/*
 * Draws the shell's own toasts, ads, lists and notices over the running scene, in one shared node
 * that follows the scene. A call first goes into the presentations() log and then builds its
 * panels; one that needs a scene and finds none returns false or does nothing. Full-screen layers
 * take touches and keys until they are closed, and the two ads also run a frame-clock countdown
 * that decides when closing or the reward becomes available. presenter() hands out this
 * implementation unless setPresenter has put another in its place, and resetPresenter discards it
 * with its nodes and the log.
 */
#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "engine/Action.h"
#include "engine/Input.h"
#include "engine/KeyFocus.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/Widget.h"
#include "shell/DesktopPresenter.h"
#include "shell/DesktopSupport.h"

namespace shell {
namespace {

using engine::Color;
using engine::Label;
using engine::Node;
using engine::Panel;

constexpr const char* kFont = "fonts/font.ttf";
constexpr Color kInk{59, 30, 30, 255};
constexpr Color kPaper{255, 236, 200, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kAccent{198, 40, 40, 255};

std::string withSeparators(int64_t value) {
    // Adding 1 before negating keeps INT64_MIN in range: it becomes INT64_MAX, and the unsigned 1
    // then gives 9223372036854775808, which no int64_t holds.
    std::string digits =
        std::to_string(value < 0 ? -(value + 1) + 1ull : static_cast<unsigned long long>(value));
    // Works from the right, so the places still to come stay valid: 1234567 gets commas at 4 and
    // then at 1, giving 1,234,567, while 999 starts at 0 and gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

// Depth-first search: the first list in child order wins, null when there is none. takeKeys
// repeats it at each key but Back, because achievementList adds its list after listSheet has
// called takeKeys.
engine::ScrollPanel* listIn(Node* node) {
    for (Node* child : node->children()) {
        if (auto* list = dynamic_cast<engine::ScrollPanel*>(child)) return list;
        if (engine::ScrollPanel* inner = listIn(child)) return inner;
    }
    return nullptr;
}

// Every key stops at `layer`, which covers every screen and popup: the back key runs `back`, Up,
// Down and the page keys scroll its list when it has one, and the focus frame on its buttons takes
// the other focus keys. Show the frame with the result once the buttons are there.
std::shared_ptr<engine::KeyFocus> takeKeys(Panel* layer, std::function<void()> back) {
    auto focus = std::make_shared<engine::KeyFocus>();
    // A function rather than a fixed list, since interstitial() adds its close button long after
    // this call. The listener below holds the returned object too, so callers may drop it.
    focus->setSource([layer] { return engine::focusableWidgetsOf(layer); });
    layer->addKeyListener([layer, focus, back = std::move(back)](engine::Key key, engine::KeyEvent& event) {
        // Consumed before back runs, so the key goes no further even when back removes the layer.
        event.consume();
        if (key == engine::Key::Back) {
            back();
            return;
        }
        if (engine::ScrollPanel* list = listIn(layer); list && list->onScrollKey(key)) return;
        focus->onKey(key);
    });
    return focus;
}

// A positive area width gives a fixed box with centred text; otherwise the label takes the size of
// its text. Null when no label could be created, so callers that keep the pointer test it before
// use.
Label* addLabel(Node* parent, const std::string& text, float size, Color color, engine::Vec2 at,
                engine::Vec2 anchor = {0.5f, 0.5f}, engine::Size area = {0, 0}) {
    Label* label = area.width > 0 ? Label::create(text, kFont, size, area, engine::HAlign::Center,
                                                  engine::VAlign::Center)
                                  : Label::create(text, kFont, size);
    if (!label) return nullptr;
    label->setTextColor(color);
    label->setAnchor(anchor);
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

// As many lines of `text` as `area` holds in the overlay's font, the last one ending in "…" when
// some are left out: a notice of any length stays inside its card.
std::string fittedText(const std::string& text, float size, engine::Size area) {
    const std::string wrapped = engine::wrapText(text, kFont, size, static_cast<int>(area.width));
    Label* twoLines = Label::create("가\n가", kFont, size);
    const float lineHeight = twoLines ? twoLines->contentSize().height / 2 : size;
    // At least one line, however low the area. With a line height of 40, an area 220 high holds 5.
    const size_t lines = std::max<size_t>(1, static_cast<size_t>(area.height / lineHeight));
    // end moves to just past the break that closes each line; fewer breaks than lines means that
    // the text fits and goes back whole. With 3 lines and "a|b|c|d", where | is a break, end stops
    // at 6, cut becomes 4 and the result is "a|b|…".
    size_t end = 0;
    for (size_t line = 0; line < lines; ++line) {
        end = wrapped.find('\n', end);
        if (end == std::string::npos) return wrapped;
        ++end;
    }
    // The last character shown makes room for the mark.
    size_t cut = end - 1;
    // end - 1 is the line break itself, so this steps onto the last byte of the text before it.
    // The loop then backs up over UTF-8 continuation bytes to the first byte of the character, so
    // that a Korean syllable, three bytes long, is never cut in half.
    if (cut > 0) --cut;
    while (cut > 0 && (static_cast<unsigned char>(wrapped[cut]) & 0xC0) == 0x80) --cut;
    return wrapped.substr(0, cut) + "…";
}

// A coloured rectangle placed by its bottom-left corner.
Panel* addPanel(Node* parent, engine::Vec2 corner, engine::Size size, Color colour, int zOrder = 1) {
    Panel* panel = Panel::create();
    panel->setAnchor({0, 0});
    panel->setContentSize(size);
    panel->setPosition(corner);
    panel->setBackgroundColor(colour);
    parent->addChild(panel, zOrder);
    return panel;
}

// A plain button: a coloured panel with its title; answers a click.
Panel* addButton(Node* parent, const std::string& title, engine::Vec2 centre, engine::Size size, Color colour,
                 std::function<void()> clicked) {
    Panel* button = Panel::create();
    button->setContentSize(size);
    button->setAnchor({0.5f, 0.5f});
    button->setPosition(centre);
    button->setBackgroundColor(colour);
    button->setTouchEnabled(true);
    button->setKeyFocusable(true);
    button->setClickCallback([clicked = std::move(clicked)](engine::Widget*) { clicked(); });
    // The name lets rewardedVideo() find the title again and change its text when the reward is
    // earned.
    if (Label* label = addLabel(button, title, 32, kWhite, {size.width / 2, size.height / 2}))
        label->setName("title");
    parent->addChild(button, 2);
    return button;
}

// Shared by setToastHeight() and toast(), which reads it when a toast is built: one already on
// screen keeps its place.
float& toastHeight() {
    static float height = kDefaultToastHeight;
    return height;
}

// Holds the shared node and the panels that a later call must find again. Toasts are at depth 30,
// full-screen layers at 10 and the native panel at 5, so a toast stays readable over an ad.
class OverlayPresenter : public Presenter {
public:
    ~OverlayPresenter() override {
        if (root_) root_->removeFromParent(true);
    }

    void toast(const std::string& text, float seconds) override {
        presentations().push_back("toast " + text);
        Node* root = overlay();
        if (!root) return;
        if (toast_) toast_->removeFromParent();
        Panel* panel = Panel::create();
        panel->setBackgroundColor({30, 30, 30, 215});
        // One line when it fits, else wrapped at 600 points.
        Label* label = Label::create(text, kFont, 28);
        if (!label) return;
        if (label->contentSize().width > 600) label->setTextArea({600, 0});
        label->setAlignment(engine::HAlign::Center, engine::VAlign::Center);
        label->setTextColor(kWhite);
        const engine::Size textSize = label->contentSize();
        panel->setContentSize({textSize.width + 56, textSize.height + 32});
        panel->setAnchor({0.5f, 0.5f});
        panel->setPosition(360, toastHeight());
        label->setPosition((textSize.width + 56) / 2, (textSize.height + 32) / 2);
        panel->addChild(label);
        panel->setName("overlay-toast");
        root->addChild(panel, 30);
        // The fade is part of the given time: 2 seconds are 1.7 of hold and 0.3 of fade. Below 0.3
        // there is no hold, yet the fade keeps its full length.
        const float hold = seconds > 0.3f ? seconds - 0.3f : 0.0f;
        panel->runAction(engine::act::sequence(
            {engine::act::delay(hold), engine::act::fadeOut(0.3f), engine::act::removeSelf()}));
        toast_ = panel;
    }

    void shake(float seconds) override {
        presentations().push_back("shake");
        engine::Scene* scene = engine::runningScene();
        if (!scene || seconds <= 0) return;
        const engine::Vec2 origin{0, 0};
        std::vector<engine::Action*> steps;
        const float step = 0.05f;
        // One move for each 0.05 seconds begun: 0.12 gives three, to (8, 4), (-8, -4) and (8, -4).
        // The targets are absolute, so the offsets do not add up.
        for (int i = 0; i * step < seconds; ++i) {
            const float dx = (i % 2 == 0) ? 8.0f : -8.0f;
            steps.push_back(engine::act::moveTo(step, {dx, (i % 3 == 0) ? 4.0f : -4.0f}));
        }
        steps.push_back(engine::act::moveTo(step, origin));
        // A shake still running is stopped mid-move and the scene put back first, so two shakes
        // never pull at one position. This relies on the scene resting at the origin.
        scene->stopActionByTag(kShakeTag);
        scene->setPosition(origin);
        engine::Action* action = engine::act::sequence(steps);
        action->setTag(kShakeTag);
        scene->runAction(action);
    }

    // The close button appears only when the countdown is over, and closed runs when the ad is
    // closed, not when this returns. False means that no scene runs and closed will not be called.
    bool interstitial(int seconds, std::function<void()> closed) override {
        presentations().push_back("interstitial");
        Panel* layer = fullScreen("overlay-interstitial", {24, 40, 72, 255});
        if (!layer) return false;
        static const char* tips[] = {
            "세 번의 미션을 모두 깨면\n판돈이 올라갑니다.",
            "100배 아이템은 20시간마다\n한 번 쓸 수 있습니다.",
            "흔들기와 폭탄은 점수를\n두 배로 올려 줍니다.",
            "고를 외친 뒤 지면\n고박으로 두 배를 냅니다.",
        };
        const char* tip = tips[tipIndex_++ % (sizeof tips / sizeof tips[0])];
        addLabel(layer, "광고", 24, {255, 255, 255, 160}, {40, 1230}, {0, 0.5f});
        if (engine::Sprite* logo = engine::Sprite::create("img/tt/tt_00.png")) {
            logo->setScale(0.55f);
            logo->setPosition(360, 1010);
            layer->addChild(logo, 1);
        }
        addLabel(layer, "맞고 한 수", 56, {255, 213, 79, 255}, {360, 760});
        addLabel(layer, tip, 36, kWhite, {360, 560}, {0.5f, 0.5f}, {620, 200});
        Label* countdown = addLabel(layer, std::to_string(seconds), 36, kWhite, {680, 1230}, {1, 0.5f});
        auto finish = std::make_shared<std::function<void()>>();
        // Held by pointer because all copies of the callback must see one flag: the button and the
        // back key both lead to finish, and only the first may call closed.
        auto done = std::make_shared<bool>(false);
        *finish = [layer, closed, done] {
            if (*done) return;
            *done = true;
            presentations().push_back("close interstitial");
            layer->removeFromParent();
            if (closed) closed();
        };
        // Until this is set, the back key is swallowed without effect. It starts true for 0
        // seconds.
        auto ready = std::make_shared<bool>(seconds <= 0);
        std::shared_ptr<engine::KeyFocus> focus = takeKeys(layer, [finish, ready] {
            if (*ready) (*finish)();
        });
        auto showClose = [layer, finish, countdown, focus] {
            if (countdown) countdown->setVisible(false);
            addButton(layer, "닫기", {360, 220}, {260, 96}, kAccent, [finish] {
                (*finish)();
            })->setName("overlay-close");
            focus->show();
        };
        // With 0 seconds the button is built here; runCountdown then calls its end at once, and
        // the test of ready there keeps a second button from being added.
        if (*ready) showClose();
        runCountdown(
            layer, static_cast<float>(seconds),
            [countdown](int left) {
                if (countdown) countdown->setText(std::to_string(left));
            },
            [ready, showClose] {
                if (*ready) return;
                *ready = true;
                showClose();
            });
        return true;
    }

    // The reward comes when the countdown ends, not at the close: skipping earlier runs closed
    // alone, while staying to the end runs rewarded first and closed later. With 0 seconds
    // rewarded runs before this method returns.
    bool rewardedVideo(int seconds, std::function<void()> rewarded, std::function<void()> closed) override {
        presentations().push_back("rewarded video");
        Panel* layer = fullScreen("overlay-rewarded", {12, 12, 16, 255});
        if (!layer) return false;
        addLabel(layer, "광고", 24, {255, 255, 255, 160}, {40, 1230}, {0, 0.5f});
        addLabel(layer, "동영상 광고", 56, kWhite, {360, 900});
        addLabel(layer, "끝까지 보시면 보상을 받습니다.", 30, {220, 220, 220, 255}, {360, 800});
        Panel* track = addPanel(layer, {80, 640}, {560, 18}, {80, 80, 80, 255});
        Panel* bar = addPanel(track, {0, 0}, {0, 18}, {255, 193, 7, 255});
        Label* left = addLabel(layer, std::to_string(seconds) + "초 남음", 32, kWhite, {360, 580});
        auto done = std::make_shared<bool>(false);
        auto earned = std::make_shared<bool>(false);
        auto finish = std::make_shared<std::function<void()>>();
        *finish = [layer, closed, done] {
            if (*done) return;
            *done = true;
            presentations().push_back("close rewarded video");
            layer->removeFromParent();
            if (closed) closed();
        };
        Panel* skip =
            addButton(layer, "건너뛰기", {560, 200}, {240, 88}, {90, 90, 90, 255}, [finish] { (*finish)(); });
        skip->setName("overlay-close");
        takeKeys(layer, [finish] { (*finish)(); })->show();
        const float total = static_cast<float>(seconds);
        runCountdown(
            layer, total,
            [left, bar, total](int secondsLeft) {
                if (left) left->setText(std::to_string(secondsLeft) + "초 남음");
                // The share of the time that has passed: 12 of 15 seconds left give 0.2, a bar 112
                // of 560 wide.
                const float share = total > 0 ? 1.0f - secondsLeft / total : 1.0f;
                bar->setContentSize({560 * share, 18});
            },
            [left, bar, earned, rewarded, skip] {
                if (*earned) return;
                *earned = true;
                // Filled here as well, since a countdown of 0 ends without a single tick.
                bar->setContentSize({560, 18});
                if (left) left->setText("보상을 받았습니다!");
                if (auto* title = dynamic_cast<Label*>(skip->childByName("title"))) title->setText("닫기");
                skip->setBackgroundColor(kAccent);
                presentations().push_back("reward");
                if (rewarded) rewarded();
            });
        return true;
    }

    bool nativePanel(bool visible) override {
        presentations().push_back(visible ? "native panel" : "hide native panel");
        if (!visible) {
            if (native_) native_->removeFromParent();
            native_.reset();
            return true;
        }
        // Looked up before the test for an existing panel, because overlay() also carries that
        // panel into the scene now running.
        Node* root = overlay();
        if (!root) return false;
        if (native_) return true;
        Panel* panel = addPanel(root, {0, 880}, {720, 400}, {255, 248, 225, 255}, 5);
        panel->setName("overlay-native");
        addPanel(panel, {0, 0}, {720, 8}, {255, 143, 0, 255});
        addLabel(panel, "광고", 22, {120, 90, 60, 255}, {24, 370}, {0, 0.5f});
        addLabel(panel, "오늘도 한 판!", 48, kInk, {360, 250});
        addLabel(panel, "미션을 깨고 판돈을 올려 보세요.", 30, {110, 80, 60, 255}, {360, 160});
        native_ = panel;
        return true;
    }

    bool achievementList(const std::vector<playgames::AchievementRow>& rows) override {
        presentations().push_back("achievements " + std::to_string(rows.size()));
        Panel* sheet = listSheet("overlay-achievements", "업적");
        if (!sheet) return false;
        const float rowHeight = 84;
        engine::ScrollPanel* scroll = engine::ScrollPanel::create();
        scroll->setAnchor({0, 0});
        scroll->setContentSize({600, 800});
        scroll->setPosition(20, 130);
        scroll->setTouchEnabled(true);
        scroll->setName("overlay-list");
        // Never lower than the view's 800, and rows are laid from the top down: 5 rows need 420,
        // so the height stays 800 and the first row sits at 716, while 20 rows give 1680 to
        // scroll.
        const float innerHeight = std::max(800.0f, rowHeight * rows.size());
        scroll->setInnerSize({600, innerHeight});
        sheet->addChild(scroll, 1);
        float top = innerHeight;
        for (const playgames::AchievementRow& row : rows) {
            Node* line = Node::create();
            line->setAnchor({0, 0});
            line->setContentSize({600, rowHeight});
            line->setPosition(0, top - rowHeight);
            scroll->innerContainer()->addChild(line);
            const bool unlocked = row.unlockedAt > 0;
            addLabel(line, row.name, 30, unlocked ? kInk : Color{150, 130, 120, 255}, {16, 54}, {0, 0.5f});
            addLabel(line, std::to_string(row.steps) + " / " + std::to_string(row.needed), 28, kInk,
                     {584, 54}, {1, 0.5f});
            addLabel(line, unlocked ? "달성 " + localTimeText(row.unlockedAt, "%Y-%m-%d") : "진행 중", 22,
                     unlocked ? Color{46, 125, 50, 255} : Color{150, 130, 120, 255}, {16, 20}, {0, 0.5f});
            addPanel(line, {0, 0}, {600, 2}, {222, 200, 170, 255});
            top -= rowHeight;
        }
        return true;
    }

    bool leaderboardList(const std::vector<playgames::LeaderboardRow>& rows) override {
        presentations().push_back("leaderboards " + std::to_string(rows.size()));
        Panel* sheet = listSheet("overlay-leaderboards", "순위표");
        if (!sheet) return false;
        addLabel(sheet, "이 컴퓨터의 내 기록입니다", 24, {120, 90, 60, 255}, {320, 930});
        // A row takes 250 points and this sheet has no scrolling list. Three fit: the third starts
        // at 390 and its closing line lies at 194, above the close button, whose top is at 108.
        float top = 890;
        for (const playgames::LeaderboardRow& row : rows) {
            auto score = [](const std::optional<int64_t>& value) {
                return value ? withSeparators(*value) : std::string("기록 없음");
            };
            addLabel(sheet, row.name, 34, kAccent, {40, top - 30}, {0, 0.5f});
            addLabel(sheet, "오늘 최고", 26, kInk, {60, top - 84}, {0, 0.5f});
            addLabel(sheet, score(row.today), 26, kInk, {600, top - 84}, {1, 0.5f});
            addLabel(sheet, "역대 최고", 26, kInk, {60, top - 124}, {0, 0.5f});
            addLabel(sheet, score(row.best), 26, kInk, {600, top - 124}, {1, 0.5f});
            std::string recent;
            for (size_t i = 0; i < row.recent.size() && i < 4; ++i) {
                recent += (i ? ", " : "") + withSeparators(row.recent[i].second);
            }
            addLabel(sheet, "최근 " + (recent.empty() ? std::string("-") : recent), 22, {120, 90, 60, 255},
                     {60, top - 162}, {0, 0.5f});
            addPanel(sheet, {30, top - 196}, {580, 2}, {222, 200, 170, 255});
            top -= 250;
        }
        return true;
    }

    bool notice(const std::string& title, const std::string& message, const std::string& button,
                std::function<void()> pressed) override {
        presentations().push_back("notice " + title);
        Panel* layer = fullScreen("overlay-notice", {0, 0, 0, 150});
        if (!layer) return false;
        Panel* card = addPanel(layer, {60, 380}, {600, 520}, kPaper);
        addLabel(card, title, 40, kAccent, {300, 450});
        const engine::Size messageArea{540, 220};
        addLabel(card, fittedText(message, 30, messageArea), 30, kInk, {300, 280}, {0.5f, 0.5f}, messageArea);
        // The back key runs this alone; pressed belongs to the button, which also logs the press
        // and closes the notice before calling it.
        auto close = [layer] { layer->removeFromParent(); };
        addButton(card, button.empty() ? "확인" : button, {300, 80}, {300, 90}, kAccent, [close, pressed] {
            presentations().push_back("notice button");
            close();
            if (pressed) pressed();
        })->setName("overlay-notice-button");
        takeKeys(layer, close)->show();
        return true;
    }

private:
    static constexpr int kShakeTag = 0x5ac3;

    // The overlay's node, in the running scene; null without one.
    Node* overlay() {
        engine::Scene* scene = engine::runningScene();
        if (!scene) return nullptr;
        if (!root_) {
            root_ = Node::create();
            root_->setName("platform-overlay");
        }
        // After a scene change the node moves to the new scene with all it carries; root_ holds it
        // between leaving one and joining the other.
        if (root_->parent() != scene) {
            root_->removeFromParent(false);
            scene->addChild(root_.get(), kOverlayZOrder);
        }
        return root_.get();
    }

    // A full-canvas layer that takes every touch below it.
    Panel* fullScreen(const std::string& name, Color colour) {
        Node* root = overlay();
        if (!root) return nullptr;
        Panel* layer = addPanel(root, {0, 0}, engine::visibleSize(), colour, 10);
        layer->setName(name);
        layer->setTouchEnabled(true);
        return layer;
    }

    // The list sheet: dimmed screen, a paper card with a title and a close button; the back key
    // closes it too, and the keys and the wheel scroll a list put on it.
    Panel* listSheet(const std::string& name, const std::string& title) {
        Panel* layer = fullScreen(name, {0, 0, 0, 160});
        if (!layer) return nullptr;
        Panel* sheet = addPanel(layer, {40, 120}, {640, 1040}, kPaper);
        addLabel(sheet, title, 44, kInk, {320, 985});
        auto close = [layer, name] {
            // Drops the 8 characters of "overlay-", so "overlay-achievements" logs "close
            // achievements". A name shorter than that would make substr throw.
            presentations().push_back("close " + name.substr(8));
            layer->removeFromParent();
        };
        addButton(sheet, "닫기", {320, 66}, {260, 84}, kAccent, close)->setName("overlay-close");
        takeKeys(layer, close)->show();
        return sheet;
    }

    // Counts down on the frame clock: `tick` with the whole seconds left as they change, then `end`.
    static void runCountdown(Node* layer, float seconds, std::function<void(int)> tick,
                             std::function<void()> end) {
        // Shared, so that copies of the timer callback count on the same values. shown starts at
        // the full number, which the callers have already drawn, so the first tick is for the next
        // lower one.
        auto left = std::make_shared<float>(seconds);
        auto shown = std::make_shared<int>(static_cast<int>(seconds));
        if (seconds <= 0) {
            end();
            return;
        }
        layer->schedule("countdown", [layer, left, shown, tick, end](float dt) {
            *left -= dt;
            // Rounded up, so 5 stays until 4 seconds are left and 0 comes only at the end. The
            // 0.0001 absorbs float error: 4.00005 already reads 4. A long frame can skip numbers:
            // going from 5 to 2.5 ticks 3 alone.
            const int whole = *left > 0 ? static_cast<int>(std::ceil(*left - 1e-4f)) : 0;
            if (whole != *shown) {
                *shown = whole;
                tick(whole);
            }
            if (*left <= 1e-4f) {
                layer->unschedule("countdown");
                end();
            }
        });
    }

    // toast_ and native_ are children of this node. toast_ is not cleared when a toast removes
    // itself, so a set toast_ does not mean that one is visible.
    engine::Retained<Node> root_;
    engine::Retained<Panel> toast_;
    engine::Retained<Panel> native_;
    size_t tipIndex_ = 0;
};

// Not owned: whoever installs a presenter keeps it alive until another or null is set, or
// resetPresenter() runs.
Presenter* g_installed = nullptr;

// Never destroyed at exit: its nodes must not outlive the 2D layer.
OverlayPresenter* g_overlay = nullptr;

}  // namespace

// The overlay presenter is made on the first call, even when another is installed. A reference to
// it must not be used after resetPresenter().
Presenter& presenter() {
    if (!g_overlay) g_overlay = new OverlayPresenter;
    return g_installed ? *g_installed : *g_overlay;
}

void setPresenter(Presenter* installed) {
    g_installed = installed;
}

// Deleting the overlay presenter takes its node out of the scene, so this has to run while the 2D
// layer still exists. The next presenter() call builds a new one, whose tips start again at the
// first.
void resetPresenter() {
    g_installed = nullptr;
    delete g_overlay;
    g_overlay = nullptr;
    presentations().clear();
}

// The live log, not a copy: it grows with each presentation until resetPresenter() empties it.
std::vector<std::string>& presentations() {
    static std::vector<std::string> log;
    return log;
}

void setToastHeight(float y) {
    toastHeight() = y;
}

}  // namespace shell
