/*
 * Gathers match data from service answers and hands it to the rules engine. Answers overwrite only
 * the fields they name, so values carry over from one answer to the next. The engine is seated
 * with the addresses of the two records, not their contents, so setPlayInit belongs after the
 * answer that fills them.
 */
#include "data/InfoData.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "service/JsonFields.h"

namespace Data {
namespace {

using Core::Gostop::S_RECORD;
namespace Json = Network::Json;

// The record fields an inquiry answer names with the prefix ("player_" or "com_"); a field the answer
// lacks keeps its value.
void copyRecord(const rapidjson::Value& answer, const std::string& prefix, S_RECORD& record) {
    auto counter = [&](const char* name, std::uint32_t& field) {
        field = static_cast<std::uint32_t>(
            Json::getInt(answer, (prefix + name).c_str(), static_cast<int>(field)));
    };
    counter("win", record.wins);
    counter("lose", record.losses);
    counter("draw", record.draws);
    record.money = Json::getInt64(answer, (prefix + "money").c_str(), record.money.ConvertToInt64());
    // Read without the prefix, so both records get the same number.
    record.comId = Json::getInt(answer, "info_com_id", record.comId);
}

// The sit-down payload: the record's address, pointer-sized.
std::vector<unsigned char> recordAddress(S_RECORD* record) {
    // The parameter is itself a pointer, so sizeof gives a pointer's size (8 bytes on a 64-bit
    // build), and the copy below takes the address, not the record.
    std::vector<unsigned char> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

}  // namespace

InfoData* InfoData::getInstance() {
    // Never deleted, so the record addresses given to the engine stay valid until the process
    // ends.
    static InfoData* instance = new InfoData();
    return instance;
}

void InfoData::setGaemStartInfo(const rapidjson::Value& answer) {
    player_.id = static_cast<std::uint32_t>(Json::getInt(answer, "user_id", static_cast<int>(player_.id)));
    copyRecord(answer, "player_", player_);
    computer_.id = Core::Gostop::COMPUTER_USER_ID;
    copyRecord(answer, "com_", computer_);
    // Must run before the two lines below, which copy the stake it reads into both records.
    setGaemResultInfo(answer);
    player_.betPerPoint = betMoney_;
    computer_.betPerPoint = betMoney_;
}

void InfoData::setGaemResultInfo(const rapidjson::Value& answer) {
    tipMoney_ = Json::getInt64(answer, "tip_money", tipMoney_.ConvertToInt64());
    betMoney_ = Json::getInt(answer, "bet_money", betMoney_);
    roundGain_ = Json::getInt64(answer, "gain_money", roundGain_);
}

void InfoData::setItemTimes(const rapidjson::Value& answer) {
    dateVideo_ = Json::getInt64(answer, "date_video", dateVideo_);
    dateItem_ = Json::getInt64(answer, "date_item", dateItem_);
    dateCurr_ = Json::getInt64(answer, "date_curr", dateCurr_);
}

void InfoData::setPlayInit() {
    using namespace Core::Gostop;
    CoreMatgo* engine = CoreMatgo::getInstance();
    engine->init(player_.id, player_.id);

    const std::vector<unsigned char> playerAddress = recordAddress(&player_);
    engine->action(ACTION_SIT, 0, static_cast<int>(playerAddress.size()), playerAddress.data());
    engine->process();

    const std::vector<unsigned char> computerAddress = recordAddress(&computer_);
    const S_PACKET header{COMPUTER_USER_ID,
                          0,
                          COMPUTER_USER_ID,
                          ACTION_SIT,
                          0,
                          0,
                          static_cast<std::uint32_t>(computerAddress.size())};
    // The computer sits down through a packet, as if received: the header, then directly the
    // payload, whose length is the header's last field.
    std::vector<unsigned char> packet(sizeof header + computerAddress.size());
    std::memcpy(packet.data(), &header, sizeof header);
    std::memcpy(packet.data() + sizeof header, computerAddress.data(), computerAddress.size());
    engine->recvPacket(packet.data());
    engine->process();
}

std::string InfoData::getUserLevel() const {
    char text[32];
    // 7 gives lv:007; a number over three digits is written in full, and the buffer has room for
    // any 32-bit value.
    std::snprintf(text, sizeof text, "lv:%03d", player_.comId);
    return text;
}

}  // namespace Data
