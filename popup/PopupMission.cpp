/*
 * Shows the current mission on a small board and tracks which of its cards are still wanted.
 * initMission redraws the board from the service's data and fills pending_; checkMission then
 * strikes cards off that list. action enlarges the board for a moment while cards are pending and
 * answers 0 at the end, or answers at once when none are.
 */
#include "popup/PopupMission.h"

#include <algorithm>
#include <string>

#include "data/InfoFile.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "functions/Functions.h"
#include "popup/CardSheet.h"

namespace Popup {
namespace {

namespace act = engine::act;

constexpr const char* kFont = "fonts/font.ttf";

// The texts of one mission type; `type` must equal the type string in the mission data exactly.
struct MissionText {
    const char* type;
    const char* title;
    const char* opening;
};
constexpr MissionText kTexts[] = {
    {"morning", "아침 미션", "아침 미션은\n04시에 오픈됩니다."},
    {"afternoon", "점심 미션", "점심 미션은\n12시에 오픈됩니다."},
    {"evening", "저녁 미션", "저녁 미션은\n20시에 오픈됩니다."},
};

// Null for an unknown type, in which case the callers draw an empty title and notice.
const MissionText* textsOf(const std::string& type) {
    for (const MissionText& texts : kTexts)
        if (type == texts.type) return &texts;
    return nullptr;
}

engine::Label* outlinedLabel(const std::string& text, float size, engine::Color colour, engine::Color outline,
                             int width) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->enableOutline(outline, width);
    return label;
}

void addPicture(engine::Node* parent, const char* path, engine::Vec2 position, int zOrder) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) return;
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
}

}  // namespace

PopupMission* PopupMission::create() {
    return engine::makeAutoreleased<PopupMission>();
}

bool PopupMission::init() {
    if (!PopupBase::init()) return false;
    board_ = engine::Sprite::create("img/game/game_mission_01.png");
    if (!board_) return false;
    board_->setPosition(kBoardPosition);
    addChild(board_);
    // The board starts with picture 1, so a stored colour outside 1 to 5, which changeBG ignores,
    // still leaves a valid background.
    changeBG(Data::InfoFile::getInstance()->getColor());
    return true;
}

// Only the texture changes, so the cards and marks already on the board stay. Colour 3 loads
// "img/game/game_mission_03.png".
void PopupMission::changeBG(int colour) {
    if (colour < 1 || colour > 5) return;
    board_->setTexture("img/game/game_mission_0" + std::to_string(colour) + ".png");
}

// Can be called again for each new state: the pending cards, the open flag and all the board's
// children are dropped first, so nothing of the previous mission remains.
void PopupMission::initMission(engine::Texture* cardSheet, const Network::MissionInfo& mission, int64_t now) {
    pending_.clear();
    missionOpen_ = false;
    board_->removeAllChildren();
    const MissionText* texts = textsOf(mission.type);

    if (engine::Label* title =
            outlinedLabel(texts ? texts->title : "", 24, engine::kWhite, {0, 0, 0, 127}, 3)) {
        title->setAnchor({0, 0.5f});
        title->setPosition(20, 100);
        board_->addChild(title);
    }
    // The lamps light up to and including the mission's index: index 1 lights the first two, at x
    // 150 and 167, and leaves the one at 184 off.
    for (int k = 0; k < 3; ++k)
        addPicture(
            board_,
            k <= mission.index ? "img/game/game_mission_lamp_on.png" : "img/game/game_mission_lamp_off.png",
            {150.0f + 17.0f * float(k), 100}, 0);

    for (int k = 0; k < 3; ++k) {
        const Network::MissionInfo::Card& entry = mission.cards[k];
        if (entry.cardId <= 0) continue;  // no mission: an empty board
        const engine::Vec2 place{41.0f + 64.0f * float(k), 50};
        if (engine::Sprite* card = cardSprite(cardSheet, static_cast<unsigned char>(entry.cardId))) {
            card->setScale(0.35f);
            card->setPosition(place);
            board_->addChild(card);
        }
        // The label shows how many are still missing: 1 collected of 3 gives "2". A count at or
        // above the target gets the check mark instead.
        if (entry.currCount < entry.cardCount) {
            if (engine::Label* left = outlinedLabel(std::to_string(entry.cardCount - entry.currCount), 24,
                                                    {255, 237, 0, 255}, engine::kBlack, 3)) {
                left->setPosition(place + engine::Vec2{20, -20});
                board_->addChild(left, 1);
            }
            // An id is listed once even if two entries ask for the same card, so a single
            // checkMission call settles it.
            if (std::find(pending_.begin(), pending_.end(), entry.cardId) == pending_.end())
                pending_.push_back(entry.cardId);
        } else {
            addPicture(board_, "img/game/game_mission_check.png", place + engine::Vec2{15, -15}, 1);
        }
    }

    // A cleared mission takes precedence over the opening time. Both it and a mission that is not
    // open yet empty pending_, so checkMission finds nothing and action answers at once. `now` and
    // dateOpen must share one unit; when they are equal the mission counts as open.
    if (mission.dateClear > 0) {
        if (engine::Sprite* stamp = engine::Sprite::create("img/game/game_mission_stamp_01.png")) {
            stamp->setPosition(105, 53);
            stamp->setRotation(-30);
            board_->addChild(stamp, 2);
        }
        pending_.clear();
    } else if (now < mission.dateOpen) {
        if (engine::Sprite* cover = engine::Sprite::create("img/game/game_mission_00.png")) {
            cover->setAnchor({0, 0});
            cover->setOpacity(120);
            board_->addChild(cover, 2);
        }
        if (engine::Label* notice =
                outlinedLabel(texts ? texts->opening : "", 20, engine::kWhite, engine::kBlack, 2)) {
            notice->setPosition(105, 50);
            board_->addChild(notice, 2);
        }
        pending_.clear();
    } else {
        missionOpen_ = true;
    }
}

// True only the first time a pending card is passed, until initMission fills the list again. The
// count drawn on the board is not updated here.
bool PopupMission::checkMission(int card) {
    auto found = std::find(pending_.begin(), pending_.end(), card);
    if (found == pending_.end()) return false;
    pending_.erase(found);
    return true;
}

void PopupMission::action() {
    if (pending_.empty()) {
        final(0);
        return;
    }
    // A run cut short could leave the board enlarged or off its place, so both are reset before
    // the new one starts. Stopping it also drops its closing call, so only the new run answers.
    board_->stopAllActions();
    board_->setScale(1);
    board_->setPosition(kBoardPosition);
    // The answer comes about 2.2 seconds later: 0.1 to grow and move, 2 of waiting and 0.1 to
    // return.
    board_->runAction(
        act::sequence({act::spawn({act::scaleTo(0.1f, 2), act::moveTo(0.1f, {360, 800})}), act::delay(2),
                       act::spawn({act::scaleTo(0.1f, 1), act::moveTo(0.1f, kBoardPosition)}),
                       act::call([this] { final(0); })}));
    Functions::Sound::playEffect("snd/game_mission_start.mp3");
}

}  // namespace Popup
