/*
 * Builds the body of a finished round's popup from the rules engine's table and the match data,
 * read once while the popup is made. A subclass calls initScore first and adds its buttons
 * afterwards, because they become children of the box made there. The button handlers and the
 * automatic Continue both end in press, which stops the timer and then answers.
 */
#include "popup/PopupResultScore.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "data/InfoData.h"
#include "data/InfoMem.h"
#include "engine/Action.h"
#include "functions/Functions.h"
#include "lib/ui/TavoNumber.h"

namespace Popup {
namespace {

using Core::Gostop::CoreMatgo;
using Core::Gostop::S_CHAIR_ROUND;
using TavoLib::Math::TavoInteger;

constexpr const char* kAutoContinue = "autoContinue";
constexpr float kAutoContinueDelay = 3;

// The pattern's specifiers must match the argument types exactly, which is why the stake line uses
// the PRI macros for its 64-bit values. Text beyond 127 bytes is cut off.
std::string format(const char* pattern, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Items joined by ", ", with a line break instead after every third one.
std::string joinItems(const std::vector<std::string>& items) {
    // The separator goes before an item, so nothing trails the last one: four items a, b, c, d
    // give "a, b, c", a line break, then "d".
    std::string text;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) text += k % 3 == 0 ? "\n" : ", ";
        text += items[k];
    }
    return text;
}

// The board's winner; a winner outside the table reads as a seat that won nothing.
const Core::Gostop::S_CHAIR* winnerSeat(const CoreMatgo& engine) {
    const int seat = engine.board.winner;
    return seat >= 0 && seat < Core::Gostop::SEATS ? &engine.chairs[seat] : nullptr;
}

}  // namespace

// Go points are capped at 2 here, so a seat with goCount 4 shows 2; the multiplier line shows
// multGo separately. Items worth 0 are left out.
std::string PopupResultScore::pointsText(const S_CHAIR_ROUND& seat) {
    const struct {
        const char* pattern;
        int points;
    } items[] = {
        {"광%d점", seat.gwangPoints}, {"열%d점", seat.meongPoints},          {"띠%d점", seat.ddiPoints},
        {"피%d점", seat.peePoints},   {"고%d점", std::min(seat.goCount, 2)},
    };
    std::vector<std::string> shown;
    for (const auto& item : items)
        if (item.points != 0) shown.push_back(format(item.pattern, item.points));
    // With no item to list, the whole score is shown under one of two names, chosen by whether
    // instantScore is above 0.
    if (shown.empty()) return format(seat.instantScore > 0 ? "총통%d점" : "쓰리뻑%d점", seat.score);
    return joinItems(shown);
}

std::string PopupResultScore::multipliersText(const S_CHAIR_ROUND& seat) {
    // Missions raise the stake, not the round's multiplier, so they never appear here.
    const struct {
        const char* pattern;
        unsigned value;
    } items[] = {
        {"고[%u배]", seat.multGo},         {"흔들[%u배]", seat.multShake},
        {"멍박[%u배]", seat.multMeongBak}, {"고박[%u배]", seat.multGoBak},
        {"광박[%u배]", seat.multGwangBak}, {"피박[%u배]", seat.multPeeBak},
        {"무효[%u배]", seat.multNagari},   {"밀기[%u배]", seat.multPush},
        {"찬스[%u배]", seat.multJackpot},  {"아이템[%u배]", seat.multRoulette},
    };
    std::vector<std::string> shown;
    // Factors of 0 and 1 change nothing worth telling, so both are skipped; if that leaves none,
    // the base text stands in.
    for (const auto& item : items)
        if (item.value >= 2) shown.push_back(format(item.pattern, item.value));
    if (shown.empty()) return "기본[1배]";
    return joinItems(shown);
}

// The steps depend on each other: the box must exist before anything is added to it, and the stake
// and money labels before the held-money note moves them. A missing box stops the build, while a
// missing stamp or jackpot picture is just left out.
bool PopupResultScore::initScore(const Look& look, bool loserBroke, const std::string& brokeNotice) {
    if (!PopupBase::init()) return false;
    // The broke box is 63 taller, and the stamp below rises by the same 63 (497 to 560), so it
    // stays 73 under the top edge while the notice fits beneath it.
    background_ = GameParts::addBox(this, "img/menu/popup_bg_01.png", {540, loserBroke ? 633.0f : 570.0f});
    if (!background_) return false;
    const char* stampPicture = loserBroke ? look.brokeStamp : look.keptStamp;
    stamp_ = engine::Sprite::create(stampPicture);
    if (stamp_) {
        stamp_->setPosition(270, loserBroke ? 560 : 497);
        background_->addChild(stamp_, 1);
    }
    if (loserBroke) {
        // The next inquiry answer seats a new opponent (level up) or the refilled player (tip).
        Data::InfoMem::getInstance()->setInitPlay(true);
        notice_ = GameParts::addLabel(background_, brokeNotice, {28, look.colour, engine::kBlack, 0, true},
                                      {270, 475});
    }
    if (Data::InfoMem::getInstance()->getJackpotMulti() > 1) {
        jackpotMark_ = engine::Sprite::create("img/menu/icon_chance.png");
        if (jackpotMark_) {
            jackpotMark_->setAnchor({0, 0});
            jackpotMark_->setPosition(433, 75);
            background_->addChild(jackpotMark_, 11);  // over the buttons it marks
            // The mark blinks in a 1.2 s cycle: 1 s visible, 0.2 s hidden.
            jackpotMark_->runAction(
                engine::act::forever(engine::act::sequence({engine::act::delay(1), engine::act::hide(),
                                                            engine::act::delay(0.2f), engine::act::show()})));
        }
    }

    const CoreMatgo& table = *CoreMatgo::getInstance();
    // Without a valid winner, or without a record for the bet, the stake line prints zeros instead
    // of reading through a null pointer.
    const Core::Gostop::S_CHAIR* winner = winnerSeat(table);
    const Core::Gostop::S_RECORD* record = winner ? winner->record() : nullptr;
    // The whole 64-bit multiplier: a push, the item and a jackpot together pass 32 bits.
    stake_ =
        GameParts::addLabel(background_,
                            format("점%" PRId64 "콩 x %d점 x %" PRIu64 "배", record ? record->betPerPoint : 0,
                                   winner ? winner->score : 0, winner ? winner->multTotal : 0),
                            {30, look.colour, engine::kBlack, 0, true}, {270, 210});
    // What the service moved, which the loser's money may have held below the round's full worth.
    const TavoInteger gain(Data::InfoData::getInstance()->getRoundGain());
    // The sign is dropped because look.moneySign already prints it: a gain of -500 in a lost round
    // becomes "-" followed by 500.
    const TavoInteger moved = gain.getsign() < 0 ? -gain : gain;
    money_ = GameParts::addLabel(background_,
                                 std::string(look.moneySign) + " " +
                                     TavoLib::Ui::TavoNumber::ToMoney(moved.toString().c_str(), 2, "콩"),
                                 {40, look.colour, look.moneyOutline, 1, true}, {270, 160});
    heldNote_ = GameParts::addHeldMoneyNote(
        background_, GameParts::heldMoneyNote(table.board.winner == 0, moved, table.board.roundMoneyFull),
        {270, 136}, look.colour, true);
    // Both lines rise by 18 (210 to 228, 160 to 178), so the gap of 50 between them is kept.
    if (heldNote_) {
        // The line goes under the money, which moves up with the stake line to make room above the buttons.
        stake_->setPosition(270, 228);
        money_->setPosition(270, 178);
    }
    detailInfo();

    Functions::Sound::playBackgroundMusic(look.music);
    addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
    // The timer is always set, and auto-play is looked up only when it fires. Switching auto-play
    // on or off during the 3 s therefore still takes effect.
    scheduleOnce(kAutoContinue, kAutoContinueDelay, [this](float) {
        // There is no pressed widget here, so an override of this handler must accept a null
        // sender.
        if (Data::InfoMem::getInstance()->isAutoPlayEnabled()) clickEvent_Button_Continue(nullptr);
    });
    return true;
}

void PopupResultScore::detailInfo() {
    // An empty seat stands in when the board has no valid winner, so both labels are still made.
    // It is static, so the reference below stays valid.
    static const S_CHAIR_ROUND kNobody;
    const Core::Gostop::S_CHAIR* winner = winnerSeat(*CoreMatgo::getInstance());
    const S_CHAIR_ROUND& seat = winner ? *winner : kNobody;
    points_ = GameParts::addLabel(background_, pointsText(seat),
                                  {24, engine::kBlack, engine::kWhite, 0, false}, {270, 390}, {460, 70});
    multipliers_ =
        GameParts::addLabel(background_, multipliersText(seat),
                            {24, {255, 191, 37, 255}, {180, 120, 0, 255}, 1, true}, {270, 300}, {460, 120});
}

engine::Button* PopupResultScore::addButton(const char* picture, const std::string& title, engine::Vec2 at,
                                            float widthShare, std::function<void(engine::Widget*)> onClick) {
    engine::Button* button = GameParts::addButton(background_, picture, title, at, std::move(onClick));
    // At full share the button keeps its plain picture. Otherwise only the width shrinks, and
    // nine-slice drawing keeps the corners undistorted.
    if (!button || widthShare == 1) return button;
    const engine::Size full = button->pictureSize();
    button->setNineSlice(true);
    button->setContentSize({full.width * widthShare, full.height});
    return button;
}

void PopupResultScore::press(int code) {
    // The timer is removed before answering, so it cannot press Continue after a button has been
    // used.
    unschedule(kAutoContinue);
    answerOnce(code);
}

void PopupResultScore::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    // Only the back key is consumed; other keys stay available to other listeners.
    if (key == engine::Key::Back) event.consume();
}

}  // namespace Popup
