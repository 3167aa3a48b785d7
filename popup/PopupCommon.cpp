/*
 * Puts a message dialog together in steps. init() makes the background, which has to exist before
 * the title, message, button and clean() calls, since they all work on it without a null check.
 * Each button carries its ReturnType as tag: a click reports that tag, and the back key reports an
 * answer worked out from the tags present, both through answerOnce(). lines_ and buttons_ retain
 * what was added, so clean() can take it out and the content can be built anew.
 */
#include "popup/PopupCommon.h"

#include "engine/Label.h"

namespace Popup {
namespace {

const char* const kFont = "fonts/font.ttf";
constexpr engine::Size kBackgroundSize{600, 400};
constexpr engine::Size kLineMaxSize{580, 230};
constexpr float kLineFontSize = 25;
// The first two lines stand this far apart; from the third line on, lines touch.
constexpr float kLineGap = 4;
constexpr float kButtonY = 75;

struct ButtonKind {
    const char* label;
    const char* picture;
};

// Indexed directly by ReturnType, so the order must follow the enum's values 0 to 3.
constexpr ButtonKind kButtonKinds[] = {
    {"취소", "img/menu/button_02.png"},
    {"확인", "img/menu/button_03.png"},
    {"예", "img/menu/button_03.png"},
    {"아니요", "img/menu/button_02.png"},
};

// The message split at every "<br>": a separator at the very end starts no further line, and an
// empty piece (or message) is one blank line.
std::vector<std::string> splitLines(const std::string& text) {
    static const std::string separator = "<br>";
    std::vector<std::string> lines;
    auto add = [&lines, &text](size_t from, size_t length) {
        // An empty piece becomes a single space, so a blank line still has a character to lay out.
        lines.emplace_back(length == 0 ? std::string(1, ' ') : std::string(text, from, length));
    };
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // The rest is added when text remains or nothing was added yet: "a<br>" gives only
            // "a", "a<br><br>b" gives "a", " " and "b", and an empty message gives one " ".
            if (start < text.size() || lines.empty()) add(start, text.size() - start);
            break;
        }
        add(start, at - start);
        start = at + separator.size();
    }
    return lines;
}

// The standard popup button title: white, grey outline of 1, black shadow offset (2, -2).
void styleButtonTitle(engine::Button* button, const char* text, float size) {
    engine::Label* title = button->setTitle(text, kFont, size);
    if (!title) return;
    title->setTextColor(engine::kWhite);
    title->enableOutline({170, 170, 170, 255}, 1);
    title->enableShadow(engine::kBlack, {2, -2});
}

}  // namespace

PopupCommon* PopupCommon::create() {
    return engine::makeAutoreleased<PopupCommon>();
}

bool PopupCommon::init() {
    if (!PopupBase::init()) return false;
    engine::NineSliceSprite* background = engine::NineSliceSprite::create("img/menu/popup_bg_01.png");
    if (!background) return false;
    background->setContentSize(kBackgroundSize);
    background->setAnchor({0.5f, 0.5f});
    background->setPosition(360, 640);
    addChild(background, 0);
    background_ = background;
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    return true;
}

void PopupCommon::init_Title(const std::string& text) {
    engine::Label* title = engine::Label::create(text, kFont, 36);
    if (!title) return;
    title->setTextColor({0, 180, 245, 255});
    title->enableOutline(engine::kWhite, 2);
    title->setAnchor({0.5f, 0.5f});
    title->setPosition(300, 340);
    // The name is how clean() finds the title again; no member holds it.
    background_->addChildWithName(title, 0, "title");
}

void PopupCommon::init_Message(const std::string& text) {
    const engine::Size area = background_->contentSize();
    std::vector<TavoLib::Ui::TavoRichText*> made;
    float sum = 0;
    for (const std::string& line : splitLines(text)) {
        TavoLib::Ui::TavoRichText* rich = TavoLib::Ui::TavoRichText::create();
        // A line that cannot be made is skipped and takes up no height.
        if (!rich) continue;
        rich->ignoreContentAdaptWithSize(true);
        rich->setContentSize({0, 0});
        rich->setMaxSize(kLineMaxSize);
        rich->setFont(kFont, kLineFontSize, engine::kBlack);
        rich->addText(line.c_str());
        // Measured only once font and text are in place, because the height read below positions
        // this line and the ones after it.
        rich->setContentSize(rich->getTotalSize());
        rich->setAnchor({0.5f, 0.5f});
        float height = rich->contentSize().height;
        // Lines run downwards from just above the middle, and sum holds the heights placed so far
        // without the gap. On the 400 high background two lines of 30 get centres 195 and 161,
        // which leaves 4 between them; a third gets 131 and touches the second.
        float y = 10 + area.height * 0.5f - sum - height * 0.5f - (made.empty() ? 0 : kLineGap);
        rich->setPosition(area.width * 0.5f, y);
        background_->addChild(rich, 1);
        lines_.emplace_back(rich);
        made.push_back(rich);
        sum += height;
    }
    // The total height is known only now, so a second pass lifts each line by half of it to centre
    // the block: the two lines of 30 move from 195 and 161 to 225 and 191.
    for (TavoLib::Ui::TavoRichText* rich : made) {
        engine::Vec2 at = rich->position();
        rich->setPosition(at.x, at.y + sum * 0.5f);
    }
}

void PopupCommon::add_Button(ReturnType type) {
    // The check has to come before the lookup, because type is the index into kButtonKinds.
    if (type < RETURN_CANCEL || type > RETURN_NO) return;
    const ButtonKind& kind = kButtonKinds[type];
    engine::Button* button = engine::Button::create(kind.picture);
    if (!button) return;
    button->setAnchor({0.5f, 0.5f});
    button->setPosition(300, kButtonY);
    button->setTag(type);
    button->setClickCallback([this](engine::Widget* sender) { clickEvent_Button(sender); });
    background_->addChild(button, 10);
    styleButtonTitle(button, kind.label, 30);
    buttons_.emplace_back(button);
    // A lone button stays at the centre, x 300. When the second arrives both move 140 away from
    // it, to 160 and 440.
    if (buttons_.size() == 2) {
        buttons_[0]->setPosition(160, kButtonY);
        buttons_[1]->setPosition(440, kButtonY);
    }
    // Comes after the moves, so the focus frame is shown for the buttons where they now stand.
    keyFocus().show();
}

void PopupCommon::clickEvent_Button(engine::Widget* sender) {
    if (sender) answerOnce(sender->tag());
}

// A single button other than yes or no is enough for cancel: OK alone gives 0, yes with no gives
// 3, and no buttons at all give 0.
int PopupCommon::backKeyAnswer() const {
    if (buttons_.empty()) return RETURN_CANCEL;
    for (const auto& button : buttons_)
        if (button->tag() != RETURN_YES && button->tag() != RETURN_NO) return RETURN_CANCEL;
    return RETURN_NO;
}

void PopupCommon::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    if (key != engine::Key::Back) return;
    event.consume();
    answerOnce(backKeyAnswer());
}

// The nodes leave their parent before the vectors are cleared, as the vectors are what leads to
// them. With buttons_ empty, the next add_Button() counts from one again and places its button in
// the centre.
void PopupCommon::clean() {
    background_->removeChildByName("title", true);
    for (const auto& line : lines_) line->removeFromParent(true);
    for (const auto& button : buttons_) button->removeFromParent(true);
    lines_.clear();
    buttons_.clear();
}

}  // namespace Popup
