/*
 * Builds the table of a match, starts and stops its frame tick, resets it between rounds and turns
 * clicks into answers for the rules engine. onEnter loads the card sheet, builds the nodes under
 * background_, registers the service receiver and then asks for a match. While the tick runs,
 * update lets Matgo_Process work through the engine's queue and then copies hand count, scores and
 * money to the screen. A popup and an effect can each hold the tick through a flag of their own.
 * Matgo_Init returns the same sprites to their starting state for each round instead of making new
 * ones.
 */
#include "layout/game/LayoutGame.h"

#include <cinttypes>
#include <cstdio>

#include "core/CoreMatgo.h"
#include "data/InfoData.h"
#include "data/InfoFile.h"
#include "data/InfoMem.h"
#include "engine/Action.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "functions/Functions.h"
#include "lib/ui/TavoNumber.h"
#include "lib/ui/TavoUi.h"
#include "manager/LayoutManager.h"
#include "service/SocketLocal.h"
#include "shell/DesktopPresenter.h"

namespace Layout::Game {

using namespace Core::Gostop;
using engine::Color;
using engine::Vec2;
namespace Sound = Functions::Sound;
using TavoLib::Ui::TavoUi::nodeReorder;

namespace {

constexpr const char* kFont = "fonts/font.ttf";
// The undealt pile's spot: faces, backs and dummies all start here, and Matgo_Init stacks the
// backs from the same point.
constexpr Vec2 kPileSpot{650, 925};
constexpr Color kInfoText{222, 255, 0, 255};
constexpr Color kInfoOutline{122, 155, 0, 255};
constexpr Color kScoreText{251, 218, 10, 255};
constexpr Color kScoreOutline{151, 118, 0, 255};
constexpr Vec2 kShadow{2, -2};

// onEnter preloads this list and onExit unloads it, so a sound added here is covered on both
// sides.
constexpr const char* kSounds[] = {
    "snd/game_ani_00.mp3", "snd/game_ani_01.mp3",        "snd/game_ani_02.mp3",        "snd/game_nagari.mp3",
    "snd/game_popup.mp3",  "snd/game_mission_start.mp3", "snd/game_mission_clear.mp3", "snd/game_pye_01.mp3",
    "snd/game_pye_02.mp3", "snd/game_pye_03.mp3",        "snd/game_pye_04.mp3",        "snd/game_lose.mp3",
    "snd/game_win.mp3",
};

// Indexed by colour number minus one: colour 3 shows kTables[2], game_bg_03.jpg.
constexpr const char* kTables[] = {"img/game/game_bg_01.jpg", "img/game/game_bg_02.jpg",
                                   "img/game/game_bg_03.jpg", "img/game/game_bg_04.jpg",
                                   "img/game/game_bg_05.jpg"};
// A colour number counted from 1 like the player's setting, so it selects the last table picture.
constexpr int kJackpotColor = 5;
constexpr float kToastHeight = 1205;

// Lengths of the phases of a card move, counted in frame ticks and not in seconds.
struct SpeedTicks {
    int delay;
    int moving;
    int hitting;
};
// Speed 1 is the quickest and 5 the slowest: the delay grows from 2 to 20 ticks. A number outside
// 1 to 5 gets the fixed set 9, 6, 6 and does not index the table.
SpeedTicks ticksOf(int speed) {
    static constexpr SpeedTicks kTicks[] = {{2, 4, 2}, {5, 5, 3}, {9, 6, 4}, {14, 7, 5}, {20, 8, 6}};
    if (speed < 1 || speed > 5) return {9, 6, 6};
    return kTicks[speed - 1];
}

std::string moneyText(const TavoInteger& money) {
    return TavoLib::Ui::TavoNumber::ToMoney(money.toString().c_str(), 2, "콩");
}

}  // namespace

LayoutGame* LayoutGame::create() {
    return engine::makeAutoreleased<LayoutGame>();
}

// Sets just the size. Nodes, textures and the service request wait for onEnter, so the node
// accessors return null until the screen has been entered.
bool LayoutGame::init() {
    setContentSize({720, 1280});
    return Panel::init();
}

LayoutGame::~LayoutGame() = default;

// ---- Labels ----

std::string LayoutGame::scoreText(int score, uint64_t multTotal) {
    char text[64];
    // A multiplier of 0 or 1 is left out: score 7 with multTotal 4 reads "4배 x 7점", with multTotal
    // 1 just "7점".
    if (multTotal >= 2) {
        std::snprintf(text, sizeof text, "%llu배 x %d점", static_cast<unsigned long long>(multTotal), score);
    } else {
        std::snprintf(text, sizeof text, "%d점", score);
    }
    return text;
}

std::string LayoutGame::playerInfoText(const S_RECORD& record) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (%lu승 %lu패)", moneyText(record.money).c_str(),
                  static_cast<unsigned long>(record.wins), static_cast<unsigned long>(record.losses));
    return text;
}

std::string LayoutGame::computerInfoText(const S_RECORD& record) {
    char text[160];
    // A negative comId is shown as level 0; cast to unsigned long directly it would print as a
    // huge number.
    std::snprintf(text, sizeof text, "%s (Lv.%lu)", moneyText(record.money).c_str(),
                  static_cast<unsigned long>(record.comId < 0 ? 0 : record.comId));
    return text;
}

std::string LayoutGame::stakeText(int64_t betPerPoint) {
    return "점" + moneyText(TavoInteger(betPerPoint));
}

// Returns null when the label cannot be made, so the refresh methods test each label before they
// set its text. The parent must exist, because the label is added to it here.
engine::Label* LayoutGame::makeLabel(engine::Node* parent, float size, Vec2 at, Vec2 anchor, Color text,
                                     Color outline) {
    engine::Label* label = engine::Label::create("", kFont, size);
    if (!label) return nullptr;
    label->setTextColor(text);
    label->enableOutline(outline, 1);
    label->enableShadow(engine::kBlack, kShadow);
    label->setAnchor(anchor);
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

void LayoutGame::refreshLabels() {
    Data::InfoData* info = Data::InfoData::getInstance();
    if (infoLabels_[0]) infoLabels_[0]->setText(playerInfoText(*info->getPlayerRecord()));
    if (infoLabels_[1]) infoLabels_[1]->setText(computerInfoText(*info->getComRecord()));
    if (stakeLabel_) stakeLabel_->setText(stakeText(info->getBetMoney()));
}

void LayoutGame::refreshScores() {
    const CoreMatgo* core = CoreMatgo::getInstance();
    for (int seat = 0; seat < SEATS; ++seat) {
        if (scoreLabels_[seat])
            scoreLabels_[seat]->setText(scoreText(core->chairs[seat].score, core->chairs[seat].multTotal));
    }
}

// ---- Scene ----

engine::Button* LayoutGame::makeButton(const char* picture, Vec2 at,
                                       void (LayoutGame::*click)(engine::Widget*)) {
    // background_ has to exist by now, since the button becomes its child; buildScene therefore
    // makes the background first.
    engine::Button* button = engine::Button::create(picture);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setTouchEnabled(true);
    // Buttons start disabled. onKeyReleased reads the menu button's state, so this also keeps the
    // back key from opening the menu on a table that is not ready.
    button->setEnabled(false);
    button->setClickCallback([this, click](engine::Widget* sender) { (this->*click)(sender); });
    background_->addChild(button);
    return button;
}

// Covers pictures 0 to 50. The dummy (51) and the back (52) have no entry in faces_ and give null,
// as does a negative number.
engine::Sprite* LayoutGame::faceSprite(int picture) const {
    return picture >= 0 && picture < CARD_PICTURES ? faces_[picture] : nullptr;
}

// Dummy cards share one id, so the id alone cannot tell which sprite is meant; seat and hand
// position choose it. Every other card has exactly one sprite, whatever its seat or position.
engine::Sprite* LayoutGame::cardSprite(unsigned char card, int seat, int pos) const {
    if (card == CARD_DUMMY) return pos >= 0 && pos < HAND_PLACES ? dummies_[seat & 1][pos] : nullptr;
    return faceSprite(cardPicture(card));
}

// Makes a fresh sprite for a popup, because the sprites in faces_ already belong to the table.
// Gives null once onExit has released the sheet.
engine::Sprite* LayoutGame::createCardSprite(unsigned char card) const {
    if (!cardSheet_) return nullptr;
    return engine::Sprite::createWithTexture(cardSheet_.get(), Popup::cardSheetCell(cardPicture(card)));
}

// Creates every card sprite once; later rounds only move, show and hide them. Draw order matters:
// cards are at 2, lamps and key badges at 3, the contact effects at 4 and the touch areas at 12.
void LayoutGame::buildCards() {
    engine::Texture* sheet = cardSheet_.get();
    for (int i = 0; i < CARD_PICTURES; ++i) {
        engine::Sprite* face = engine::Sprite::createWithTexture(sheet, Popup::cardSheetCell(i));
        face->setPosition(kPileSpot);
        face->setVisible(false);
        // The tag is a child of the face, pinned to its top left corner, so it follows the card's
        // moves, scale and visibility. Matgo_Init finds it by name, and a missing picture simply
        // leaves the card without one.
        if (engine::Sprite* tag = engine::Sprite::create("img/game/mission_tag.png")) {
            tag->setAnchor({0, 1});
            tag->setPosition(0, CARD_HEIGHT);
            tag->setVisible(false);
            face->addChildWithName(tag, 0, "tag_mission");
        }
        background_->addChild(face, 2);
        faces_[i] = face;
    }
    // One back for each of the 51 faces, so the pile can show every undealt card. These start
    // visible, the faces hidden.
    for (int i = 0; i < CARD_PICTURES; ++i) {
        engine::Sprite* back = engine::Sprite::createWithTexture(sheet, Popup::cardSheetCell(PICTURE_BACK));
        back->setPosition(kPileSpot);
        back->setScale(0.55f);
        background_->addChild(back, 2);
        deck_[i] = back;
    }
    for (auto& seat : dummies_) {
        for (engine::Sprite*& dummy : seat) {
            dummy = engine::Sprite::createWithTexture(sheet, Popup::cardSheetCell(PICTURE_DUMMY));
            dummy->setPosition(kPileSpot);
            dummy->setVisible(false);
            background_->addChild(dummy, 2);
        }
    }
    for (int i = 0; i < HAND_PLACES; ++i) {
        // The arrays decay to pointers inside the pairs, so writing lamps[i] below fills
        // lampYellow_ or lampGray_ itself and not a copy.
        for (auto [lamps, picture] : {std::pair{lampYellow_, "img/game/lamp_yellow.png"},
                                      std::pair{lampGray_, "img/game/lamp_gray.png"}}) {
            engine::Sprite* lamp = engine::Sprite::create(picture);
            // A missing lamp picture is replaced by a one-pixel sprite, because hideHandMarks uses
            // all the lamps without a null test.
            if (!lamp) lamp = engine::Sprite::createWithTexture(sheet, {0, 0, 1, 1});
            lamp->setAnchor({0.5f, 1});
            lamp->setVisible(false);
            background_->addChild(lamp, 3);
            lamps[i] = lamp;
        }
        engine::Sprite* icon = engine::Sprite::createWithTexture(sheet, Popup::cardSheetCell(PICTURE_BACK));
        icon->setScale(0.08f);
        icon->setAnchor({1, 1});
        // The icons run leftwards from the right edge: icon 0 ends at x 715, icon 9 at 571. update
        // shows the first n of them for n cards.
        icon->setPosition(715.0f - 16.0f * float(i), 1065);
        icon->setVisible(false);
        background_->addChild(icon);
        handIcons_[i] = icon;

        engine::Panel* badge = engine::Panel::create();
        badge->setContentSize(KEY_BADGE_SIZE);
        badge->setBackgroundColor({20, 20, 20, 210});
        badge->setVisible(false);
        if (engine::Label* digit = engine::Label::create("", kFont, 22)) {
            digit->setTextColor(engine::kWhite);
            digit->setAnchor({0.5f, 0.5f});
            digit->setPosition(KEY_BADGE_SIZE.width / 2, KEY_BADGE_SIZE.height / 2);
            badge->addChildWithName(digit, 0, "digit");
        }
        background_->addChild(badge, 3);
        keyBadges_[i] = badge;
    }
}

// Builds hidden effect nodes for each seat, so that both seats have their own set. Pictures that
// fail to load are skipped, so a node may hold fewer sprites than the loops suggest.
void LayoutGame::buildEffects() {
    char path[64];
    for (int seat = 0; seat < SEATS; ++seat) {
        engine::Node* empty = engine::Node::create();
        for (int i = 0; i < 5; ++i) {
            // The frame number is fixed at 1: the node gets five copies of the same picture.
            std::snprintf(path, sizeof path, "img/game/game_effect_empty_%02d.png", 1);
            if (engine::Sprite* sprite = engine::Sprite::create(path)) empty->addChild(sprite);
        }
        empty->setVisible(false);
        background_->addChild(empty, 4);
        emptyEffects_[seat] = empty;

        engine::Node* hit = engine::Node::create();
        for (int i = 0; i < 10; ++i) {
            // Frames 2 to 4, ten times over, give up to 30 sprites under one node. Frame 1 is made
            // separately below as the core, so it can be handled apart from them.
            for (int k = 2; k <= 4; ++k) {
                std::snprintf(path, sizeof path, "img/game/game_effect_hit_%02d.png", k);
                if (engine::Sprite* sprite = engine::Sprite::create(path)) hit->addChild(sprite);
            }
        }
        hit->setVisible(false);
        background_->addChild(hit, 4);
        hitEffects_[seat] = hit;
        std::snprintf(path, sizeof path, "img/game/game_effect_hit_%02d.png", 1);
        hitCores_[seat] = engine::Sprite::create(path);
        if (hitCores_[seat]) {
            hitCores_[seat]->setVisible(false);
            background_->addChild(hitCores_[seat], 4);
        }

        static constexpr const char* kBoxes[3] = {
            "img/game/num_box_gray.png", "img/game/num_box_yellow_1.png", "img/game/num_box_yellow_2.png"};
        // Three boxes per counter, one for each background picture. If a picture is missing, both
        // the box and its label stay null, so users of the counter must test them.
        for (CaptureCounter& counter : counters_[seat]) {
            for (int b = 0; b < 3; ++b) {
                engine::Sprite* box = engine::Sprite::create(kBoxes[b]);
                if (!box) continue;
                box->setAnchor({0, 1});
                box->setVisible(false);
                background_->addChild(box, 2);
                engine::Label* label = engine::Label::create("0", kFont, 18);
                if (label) {
                    // Centred in the box and made its child, so hiding or moving the box takes the
                    // number along.
                    label->setPosition(box->contentSize().width / 2, box->contentSize().height / 2);
                    box->addChild(label);
                }
                counter.boxes[b] = box;
                counter.labels[b] = label;
            }
        }
    }
    // Has to come last: it passes on the nodes, stamp anchors and counters, which must all have
    // been created.
    wireEffects();
}

void LayoutGame::buildScene() {
    background_ = engine::Sprite::create(kTables[0]);
    // Without a table picture a region of the card sheet stands in, so background_ can still carry
    // all the other nodes.
    if (!background_) background_ = engine::Sprite::createWithTexture(cardSheet_.get(), {0, 0, 720, 1280});
    background_->setPosition(360, 640);
    addChild(background_);
    const engine::Size table = background_->contentSize();

    // Spans the whole table and starts with touch off; endRoundControls switches it off again at
    // the start of a round.
    detailArea_ = engine::Panel::create();
    detailArea_->setContentSize(table);
    detailArea_->setAnchor({0, 0});
    detailArea_->setPosition(0, 0);
    detailArea_->setTouchEnabled(false);
    detailArea_->setClickCallback([this](engine::Widget* sender) { clickEvent_Button_Detail(sender); });
    background_->addChild(detailArea_);

    buttonMenu_ = makeButton("img/menu/button_menu.png", {650, 826}, &LayoutGame::clickEvent_Button_Menu);
    buttonAuto_ =
        makeButton("img/menu/button_auto_off.png", {650, 763}, &LayoutGame::clickEvent_Button_AutoPlay);

    lampAuto_ = engine::Sprite::create("img/game/lamp_auto_play.png");
    if (lampAuto_) {
        lampAuto_->setPosition(360, 60);
        lampAuto_->setVisible(false);
        lampAuto_->setOpacity(0);
        // One blink lasts 2.2 seconds (0.5 in, 1.0 lit, 0.5 out, 0.2 dark) and repeats without
        // end. Switching auto-play changes just the lamp's visibility.
        lampAuto_->runAction(engine::act::forever(
            engine::act::sequence({engine::act::fadeIn(0.5f), engine::act::delay(1.0f),
                                   engine::act::fadeOut(0.5f), engine::act::delay(0.2f)})));
        background_->addChild(lampAuto_, 4);
    }
    buttonItem_ = makeButton("img/menu/button_item.png", {650, 700}, &LayoutGame::clickEvent_Button_Item);

    // The player's panel (seat 0) is the lower one, the computer's (seat 1) the upper.
    static constexpr float kPanelY[2] = {500, 1100};
    for (int seat = 0; seat < SEATS; ++seat) {
        engine::Panel* panel = engine::Panel::create();
        panel->setContentSize({720, 65});
        panel->setPosition(360, kPanelY[seat]);
        background_->addChild(panel, 2);
        panels_[seat] = panel;
        engine::Node* anchor = engine::Node::create();
        anchor->setPosition(50, 32.5f);
        panel->addChild(anchor);
        stampAnchors_[seat] = anchor;
        // The two seats mirror each other: the player's text stands on the top edge of the 65-high
        // panel, the computer's hangs from the bottom edge.
        infoLabels_[seat] = makeLabel(panel, 25, seat == 0 ? Vec2{5, 65} : Vec2{5, 0},
                                      seat == 0 ? Vec2{0, 0} : Vec2{0, 1}, kInfoText, kInfoOutline);
        scoreLabels_[seat] = makeLabel(panel, 25, {715, 32}, {1, 0.5f}, kScoreText, kScoreOutline);
    }
    stakeLabel_ = makeLabel(background_, 18, {710, 1030}, {1, 0.5f}, kInfoText, kInfoOutline);

    // The tag is the hand position, and clickEvent_Button_Card sends it to the engine as the
    // answer, so it must stay equal to the index. The areas are invisible panels above the cards
    // and start with touch off.
    for (int i = 0; i < HAND_PLACES; ++i) {
        engine::Panel* area = engine::Panel::create();
        area->setContentSize({CARD_WIDTH, CARD_HEIGHT});
        area->setBackgroundColor({0, 0, 0, 0});
        area->setVisible(false);
        area->setTouchEnabled(false);
        area->setClickCallback([this](engine::Widget* sender) { clickEvent_Button_Card(sender); });
        background_->addChildWithTag(area, 12, i);
        handAreas_[i] = area;
    }
    watchDesktopInput();
    buildCards();
    buildEffects();

    // The choice is kept in InfoMem, outside this screen, so a newly built table has to take over
    // a mode that is already on.
    if (Data::InfoMem::getInstance()->isAutoPlayEnabled()) {
        if (buttonAuto_) buttonAuto_->setNormalPicture("img/menu/button_auto_on.png");
        if (lampAuto_) lampAuto_->setVisible(true);
    }
    refreshLabels();
}

void LayoutGame::onEnter() {
    Panel::onEnter();
    // The speed and reward toasts keep off the hand: up in the band above the computer's panel.
    shell::setToastHeight(kToastHeight);
    // The build runs once per screen object, so another entry cannot add a second set of nodes or
    // ask for another match.
    if (built_) return;
    built_ = true;
    missionPopup_.reset();
    speedSetting_ = Data::InfoFile::getInstance()->getSpeed();
    pushedMoney_ = 0;
    jackpotMode_ = false;
    cardSheet_ = engine::loadTexture(CARD_SHEET);
    if (!cardSheet_) {
        // Without its pictures the table can still be played and tested: blank cards of the sheet's size.
        std::vector<Color> blank(size_t(CARD_WIDTH * 4) * size_t(CARD_HEIGHT * 14), engine::kWhite);
        // The sheet is 4 by 14 cells, 56 in all, which is room for pictures 0 to 52.
        cardSheet_ =
            engine::Texture::createFromPixels(int(CARD_WIDTH * 4), int(CARD_HEIGHT * 14), blank.data());
    }
    // Needs the sheet loaded above, and changeBG in turn needs the background made here.
    buildScene();
    changeBG(false);
    for (const char* sound : kSounds) Sound::preloadEffect(sound);
    Network::SocketLocal* service = Network::SocketLocal::getInstance();
    // Registered before the request below, so that even an immediate answer finds its receiver.
    service->setCallback([this](const rapidjson::Document& request, const rapidjson::Document& answer) {
        onSocketCallBack(request, answer);
    });
    service->member_play_game(Data::InfoFile::getInstance()->getOpponentLevel());
    keyListener_ =
        addKeyListener([this](engine::Key key, engine::KeyEvent& event) { onKeyReleased(key, event); });
}

void LayoutGame::onExit() {
    // No answer may reach a screen that is gone; the next screen registers its own receiver.
    Network::SocketLocal::getInstance()->setCallback(nullptr);
    unschedule(TICK_KEY);
    cardSheet_.reset();
    // Stop the sounds before their data is unloaded in the next line.
    Sound::stopAllEffect();
    for (const char* sound : kSounds) Sound::unloadEffect(sound);
    shell::setToastHeight(shell::kDefaultToastHeight);
    Panel::onExit();
}

// ---- Tick and pausing ----

void LayoutGame::update(float) {
    // The engine's queue goes first, so the icons and labels below show the state this tick has
    // produced.
    Matgo_Process();
    const int computerCards = CoreMatgo::getInstance()->chairs[1].hand.getCount();
    for (int i = 0; i < HAND_PLACES; ++i) handIcons_[i]->setVisible(i < computerCards);
    // A label renders again only when its text changes, so setting them every tick costs little.
    refreshScores();
    refreshLabels();
}

bool LayoutGame::isTickScheduled() const {
    return isScheduled(TICK_KEY);
}

// Each cause of a pause has its own flag, and the tick restarts only when both are clear. If an
// effect pauses during a popup, closing the popup clears pausedByPopup_ but leaves the tick
// stopped; the effect's own setSchedule(true, false) starts it again.
void LayoutGame::setSchedule(bool enable, bool byPopup) {
    bool& flag = byPopup ? pausedByPopup_ : pausedByEffect_;
    const bool other = byPopup ? pausedByEffect_ : pausedByPopup_;
    if (!enable) {
        flag = true;
        unschedule(TICK_KEY);
        return;
    }
    flag = false;
    // The isScheduled test makes a repeated resume harmless: the tick is not scheduled twice under
    // its key.
    if (!other && !isScheduled(TICK_KEY)) schedule(TICK_KEY, [this](float dt) { update(dt); });
}

void LayoutGame::pauseForPopup() {
    pausedByPopup_ = true;
    unschedule(TICK_KEY);
}

// Does not promise a running tick: while an effect still holds its pause, this clears the popup's
// flag and nothing more.
void LayoutGame::resumeFromPopup() {
    setSchedule(true, true);
}

int LayoutGame::delayTicks(int speed) {
    return ticksOf(speed).delay;
}
int LayoutGame::movingTicks(int speed) {
    return ticksOf(speed).moving;
}
int LayoutGame::hittingTicks(int speed) {
    return ticksOf(speed).hitting;
}
int LayoutGame::getDelayTime_CurrentSetting() const {
    return delayTicks(speedSetting_);
}
int LayoutGame::getMovingTime_CurrentSetting() const {
    return movingTicks(speedSetting_);
}
int LayoutGame::getHittingTime_CurrentSetting() const {
    return hittingTicks(speedSetting_);
}

// The jackpot table needs both the caller's consent and jackpotMode_; otherwise the player's
// colour setting is used. A colour outside 1 to 5 leaves the table picture as it is, though the
// mission board is still given the number.
void LayoutGame::changeBG(bool withJackpot) {
    if (!background_) return;
    const int color = withJackpot && jackpotMode_ ? kJackpotColor : Data::InfoFile::getInstance()->getColor();
    if (color >= 1 && color <= 5) background_->setTexture(kTables[color - 1]);
    Matgo_Mission_ChangeBG(color);
}

// ---- Round start ----

void LayoutGame::Matgo_Init() {
    Data::InfoData::getInstance()->setTipMoney(TavoInteger(0));
    Matgo_Mission_Init();
    refreshLabels();
    // Undoes whatever the last round's moves and flips left on a card: turn, skew, scale, opacity,
    // visibility and mission tag.
    for (engine::Sprite* face : faces_) {
        nodeReorder(face);
        face->setVisible(false);
        face->setRotationSkewY(0);
        face->setRotation(0);
        face->setScale(1.0f);
        face->setOpacity(255);
        if (engine::Node* tag = face->childByName("tag_mission")) tag->setVisible(false);
    }
    for (int i = 0; i < CARD_PICTURES; ++i) {
        engine::Sprite* back = deck_[i];
        nodeReorder(back);
        back->setVisible(true);
        // The integer division moves the stack one point up and right for every second card: backs
        // 0 and 1 lie at (650, 925), back 50 at (675, 950).
        back->setPosition(650.0f + float(i / 2), 925.0f + float(i / 2));
        back->setScale(0.55f);
        back->setRotationSkewY(0);
        back->setRotation(0);
        back->setOpacity(255);
    }
    for (int seat = 0; seat < SEATS; ++seat) {
        // Clears the old stamps before the winner's stamp is appended below; in the other order
        // that stamp would be removed as well.
        stampAnchors_[seat]->removeAllChildren();
        for (engine::Sprite* dummy : dummies_[seat]) dummy->setVisible(false);
        for (CaptureCounter& counter : counters_[seat]) {
            for (engine::Sprite* box : counter.boxes) {
                if (box) box->setVisible(false);
            }
        }
    }
    for (engine::Sprite* icon : handIcons_) icon->setVisible(false);
    // 18 is STAMP_WINNER. Seat 1 gets it when the board names 1 as the winner, and every other
    // value puts it on seat 0.
    Matgo_Effect_Stamp_Append(CoreMatgo::getInstance()->board.winner == 1 ? 1 : 0, 18);
    endRoundControls();
    for (int i = 0; i < HAND_PLACES; ++i) {
        // Each position starts from its default spot with no table place, so nothing of the last
        // hand's layout carries over.
        handLaid_[i] = handPosition(i);
        handPlace_[i] = -1;
    }
    // Makes the next lay count as a new deal, which fills the upper row with the first five cards.
    handRows_.reset();
    itemUsed_ = false;
    // Clearing the flags does not start the tick; that takes a call to setSchedule.
    pausedByPopup_ = false;
    pausedByEffect_ = false;
    promptSoundPlayed_ = false;
    for (S_CHAIR& chair : CoreMatgo::getInstance()->chairs) chair.clean();
    // Passing false brings back the player's own colour after a round on the jackpot table.
    changeBG(false);
}

void LayoutGame::endRoundControls() {
    // Until the next round hands control back, neither a button nor the back key may open anything over
    // the result.
    for (engine::Button* button : {buttonItem_, buttonAuto_, buttonMenu_}) {
        if (button) button->setEnabled(false);
    }
    detailArea_->setTouchEnabled(false);
    hideHandMarks();
}

// Turns off touch as well as the pictures. After a card is chosen this keeps a second click from
// answering while the hand is laid out anew.
void LayoutGame::hideHandMarks() {
    for (int i = 0; i < HAND_PLACES; ++i) {
        lampYellow_[i]->setVisible(false);
        lampGray_[i]->setVisible(false);
        keyBadges_[i]->setVisible(false);
        handAreas_[i]->setVisible(false);
        handAreas_[i]->setTouchEnabled(false);
    }
}

// Compares user ids, because events carry the user and not the seat.
bool LayoutGame::isOwn(const S_EVENT& event) const {
    return event.user == CoreMatgo::getInstance()->chairs[0].userId;
}

// ---- Buttons ----

void LayoutGame::clickEvent_Button_AutoPlay(engine::Widget*) {
    Data::InfoMem* memory = Data::InfoMem::getInstance();
    const bool on = !memory->isAutoPlayEnabled();
    memory->setAutoPlayEnabled(on);
    if (buttonAuto_)
        buttonAuto_->setNormalPicture(on ? "img/menu/button_auto_on.png" : "img/menu/button_auto_off.png");
    if (lampAuto_) lampAuto_->setVisible(on);
}

void LayoutGame::clickEvent_Button_Card(engine::Widget* sender) {
    CoreMatgo* core = CoreMatgo::getInstance();
    S_EVENT* head = core->getEventMessage(0);
    // A click counts only while the event at the head of the queue asks this player for a hand
    // card. A late click, or one during the computer's turn, is dropped.
    if (!head || head->kind != EVENT_REQUEST || head->type != REQUEST_HAND_CARD || !isOwn(*head)) return;
    // A touch that reaches the table while a question or a menu is up answers nothing.
    if (pausedByPopup_) return;
    if (buttonItem_) buttonItem_->setEnabled(false);
    hideHandMarks();
    // The answer must be written before the pop, since the event leaves the queue there and head
    // should not be used afterwards.
    head->answer = sender->tag();
    core->popEventMessage();
}

void LayoutGame::onKeyReleased(engine::Key key, engine::KeyEvent& event) {
    // Table keys are tried first; if one is handled, the back key logic below is skipped.
    if (onTableKey(key, event)) return;
    if (key != engine::Key::Back || !engine::isInputEnabled()) return;
    // While the menu button is off (the deal, the mission zoom, the result popups) the back key waits
    // too, so it can neither open the menu over a result nor restart the tick early.
    if (!buttonMenu_ || !buttonMenu_->isEnabled()) return;
    // Consumed just when the menu really opens; in the earlier returns the back key is left
    // unconsumed here.
    event.consume();
    clickEvent_Button_Menu(buttonMenu_);
}

namespace {
// A static inside the function is created on first use, so the factory can be set before any game
// screen exists and is shared by all of them.
LayoutGame::TitleFactory& titleFactory() {
    static LayoutGame::TitleFactory factory;
    return factory;
}
}  // namespace

void LayoutGame::setTitleFactory(TitleFactory factory) {
    titleFactory() = std::move(factory);
}

// The title is created at the moment of leaving. With no factory set, the call does nothing and
// the table stays.
void LayoutGame::leaveToTitle() {
    if (titleFactory()) Manager::LayoutManager::getInstance()->replaceLayout(titleFactory()());
}

}  // namespace Layout::Game
