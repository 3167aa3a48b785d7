#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "core/CoreMatgo.h"
#include "lib/math/TavoInteger.h"

namespace Data {

// The match information taken from the service's answers: both players' records in the form the rules
// engine reads and writes, the refill announced to a broke player, the base stake, and the item and
// video times. Never written to a file.
class InfoData {
public:
    static InfoData* getInstance();

    // Copies an inquiry answer into both records, the tip money and the stake.
    void setGaemStartInfo(const rapidjson::Value& answer);
    // Copies the tip money, the stake and the money that changed hands of a round-result answer.
    void setGaemResultInfo(const rapidjson::Value& answer);
    // Starts a new match in the rules engine with both records seated.
    void setPlayInit();
    // "lv:%03d" of the opponent number.
    std::string getUserLevel() const;
    // Keeps the "date_video", "date_item" and "date_curr" that an answer carries.
    void setItemTimes(const rapidjson::Value& answer);

    Core::Gostop::S_RECORD* getPlayerRecord() { return &player_; }
    Core::Gostop::S_RECORD* getComRecord() { return &computer_; }
    const TavoLib::Math::TavoInteger& getTipMoney() const { return tipMoney_; }
    void setTipMoney(const TavoLib::Math::TavoInteger& money) { tipMoney_ = money; }
    // What the last round moved to (positive) or from (negative) the player once the service held it
    // to what the loser had.
    int64_t getRoundGain() const { return roundGain_; }
    void setRoundGain(int64_t money) { roundGain_ = money; }
    int getBetMoney() const { return betMoney_; }
    int64_t getDateVideo() const { return dateVideo_; }
    int64_t getDateItem() const { return dateItem_; }
    int64_t getDateCurr() const { return dateCurr_; }

private:
    Core::Gostop::S_RECORD player_;
    Core::Gostop::S_RECORD computer_;
    TavoLib::Math::TavoInteger tipMoney_;
    int64_t roundGain_ = 0;
    int betMoney_ = 0;
    int64_t dateVideo_ = 0;
    int64_t dateItem_ = 0;
    int64_t dateCurr_ = 0;
};

}  // namespace Data
