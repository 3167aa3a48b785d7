#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "service/LocalDB.h"
#include "service/MissionInfo.h"
#include "service/SocketHost.h"

namespace Network {

// The win/lose/draw/money summary of a database backup.
struct SimpleData {
    int win = 0;
    int lose = 0;
    int draw = 0;
    int64_t money = 0;
    // True when the bytes are not a usable database; the other fields are then 0.
    bool invalid = true;
};

// The game server's stand-in. Every request is answered at once from the player database and the
// remote configuration, and the answer reaches the screen's callback on the next frame, as a
// network reply would. While a request is pending, input is off. A second request before delivery
// replaces the first: only its answer arrives.
class SocketLocal {
public:
    using Callback =
        std::function<void(const rapidjson::Document& request, const rapidjson::Document& response)>;

    // The game's one service, over LocalDB::getInstance() and the 2D layer.
    static SocketLocal* getInstance();
    // Tests start a run afresh: the service and its database go, and the next getInstance() builds
    // both over the current writable directory.
    static void resetInstance();

    SocketLocal(LocalDB& database, std::unique_ptr<SocketHost> host);
    ~SocketLocal();
    SocketLocal(const SocketLocal&) = delete;
    SocketLocal& operator=(const SocketLocal&) = delete;

    // The active screen's receiver; it replaces the previous one.
    void setCallback(Callback callback);
    // Marks a request as pending: input off, delivery on the next frame.
    void connect();
    void disconnect();
    // The delivery tick, run once per frame while a request is pending.
    void asyncSocketProcess(float dt);
    // Tells the screen through the callback, then shows the alert of the kind (1, 3, 5 or 7).
    void showAlert(int kind, const std::string& message);

    MissionInfo getCurrentMission() const;
    // The rewarded-video unit, 0 to 2.
    int getRewardedVideoIndex() const;
    bool isShowMoreGames() const;
    // The stored bytes of the database for a cloud backup (calloc'd, the caller frees them).
    void getBuffer_DB(void** bytesOut, int* lengthOut) const;
    // Restores the database from backup bytes; false leaves everything as it was.
    bool setBuffer_DB(const void* bytes, int length);
    static SimpleData extractSimpleData(const void* bytes, int length);

    void package_check_version();
    // The second text is accepted and ignored.
    void sign_up(const std::string& userCode, const std::string& unused);
    // money: the change the screen wants applied (negative: the player pays).
    void member_inquiry_info(int64_t money);
    void member_increase_money(int64_t money);
    void member_increase_bet_money(int amount);
    void member_increase_mission_card(int cardId);
    void member_consume_item();
    void member_charge_item();
    // chosenLevel: the opponent the player chose ("easy", "hard", "master"), which the answer's "ai_type"
    // names; empty or anything else leaves the choice to the service.
    void member_play_game(std::string_view chosenLevel = {});
    void member_play_result(int score, int64_t money);

private:
    void notify(const rapidjson::Document& request, const rapidjson::Document& response);
    void alert(const rapidjson::Document& request, int kind, const std::string& message);
    void onAlertAnswer(int kind, int button);
    // Moves money between the player and the opponent (positive: to the player), capped so that
    // neither side drops below 0 or passes the int64 limit. Returns the amount moved.
    int64_t transferMoney(int64_t amount);
    // Saves the record; the first failure of the run is told to the player (each one is said on
    // stderr), and the record in memory goes to disk with the next save.
    void save();

    Callback callback_;
    std::string userCode_;
    rapidjson::Document request_;
    rapidjson::Document response_;
    int userId_ = 0;
    bool saveFailureShown_ = false;
    LocalDB& database_;
    std::unique_ptr<SocketHost> host_;
};

}  // namespace Network
